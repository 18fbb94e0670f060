/*
 * Checks how numbered copies of a data file are made before it is replaced: which number a new
 * copy takes, which copy gives way when the numbers run out, and what happens when the file or the
 * folder is missing. The tests write copies with chosen dates, call SaveRollbackFile or
 * GetNextRollbackFile, and compare the path returned and the files on disk. A fake clock gives the
 * time, so ages are exact, and PopupRecorder collects the error messages. The settings are shared
 * by the whole process, so the fixture sets them to their defaults before and after each test.
 */
#include "support/RollBack.h"
#include "fakes/FakeClock.h"
#include "fakes/PopupRecorder.h"
#include "support/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RollBackFiles : public ::testing::Test {
protected:
    RollBackFiles() {
        RollBackSettings() = TRollBackSettings();
        WriteFile(FData, "live");
    }
    ~RollBackFiles() override { RollBackSettings() = TRollBackSettings(); }

    // Makes the folder first, so a test can place a copy before Rollback exists. Without a valid
    // pvTime the file keeps the time at which it was written.
    static void WriteFile(const QString& pvPath, const QByteArray& pvBytes,
                          const QDateTime& pvTime = QDateTime()) {
        QDir().mkpath(QFileInfo(pvPath).absolutePath());
        QFile lvFile(pvPath);
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvBytes);
        // Bytes still held in the buffer would be written at close and set the modification time
        // anew, so they go out before the date is set.
        lvFile.flush();
        if (pvTime.isValid()) {
            lvFile.setFileTime(pvTime, QFileDevice::FileModificationTime);
        }
    }
    QString Copy(int pvNumber) const {
        return FHome.path() + QStringLiteral("/Rollback/MembersData.bak%1").arg(pvNumber);
    }

    QTemporaryDir FHome;
    // Built from FHome, which must therefore stay declared above it.
    QString FData = FHome.path() + QStringLiteral("/MembersData.dat");
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(12, 0))};
    PopupRecorder FPopups;
};

TEST_F(RollBackFiles, CopiesTakeTheFirstFreeNumber) {
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(1));
    // Saved files are replaced by a rename, as the safe save does.
    ASSERT_TRUE(SafeSaveFile(FData, "second").Ok);
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(2));
    QFile lvFirst(Copy(1));
    ASSERT_TRUE(lvFirst.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvFirst.readAll(), QByteArray("live"));
    // The date comes from the fake clock, neither from the system's time nor from the file copied.
    // Choosing the oldest copy rests on this date.
    EXPECT_EQ(QFileInfo(Copy(2)).lastModified(), FClock.LocalNow()) << "dated when made";
    // With false the copy's place is beside the file and not in Rollback. Numbers are counted per
    // folder, so bak1 is free here although Rollback holds two copies.
    EXPECT_EQ(GetNextRollbackFile(FData, false),
              FHome.path() + QStringLiteral("/MembersData.bak1"));
    EXPECT_TRUE(FPopups.Errors.isEmpty());
}

TEST_F(RollBackFiles, WhenAllNumbersAreUsedTheOldestIsReplaced) {
    RollBackSettings().rbRollBackMaxFiles = 3;
    const QDateTime lvNoon = FClock.LocalNow();
    WriteFile(Copy(1), "1", lvNoon.addDays(-2));
    WriteFile(Copy(2), "2", lvNoon.addDays(-3));
    WriteFile(Copy(3), "3", lvNoon.addDays(-1));
    // Copy 2 is three days old, against two days and one, so it goes first. Its replacement is
    // dated now, which leaves copy 1 as the oldest for the next call.
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(2));
    QFile lvReplaced(Copy(2));
    ASSERT_TRUE(lvReplaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvReplaced.readAll(), QByteArray("live"));
    EXPECT_EQ(GetNextRollbackFile(FData, true), Copy(1));

    // Among copies of the same time, the first number is the oldest.
    for (int n = 1; n <= 3; ++n) {
        WriteFile(Copy(n), "same", lvNoon.addDays(-5));
    }
    EXPECT_EQ(GetNextRollbackFile(FData, true), Copy(1));
}

// A clock set back: the copies dated after now go oldest first, and one made
// meanwhile (dated earlier than them all) is kept until they are gone.
TEST_F(RollBackFiles, CopiesDatedInTheFutureGoOldestFirst) {
    RollBackSettings().rbRollBackMaxFiles = 3;
    WriteFile(Copy(1), "1", FClock.LocalNow().addDays(2));
    WriteFile(Copy(2), "2", FClock.LocalNow().addDays(1));
    WriteFile(Copy(3), "3", FClock.LocalNow().addDays(3));
    // The dates are 2, 1 and 3 days ahead, so copy 2 goes first and is then dated now. Taking
    // simply the earliest date would pick copy 2 again each time; the future ones, 1 and then 3,
    // have to go before it.
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(2));
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(1));
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(3));
}

// A folder, a pipe or a link at a copy's name is skipped, never replaced.
TEST_F(RollBackFiles, ANameHeldByAnythingButAPlainFileIsSkipped) {
    RollBackSettings().rbRollBackMaxFiles = 3;
    // Puts a folder at the first copy's name, and makes Rollback on the way.
    ASSERT_TRUE(QDir().mkpath(Copy(1)));
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(2));
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(3));
    // Copies 2 and 3 bear the same time of the fake clock, so the lower number counts as the
    // older.
    EXPECT_EQ(SaveRollbackFile(FData, true), Copy(2)) << "the oldest copy, not the folder";
    EXPECT_TRUE(QFileInfo(Copy(1)).isDir());
    EXPECT_TRUE(FPopups.Errors.isEmpty());
}

TEST_F(RollBackFiles, AMissingFileGetsNoCopyAndNoMessage) {
    const QString lvNew = FHome.path() + QStringLiteral("/Tallyboard.ini");
    // The path is returned although no copy is made, so a returned name does not prove that the
    // file exists.
    EXPECT_EQ(SaveRollbackFile(lvNew, true),
              FHome.path() + QStringLiteral("/Rollback/Tallyboard.bak1"));
    EXPECT_FALSE(QFile::exists(FHome.path() + QStringLiteral("/Rollback/Tallyboard.bak1")));
    EXPECT_TRUE(FPopups.Errors.isEmpty());
}

TEST_F(RollBackFiles, AnAbsoluteFolderIsUsedUnchanged) {
    QTemporaryDir lvStick;
    RollBackSettings().rbRollbackDirectory = lvStick.path();
    RollBackSettings().rbBackupExtension = QStringLiteral(".day");
    // The number follows the extension directly, and the extension takes the place of ".dat".
    EXPECT_EQ(SaveRollbackFile(FData, true), lvStick.path() + QStringLiteral("/MembersData.day1"));
    EXPECT_TRUE(QFile::exists(lvStick.path() + QStringLiteral("/MembersData.day1")));
}

TEST_F(RollBackFiles, AFolderThatCannotBeMadeIsReported) {
    // A plain file at the folder's name keeps the folder from being made.
    WriteFile(FHome.path() + QStringLiteral("/Rollback"), "a file in the way");
    SaveRollbackFile(FData, true);
    // Has to be an ASSERT, since the next check reads the first entry of the list.
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_EQ(FPopups.Errors[0], QStringLiteral("Unable to create directory: ") + FHome.path() +
                                     QStringLiteral("/Rollback"));
}

} // namespace
