/*
 * Holds the start-up steps that prepare the log, the settings and the speech for a kiosk state.
 * The log is opened first, since the other steps and their hooks write to it, and speech needs the
 * services' voice factory.
 */
#include "kiosk/KioskStart.h"

#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/gxCommon.h"
#include "register/SettingsFile.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "voice/PlaySound.h"
#include "voice/SoundLibrary.h"

void OpenKioskLog(const QString& pvHomeDir) {
    TLoggingSystem& lvLog = TheLoggingSystem();
    // The folder and the time format are set before the log is initialized, so they already apply
    // when it opens.
    lvLog.LoggingSystemDirectory = pvHomeDir + DIRECTORY_LOGFILE;
    lvLog.LoggingSystemUseSeconds = true;
    LoggingSystemInitialize();
    SetLogProcedure([](const QString& pvCaller, const QString& pvText) {
        LoggingSystemLogMessage(pvCaller, pvText);
    });
    LoggingSystemLogMessage(QStringLiteral("BootProcess"), GetProgramBuildString(false, false));
}

void SettingsOfANewHome(TKioskState& pvState) {
    pvState.Settings.uvBackupNumberBackups = 0;
    LoggingSystemLogMessage(QStringLiteral("Startup"),
                            QStringLiteral("A new home: backups are off until System Setup"));
}

void WriteBackSettings(TKioskState& pvState) {
    SaveToIni(pvState.IniFile, pvState.Settings, pvState.Register);
}

void StartSpeech(TKioskState& pvState, TKioskServices& pvServices) {
    // CreateVoices must be set, as calling an empty std::function throws.
    pvState.Speech = std::make_unique<TSoundLibrary>(pvServices.CreateVoices());
    pvState.Speech->HomeDirectory = pvState.uvHomeDir;
    // Both hooks are in place before SoundCreate, so trouble while the engine starts is reported
    // too. The state owns the engine, so the captured reference stays good.
    pvState.Speech->OnNotice = [&pvState](const QString& pvText) { pvState.Notices.Post(pvText); };
    pvState.Speech->SoundSetLogProcedure([](const QString& pvCaller, const QString& pvText) {
        LoggingSystemLogMessage(pvCaller, pvText);
    });
    pvState.Speech->SoundCreate();
    SetupVoices(pvState.Voices());
}
