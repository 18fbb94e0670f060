#pragma once

#include <QString>

// The kiosk starts with the desktop session only when it runs as the
// installed program (its executable named "tallyboard"), not in a development
// run, and with the "AutoLoadWithWindows" setting on; otherwise any such
// entry is removed. The entry starts it exactly as it runs now: the absolute
// executable and the absolute home folder.
void SetToAutoLoad(bool uvAutoLoadWithWindows, const QString& pvExecutablePath,
                   const QString& pvHomeDir, bool pvDevelopmentRun);
