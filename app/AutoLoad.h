#pragma once

#include <QString>

// The kiosk starts with the desktop session only when it runs as the
// installed program (its executable named "tallyboard"), not in a development
// run, and with the "AutoLoadWithWindows" setting on; otherwise any such
// entry is removed.
void SetToAutoLoad(bool uvAutoLoadWithWindows, const QString& pvExecutablePath,
                   bool pvDevelopmentRun);
