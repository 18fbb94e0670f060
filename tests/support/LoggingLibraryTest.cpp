/*
 * Exercises TLoggingSystem from start to close: file naming, record layout, turnover to new files,
 * clean-up of old logs, copying data files into the log, and recovery after failed writes. The
 * tests write through the public methods and then read the files back from a temporary folder.
 * Time comes from a FakeClock that moves only when told to, which makes stamps and file names
 * predictable but also lets several logs fall in the same second. Initialize must come before
 * logging, and Close gives a file named with "==" its final name. Write failures are expected to
 * suspend the log with a reason and no message box, until TryResume succeeds.
 */
#include "support/LoggingLibrary.h"
#include "fakes/ErrorBoxRecorder.h"
#include "fakes/FakeClock.h"
#include "fakes/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

// Drops the final CRLF before splitting, so a complete last record does not add an empty element:
// "a\r\nb\r\n" gives two lines, not three. An empty file still gives one empty string. Callers
// rely on these counts.
QStringList FileLines(const QString& pvFilename) {
    QFile lvFile(pvFilename);
    EXPECT_TRUE(lvFile.open(QIODevice::ReadOnly)) << pvFilename.toStdString();
    QString lvText = QString::fromUtf8(lvFile.readAll());
    if (lvText.endsWith(QStringLiteral("\r\n"))) {
        lvText.chop(2);
    }
    return lvText.split(QStringLiteral("\r\n"));
}

// FLog is declared last and so is destroyed first, while the folder, the clock and the box
// recorder still exist. The clock and the recorder are not handed to FLog; they take effect by
// being alive.
class LogFile : public ::testing::Test {
protected:
    // Only the path is set here; the folder does not exist until Initialize makes it. Seconds are
    // switched on so that names and stamps can tell apart moments within one minute.
    LogFile() {
        FLog.LoggingSystemDirectory = FHome.path() + QStringLiteral("/Log Files");
        FLog.LoggingSystemUseSeconds = true;
    }
    QString Folder() const { return FLog.LoggingSystemDirectory; }

    QTemporaryDir FHome;
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))};
    ErrorBoxRecorder FBoxes;
    TLoggingSystem FLog;
};

TEST_F(LogFile, FreshStartCreatesFolderAndNotClosedFile) {
    FLog.Initialize();
    const QString lvName = FLog.GetFilename();
    // The time in the name uses blanks where the records use colons. The part after "==" marks the
    // state of the file and is what Close replaces.
    EXPECT_EQ(lvName, Folder() + QStringLiteral(
                                     "/BlackBox Opened 2026 Dec 14 at 09 05 07== Not Closed.log"));
    const QStringList lvLines = FileLines(lvName);
    // Stops here if the file is too short, since the indexing below would run past the list. These
    // five start-up lines are also what other tests skip with mid(5).
    ASSERT_GE(lvLines.size(), 5);
    EXPECT_EQ(lvLines[0], QString());
    EXPECT_EQ(lvLines[1], QStringLiteral("=== Log file created 2026 Dec 14 at 09:05:07"));
    EXPECT_EQ(lvLines[2], QStringLiteral("2026 Dec 14 at 09:05:07--LoggingSystemInitialise : "
                                         "Logging system operative: logging to ") +
                              lvName);
    EXPECT_EQ(lvLines[3], QStringLiteral("2026 Dec 14 at 09:05:07--LoggingSystemInitialise : "
                                         "Logging setup."));
    EXPECT_TRUE(lvLines[4].contains(QStringLiteral("Running executable: ")));
    EXPECT_TRUE(FLog.SuspendedReason().isEmpty());
}

