// The housekeeping run at start-up and at every quarter-hour: a kiosk that is
// never restarted must still do its daily work.
#include "app/MainForm.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "safety/Backups.h"
#include "safety/DiskSpace.h"
#include "support/ApplicationsConstants.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

#include <QFileInfo>

namespace {
// Passed for both of the limits LoggingSystemCleanup takes.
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
    // DoBackups gets the time, the drives and the form's actions from here, and so needs no
    // knowledge of the form. Without a drive service the list of drives is empty.
    const TBackupContext lvBackups{
        Now(),
        FServices.Drives ? FServices.Drives->Drives() : QList<TDrive>(),
        DEVELOPMENT_RUN(),
        [this] { SaveSettings(FState); },
        [this] { ErrorBeep(); },
        [this](const QString& pvText, const QString& pvSpoken) {
            FState.Notices.Post(pvText, pvSpoken);
        }};
    DoBackups(FState.Register, FState.Settings, lvBackups);
    // Comes after the backups, so the free space measured is what they have left.
    WarnOfAFillingDisk();
    // A new day changes who is in today and who is away.
    DisplayTotals();
    LoggingSystemCopyToLogFile(FState.Register.DataFilePath());
    LoggingSystemExitProc(QStringLiteral("StartupTasksIfNotRebooted"));
}

// An empty text from DiskSpaceWarning means there is room enough. Otherwise each run writes a log
// line, but the notice is posted once a day: warnings at 9:00 and 9:15 give two log lines and one
// notice, and the next day's first warning posts again.
void TMainForm::WarnOfAFillingDisk() {
    const QString lvWarning =
        DiskSpaceWarning(FState.FreeBytes(FState.uvHomeDir),
                         QFileInfo(FState.Register.DataFilePath()).size(),
                         FState.Settings.uvDiskSpaceWarningMB);
    if (lvWarning.isEmpty()) {
        return;
    }
    LoggingSystemLogMessage(QStringLiteral("DiskSpace"), QStringLiteral("=== ") + lvWarning);
    const int lvToday = WholeDay(Now());
    if (FState.uvDiskWarnedDay == lvToday) {
        return;
    }
    // The day is kept in FState, so it carries over from one run of the housekeeping to the next.
    FState.uvDiskWarnedDay = lvToday;
    FState.Notices.Post(lvWarning, QStringLiteral("The disk is nearly full"));
}
