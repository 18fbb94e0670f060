// Daily backups with drives given as folders, a set clock and the popups
// recorded; and once with a real labelled file system where the machine
// allows it.
#include "fakes/FakeClock.h"
#include "fakes/PopupRecorder.h"
#include "platform/DrivesLayer.h"
#include "register/MemberRegister.h"
#include "safety/Backups.h"
#include "support/RollBack.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Calls DoBackups with a context made by hand: the time, a list of drives, and callbacks that
// count saves and beeps and collect the notices. Most tests let temporary folders stand for the
// sticks and then look at the files there, the notices, and the day stored in the settings. That
// day is set once a copy has succeeded; after a failure it stays at -1 and a later call tries
// again. Settings and register live through a whole test, so a second call sees what the first one
// left. The later tests mount a real ext4 image where the machine lets them.
constexpr int DECEMBER = 12;

// GoogleTest builds a new one for each test, so folders, counters and settings start afresh.
// FClock is declared first and is therefore in place before the register is made and until after
// it is gone.
class Backups : public ::testing::Test {
protected:
    Backups() : FRegister(FSettings, FHome.path() + QLatin1Char('/')) {
        // These settings live outside the fixture and would carry over from one test to the next,
        // so they are put back to their defaults.
        RollBackSettings() = TRollBackSettings();
        // One member is needed: a register without members is not backed up at all.
        FRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Ann"));
        FRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
        FRegister.uvMembersBarCode.SetValue(1, 1001);
        EXPECT_TRUE(FRegister.SaveToDisk(FRegister.DataFilePath()));
        // The clock stands in December too, so no change of stick falls due unless a test sets
        // another month.
        FSettings.uvBackupLastMonthSwapped = DECEMBER;
        QDir().mkpath(Stick(1));
        QDir().mkpath(Stick(2));
    }
    // Ends in a slash, as the root of a drive does here, so that a file name can be added
    // directly.
    QString Stick(int n) const { return FSticks.path() + QStringLiteral("/stick%1/").arg(n); }

    // The context is built anew at each call, so a clock moved between two calls is noticed. The
    // file operations, its last field, are left at their default; the test that unmounts a stick
    // builds its own context to pass them.
    void Run(const QList<TDrive>& pvDrives) {
        const TBackupContext lvContext{
            Now(), pvDrives, false, [this] { ++FSettingsSaved; }, [this] { ++FBeeps; },
            [this](const QString& pvText, const QString& pvSpoken) {
                FNotices.append(pvText);
                FSpoken.append(pvSpoken);
            }};
        DoBackups(FRegister, FSettings, lvContext);
    }
    // Lists files and no folders, sorted by name, so the expected lists can be written in a fixed
    // order.
    QStringList Files(int n) const { return QDir(Stick(n)).entryList(QDir::Files, QDir::Name); }
    // Stick 2 comes first on purpose: a backup that took the first drive instead of matching the
    // label would write to the wrong one.
    QList<TDrive> BothSticks() const {
        return {{Stick(2), QStringLiteral("VANTOR_BACK  2")}, {Stick(1), QStringLiteral("VANTOR_BACK  1")}};
    }

    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(10, 15))};
    QTemporaryDir FHome;
    QTemporaryDir FSticks;
    TSettings FSettings;
    TMemberRegister FRegister;
    // What went wrong is told without a question: no popup is ever shown.
    PopupRecorder FPopups;
    QStringList FNotices;
    QStringList FSpoken;
    int FSettingsSaved = 0;
    int FBeeps = 0;
};