TEST_F(LogFile, RecordLayout) {
    FLog.LoggingSystemFilename2 = QStringLiteral("Kiosk");
    FLog.Initialize();
    EXPECT_TRUE(FLog.GetFilename().contains(QStringLiteral("/BlackBox Kiosk Opened ")));
    FLog.LogMessage(QStringLiteral("BootProcess"), QStringLiteral("Started"));
    // This caller has 24 characters, more than the 20 to which shorter names are padded. It must
    // be written whole, which pushes the colon to the right instead of cutting the name.
    FLog.LogMessage(QStringLiteral("CallerNameOfTwentyFiveCh"), QStringLiteral("x"));
    FLog.LogMessage(QStringLiteral("Counts"), QStringLiteral("members"), qint64(-3));
    // The largest unsigned 64-bit value would come out as -1 if it passed through a signed type on
    // the way.
    FLog.LogMessage(QStringLiteral("Big"), quint64(18446744073709551615ULL));
    FLog.EnterProc(QStringLiteral("LogMemberInOrOut, 12"));
    FLog.ExitProc(QStringLiteral("LogMemberInOrOut"));
    const QStringList lvLines = FileLines(FLog.GetFilename()).mid(5);
    const QString lvStamp = QStringLiteral("2026 Dec 14 at 09:05:07--");
    EXPECT_EQ(lvLines, (QStringList{
                           lvStamp + QStringLiteral("BootProcess          : Started"),
                           lvStamp + QStringLiteral("CallerNameOfTwentyFiveCh : x"),
                           lvStamp + QStringLiteral("Counts               : members,-3"),
                           lvStamp + QStringLiteral("Big                  : 18446744073709551615"),
                           lvStamp + QStringLiteral("Enter proc           : LogMemberInOrOut, 12"),
                           lvStamp + QStringLiteral("Exit proc            : LogMemberInOrOut"),
                       }));
}

TEST_F(LogFile, CloseRenamesWithTheClosingTime) {
    FLog.Initialize();
    const QString lvOpenName = FLog.GetFilename();
    // Moves the clock so that the closing time in the name and in the last line differs from the
    // opening time.
    FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(17, 30, 0)));
    FLog.Close(QStringLiteral("Closing..."));
    EXPECT_FALSE(QFile::exists(lvOpenName));
    const QString lvClosed =
        Folder() +
        QStringLiteral(
            "/BlackBox Opened 2026 Dec 14 at 09 05 07== Closed 2026 Dec 14 at 17 30 00.log");
    ASSERT_TRUE(QFile::exists(lvClosed));
    const QStringList lvLines = FileLines(lvClosed);
    EXPECT_EQ(lvLines.mid(lvLines.size() - 2),
              (QStringList{QStringLiteral("=== Closing..."),
                           QStringLiteral("=== Log file closed 2026 Dec 14 at 17:30:00")}));

    // Logging after Close must be harmless: no new line in the closed file and no box.
    FLog.LogMessage(QStringLiteral("After"), QStringLiteral("close"));
    EXPECT_EQ(FileLines(lvClosed).size(), lvLines.size()) << "a closed log writes nothing";
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());
}

TEST_F(LogFile, ReopeningInTheSameSecondAppends) {
    FLog.Initialize();
    FLog.LogMessage(QStringLiteral("First"), QStringLiteral("run"));
    // The second log has the same folder and the same second, so it arrives at the same name while
    // the first is still open. It must add to that file rather than truncate it.
    TLoggingSystem lvSecond;
    lvSecond.LoggingSystemDirectory = Folder();
    lvSecond.LoggingSystemUseSeconds = true;
    lvSecond.Initialize();
    EXPECT_EQ(lvSecond.GetFilename(), FLog.GetFilename());
    const QStringList lvLines = FileLines(FLog.GetFilename());
    EXPECT_TRUE(lvLines.contains(QStringLiteral("=== Log file appended 2026 Dec 14 at 09:05:07")));
    EXPECT_EQ(lvLines.count(QString()), 1) << "the header line belongs to a new file only";
}

