// Start-up with the register at ten years (300 members, 2,600 log entries
// each): from the start of the boot sequence to the main window shown, on
// fake platform layers. The process start and the real speech engine come on
// top; time them with scripts/measure-startup.sh.
#include "BenchApplication.h"
#include "app/BootProcess.h"
#include "app/MainForm.h"
#include "app/MainState.h"
#include "app/MemberRegister.h"
#include "fakes/FakeKioskServices.h"
#include "support/LoggingLibrary.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int MEMBERS = 300;
constexpr int ENTRIES = 2600;

void WriteBigRegister(const QString& pvHome) {
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHome);
    for (int n = 1; n <= MEMBERS; ++n) {
        lvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
        lvRegister.uvMembersFirstNames.SetValue(n, QStringLiteral("First%1").arg(n));
        lvRegister.uvMembersLastNames.SetValue(n, QStringLiteral("Last%1").arg(n));
        for (int c = 1; c <= ENTRIES; ++c) {
            const double lvWhen = 44700.0 + c / 2 + 0.3 + n / 1000.0;
            lvRegister.uvMembersTimes.SetValue(n, c, c % 2 ? lvWhen : -lvWhen);
            lvRegister.uvMembersLogMethod.SetValue(n, c, LOG_BY_CARD_NODELIM);
        }
    }
    lvRegister.SaveToDisk(lvRegister.DataFilePath());
}

void BM_BootToWindowShown(benchmark::State& pvState) {
    BenchApplication();
    QTemporaryDir lvHome;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    WriteBigRegister(lvHomeDir);
    for (auto _ : pvState) {
        FakeKioskServices lvFakes;
        TMainState lvState(lvHomeDir);
        std::unique_ptr<TMainForm> lvForm(BootProcess(lvState, lvFakes.Services, {}));
        lvForm->show();
        QCoreApplication::processEvents();
        pvState.PauseTiming();
        lvForm.reset();
        LoggingSystemClose(QStringLiteral("bench"));
        QDir(lvHomeDir + DIRECTORY_LOGFILE).removeRecursively();
        pvState.ResumeTiming();
    }
}
BENCHMARK(BM_BootToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