TEST_F(Backups, TheDaysCopyGoesToTheStickOfTheMonthOnceADay) {
    Run(BothSticks());
    // The first backup leaves two files: a numbered copy and one under the register's plain name.
    EXPECT_EQ(Files(1), (QStringList{QStringLiteral("MembersData.bak1"),
                                     QStringLiteral("MembersData.dat")}));
    EXPECT_TRUE(Files(2).isEmpty());
    QFile lvCopy(Stick(1) + QStringLiteral("MembersData.bak1"));
    QFile lvLive(FRegister.DataFilePath());
    ASSERT_TRUE(lvCopy.open(QIODevice::ReadOnly) && lvLive.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvCopy.readAll(), lvLive.readAll());
    // The day is stored without its time, so any later moment of the same day counts as done.
    EXPECT_EQ(FSettings.uvBackupLastDayDone, WholeDay(Now()));
    EXPECT_EQ(FSettingsSaved, 1);
    EXPECT_TRUE(FNotices.isEmpty());

    Run(BothSticks());
    EXPECT_EQ(Files(1).size(), 2) << "already done today";
    // Only 22 hours and 45 minutes after the first copy: what counts is the calendar day, not the
    // time gone by.
    FClock.Set(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    Run(BothSticks());
    EXPECT_TRUE(Files(1).contains(QStringLiteral("MembersData.bak2"))) << "the next day";
    EXPECT_EQ(Files(1).size(), 3) << "the plain copy is not replaced";
}

TEST_F(Backups, ACopyCutShortOnTheStickIsRemovedByTheNextBackup) {
    // The leftover carries the name of the copy about to be made, with a suffix after it. Were it
    // not cleared away, the list below would hold three files.
    QFile lvCut(Stick(1) + QStringLiteral("MembersData.bak1.safesave-AbC123"));
    ASSERT_TRUE(lvCut.open(QIODevice::WriteOnly));
    lvCut.write("half a regis");
    lvCut.close();
    Run(BothSticks());
    EXPECT_EQ(Files(1), (QStringList{QStringLiteral("MembersData.bak1"),
                                     QStringLiteral("MembersData.dat")}))
        << "the unfinished copy is gone; the day's copy is whole";
}

TEST_F(Backups, ANewMonthAsksForTheNextStickInTurn) {
    // Stick 2 was last used in month 11 and the clock says 12, so a swap is due. The number after
    // 2 passes the count of two sticks and starts again at 1.
    FSettings.uvBackupCurrentNumber = 2;
    FSettings.uvBackupLastMonthSwapped = 11;
    Run(BothSticks());
    EXPECT_EQ(FSettings.uvBackupCurrentNumber, 1) << "two sticks: after 2 comes 1";
    EXPECT_EQ(FSettings.uvBackupLastMonthSwapped, DECEMBER);
    EXPECT_EQ(FNotices, QStringList{QStringLiteral(
                                 "New month: time to swap backup memory stick - please remove "
                                 "current one and store, and insert: VANTOR_BACK  1")});
    // Both sticks are plugged in, so the copy is made in the same call that announces the swap.
    EXPECT_EQ(Files(1).size(), 2);
}

TEST_F(Backups, AMissingStickIsSaidAtEveryCallUntilItIsThere) {
    const struct {
        const char* Name;
        QList<TDrive> Drives;
        const char* Extra;
    } CASES[] = {
        {"nothing plugged in", {}, ""},
        {"the other stick", {{QStringLiteral("/x/"), QStringLiteral("VANTOR_BACK  2")}}, ""},
        {"one space only", {{QStringLiteral("/x/"), QStringLiteral("VANTOR_BACK 1")}}, ""},
        {"cut by FAT", {{QStringLiteral("/media/usb/"), QStringLiteral("VANTOR_BACK")}},
         "\r\n\r\nThe drive /media/usb/ is labelled \"VANTOR_BACK\": its file system (FAT or exFAT) "
         "keeps only 11 characters of a label."},
    };
    // A label has to match to the letter, both spaces included. VANTOR_BACK is exactly 11
    // characters, so a FAT stick loses the number that tells one stick from the other, which is
    // why that case gets an explanation of its own.
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Name);
        FNotices.clear();
        Run(lvCase.Drives);
        Run(lvCase.Drives); // the next quarter-hour
        // Two calls give two notices: a missing stick is not remembered as already mentioned.
        ASSERT_EQ(FNotices.size(), 2);
        // Just the beginning is compared; for the first three cases the extra text is empty and
        // the common opening is what is checked.
        EXPECT_TRUE(FNotices.at(1).startsWith(
            QStringLiteral("Backups: cannot find a drive\r\nVANTOR_BACK  1") +
            QString::fromUtf8(lvCase.Extra)))
            << FNotices.at(1).toStdString();
        EXPECT_EQ(FSettings.uvBackupLastDayDone, -1);
    }
    // Four cases with two calls each. The notices are cleared for each case, the beeps are not.
    EXPECT_EQ(FBeeps, 8);
    EXPECT_EQ(FSpoken.last(), QStringLiteral("The backup memory stick is missing"));
    EXPECT_TRUE(FPopups.Errors.isEmpty() && FPopups.Infos.isEmpty()) << "nobody is asked";
}