TEST_F(LogFile, NamedFilesGoIntoTheFolderUnlessAbsolute) {
    // A bare name is placed in the log folder. Close looks for "==" to find the part to replace,
    // so this name stays as it is.
    FLog.Initialize(QStringLiteral("Named.log"));
    EXPECT_EQ(FLog.GetFilename(), Folder() + QStringLiteral("/Named.log"));
    FLog.Close(QStringLiteral("Closing..."));
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/Named.log"))) << "no '==' no rename";
}

// The log is the program's diary, not its purpose: when it cannot be
// written the program goes on without a box, the reason is there for the
// door to show, and logging starts again once it can.
TEST_F(LogFile, AFolderThatCannotBeMadeStopsLoggingUntilItCanBe) {
    // A plain file with the folder's name makes it impossible to create the folder, whatever
    // rights the process has, so this also works as root.
    QFile lvBlocker(FHome.path() + QStringLiteral("/Log Files"));
    ASSERT_TRUE(lvBlocker.open(QIODevice::WriteOnly));
    lvBlocker.close();
    FLog.Initialize();
    EXPECT_FALSE(FLog.IsOperative());
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());
    EXPECT_TRUE(FLog.SuspendedReason().startsWith(
        QStringLiteral("The log cannot be written (cannot make the folder ") + Folder()))
        << FLog.SuspendedReason().toStdString();
    EXPECT_TRUE(FLog.SuspendedReason().endsWith(QStringLiteral("Sign-ins are still saved.")));
    EXPECT_FALSE(FLog.TryResume()) << "still in the way";

    ASSERT_TRUE(QFile::remove(lvBlocker.fileName()));
    EXPECT_TRUE(FLog.TryResume());
    EXPECT_TRUE(FLog.SuspendedReason().isEmpty());
    // The new log records why there was a gap, and does so once, although TryResume was called
    // twice.
    EXPECT_TRUE(FileLines(FLog.GetFilename())
                    .filter(QStringLiteral("Logging again after: The log cannot be written"))
                    .size() == 1);
}

TEST_F(LogFile, AFailedWriteStopsLoggingWithoutABoxAndItStartsAgain) {
    FLog.Initialize();
    {
        // Leaves room for 100 more bytes. A "Filling" record takes 58: 25 for the stamp, 23 for
        // the padded caller and colon, 8 for the text and 2 for CRLF. The first fits and the
        // second would need 116, so the log fails early in the loop. The limit ends with this
        // block.
        FileSizeLimit lvNearlyFull(QFileInfo(FLog.GetFilename()).size() + 100);
        for (int i = 0; i < 10; ++i) {
            FLog.LogMessage(QStringLiteral("Filling"), QStringLiteral("the disk"));
        }
        EXPECT_FALSE(FLog.IsOperative());
        EXPECT_FALSE(FLog.TryResume()) << "no room yet";
    }
    EXPECT_TRUE(FBoxes.Boxes.isEmpty()) << "nothing waits at the door for the log";
    EXPECT_TRUE(FLog.SuspendedReason().contains(QStringLiteral("File too large")))
        << FLog.SuspendedReason().toStdString();
    // The limit is gone now, so the same log object can carry on without a new Initialize.
    EXPECT_TRUE(FLog.TryResume());
    FLog.LogMessage(QStringLiteral("Room"), QStringLiteral("again"));
    EXPECT_EQ(FileLines(FLog.GetFilename()).filter(QStringLiteral("Room                 : again")).size(), 1);
}

