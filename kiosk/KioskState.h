#pragma once

#include "attendance/Officers.h"
#include "kiosk/DoorNotices.h"
#include "kiosk/QuarterHourSchedule.h"
#include "register/MemberRegister.h"
#include "register/SaveHold.h"
#include "register/Settings.h"
#include "safety/DiskSpace.h"
#include "safety/LogCompression.h"
#include "safety/RollbackCompression.h"
#include "support/IniFile.h"
#include "voice/PlaySound.h"
#include "voice/RecentSpeech.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TSoundLibrary;

// The state of the main unit that outlives any one window routine: the
// settings, the register, the speech engine and the clock's bookkeeping.
// The running kiosk holds one; a test builds a fresh one.
struct TKioskState {
    explicit TKioskState(const QString& pvHomeDir);
    ~TKioskState();
    TKioskState(const TKioskState&) = delete;
    TKioskState& operator=(const TKioskState&) = delete;

    QString uvHomeDir; // with a trailing "/"
    bool uvFirstRunEver = false;
    // System Setup is to open at the start (after a new installation's import).
    bool uvFirstSetupWanted = false;
    // Started with --kiosk: full screen, and so again after a restart.
    bool uvKioskMode = false;
    int uvSecondCounter = 0;

    TSettings Settings;
    TIniFile IniFile;
    TMemberRegister Register;
    // Held while the member editor or System Setup is open.
    TSaveHold SaveHold;
    std::unique_ptr<TSoundLibrary> Speech;
    QStringList uvVoiceEngines;
    TRecentSpeech RecentSounds;
    TVoices Voices();

    // The day's coordinator and first-aid officer.
    TOfficers Officers;

    // The member the evacuation roll call has reached.
    int uvEvacuationMember = 0;

    // Tick at which the member's photograph was enlarged; 0 = not enlarged.
    qint64 uvMembersLargeImageTime = 0;

    // Flashes of the news heading done since the last news call; above
    // "FlashNewsMax" the heading stays still.
    int uvFlashNewsCount = 0;

    TQuarterHourSchedule Schedule;

    // What the kiosk tells the door of its own accord, without waiting.
    TDoorNotices Notices;

    // The free space of the home's file system (a test gives its own), and
    // the day the door last warned that it runs low.
    std::function<qint64(const QString& pvFolder)> FreeBytes = FreeBytesOf;
    int uvDiskWarnedDay = -1;

    // Compresses older rollback copies in the background; stopped and waited
    // for before the register goes.
    TRollbackCompressor RollbackCompressor;
    // Compresses the closed log files in the background, the same way.
    TLogCompressor LogCompressor;
};

// Saves the settings file, or keeps the save for later while saves are held.
bool SaveSettings(TKioskState& pvState);
