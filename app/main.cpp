#include "app/CommandLine.h"
#include "library/gxCommon.h"
#include "support/ApplicationsConstants.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/SafeSave.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication lvApplication(argc, argv);
    const CommandLine lvCommandLine =
        ParseCommandLine(QCoreApplication::arguments(), QFileInfo(ExecutablePath()).absolutePath());
    if (!lvCommandLine.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(lvCommandLine.Error));
        return 2;
    }
    const QString lvHome = lvCommandLine.HomeDirectory;
    RemoveStraySafeSaveFiles(lvHome);

    TLoggingSystem& lvLog = TheLoggingSystem();
    lvLog.LoggingSystemDirectory = lvHome + DIRECTORY_LOGFILE;
    lvLog.LoggingSystemUseSeconds = true;
    LoggingSystemInitialize();
    SetLogProcedure([](const QString& pvCaller, const QString& pvText) {
        LoggingSystemLogMessage(pvCaller, pvText);
    });

    const QString lvBuild = GetProgramBuildString(false, false);
    LoggingSystemLogMessage(QStringLiteral("main"), lvBuild);
    std::printf("Tallyboard %s\nHome: %s\nLog: %s\n", qPrintable(lvBuild), qPrintable(lvHome),
                qPrintable(LoggingSystemGetFilename()));
    LoggingSystemClose(QStringLiteral("Logging System closing..."));
    return 0;
}
