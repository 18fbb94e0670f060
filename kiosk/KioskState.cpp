/*
 * Ties the shared state together: the register gets the save hold, and notices get a voice.
 */
#include "kiosk/KioskState.h"

#include "register/SettingsFile.h"
#include "voice/SoundLibrary.h"

TKioskState::TKioskState(const QString& pvHomeDir)
    : uvHomeDir(pvHomeDir), IniFile(pvHomeDir + INI_FILENAME), Register(Settings, pvHomeDir) {
    // Done in the body because SaveHold is declared after Register and does not exist while
    // Register is being built.
    Register.SetSaveHold(&SaveHold);
    Notices.Say = [this](const QString& pvSpoken) {
        PlaySound(Voices(), pvSpoken, -1, SPEECH_BUSY_QUEUE);
    };
}

TKioskState::~TKioskState() = default;

TVoices TKioskState::Voices() {
    // Before StartSpeech the engine pointer is null.
    return TVoices{Speech.get(), Register, Settings, uvVoiceEngines, RecentSounds};
}

bool SaveSettings(TKioskState& pvState) {
    // False can mean postponed as well as failed; the postponed call tests the hold again.
    if (pvState.SaveHold.Held()) {
        pvState.SaveHold.Defer(QStringLiteral("settings save"),
                               [&pvState] { SaveSettings(pvState); });
        return false;
    }
    return SaveToIni(pvState.IniFile, pvState.Settings, pvState.Register);
}
