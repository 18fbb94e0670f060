#pragma once

#include <QString>

// The folder of the desktop's autostart entries ($XDG_CONFIG_HOME/autostart).
QString AutostartFolder();
// The file that starts the program named pvProgramDescription at log-in.
QString AutostartEntryFilename(const QString& pvProgramDescription);
// One argument of an Exec value, quoted as the desktop entry format requires.
QString AutostartQuotedArgument(const QString& pvArgument);
// The Exec value that starts pvProgramName with pvParams (arguments already
// quoted).
QString AutostartExecValue(const QString& pvProgramName, const QString& pvParams);

// With a program name, makes the desktop start it at log-in; with an empty
// name, stops it. The entry is written only when it differs, then read back.
void SetProgramToAutoStart(const QString& pvProgramDescription, const QString& pvProgramName,
                           const QString& pvParams);
