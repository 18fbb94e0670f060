#include "app/KioskApplication.h"

#include "support/HandleExceptionRoutines.h"

bool TKioskApplication::notify(QObject* pvReceiver, QEvent* pvEvent) {
    try {
        return QApplication::notify(pvReceiver, pvEvent);
    } catch (...) {
        ExceptionHandler(ExceptionReport(std::current_exception()));
    }
    return false;
}