TEST_F(LogFile, CleanupDeletesOnlyOldLogsCompressedLogsAndZips) {
    FLog.Initialize();
    QDir().mkpath(Folder());
    struct Old {
        const char* Name;
        int Days;
        bool ReadOnly;
        bool Kept;
    };
    // The numbers are ages in days around a limit of 28, so 27 must stay and 29 must go. old.log
    // is read-only and is still expected to be deleted, while old.txt stays at 90 days because its
    // kind is not cleaned up.
    const Old lvFiles[] = {
        {"young.log", 27, false, true}, {"old.log", 29, true, false}, {"old.zip", 29, false, false},
        {"young.zip", 2, false, true},  {"old.txt", 90, false, true},
        {"old.log.gz", 29, false, false}, {"young.log.gz", 27, false, true},
    };
    for (const Old& lvOld : lvFiles) {
        const QString lvPath = Folder() + QLatin1Char('/') + QString::fromUtf8(lvOld.Name);
        QFile lvFile(lvPath);
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        // Ages are counted back from the fake clock, not from the real date. The time is set while
        // the file is open for writing, before old.log loses its write permission.
        lvFile.setFileTime(FClock.LocalNow().addDays(-lvOld.Days),
                           QFileDevice::FileModificationTime);
        lvFile.close();
        if (lvOld.ReadOnly) {
            QFile::setPermissions(lvPath, QFileDevice::ReadOwner);
        }
    }
    FLog.Cleanup(QString(), 28, 28);
    for (const Old& lvOld : lvFiles) {
        EXPECT_EQ(QFile::exists(Folder() + QLatin1Char('/') + QString::fromUtf8(lvOld.Name)),
                  lvOld.Kept)
            << lvOld.Name;
    }
    // The log in use has the same extension as the files being deleted and must survive its own
    // clean-up.
    EXPECT_TRUE(QFile::exists(FLog.GetFilename()));
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());
}

TEST_F(LogFile, CopyToLogFile) {
    FLog.Initialize();
    const QString lvData = FHome.path() + QStringLiteral("/MembersData.dat");
    QFile lvFile(lvData);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write("Smith\r\n##_##\r\n");
    lvFile.close();

    // Remembering the line count lets the test look only at what the two copies add.
    const int lvBefore = int(FileLines(FLog.GetFilename()).size());
    FLog.CopyToLogFile(FHome.path() + QStringLiteral("/Missing.dat"));
    FLog.CopyToLogFile(lvData);
    const QStringList lvLines = FileLines(FLog.GetFilename()).mid(lvBefore);
    const QString lvStamp = QStringLiteral("2026 Dec 14 at 09:05:07--");
    // A missing source gives a single record and no exit record. Copied lines go in bare, without
    // a stamp, between the start and end records. The count is 2 because the CRLF after the last
    // line does not open a third.
    EXPECT_EQ(lvLines,
              (QStringList{
                  lvStamp + QStringLiteral("LoggingSystemCopyToLogFile : Missing File: ") +
                      FHome.path() + QStringLiteral("/Missing.dat"),
                  lvStamp + QStringLiteral("LoggingSystemCopyToLogFile : StartOfFile ") + lvData +
                      QStringLiteral(", 2 lines follow"),
                  QStringLiteral("Smith"),
                  QStringLiteral("##_##"),
                  lvStamp + QStringLiteral("LoggingSystemCopyToLogFile : EndOfFile"),
                  lvStamp + QStringLiteral("Exit proc            : LoggingSystemCopyToLogFile, 2"),
              }));

    QFile lvEmpty(FHome.path() + QStringLiteral("/Empty.dat"));
    ASSERT_TRUE(lvEmpty.open(QIODevice::WriteOnly));
    lvEmpty.close();
    FLog.CopyToLogFile(lvEmpty.fileName());
    EXPECT_TRUE(FileLines(FLog.GetFilename())
                    .last()
                    .endsWith(QStringLiteral("LoggingSystemCopyToLogFile, 1")))
        << "an empty file gives one empty record";
}

TEST_F(LogFile, ALongFileIsCopiedWholeAndInOrder) {
    FLog.Initialize();
    const QString lvData = FHome.path() + QStringLiteral("/Long.dat");
    QFile lvFile(lvData);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    // Large enough to show up lost or reordered lines. Three records surround the copy, one before
    // and two after, so line i of the source is found at index i of the result.
    constexpr int LINES = 10000;
    for (int i = 1; i <= LINES; ++i) {
        lvFile.write(QByteArray::number(i) + "\r\n");
    }
    lvFile.close();

    const int lvBefore = int(FileLines(FLog.GetFilename()).size());
    FLog.CopyToLogFile(lvData);
    const QStringList lvLines = FileLines(FLog.GetFilename()).mid(lvBefore);
    ASSERT_EQ(lvLines.size(), LINES + 3);
    for (int i = 1; i <= LINES; ++i) {
        ASSERT_EQ(lvLines.at(i), QString::number(i));
    }
    EXPECT_TRUE(lvLines.last().endsWith(QStringLiteral("LoggingSystemCopyToLogFile, 10000")));
}

