#include "app/StartupTasks.h"

#include "app/MainState.h"
#include "support/LoggingLibrary.h"

namespace {
constexpr int OLD_LOG_DAYS = 28;
}

void StartupTasksIfNotRebooted(TMainState& pvState) {
    LoggingSystemEnterProc(QStringLiteral("StartupTasksIfNotRebooted"));
    LoggingSystemCleanup(TheLoggingSystem().LoggingSystemDirectory, OLD_LOG_DAYS, OLD_LOG_DAYS);
    LoggingSystemCopyToLogFile(pvState.Register.DataFilePath());
    LoggingSystemExitProc(QStringLiteral("StartupTasksIfNotRebooted"));
}
