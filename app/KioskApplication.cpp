/*
 * Passes each event through a guard that redirects keys and catches exceptions.
 */
#include "app/KioskApplication.h"

#include "library/KeyboardKeeper.h"
#include "support/HandleExceptionRoutines.h"

TKioskApplication::TKioskApplication(int& pvArgc, char** pvArgv) : QApplication(pvArgc, pvArgv) {
    KeepKeyboardOnTheWaitingWindow(*this);
}

bool TKioskApplication::notify(QObject* pvReceiver, QEvent* pvEvent) {
    try {
        // KeyReceiver is called inside the try, so its own exceptions are caught too.
        return QApplication::notify(KeyReceiver(pvReceiver, pvEvent), pvEvent);
    } catch (...) {
        ExceptionHandler(ExceptionReport(std::current_exception()));
    }
    return false;
}