TEST_F(Backups, ACopyThatFailsIsNotCountedAndIsTriedAgain) {
    // The list handed over still names stick 1, so the drive is found and it is the copying that
    // fails, with a different notice from that of a missing stick.
    QDir(Stick(1)).removeRecursively(); // pulled out after the drives were read
    Run(BothSticks());
    ASSERT_EQ(FNotices.size(), 1);
    EXPECT_TRUE(FNotices.first().startsWith(
        QStringLiteral("Backups: the copy to the drive VANTOR_BACK  1 failed:")));
    EXPECT_EQ(FSettings.uvBackupLastDayDone, -1);
    // The settings are saved to record a finished day; with no copy made there is nothing to
    // record.
    EXPECT_EQ(FSettingsSaved, 0);

    QDir().mkpath(Stick(1));
    // The same day again: the stored day is still -1, so the copy is tried once more and now
    // succeeds.
    Run(BothSticks());
    EXPECT_EQ(FSettings.uvBackupLastDayDone, WholeDay(Now()));
    EXPECT_EQ(Files(1).size(), 2);
}

TEST_F(Backups, TheStickKeeps200CopiesAndReplacesTheOldest) {
    for (int n = 1; n <= 200; ++n) {
        QFile lvOld(Stick(1) + QStringLiteral("MembersData.bak%1").arg(n));
        ASSERT_TRUE(lvOld.open(QIODevice::WriteOnly));
        lvOld.write("old");
        lvOld.close();
        // Opened again for appending because WriteOnly would empty the file. Setting the date
        // after the content has been written and closed keeps that write from changing it.
        ASSERT_TRUE(lvOld.open(QIODevice::Append));
        // Copy 57 is dated 1 April 2026, the others from 2 May (n = 1) to 17 November (n = 200).
        // The oldest by date is thus neither the first nor the last number, and a choice by number
        // would show.
        lvOld.setFileTime(QDateTime(QDate(2026, 5, 1), QTime(9, 0)).addDays(n == 57 ? -30 : n),
                          QFileDevice::FileModificationTime);
    }
    Run(BothSticks());
    EXPECT_EQ(Files(1).size(), 201) << "200 copies and the plain one";
    QFile lvReplaced(Stick(1) + QStringLiteral("MembersData.bak57"));
    ASSERT_TRUE(lvReplaced.open(QIODevice::ReadOnly));
    EXPECT_NE(lvReplaced.readAll(), QByteArray("old"));
    // The limit of 200 holds for the stick alone. The shared roll-back settings must read as their
    // defaults again, or later roll-back copies would follow the stick's rules.
    EXPECT_EQ(RollBackSettings().rbRollBackMaxFiles, 500) << "the usual rule is back";
    EXPECT_EQ(RollBackSettings().rbRollbackDirectory, QStringLiteral("Rollback"));
}

// A folder at the first copy's name on the stick: the copy takes the next
// number and the day is done, with nothing to say at the door.
TEST_F(Backups, AFolderAtACopysNameOnTheStickIsSkipped) {
    ASSERT_TRUE(QDir().mkpath(Stick(1) + QStringLiteral("MembersData.bak1")));
    Run(BothSticks());
    EXPECT_TRUE(FNotices.isEmpty()) << FNotices.join(QLatin1Char('\n')).toStdString();
    // The folder does not show, since Files leaves folders out; bak1 is still taken by it, and the
    // copy is bak2.
    EXPECT_EQ(Files(1),
              (QStringList{QStringLiteral("MembersData.bak2"), QStringLiteral("MembersData.dat")}));
    EXPECT_EQ(FSettings.uvBackupLastDayDone, WholeDay(Now()));
}

