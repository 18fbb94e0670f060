// The door with the register at one, three and ten years (300 members, 260
// log entries a year each, an access file): one scan from its first key to
// the register saved (with the rollback copy, the access file and the
// redrawn list; the rollback folder and the access file as a kiosk has them),
// beside the floor of the same run: the same bytes written with write, fsync,
// rename and the folder's fsync in the same folder. Then the quarter-hour's
// housekeeping with the register changed since the last quarter and
// unchanged, and one rebuild of the member list in each sort order.
#include "BenchApplication.h"
#include "BigRegister.h"
#include "app/BootProcess.h"
#include "app/MainForm.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeKioskServices.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/RollBack.h"

#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A view that shows nothing: the door's own work alone.
class TNoView final : public TKioskView {
public:
    void ShowMember(int) override {}
    void SelectMember(int) override {}
    void RefreshMemberList() override {}
    void ShowTotals() override {}
    void EnlargePhoto() override {}
    void ShowScanStatus(const QString&, TColor) override {}
    void ShowScanText(const QString&) override {}
    void ShowSearchCaption(const QString&) override {}
    void ShowSearchPanel(const TSearchPanel&) override {}
    void HideSearchPanel() override {}
    void ShowNewsHeading(bool) override {}
    void ShowOfficers(const TOfficerCheck&) override {}
    void ShowNews() override {}
    void ShowHolidays() override {}
    void CoverScreen() override {}
    void ReturnFocus() override {}
    bool AskMissedLogOutTime(TMissedLogOutQuestion&) override { return false; }
};

struct TBenchKiosk {
    explicit TBenchKiosk(int pvYears) : State(Home.path() + QLatin1Char('/')) {
        WriteBigRegister(State.uvHomeDir, true, pvYears);
        Form.reset(BootProcess(State, Fakes.Services, {}));
        // As a kiosk runs: up to 500 copies, the newest ten of them whole
        // (the quarter-hour compresses the older ones).
        RollBackSettings() = TRollBackSettings();
        Form->show();
        for (int i = 0; i < 10; ++i) {
            Scan();
        }
    }
    ~TBenchKiosk() {
        Form.reset();
        LoggingSystemClose(QStringLiteral("bench"));
    }
    void Scan(int pvCode = 1007) {
        Clock.Advance(6000);
        QWidget* lvList = Form->findChild<QWidget*>(QStringLiteral("MembersListBox"));
        for (const QChar lvKey : QString::number(pvCode)) {
            QTest::keyClicks(lvList, QString(lvKey));
        }
        QTest::keyClick(lvList, Qt::Key_Return);
    }
    // The clock moves on to the time given and the kiosk's clock tick runs
    // (the quarter-hour's work with it), then its background work ends.
    void TickAt(const QDateTime& pvWhen) {
        Clock.Advance(Clock.LocalNow().msecsTo(pvWhen));
        Form->ClockTimerTimer();
        State.RollbackCompressor.Wait();
        State.LogCompressor.Wait();
    }
    // The same scan straight into the door, with nothing drawn.
    void DoorScan() {
        Clock.Advance(6000);
        for (const QChar lvKey : QStringLiteral("1007\r")) {
            WindowlessDoor.KeyPressed(lvKey);
        }
    }
    FakeClock Clock{QDateTime(QDate(2026, 12, 14), QTime(10, 7))};
    QTemporaryDir Home;
    FakeKioskServices Fakes;
    TKioskState State;
    std::unique_ptr<TMainForm> Form;
    TNoView NoView;
    TDoor WindowlessDoor{State, *Fakes.Services.Beep, *Fakes.Services.KeyState, NoView};
};

// One kiosk at a time: each holds the log and the clock.
TBenchKiosk& Door(int pvYears) {
    static std::unique_ptr<TBenchKiosk> lvDoor;
    static int lvYears = 0;
    static const bool lvFreed = [] {
        AtBenchEnd([] { lvDoor.reset(); });
        return true;
    }();
    (void)lvFreed;
    if (!lvDoor || lvYears != pvYears) {
        lvDoor.reset();
        lvDoor = std::make_unique<TBenchKiosk>(pvYears);
        lvYears = pvYears;
    }
    return *lvDoor;
}

void BM_ScanToRegisterSaved(benchmark::State& pvState) {
    TBenchKiosk& lvDoor = Door(int(pvState.range(0)));
    for (auto _ : pvState) {
        lvDoor.Scan();
    }
    pvState.counters["entries"] = lvDoor.State.Register.uvMembersTimes.GetLength(7);
    pvState.counters["bytes"] = double(QFileInfo(lvDoor.State.Register.DataFilePath()).size());
}
BENCHMARK(BM_ScanToRegisterSaved)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

// The same scan through the door alone: what the rules and the save cost
// without the window's redrawing.
void BM_DoorScanToRegisterSaved(benchmark::State& pvState) {
    TBenchKiosk& lvDoor = Door(int(pvState.range(0)));
    for (auto _ : pvState) {
        lvDoor.DoorScan();
    }
}
BENCHMARK(BM_DoorScanToRegisterSaved)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