TEST_F(LogFile, RotationStartsANewFileAfterTheLimit) {
    // The loop writes 1000 records, which alone stay under 1001. The turnover therefore depends on
    // the start-up records being counted too.
    FLog.LoggingSystemMaxRecordsPerFile = 1001;
    FLog.Initialize();
    const QString lvFirst = FLog.GetFilename();
    // One second, in milliseconds. File names are only exact to the second, so without this step
    // the new file would have the name of the first and the comparison below would fail.
    FClock.Advance(1000);
    for (int i = 0; i < 1000; ++i) {
        FLog.LogMessage(QStringLiteral("Loop"), QString::number(i));
    }
    EXPECT_NE(FLog.GetFilename(), lvFirst);
    EXPECT_TRUE(FLog.IsOperative());
    // The pattern leaves out the file in use, whose name has "== Not Closed" instead.
    const QStringList lvClosed =
        QDir(Folder()).entryList({QStringLiteral("*== Closed *")}, QDir::Files);
    ASSERT_EQ(lvClosed.size(), 1) << lvClosed.join(QLatin1Char('|')).toStdString();
    const QStringList lvLines = FileLines(Folder() + QLatin1Char('/') + lvClosed.first());
    EXPECT_TRUE(
        lvLines.contains(QStringLiteral("=== Maximum records per log file reached, closing...")));
}

TEST_F(LogFile, AFileCopiedAgainUnchangedIsOneRecordUntilItChangesOrANewLogStarts) {
    FLog.Initialize();
    const QString lvData = FHome.path() + QStringLiteral("/MembersData.dat");
    // ASSERT_TRUE returns from the function it stands in, which must be void, so a failure here
    // leaves only this lambda. The QFile closes when it goes out of scope, so the bytes are on
    // disk before the copy reads them.
    auto lvWrite = [&](const QByteArray& pvBytes) {
        QFile lvFile(lvData);
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvBytes);
    };
    auto lvCopyLines = [&] {
        const int lvBefore = int(FileLines(FLog.GetFilename()).size());
        FLog.CopyToLogFile(lvData);
        return FileLines(FLog.GetFilename()).mid(lvBefore);
    };
    lvWrite("Smith\r\n##_##\r\n");
    // Five lines are a whole copy: the start record, two lines of data, the end record and the
    // exit record.
    EXPECT_EQ(lvCopyLines().size(), 5);
    // Fifteen minutes on it is still the same day, so no new log file starts. The short record
    // must name the time of the whole copy, 09:05:07, not the present 09:20:07.
    FClock.Advance(15 * 60 * 1000);
    const QStringList lvAgain = lvCopyLines();
    ASSERT_EQ(lvAgain.size(), 1);
    EXPECT_TRUE(lvAgain.first().contains(
        QStringLiteral("LoggingSystemCopyToLogFile : unchanged since 2026 Dec 14 at 09:05:07")))
        << qPrintable(lvAgain.first());

    lvWrite("Smythe\r\n##_##\r\n");
    EXPECT_EQ(lvCopyLines().size(), 5) << "changed";
    FLog.Close(QStringLiteral("Closing..."));
    // The data has not changed since the last copy, but the file that held that copy is closed. A
    // bare "unchanged" record would leave the new log without the contents.
    FLog.Initialize();
    EXPECT_EQ(lvCopyLines().size(), 5) << "a new log file starts with a whole copy";
}

