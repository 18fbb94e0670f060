// Closed logs compressed where they lie, as gzip reads them; the log being
// written, and one written to within the hour, left alone.
#include "fakes/FakeClock.h"
#include "safety/LogCompression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What gzip itself reads back from a compressed log (as zless and zgrep do).
QByteArray Gunzipped(const QString& pvPath) {
    QProcess lvGzip;
    // With -dc gzip unpacks to its standard output and leaves the compressed file where it is.
    lvGzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), pvPath});
    lvGzip.waitForFinished();
    // The text returned on failure equals no log written here, so a damaged file fails the
    // comparison.
    return lvGzip.exitCode() == 0 ? lvGzip.readAllStandardOutput() : QByteArray("(not gzip)");
}

TEST(LogCompression, ClosedLogsBecomeGzipFilesDatedAsTheLogsWereAndTheRestIsLeft) {
    const FakeClock lvClock;
    const QTemporaryDir lvHome;
    const QString lvFolder = lvHome.path() + QLatin1Char('/');
    const QByteArray lvText = QByteArray("2026 Dec 13 at 10:07:00--Door : Logging in ... Ann "
                                         "Adams\r\n")
                                  .repeated(5000);
    struct TCase {
        const char* Name;
        int MinutesOld;
        bool Compressed;
    } const CASES[] = {
        {"BlackBox Opened 2026 Dec 12 at 08 00 00== Closed 2026 Dec 12 at 23 59 59.log", 60 * 30,
         true},
        {"BlackBox Opened 2026 Dec 13 at 08 00 00== Not Closed.log", 90, true}, // its run stopped
        {"BlackBox Opened 2026 Dec 14 at 08 30 00== Not Closed.log", 20, false}, // another still writes
        {"BlackBox Opened 2026 Dec 14 at 09 00 00== Not Closed.log", 0, false},  // this run's
        {"notes.txt", 60 * 30, false},
    };
    // The limit is an hour: 90 minutes old is compressed even though the name says Not Closed, 20
    // minutes is left. notes.txt is 30 hours old and stays all the same, as it is no log.
    for (const TCase& lvCase : CASES) {
        QFile lvFile(lvFolder + QString::fromUtf8(lvCase.Name));
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(lvText);
        lvFile.setFileTime(lvClock.LocalNow().addSecs(-60 * lvCase.MinutesOld),
                           QFileDevice::FileModificationTime);
    }
    QFile(lvFolder + QStringLiteral("old.log.gz.part")).open(QIODevice::WriteOnly);

    // Stays false throughout, and with it the run works through the whole folder.
    const std::atomic<bool> lvGoOn{false};
    // The second argument names the log in use by this run, the fourth case.
    const TCompressionRun lvRun = CompressClosedLogs(
        lvFolder, lvFolder + QString::fromUtf8(CASES[3].Name), lvGoOn);

    EXPECT_EQ(lvRun.Compressed, 2);
    EXPECT_EQ(lvRun.Failed, 0);
    // Together the compressed files must take less than a twentieth of the logs' size.
    EXPECT_LT(lvRun.BytesAfter * 20, lvRun.BytesBefore);
    for (const TCase& lvCase : CASES) {
        const QString lvPlain = lvFolder + QString::fromUtf8(lvCase.Name);
        const QString lvGz = lvPlain + QStringLiteral(".gz");
        // Exactly one of the two files is there afterwards: the log is removed once its compressed
        // form exists, and an untouched log gets none.
        EXPECT_EQ(QFile::exists(lvPlain), !lvCase.Compressed) << lvCase.Name;
        EXPECT_EQ(QFile::exists(lvGz), lvCase.Compressed) << lvCase.Name;
        if (lvCase.Compressed) {
            EXPECT_EQ(Gunzipped(lvGz), lvText) << lvCase.Name;
            EXPECT_EQ(QFileInfo(lvGz).lastModified(),
                      lvClock.LocalNow().addSecs(-60 * lvCase.MinutesOld))
                << "the age clean-up counts from the log's last record";
        }
    }
    EXPECT_FALSE(QFile::exists(lvFolder + QStringLiteral("old.log.gz.part")))
        << "a run cut short leaves nothing behind";
}

TEST(LogCompression, ALogThatCannotBeCompressedIsKeptAndSaid) {
    const QTemporaryDir lvHome;
    // GzipFile is called directly, so the age of the log, written just now, plays no part.
    const QString lvLog = lvHome.path() + QStringLiteral("/closed.log");
    QFile lvFile(lvLog);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write("a line\r\n");
    lvFile.close();
    // The compressed file's name is taken by a folder: nothing can be put there.
    QDir().mkpath(lvLog + QStringLiteral(".gz.part"));
    // The answer is the error text; an empty one would mean success.
    EXPECT_FALSE(GzipFile(lvLog).isEmpty());
    // The log is the one copy of its records, so it may not go before the compressed file is
    // complete.
    EXPECT_TRUE(QFile::exists(lvLog));
    EXPECT_FALSE(QFile::exists(lvLog + QStringLiteral(".gz")));
}

} // namespace
