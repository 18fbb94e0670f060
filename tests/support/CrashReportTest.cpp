/*
 * Checks what reaches the log when something fails: a reported exception, one thrown inside an
 * event handler, and a fatal signal. ExceptionHandler writes its report, closes the current log
 * under a name with "== Closed" and carries on in a new one ending in "== Not Closed.log". A log
 * left by a crash keeps that second name, so the file name alone tells the two endings apart. The
 * signal is raised in a helper process, because the process that receives it has to die. The
 * fixture works on the one log shared by the process, so a test that closes it must open it again.
 */
#include "fakes/ErrorBoxRecorder.h"
#include "fakes/FakeClock.h"
#include "support/HandleExceptionRoutines.h"
#include "support/LoggingLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

QString FileText(const QString& pvPath) {
    QFile lvFile(pvPath);
    return lvFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(lvFile.readAll()) : QString();
}

// The program's own log, opened in a folder of the test's.
class CrashReport : public ::testing::Test {
protected:
    // The folder has to be set before Initialize, which opens the log there.
    CrashReport() {
        TLoggingSystem& lvLog = TheLoggingSystem();
        lvLog.LoggingSystemDirectory = FHome.path() + QStringLiteral("/Log Files");
        lvLog.LoggingSystemUseSeconds = true;
        lvLog.Initialize();
    }
    // This body runs before FHome is destroyed, so the log is closed while its folder still
    // exists. Clearing the folder keeps the shared log from pointing at a removed one.
    ~CrashReport() override {
        TheLoggingSystem().Close(QStringLiteral("Closing..."));
        TheLoggingSystem().LoggingSystemDirectory.clear();
    }
    QStringList Logs(const QString& pvPattern) const {
        return QDir(TheLoggingSystem().LoggingSystemDirectory)
            .entryList({pvPattern}, QDir::Files, QDir::Name);
    }

    QTemporaryDir FHome;
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(11, 0))};
    ErrorBoxRecorder FBoxes;
};

TEST_F(CrashReport, AReportClosesTheLogWithItAndOpensANewOne) {
    FClock.Advance(1000);
    ExceptionHandler(QStringLiteral("Exception: disk on fire\nStack:\n 0# somewhere"));
    const QStringList lvClosed = Logs(QStringLiteral("*== Closed *"));
    ASSERT_EQ(lvClosed.size(), 1);
    const QString lvText =
        FileText(TheLoggingSystem().LoggingSystemDirectory + QLatin1Char('/') + lvClosed.first());
    EXPECT_TRUE(lvText.contains(QStringLiteral("ExceptionHandler     : === ERROR")));
    EXPECT_TRUE(lvText.contains(QStringLiteral("LogBugReport         : Exception: disk on fire")));
    EXPECT_TRUE(
        lvText.contains(QStringLiteral("=== System closing down, called by HandleException")));
    // After the report GetFilename names the new log, so the closed one had to be found by its
    // pattern.
    const QString lvNew = FileText(TheLoggingSystem().GetFilename());
    EXPECT_TRUE(TheLoggingSystem().GetFilename().endsWith(QStringLiteral("== Not Closed.log")));
    EXPECT_TRUE(lvNew.contains(QStringLiteral("ExceptionHandler     : Continuing...")));
}

TEST_F(CrashReport, AtMost201LinesOfAReport) {
    QStringList lvLines;
    for (int i = 1; i <= 500; ++i) {
        lvLines.append(QStringLiteral("line %1").arg(i));
    }
    LogBugReport(lvLines.join(QLatin1Char('\n')));
    const QString lvText = FileText(TheLoggingSystem().GetFilename());
    EXPECT_EQ(lvText.count(QStringLiteral("LogBugReport         : line ")), 201);
    EXPECT_TRUE(lvText.contains(QStringLiteral(": line 201\r\n")));
    EXPECT_FALSE(lvText.contains(QStringLiteral(": line 202\r\n")));

    TheLoggingSystem().Close(QStringLiteral("Closing..."));
    // With the log closed, the report goes to CrashReport.txt in the log folder instead.
    // Initialize afterwards opens a log again, ready for the fixture's destructor to close.
    LogBugReport(QStringLiteral("written beside the logs"));
    EXPECT_TRUE(
        FileText(TheLoggingSystem().LoggingSystemDirectory + QStringLiteral("/CrashReport.txt"))
            .startsWith(QStringLiteral("written beside the logs")));
    TheLoggingSystem().Initialize();
}

