// Opens the log in the folder given, installs the crash handlers and dies of
// the signal named: the crash-report test reads what reached the log.
#include "support/HandleExceptionRoutines.h"
#include "support/LoggingLibrary.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char* argv[]) {
    QCoreApplication lvApplication(argc, argv);
    TLoggingSystem& lvLog = TheLoggingSystem();
    lvLog.LoggingSystemDirectory = QCoreApplication::arguments().value(1);
    lvLog.Initialize();
    InstallCrashHandlers();
    lvLog.LogMessage(QStringLiteral("CrashHelper"), QStringLiteral("about to fail"));
    std::raise(QCoreApplication::arguments().value(2).toInt());
    return 0;
}
