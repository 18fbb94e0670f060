#include "app/MainState.h"

#include "app/SettingsFile.h"
#include "speech/SoundLibrary.h"

TMainState::TMainState(const QString& pvHomeDir)
    : uvHomeDir(pvHomeDir), IniFile(pvHomeDir + INI_FILENAME), Register(Settings, pvHomeDir) {}

TMainState::~TMainState() = default;