TEST_F(LogFile, ANewDayOrTheSizeLimitStartsANewFile) {
    FLog.Initialize();
    const QString lvFirst = FLog.GetFilename();
    FLog.LogMessage(QStringLiteral("Day"), QStringLiteral("one"));
    // Nothing happens at midnight itself; the next record finds that the day has changed, closes
    // the old file and goes into a new one.
    FClock.Set(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1)));
    FLog.LogMessage(QStringLiteral("Day"), QStringLiteral("two"));
    const QString lvSecond = FLog.GetFilename();
    EXPECT_NE(lvSecond, lvFirst);
    const QStringList lvClosed =
        QDir(Folder()).entryList({QStringLiteral("*== Closed *")}, QDir::Files);
    ASSERT_EQ(lvClosed.size(), 1);
    EXPECT_TRUE(FileLines(Folder() + QLatin1Char('/') + lvClosed.first())
                    .contains(QStringLiteral("=== A new day, closing...")));

    // The limit is lowered on a running log and takes effect without a new Initialize. The records
    // below are 51 or 52 bytes long, 5190 in all, so they must pass 4096 once. The two seconds
    // give the next file a name of its own.
    FLog.LoggingSystemMaxFileBytes = 4096;
    FClock.Advance(2000);
    for (int i = 0; i < 100; ++i) {
        FLog.LogMessage(QStringLiteral("Size"), QString::number(i));
    }
    EXPECT_NE(FLog.GetFilename(), lvSecond);
    // The slack lets a file run past the limit by no more than three such records.
    EXPECT_LE(QFileInfo(FLog.GetFilename()).size(), 4096 + 200);
    EXPECT_TRUE(FLog.IsOperative());

    // A copy larger than the limit stays whole in one file.
    const QString lvData = FHome.path() + QStringLiteral("/Big.dat");
    QFile lvBig(lvData);
    ASSERT_TRUE(lvBig.open(QIODevice::WriteOnly));
    // A thousand lines of 24 bytes make 24000, almost six times the limit, so a size check made
    // during the copy would split it.
    for (int i = 0; i < 1000; ++i) {
        lvBig.write("a line of the register\r\n");
    }
    lvBig.close();
    FLog.CopyToLogFile(lvData);
    FLog.Close(QStringLiteral("Closing..."));
    // A copy cut by a turnover would leave one file with a start record and no end record, and
    // another the other way round.
    for (const QString& lvName : QDir(Folder()).entryList(QDir::Files)) {
        const QStringList lvLines = FileLines(Folder() + QLatin1Char('/') + lvName);
        EXPECT_EQ(lvLines.filter(QStringLiteral("StartOfFile")).size(),
                  lvLines.filter(QStringLiteral("EndOfFile")).size())
            << qPrintable(lvName);
    }
}