TEST_F(Backups, NothingIsCopiedWithoutMembersInRollbackModeOrWithBackupsOff) {
    // Three reasons not to copy, tried one after another. None may touch the stick or the stored
    // day, so one check at the end serves for all of them.
    FSettings.uvBackupNumberBackups = 0;
    Run(BothSticks());
    FSettings.uvBackupNumberBackups = 2;
    // A data file name other than the one from the settings marks roll-back mode. It is put back
    // below so that the last call is stopped by the missing members alone.
    FRegister.uvMembersDataFilename = QStringLiteral("Rollback/MembersData.bak1");
    Run(BothSticks());
    FRegister.uvMembersDataFilename = FRegister.uvMembersDataFilenameINI;
    FRegister.uvMembersLastNames.Clear();
    Run(BothSticks());
    EXPECT_TRUE(Files(1).isEmpty());
    EXPECT_EQ(FSettings.uvBackupLastDayDone, -1);
    EXPECT_TRUE(FNotices.isEmpty());
}

// A real ext4 file system labelled as a stick, loop-mounted under /mnt for
// the length of a test; Error says why the machine could not.
class TMountedStick {
public:
    // Makes an image file, formats it with the label and mounts it. Whichever step fails leaves
    // Root empty and the reason in Error; callers test Root before using the mount.
    TMountedStick(const QString& pvImageFolder, const QString& pvLabel) {
        // The two folders are named because an ordinary search path often lacks them. Given such a
        // list, findExecutable looks there and nowhere else.
        const QString lvMkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.ext4"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (::geteuid() != 0 || lvMkfs.isEmpty()) {
            Error = QStringLiteral("needs root and mkfs.ext4 to make and mount a labelled image");
            return;
        }
        const QString lvImage = pvImageFolder + QStringLiteral("/stick.img");
        QFile lvFile(lvImage);
        // 8 MiB, set by resizing: the file gets its length without any data being written.
        if (!lvFile.open(QIODevice::WriteOnly) || !lvFile.resize(8 * 1024 * 1024)) {
            Error = lvFile.errorString();
            return;
        }
        lvFile.close();
        QProcess lvMake;
        lvMake.start(lvMkfs, {QStringLiteral("-q"), QStringLiteral("-L"), pvLabel, lvImage});
        if (!lvMake.waitForFinished(30000) || lvMake.exitCode() != 0) {
            Error = QStringLiteral("mkfs.ext4 failed");
            return;
        }
        // The process number keeps two test runs on one machine from sharing a mount point.
        Root = QStringLiteral("/mnt/tallyboard-test-%1").arg(::getpid());
        QDir().mkpath(Root);
        QProcess lvMounting;
        lvMounting.start(QStringLiteral("mount"),
                         {QStringLiteral("-o"), QStringLiteral("loop"), lvImage, Root});
        lvMounting.waitForFinished(30000);
        // Even root can be refused a loop mount, in a container for instance. The folder is
        // removed and Root cleared, so that the destructor does not unmount something that was
        // never mounted.
        if (lvMounting.exitCode() != 0) {
            Error = QStringLiteral("the machine does not allow a loop mount: ") +
                    QString::fromLocal8Bit(lvMounting.readAllStandardError());
            QDir().rmdir(Root);
            Root.clear();
            return;
        }
        // Added after the mount, so that Root has the form of a drive's root.
        Root += QLatin1Char('/');
    }
    // The result of umount is not looked at: after a test that has already detached the stick it
    // fails, and the folder is still removed. rmdir takes away empty folders only, so a stick
    // still mounted keeps its files.
    ~TMountedStick() {
        if (!Root.isEmpty()) {
            ::umount(QFile::encodeName(Root).constData());
            QDir().rmdir(Root);
        }
    }
    // A copy would unmount and remove the same folder a second time.
    TMountedStick(const TMountedStick&) = delete;
    TMountedStick& operator=(const TMountedStick&) = delete;

    QString Root; // with its slash; empty when not mounted
    QString Error;
};