// The least a save can cost: the register's bytes written to a new file,
// flushed, and renamed over the old one, in the same folder.
void BM_ScanFloorWriteFsyncRename(benchmark::State& pvState) {
    TBenchKiosk& lvDoor = Door(int(pvState.range(0)));
    const QString lvTarget = lvDoor.State.uvHomeDir + QStringLiteral("Floor.dat");
    QFile lvSource(lvDoor.State.Register.DataFilePath());
    lvSource.open(QIODevice::ReadOnly);
    const QByteArray lvBytes = lvSource.readAll();
    const QByteArray lvTemporary = QFile::encodeName(lvTarget + QStringLiteral(".new"));
    const QByteArray lvFinal = QFile::encodeName(lvTarget);
    for (auto _ : pvState) {
        const int lvFile = ::open(lvTemporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(lvFile, lvBytes.constData(), size_t(lvBytes.size())));
        ::fsync(lvFile);
        ::close(lvFile);
        ::rename(lvTemporary.constData(), lvFinal.constData());
        const int lvFolder =
            ::open(QFile::encodeName(lvDoor.State.uvHomeDir).constData(), O_RDONLY | O_DIRECTORY);
        ::fsync(lvFolder);
        ::close(lvFolder);
    }
    pvState.counters["bytes"] = double(lvBytes.size());
}
BENCHMARK(BM_ScanFloorWriteFsyncRename)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

// The quarter-hour's housekeeping on the window's thread at ten years:
// argument 1 after a scan changed the register, 0 with nothing changed.
void BM_QuarterHourWork(benchmark::State& pvState) {
    TBenchKiosk& lvDoor = Door(10);
    const bool lvChanged = pvState.range(0) == 1;
    lvDoor.Form->Kiosk().Housekeeping();
    for (auto _ : pvState) {
        if (lvChanged) {
            pvState.PauseTiming();
            lvDoor.Scan();
            pvState.ResumeTiming();
        }
        lvDoor.Clock.Advance(15 * 60 * 1000);
        lvDoor.Form->Kiosk().Housekeeping();
    }
}
BENCHMARK(BM_QuarterHourWork)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the home takes on disk: every file once, however many names it has.
qint64 DiskUse(const QString& pvFolder) {
    qint64 lvBytes = 0;
    std::set<ino_t> lvSeen;
    QDirIterator lvFiles(pvFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (lvFiles.hasNext()) {
        struct stat lvFile {};
        if (::stat(QFile::encodeName(lvFiles.next()).constData(), &lvFile) == 0 &&
            lvSeen.insert(lvFile.st_ino).second) {
            lvBytes += qint64(lvFile.st_blocks) * 512;
        }
    }
    return lvBytes;
}

// A spread-out day at ten years: 40 scans over every quarter-hour of nine
// hours, then the next morning's first quarter-hour, when the day's log has
// been closed and compressed and the older rollback copies compressed. The
// counter is what the day added to the home's disk.
void BM_ADayAtTheDoorOnDisk(benchmark::State& pvState) {
    TBenchKiosk& lvDoor = Door(10);
    for (auto _ : pvState) {
        const QDate lvDay = lvDoor.Clock.LocalNow().date().addDays(1);
        // The morning: yesterday's log closed and compressed before counting.
        lvDoor.TickAt(QDateTime(lvDay, QTime(8, 40)));
        LoggingSystemLogMessage(QStringLiteral("bench"), QStringLiteral("a new day"));
        lvDoor.TickAt(QDateTime(lvDay, QTime(8, 45)));
        const qint64 lvBefore = DiskUse(lvDoor.State.uvHomeDir);
        for (int lvQuarter = 0, lvScan = 0; lvQuarter < 36; ++lvQuarter) {
            lvDoor.TickAt(QDateTime(lvDay, QTime(9, 0)).addSecs(15 * 60 * lvQuarter));
            for (int lvHere = lvQuarter % 9 == 0 ? 2 : 1; lvHere > 0; --lvHere, ++lvScan) {
                lvDoor.Scan(1001 + lvScan % 20);
            }
        }
        lvDoor.TickAt(QDateTime(lvDay.addDays(1), QTime(8, 59)));
        LoggingSystemLogMessage(QStringLiteral("bench"), QStringLiteral("a new day"));
        lvDoor.TickAt(QDateTime(lvDay.addDays(1), QTime(9, 0)));
        pvState.counters["MB_added"] = double(DiskUse(lvDoor.State.uvHomeDir) - lvBefore) / 1e6;
    }
}
BENCHMARK(BM_ADayAtTheDoorOnDisk)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemberListRebuild(benchmark::State& pvState) {
    TBenchKiosk& lvDoor = Door(10);
    // The sort button redraws the list in its order, as a click does.
    auto* lvButton = lvDoor.Form->findChild<QPushButton*>(QStringLiteral("SortButton") +
                                                          QString::number(pvState.range(0)));
    for (auto _ : pvState) {
        lvButton->click();
    }
}
BENCHMARK(BM_MemberListRebuild)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

} // namespace
