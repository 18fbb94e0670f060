/*
 * Turns escaped exceptions and fatal signals into log entries. An exception reaches
 * TerminateHandler, which builds a report, has ExceptionHandler log it and change to a fresh log,
 * then aborts. The abort raises SIGABRT, so FatalSignalHandler runs as well and adds its own stack
 * to that fresh log. The signal path shares only gCurrentLogDescriptor with the logging system,
 * because it may not take locks or allocate.
 */
#include "support/HandleExceptionRoutines.h"

#include "support/LoggingLibrary.h"
#include "support/PrivateFiles.h"
#include "support/TextFile.h"
#include "support/ThrowTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <boost/stacktrace.hpp>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <sstream>
#include <unistd.h>

namespace {
constexpr int MAX_REPORT_LINES = 201;

QStringList ReportLines(const QString& pvLog) {
    QString lvText = pvLog;
    // Done before the split, or each line would keep a carriage return at its end.
    lvText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lvText.split(QLatin1Char('\n')).mid(0, MAX_REPORT_LINES);
}

void WriteRaw(int pvFd, const char* pvText) {
    const ssize_t lvIgnored = ::write(pvFd, pvText, std::strlen(pvText));
    (void)lvIgnored;
}

// Only async-signal-safe calls here.
void FatalSignalHandler(int pvSignal) {
    // The logging system sets this to -1 when it closes the file, and then the signal is only
    // raised again.
    const int lvFd = gCurrentLogDescriptor.load();
    if (lvFd >= 0) {
        WriteRaw(lvFd, "\r\n=== ERROR fatal signal ");
        char lvNumber[16];
        int lvLength = 0;
        for (int lvValue = pvSignal; lvValue > 0 && lvLength < 15; lvValue /= 10) {
            lvNumber[lvLength++] = char('0' + lvValue % 10);
        }
        // The digits were collected lowest first (12 as '2', '1'), so they are written from the
        // end of the buffer.
        while (lvLength > 0) {
            const char lvDigit[2] = {lvNumber[--lvLength], 0};
            WriteRaw(lvFd, lvDigit);
        }
        WriteRaw(lvFd, ", stack follows\r\n");
        void* lvFrames[64];
        const int lvCount = backtrace(lvFrames, 64);
        backtrace_symbols_fd(lvFrames, lvCount, lvFd);
        ::fsync(lvFd);
    }
    // With the default action back, the second raise ends the process with the signal's own exit
    // status.
    std::signal(pvSignal, SIG_DFL);
    std::raise(pvSignal);
}

void TerminateHandler() {
    ExceptionHandler(ExceptionReport(std::current_exception()));
    std::abort();
}
} // namespace

QString ExceptionReport(std::exception_ptr pvException) {
    QString lvWhat = QStringLiteral("unknown exception");
    try {
        if (pvException) {
            // Rethrowing is the way to reach the object behind an exception_ptr; the catch blocks
            // below keep it from leaving this function.
            std::rethrow_exception(pvException);
        }
        lvWhat = QStringLiteral("no exception");
    } catch (const std::exception& pvError) {
        lvWhat = QString::fromLocal8Bit(pvError.what());
    } catch (...) {
    }
    // Where it was thrown; a report with no throw behind it (std::terminate
    // without an exception) shows where it was made.
    QString lvStack = pvException ? LastThrowStack() : QString();
    if (lvStack.isEmpty()) {
        std::ostringstream lvHere;
        lvHere << boost::stacktrace::stacktrace();
        lvStack = QString::fromStdString(lvHere.str());
    }
    return QStringLiteral("Exception: ") + lvWhat + QStringLiteral("\nStack:\n") + lvStack;
}

void LogBugReport(const QString& pvLog) {
    TLoggingSystem& lvLog = TheLoggingSystem();
    const QStringList lvLines = ReportLines(pvLog);
    if (lvLog.IsOperative()) {
        for (const QString& lvLine : lvLines) {
            lvLog.LogMessage(QStringLiteral("LogBugReport"), lvLine);
        }
        return;
    }
    if (lvLog.LoggingSystemDirectory.isEmpty()) {
        return;
    }
    QFile lvFile(lvLog.LoggingSystemDirectory + QStringLiteral("/CrashReport.txt"));
    // The folder must exist before the file can be opened. WriteOnly empties an earlier report, so
    // the file holds the latest one.
    if (!MakePrivateFolder(lvLog.LoggingSystemDirectory) ||
        !lvFile.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return;
    }
    TextLineWriter lvWriter(lvFile);
    for (const QString& lvLine : lvLines) {
        lvWriter.WriteLine(lvLine);
    }
}

void ExceptionHandler(const QString& pvReport) {
    TLoggingSystem& lvLog = TheLoggingSystem();
    if (!lvLog.IsOperative()) {
        return;
    }
    lvLog.LogMessage(QStringLiteral("ExceptionHandler"), QStringLiteral("=== ERROR"));
    LogBugReport(pvReport);
    // Close must come before Initialize, which shuts an open file without a closing record or a
    // new name.
    lvLog.Close(QStringLiteral("System closing down, called by HandleException"));
    lvLog.Initialize(QString());
    lvLog.LogMessage(QStringLiteral("ExceptionHandler"), QStringLiteral("Continuing..."));
}

void InstallCrashHandlers() {
    std::set_terminate(TerminateHandler);
    // A stack overflow leaves no room to run a handler, so it gets a stack of its own. It is
    // static because the kernel uses it long after this function returns; sigaltstack covers the
    // calling thread.
    static char lvAlternateStack[64 * 1024];
    stack_t lvStack{};
    lvStack.ss_sp = lvAlternateStack;
    lvStack.ss_size = sizeof lvAlternateStack;
    sigaltstack(&lvStack, nullptr);
    struct sigaction lvAction {};
    lvAction.sa_handler = FatalSignalHandler;
    // SA_ONSTACK selects that stack. SA_RESETHAND restores the default action on entry, so the
    // same fault inside the handler cannot loop.
    lvAction.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&lvAction.sa_mask);
    for (const int lvSignal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(lvSignal, &lvAction, nullptr);
    }
}

void CheckIfUsingmadExceptActive() {}