TEST_F(LogFile, LogsClosedInTheSameSecondNeverReplaceEachOther) {
    // Three crash reports in one second: the clock stands still throughout.
    for (const char* lvReport : {"first", "second", "third"}) {
        // Close renames the file, so the next round opens the same "Not Closed" name afresh. Its
        // closed name is then already taken, and a number is added instead of overwriting the
        // earlier report.
        FLog.Initialize();
        FLog.LogMessage(QStringLiteral("Report"), QString::fromLatin1(lvReport));
        FLog.Close(QStringLiteral("Continuing..."));
    }
    const QStringList lvClosed =
        QDir(Folder()).entryList({QStringLiteral("*== Closed *")}, QDir::Files, QDir::Name);
    // Sorted by name, the unnumbered file comes last although it was closed first, because a blank
    // sorts before a full stop.
    EXPECT_EQ(
        lvClosed,
        (QStringList{QStringLiteral("BlackBox Opened 2026 Dec 14 at 09 05 07== Closed 2026 Dec 14 "
                                    "at 09 05 07 2.log"),
                     QStringLiteral("BlackBox Opened 2026 Dec 14 at 09 05 07== Closed 2026 Dec 14 "
                                    "at 09 05 07 3.log"),
                     QStringLiteral("BlackBox Opened 2026 Dec 14 at 09 05 07== Closed 2026 Dec 14 "
                                    "at 09 05 07.log")}));
    QStringList lvReports;
    for (const QString& lvName : lvClosed) {
        lvReports += FileLines(Folder() + QLatin1Char('/') + lvName)
                         .filter(QStringLiteral("Report               : "));
    }
    EXPECT_EQ(lvReports.size(), 3);
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());

    // A rotation burst keeps every record.
    FLog.LoggingSystemMaxRecordsPerFile = 1001;
    FLog.Initialize();
    for (int i = 0; i < 2100; ++i) {
        FLog.LogMessage(QStringLiteral("Burst"), QString::number(i));
    }
    FLog.Close(QStringLiteral("Closing..."));
    int lvBurst = 0;
    for (const QString& lvName : QDir(Folder()).entryList(QDir::Files)) {
        lvBurst += int(FileLines(Folder() + QLatin1Char('/') + lvName)
                           .filter(QStringLiteral("Burst                : "))
                           .size());
    }
    EXPECT_EQ(lvBurst, 2100);
}

TEST_F(LogFile, ConcurrentWritersLoseAndTearNothing) {
    FLog.Initialize();
    constexpr int RECORDS = 3000;
    // The number is padded to five digits so that records of both threads have the same length.
    // RECORDS needs no capture because it is a compile-time constant.
    auto lvWriter = [this](const QString& pvCaller) {
        for (int i = 0; i < RECORDS; ++i) {
            FLog.LogMessage(pvCaller, QStringLiteral("record %1 of a fairly long line of text")
                                          .arg(i, 5, 10, QLatin1Char('0')));
        }
    };
    std::thread lvA(lvWriter, QStringLiteral("ThreadA"));
    std::thread lvB(lvWriter, QStringLiteral("ThreadB"));
    // Both threads must have finished before the file is read, or the counts would be short.
    lvA.join();
    lvB.join();

    int lvA_count = 0;
    int lvB_count = 0;
    for (const QString& lvLine : FileLines(FLog.GetFilename()).mid(5)) {
        // The beginning is matched here and the end below. A record mixed with one from the other
        // thread would break one of the two, and the totals then show whether any was lost.
        const bool lvIsA = lvLine.contains(QStringLiteral("--ThreadA              : record "));
        const bool lvIsB = lvLine.contains(QStringLiteral("--ThreadB              : record "));
        ASSERT_TRUE(lvIsA || lvIsB) << "torn line: " << lvLine.toStdString();
        ASSERT_TRUE(lvLine.endsWith(QStringLiteral(" of a fairly long line of text")));
        lvA_count += lvIsA;
        lvB_count += lvIsB;
    }
    EXPECT_EQ(lvA_count, RECORDS);
    EXPECT_EQ(lvB_count, RECORDS);
}

// Two threads writing while the log turns over to a new file every few
// hundred records: every record lands in exactly one file.
TEST_F(LogFile, RecordsFromTwoThreadsAcrossRotationsAreAllKept) {
    // 40000 records at 1001 to a file make about 40 files, so more than 20 is a loose lower bound.
    // The clock stands still, so the two threads also compete over numbered closed names.
    FLog.LoggingSystemMaxRecordsPerFile = 1001;
    FLog.Initialize();
    constexpr int RECORDS = 20000;
    auto lvWriter = [this](const QString& pvCaller) {
        for (int i = 0; i < RECORDS; ++i) {
            FLog.LogMessage(pvCaller, QStringLiteral("record %1").arg(i));
        }
    };
    std::thread lvA(lvWriter, QStringLiteral("ThreadA"));
    std::thread lvB(lvWriter, QStringLiteral("ThreadB"));
    lvA.join();
    lvB.join();
    FLog.Close(QStringLiteral("Closing..."));
    int lvCount = 0;
    int lvFiles = 0;
    for (const QString& lvName : QDir(Folder()).entryList(QDir::Files)) {
        ++lvFiles;
        lvCount += int(FileLines(Folder() + QLatin1Char('/') + lvName)
                           .filter(QRegularExpression(QStringLiteral("--Thread[AB] +: record ")))
                           .size());
    }
    EXPECT_GT(lvFiles, 20);
    // The sum must match exactly: a record dropped during a turnover lowers it, and one written to
    // both files raises it.
    EXPECT_EQ(lvCount, 2 * RECORDS);
}