TEST_F(CrashReport, AnExceptionInAnEventHandlerIsReportedAndTheKioskGoesOn) {
    bool lvRanAfter = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("member list fell over"); });
    QTimer::singleShot(10, [&] { lvRanAfter = true; });
    // The rounds are limited, so if the exception stopped the later timer the test would fail at
    // the expectation below and not wait for ever.
    for (int i = 0; i < 100 && !lvRanAfter; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(lvRanAfter);
    const QStringList lvClosed = Logs(QStringLiteral("*== Closed *"));
    ASSERT_EQ(lvClosed.size(), 1);
    const QString lvText =
        FileText(TheLoggingSystem().LoggingSystemDirectory + QLatin1Char('/') + lvClosed.first());
    EXPECT_TRUE(lvText.contains(QStringLiteral("Exception: member list fell over")));
    EXPECT_TRUE(lvText.contains(QStringLiteral("LogBugReport         : Stack:")));
}

// Named, and never inlined, so that the report can be seen to name it.
[[gnu::noinline]] void SaveTheRegisterAndFallOver(int pvDepth) {
    if (pvDepth > 0) {
        SaveTheRegisterAndFallOver(pvDepth - 1);
        return;
    }
    throw std::runtime_error("disk on fire");
}

TEST(ExceptionReports, TheStackIsWhereTheExceptionWasThrown) {
    QString lvReport;
    try {
        // Depth 2 calls 1, which calls 0, and only the last throws, so the named function is on
        // the stack three times at the throw.
        SaveTheRegisterAndFallOver(2);
    } catch (...) {
        // By the time this runs the frames of SaveTheRegisterAndFallOver are already unwound. A
        // stack taken here would not show them, so it must have been captured at the throw.
        lvReport = ExceptionReport(std::current_exception());
    }
    EXPECT_TRUE(lvReport.startsWith(QStringLiteral("Exception: disk on fire\nStack:\n")));
    EXPECT_TRUE(lvReport.contains(QStringLiteral("SaveTheRegisterAndFallOver")))
        << lvReport.toStdString();
}

TEST(FatalSignal, TheStackReachesTheLogAndTheProcessStillDies) {
    QTemporaryDir lvFolder;
    QProcess lvHelper;
    // The sanitizers would catch the signal first.
    QProcessEnvironment lvEnvironment = QProcessEnvironment::systemEnvironment();
    lvEnvironment.insert(QStringLiteral("ASAN_OPTIONS"),
                         QStringLiteral("handle_segv=0:handle_abort=0:detect_leaks=0"));
    lvHelper.setProcessEnvironment(lvEnvironment);
    lvHelper.start(QStringLiteral(TALLYBOARD_CRASH_HELPER),
                   {lvFolder.path(), QString::number(SIGSEGV)});
    ASSERT_TRUE(lvHelper.waitForFinished(30000));
    // The handler has to write the stack and still let the signal end the process; a handler that
    // exited normally would give NormalExit.
    EXPECT_EQ(lvHelper.exitStatus(), QProcess::CrashExit);
    const QStringList lvLogs = QDir(lvFolder.path()).entryList({QStringLiteral("*.log")});
    ASSERT_EQ(lvLogs.size(), 1);
    EXPECT_TRUE(lvLogs.first().endsWith(QStringLiteral("== Not Closed.log")))
        << "a crash keeps the open name";
    const QString lvText = FileText(lvFolder.path() + QLatin1Char('/') + lvLogs.first());
    EXPECT_TRUE(lvText.contains(QStringLiteral("about to fail")));
    // 11 is SIGSEGV on Linux, the signal passed to the helper as its second argument.
    EXPECT_TRUE(lvText.contains(QStringLiteral("=== ERROR fatal signal 11, stack follows")))
        << lvText.toStdString();
}

} // namespace
