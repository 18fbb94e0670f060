// The door with the register at ten years (300 members, 2,600 log entries
// each): one scan from its first key to the register saved (with the
// rollback copy, the access file and the redrawn list), and one rebuild of
// the member list in each sort order.
#include "BenchApplication.h"
#include "BigRegister.h"
#include "app/BootProcess.h"
#include "app/MainForm.h"
#include "app/MainState.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeKioskServices.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/RollBack.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

struct TDoor {
    TDoor() : State(Home.path() + QLatin1Char('/')) {
        BenchApplication();
        WriteBigRegister(State.uvHomeDir, true);
        Form.reset(BootProcess(State, Fakes.Services, {}));
        // A few copies are enough to measure; the kiosk keeps 500.
        RollBackSettings().rbRollBackMaxFiles = 3;
        Form->show();
    }
    ~TDoor() {
        Form.reset();
        LoggingSystemClose(QStringLiteral("bench"));
    }
    FakeClock Clock{QDateTime(QDate(2026, 12, 14), QTime(10, 7))};
    QTemporaryDir Home;
    FakeKioskServices Fakes;
    TMainState State;
    std::unique_ptr<TMainForm> Form;
};

TDoor& Door() {
    static TDoor lvDoor;
    return lvDoor;
}

void BM_ScanToRegisterSaved(benchmark::State& pvState) {
    TDoor& lvDoor = Door();
    for (auto _ : pvState) {
        lvDoor.Clock.Advance(6000);
        for (const char* lvKey : {"1", "0", "0", "7"}) {
            QTest::keyClicks(lvDoor.Form->MembersListBox, QString::fromLatin1(lvKey));
        }
        QTest::keyClick(lvDoor.Form->MembersListBox, Qt::Key_Return);
    }
    pvState.counters["entries"] = lvDoor.State.Register.uvMembersTimes.GetLength(7);
}
BENCHMARK(BM_ScanToRegisterSaved)->Unit(benchmark::kMillisecond);

void BM_MemberListRebuild(benchmark::State& pvState) {
    TDoor& lvDoor = Door();
    const int lvOption = int(pvState.range(0));
    for (auto _ : pvState) {
        lvDoor.Form->DisplayMembersList(lvOption);
    }
}
BENCHMARK(BM_MemberListRebuild)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

} // namespace