TEST_F(Backups, ARealLabelledStickIsFoundAndWrittenTo) {
    // The image lies in FSticks, which outlives this local object, so the stick is unmounted
    // before its image is deleted.
    const TMountedStick lvMounted(FSticks.path(), QStringLiteral("VANTOR_BACK  1"));
    if (lvMounted.Root.isEmpty()) {
        GTEST_SKIP() << lvMounted.Error.toStdString();
    }
    const QList<TDrive> lvDrives = TMountedDrives().Drives();
    // Looked up by mount point, because a label could also belong to a stick really plugged into
    // this machine.
    const auto lvStick = std::find_if(lvDrives.begin(), lvDrives.end(),
                                      [&](const TDrive& pvDrive) { return pvDrive.Root == lvMounted.Root; });
    // Must stop the test here: the iterator is dereferenced in the next step.
    ASSERT_NE(lvStick, lvDrives.end()) << "the image is a drive";
    Run({*lvStick}); // another stick of that label may be plugged into this machine
    EXPECT_TRUE(FNotices.isEmpty()) << FNotices.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lvStick->Label, QStringLiteral("VANTOR_BACK  1")) << "label with both spaces";
    EXPECT_EQ(QDir(lvMounted.Root).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("MembersData.bak1"), QStringLiteral("MembersData.dat")}));
    for (const TDrive& lvDrive : lvDrives) {
        EXPECT_NE(lvDrive.Root, QStringLiteral("/")) << "the system's own volume is no drive";
    }
}

// A stick prepared with links to elsewhere: the register's bytes never leave
// it, the refusal is said and the day stays open; once the link is gone the
// copy is made. Run on a real mounted file system where the machine allows,
// else on a folder.
TEST_F(Backups, ALinkOnTheStickIsNeverFollowed) {
    const TMountedStick lvMounted(FSticks.path(), QStringLiteral("VANTOR_BACK  1"));
    // Without a mount the folder of stick 1 serves; refusing links does not depend on the file
    // system.
    const QString lvRoot = lvMounted.Root.isEmpty() ? Stick(1) : lvMounted.Root;
    const QList<TDrive> lvDrives{{lvRoot, QStringLiteral("VANTOR_BACK  1")}};
    QTemporaryDir lvElsewhere;
    const QString lvSettingsFile = lvElsewhere.path() + QStringLiteral("/Tallyboard.ini");
    const QString lvNewFile = lvElsewhere.path() + QStringLiteral("/new.dat");
    const QString lvFolder = lvElsewhere.path() + QStringLiteral("/folder");
    ASSERT_TRUE(QDir().mkpath(lvFolder));
    struct TLinkCase {
        QString Name;
        QString Target;
    } const CASES[] = {
        {QStringLiteral("MembersData.bak1"), lvNewFile},
        {QStringLiteral("MembersData.bak1"), lvSettingsFile},
        {QStringLiteral("MembersData.dat"), lvSettingsFile},
        {QStringLiteral("MembersData.bak1"), lvFolder},
        {QStringLiteral("MembersData.bak7"), lvSettingsFile},
    };
    // The links lead to a file not there yet, to an existing file and to a folder. They sit at the
    // next numbered name, at the plain name, and at bak7, a number today's copy would not reach: a
    // link there stops the backup as well.
    for (const TLinkCase& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Name.toStdString() + " -> " + lvCase.Target.toStdString());
        QFile lvSettings(lvSettingsFile);
        // Written afresh for each case, so that damage done in one cannot show up in the next.
        ASSERT_TRUE(lvSettings.open(QIODevice::WriteOnly));
        lvSettings.write("[Main]\r\n");
        lvSettings.close();
        const QString lvLink = lvRoot + lvCase.Name;
        ASSERT_TRUE(QFile::link(lvCase.Target, lvLink));
        FNotices.clear();

        Run(lvDrives);
        ASSERT_EQ(FNotices.size(), 1);
        EXPECT_TRUE(FNotices[0].contains(
            lvLink + QStringLiteral(" is a link; backups never follow links on a drive")))
            << FNotices[0].toStdString();
        EXPECT_EQ(FNotices[0].count(lvLink), 1) << "the link is named once";
        EXPECT_EQ(FSettings.uvBackupLastDayDone, -1) << "the day stays open";
        // new.dat is missing from the expected list: writing through the dangling link would have
        // created it.
        EXPECT_EQ(QDir(lvElsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                     QDir::Name),
                  (QStringList{QStringLiteral("Tallyboard.ini"), QStringLiteral("folder")}));
        ASSERT_TRUE(lvSettings.open(QIODevice::ReadOnly));
        EXPECT_EQ(lvSettings.readAll(), QByteArray("[Main]\r\n"));
        lvSettings.close();
        EXPECT_TRUE(QDir(lvFolder).isEmpty());
        // QDir::System is needed for Qt to list a link whose target does not exist, as in the
        // first case. The filter leaves out what a new ext4 file system holds by itself, such as
        // lost+found.
        EXPECT_EQ(QDir(lvRoot).entryList({QStringLiteral("*")},
                                         QDir::AllEntries | QDir::System | QDir::Hidden |
                                             QDir::NoDotAndDotDot)
                      .filter(QStringLiteral("MembersData")),
                  QStringList{lvCase.Name})
            << "nothing else was written on the stick";
        // Removes the link and not its target. It has to go before the next case, which may use
        // the same name, and before the final run, which must succeed.
        ASSERT_TRUE(QFile::remove(lvLink));
    }
    FNotices.clear();
    Run(lvDrives);
    EXPECT_TRUE(FNotices.isEmpty());
    EXPECT_EQ(FSettings.uvBackupLastDayDone, WholeDay(Now()));
    EXPECT_EQ(QDir(lvRoot).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("MembersData.bak1"), QStringLiteral("MembersData.dat")}));
}

} // namespace