// A real small file system filled to the last block: at the first record of
// a new day the new log cannot be written; the door is told the disk is full,
// and logging starts again once there is room.
TEST(LogOnAFullDisk, ANewDayOnAFullDiskStopsLoggingAndRoomStartsItAgain) {
    QTemporaryDir lvMount;
    QProcess lvMounting;
    lvMounting.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                               QStringLiteral("-o"), QStringLiteral("size=256k"),
                                               QStringLiteral("tmpfs"), lvMount.path()});
    lvMounting.waitForFinished(10000);
    if (::geteuid() != 0 || lvMounting.exitCode() != 0) {
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    }
    FakeClock lvClock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 0)));
    ErrorBoxRecorder lvBoxes;
    {
        // This block ends before the unmount, so the log and the filler file are gone by then; an
        // open file would keep the mount busy.
        TLoggingSystem lvLog;
        lvLog.LoggingSystemDirectory = lvMount.path() + QStringLiteral("/Log Files");
        lvLog.LoggingSystemUseSeconds = true;
        lvLog.Initialize();
        ASSERT_TRUE(lvLog.IsOperative());
        QFile lvFiller(lvMount.path() + QStringLiteral("/filler"));
        ASSERT_TRUE(lvFiller.open(QIODevice::WriteOnly));
        const QByteArray lvBlock(4096, 'x');
        // Writes until a block is no longer taken whole. The file system holds 256 KB, so that is
        // at most 64 blocks of 4096 bytes.
        while (lvFiller.write(lvBlock) == lvBlock.size()) {
        }
        lvFiller.close();
        // Passing midnight forces a new log file just when there is no space left for one.
        lvClock.Set(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 5)));
        for (int i = 0; i < 50; ++i) {
            lvLog.LogMessage(QStringLiteral("Midnight"), QStringLiteral("a record of the new day"));
        }
        EXPECT_FALSE(lvLog.IsOperative());
        // A full disk has a wording of its own, without the detail in brackets that other failures
        // carry, so the whole text can be compared.
        EXPECT_EQ(lvLog.SuspendedReason(), QStringLiteral("The log cannot be written: the disk is "
                                                          "full. Sign-ins are still saved."));
        EXPECT_TRUE(lvBoxes.Boxes.isEmpty());

        // Removing the filler gives its blocks back, which is all that TryResume needs to go on.
        ASSERT_TRUE(lvFiller.remove());
        EXPECT_TRUE(lvLog.TryResume());
        lvLog.LogMessage(QStringLiteral("Morning"), QStringLiteral("room again"));
        EXPECT_EQ(FileLines(lvLog.GetFilename()).filter(QStringLiteral("room again")).size(), 1);
        lvLog.Close(QStringLiteral("Closing..."));
    }
    ::umount(QFile::encodeName(lvMount.path()).constData());
}

TEST(LogTime, CreateLogTime) {
    FakeClock lvClock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)));
    // The two flags are switched together: true adds the date, day first, and the milliseconds,
    // false leaves both out. The 89 milliseconds are padded to .089; without the zero they would
    // read as 890.
    EXPECT_EQ(LoggingSystemCreateLogTime(true, true), QStringLiteral("04/03/2026 05:06:07.089"));
    EXPECT_EQ(LoggingSystemCreateLogTime(false, false), QStringLiteral("05:06:07"));
}

} // namespace
