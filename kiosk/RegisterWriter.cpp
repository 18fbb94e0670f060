/*
 * Writes the register to disk and, by flag, its access file and a log copy, answering only for the
 * register itself.
 */
#include "kiosk/RegisterWriter.h"

#include "kiosk/KioskState.h"
#include "support/LoggingLibrary.h"

bool SaveRegister(TKioskState& pvState, unsigned pvCopies) {
    TMemberRegister& lvRegister = pvState.Register;
    const bool lvSaved = lvRegister.SaveToDisk();
    if ((pvCopies & WITH_ACCESS_FILE) != 0) {
        lvRegister.SaveAccessToDisk();
    }
    if ((pvCopies & WITH_LOG_COPY) != 0) {
        LoggingSystemCopyToLogFile(lvRegister.DataFilePath());
    }
    return lvSaved;
}
