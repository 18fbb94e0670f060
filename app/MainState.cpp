#include "app/MainState.h"

#include "register/SettingsFile.h"
#include "voice/SoundLibrary.h"

TMainState::TMainState(const QString& pvHomeDir)
    : uvHomeDir(pvHomeDir), IniFile(pvHomeDir + INI_FILENAME), Register(Settings, pvHomeDir) {}

TMainState::~TMainState() = default;

TVoices TMainState::Voices() {
    return TVoices{Speech.get(), Register, Settings, uvVoiceEngines, RecentSounds};
}