namespace {

// Unmounts the stick (lazily, as a desktop does when it is pulled) as the
// first bytes of a copy are written; every write then goes on as usual.
class TUnmountedMidCopy : public SafeSaveFileOps {
public:
    explicit TUnmountedMidCopy(const QString& pvRoot) : FRoot(pvRoot) {}
    // A lazy unmount takes the stick out of the folder tree at once while files already open go on
    // working. The write therefore succeeds, and the backup has to find out in another way that
    // the stick has gone.
    ssize_t Write(int pvFd, const char* pvData, size_t pvSize) override {
        if (!Unmounted) {
            Unmounted = ::umount2(QFile::encodeName(FRoot).constData(), MNT_DETACH) == 0;
        }
        return SafeSaveFileOps::Write(pvFd, pvData, pvSize);
    }
    // Set from the result of the call, so the test can tell a real unmount from one that was
    // refused; a refused one is tried again at the next write.
    bool Unmounted = false;

private:
    QString FRoot;
};

// A stick unmounted while the day's copy is written: the copy is not
// counted, the failure is said, the day stays open, and nothing of the
// register lands in the empty mount point on the computer's own disk.
TEST_F(Backups, AStickUnmountedDuringTheCopyLeavesNothingOnTheComputersDisk) {
    const TMountedStick lvMounted(FSticks.path(), QStringLiteral("VANTOR_BACK  1"));
    if (lvMounted.Root.isEmpty()) {
        GTEST_SKIP() << lvMounted.Error.toStdString();
    }
    TUnmountedMidCopy lvPull(lvMounted.Root);
    // Built by hand instead of through Run, to hand in the file operations that pull the stick.
    const TBackupContext lvContext{
        Now(), {{lvMounted.Root, QStringLiteral("VANTOR_BACK  1")}}, false,
        [this] { ++FSettingsSaved; }, [this] { ++FBeeps; },
        [this](const QString& pvText, const QString&) { FNotices.append(pvText); }, &lvPull};
    DoBackups(FRegister, FSettings, lvContext);
    // Without a real unmount the checks below would say nothing about one.
    ASSERT_TRUE(lvPull.Unmounted);
    EXPECT_EQ(FSettings.uvBackupLastDayDone, -1) << "the day stays open";
    ASSERT_EQ(FNotices.size(), 1);
    EXPECT_TRUE(FNotices[0].contains(QStringLiteral("is no longer the drive's folder")))
        << FNotices[0].toStdString();
    // The path now leads to the bare folder beneath the former mount, so a file found here would
    // lie on the computer's own disk.
    EXPECT_TRUE(QDir(lvMounted.Root)
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                    .isEmpty())
        << "the mount point on the computer's disk is empty";
}

} // namespace
