#pragma once

#include <QStringList>

class TMainForm;
struct TKioskServices;
struct TKioskState;

// The start-up sequence: the single-instance rule, the log, the settings, the
// main window, the speech engine, the register and the clock. Answers the
// main window, ready to show, or nothing when the program must end.
TMainForm* BootProcess(TKioskState& pvState, TKioskServices& pvServices,
                       const QStringList& pvArguments);
