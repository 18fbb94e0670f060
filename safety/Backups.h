#pragma once

#include "platform/DrivesLayer.h"
#include "support/DateTimeRoutines.h"
#include "support/SafeSave.h"

#include <QList>
#include <QString>

#include <functional>

class TMemberRegister;
struct TSettings;

// How many numbered copies a backup stick keeps.
inline constexpr int BACKUP_COPIES_ON_STICK = 200;

// What DoBackups needs from the running kiosk: the time, the drives, how to
// save the settings and to beep, and how to tell the door what went wrong
// without waiting for an answer (a text to show, a line to say).
struct TBackupContext {
    TDateTime Now = 0;
    QList<TDrive> Drives;
    bool DevelopmentRun = false;
    std::function<void()> SaveSettings;
    std::function<void()> ErrorBeep;
    std::function<void(const QString& pvText, const QString& pvSpoken)> Notice =
        [](const QString&, const QString&) {};
    // The writes to the stick; the system's own when not given.
    SafeSaveFileOps* DriveOps = nullptr;
};

// The label the stick of pvNumber carries: the prefix, a space, the number.
QString BackupLabel(const TSettings& pvSettings, int pvNumber);

// Once a day, a copy of the register onto the stick of the month, found by
// its label: a numbered copy (the stick keeps the last 200) and, when it has
// none, a plain copy. The day counts as done only when the numbered copy is
// complete and flushed to the stick; a missing stick or a failed copy is said
// and tried again at the next call.
void DoBackups(TMemberRegister& pvRegister, TSettings& pvSettings, const TBackupContext& pvContext);
