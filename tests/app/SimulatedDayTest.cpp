// A day at the door on the set clock: 08:00 to 17:00, a card scanned every
// 30 seconds from a pool of 100 members, the quarter-hour work, and a
// restart at noon; the scans go to the door, the clock ticks through the
// window. At the end the register on disk holds exactly the
// entries the script of scans expects, every quarter-hour was worked, no
// descriptor was left open and no temporary file was left behind.
#include "app/MainWindowFixture.h"
#include "fakes/FileMode.h"

#include <QDirIterator>

#include <map>

#include <sys/stat.h>

namespace {

constexpr int POOL = 100;

int OpenDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                   .size());
}

class SimulatedDay : public MainWindowFixture {
protected:
    void SetUp() override {
        WriteMembers();
        StartKiosk();
    }
    void WriteMembers() {
        QList<std::tuple<QString, QString, int>> lvMembers;
        for (int n = 1; n <= POOL; ++n) {
            lvMembers.append(
                {QStringLiteral("First%1").arg(n), QStringLiteral("Last%1").arg(n), STATUS_FULL});
        }
        WriteRegister(lvMembers);
        FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)));
    }
    void StartKiosk() {
        ASSERT_NE(Boot(), nullptr);
        FForm->ClockTimerTimer();
    }
    void Restart() {
        FForm.reset();
        FState.reset();
        LoggingSystemClose(QStringLiteral("restart at noon"));
        StartKiosk();
    }
    void Scan(int pvMember) {
        // A scanner: the digits and Enter within a few milliseconds, read by
        // the door; the window only shows what it says.
        const QString lvCard = QString::number(1000 + pvMember) + QChar(13);
        for (const QChar lvKey : lvCard) {
            FClock.Advance(3);
            FForm->Kiosk().Door().KeyPressed(lvKey);
        }
    }
};

TEST_F(SimulatedDay, EveryScanIsOnDiskEveryQuarterWorkedNothingLeftOpen) {
    std::map<int, QList<bool>> lvExpected; // member -> log-in (true) or log-out, in order
    std::map<int, bool> lvIn;
    int lvDescriptorsAfterFirstHour = -1;
    bool lvRestarted = false;
    const QDateTime lvEnd(QDate(2026, 12, 14), QTime(17, 0, 0));
    for (int lvStep = 0; FClock.LocalNow() < lvEnd; ++lvStep) {
        // Each step is 30 seconds from the day's start, whatever the keys took.
        const QDateTime lvNext =
            QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)).addSecs(30 * (lvStep + 1));
        FClock.Advance(FClock.LocalNow().msecsTo(lvNext));
        FForm->ClockTimerTimer();
        if (!lvRestarted && FClock.LocalNow().time() >= QTime(12, 0)) {
            Restart();
            lvRestarted = true;
        }
        const int lvMember = 1 + (lvStep * 37 + lvStep / POOL) % POOL;
        Scan(lvMember);
        lvIn[lvMember] = !lvIn[lvMember];
        lvExpected[lvMember].append(lvIn[lvMember]);
        if (lvStep == 120) {
            // The older rollback copies' compression holds a file while it runs.
            FState->RollbackCompressor.Wait();
            lvDescriptorsAfterFirstHour = OpenDescriptors();
        }
    }
    FForm->ClockTimerTimer();

    TSettings lvSettings;
    TMemberRegister lvSaved(lvSettings, Home());
    lvSaved.LoadFromDisk();
    ASSERT_EQ(lvSaved.MemberCount(), POOL);
    int lvScans = 0;
    for (int n = 1; n <= POOL; ++n) {
        QList<bool> lvOnDisk;
        const TResizeDoubleX2& lvTimes = lvSaved.uvMembersTimes;
        for (int c = 1; c <= lvTimes.GetLength(n); ++c) {
            if (lvTimes.GetValue(n, c) != 0) {
                lvOnDisk.append(lvTimes.GetValue(n, c) > 0);
            }
        }
        EXPECT_EQ(lvOnDisk, lvExpected[n]) << "member " << n;
        lvScans += int(lvOnDisk.size());
    }
    EXPECT_EQ(lvScans, 1080);

    const QString lvLog = LogText();
    for (int q = 33; q <= 68; ++q) {
        EXPECT_TRUE(lvLog.contains(QStringLiteral("QHour run %1 ").arg(q))) << "quarter " << q;
    }
    FState->RollbackCompressor.Wait();
    EXPECT_LE(OpenDescriptors(), lvDescriptorsAfterFirstHour);
    QStringList lvLeft;
    for (QDirIterator lvFile(Home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         lvFile.hasNext();) {
        const QString lvName = lvFile.next();
        if (lvName.contains(QStringLiteral(".safesave-"))) {
            lvLeft.append(lvName);
        }
    }
    EXPECT_TRUE(lvLeft.isEmpty()) << qPrintable(lvLeft.join(QLatin1Char('\n')));
}

// Under the usual umask (022), a morning at the door, with a restart, leaves
// every folder of the home 0700 and every file 0600: the register, its
// rollback copies, the access file, the logs and the news.
class PrivateDay : public SimulatedDay {
protected:
    void SetUp() override {
        FUmask = ::umask(022);
        WriteMembers();
        // What the fixture writes stands for what an import makes.
        ::chmod(QFile::encodeName(Home() + QStringLiteral("MembersData.dat")).constData(), 0600);
        QFile(Home() + QStringLiteral("Tallyboard.ini"))
            .open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A home an older version, or useradd, left open to everyone.
        ::chmod(QFile::encodeName(Home()).constData(), 0755);
        StartKiosk();
    }
    void TearDown() override { ::umask(FUmask); }
    mode_t FUmask = 0;
};

TEST_F(PrivateDay, EveryFileAndFolderOfTheHomeIsTheUsersAlone) {
    const QDateTime lvStart = FClock.LocalNow();
    for (int lvStep = 0; lvStep < 240; ++lvStep) {
        FClock.Advance(FClock.LocalNow().msecsTo(lvStart.addSecs(30 * (lvStep + 1))));
        FForm->ClockTimerTimer();
        if (lvStep == 120) {
            Restart();
        }
        Scan(1 + lvStep % 7);
    }
    FState->RollbackCompressor.Wait();
    QStringList lvOpen;
    int lvFiles = 0;
    for (QDirIterator lvEntry(Home(),
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         lvEntry.hasNext();) {
        const QFileInfo lvInfo(lvEntry.next());
        lvFiles += lvInfo.isFile() ? 1 : 0;
        if (FileModeOf(lvInfo.filePath()) != (lvInfo.isDir() ? 0700u : 0600u)) {
            lvOpen.append(lvInfo.filePath() +
                          QStringLiteral(" %1").arg(FileModeOf(lvInfo.filePath()), 0, 8));
        }
    }
    EXPECT_GT(lvFiles, 5);
    EXPECT_EQ(FileModeOf(Home()), 0750u) << "closed to others, the group left to the administrator";
    EXPECT_TRUE(lvOpen.isEmpty()) << qPrintable(lvOpen.join(QLatin1Char('\n')));
}

} // namespace
