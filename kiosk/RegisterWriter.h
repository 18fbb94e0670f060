#pragma once

struct TKioskState;

// What a change to the register takes to the disk besides the register
// itself: the machine-access file, and a copy of the register in the log.
enum TRegisterCopies : unsigned {
    REGISTER_ONLY = 0,
    WITH_ACCESS_FILE = 1,
    WITH_LOG_COPY = 2,
};

// The one writer of the kiosk's register: every change the kiosk makes (a
// scan, a desk's command, the housekeeping, the editor's keep) reaches the
// disk here, after the rollback copy. A journal of changes, and a second
// door, attach at this seam. False when nothing was saved (a saved copy on
// show, a register not read whole, a save held while an editor is open and
// done when it closes, or a failure that was said).
bool SaveRegister(TKioskState& pvState, unsigned pvCopies = REGISTER_ONLY);
