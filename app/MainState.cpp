/*
 * Sets up the program's shared state and saves its settings; notices are spoken through PlaySound,
 * and the register and SaveSettings share one hold on saving.
 */
#include "app/MainState.h"

#include "register/SettingsFile.h"
#include "voice/SoundLibrary.h"

TMainState::TMainState(const QString& pvHomeDir)
    : uvHomeDir(pvHomeDir), IniFile(pvHomeDir + INI_FILENAME), Register(Settings, pvHomeDir) {
    Register.SetSaveHold(&SaveHold);
    Notices.Say = [this](const QString& pvSpoken) {
        PlaySound(Voices(), pvSpoken, -1, SPEECH_BUSY_QUEUE);
    };
}

TMainState::~TMainState() = default;

TVoices TMainState::Voices() {
    return TVoices{Speech.get(), Register, Settings, uvVoiceEngines, RecentSounds};
}

bool SaveSettings(TMainState& pvState) {
    // A held save is queued and reported as false; the queued call tries again later.
    if (pvState.SaveHold.Held()) {
        pvState.SaveHold.Defer(QStringLiteral("settings save"),
                               [&pvState] { SaveSettings(pvState); });
        return false;
    }
    return SaveToIni(pvState.IniFile, pvState.Settings, pvState.Register);
}
