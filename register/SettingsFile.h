#pragma once

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/IniFile.h"

inline const QString INI_FILENAME = QStringLiteral("Tallyboard.ini");

// Reads every setting from the file (copied into the log first); missing keys
// take their defaults. The access lists go to the register, and the register
// file name is always the standard one. Answers whether the file existed.
bool LoadFromIni(TIniFile& pvIniFile, TSettings& pvSettings, TMemberRegister& pvRegister);

// Writes every setting back after a rollback copy of the file, into the file
// as it stands then (sections this does not write keep what is in them). Answers whether
// the file was written; a failure is shown and logged.
bool SaveToIni(TIniFile& pvIniFile, const TSettings& pvSettings, const TMemberRegister& pvRegister);
