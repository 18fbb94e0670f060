// The housekeeping run at start-up and at every quarter-hour: a kiosk that is
// never restarted must still do its daily work.
#include "app/MainForm.h"
#include "app/KioskServices.h"
#include "app/MainState.h"
#include "safety/Backups.h"
#include "support/ApplicationsConstants.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

namespace {
constexpr int OLD_LOG_DAYS = 28;
}

void TMainForm::StartupTasksIfNotRebooted() {
    LoggingSystemEnterProc(QStringLiteral("StartupTasksIfNotRebooted"));
    DisplayNews();
    CheckCoordinatorFirstAid();
    SetupHolidaysList();
    CheckForNewsUpdates();
    LoggingSystemCleanup(TheLoggingSystem().LoggingSystemDirectory, OLD_LOG_DAYS, OLD_LOG_DAYS);
    CleanOutOldHolidays();
    const TBackupContext lvBackups{Now(), FServices.Drives ? FServices.Drives->Drives() : QList<TDrive>(),
                                   DEVELOPMENT_RUN(), [this] { SaveSettings(FState); },
                                   [this] { ErrorBeep(); }};
    DoBackups(FState.Register, FState.Settings, lvBackups);
    // A new day changes who is in today and who is away.
    DisplayTotals();
    LoggingSystemCopyToLogFile(FState.Register.DataFilePath());
    LoggingSystemExitProc(QStringLiteral("StartupTasksIfNotRebooted"));
}
