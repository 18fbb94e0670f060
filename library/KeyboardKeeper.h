#pragma once

class QApplication;

// Under a kiosk compositor there is no window manager to keep the keyboard
// on a dialog that waits for an answer: the compositor gives it to a window
// as the window appears, and a dialog that closes hands it back to whatever
// was active before, which may be the main window still locked behind
// another dialog. Keys typed then reach nothing. The keeper sends the
// keyboard on whenever it lands on a window that is locked (disabled): to
// the window that is waiting, the dialog that is still enabled.
void KeepKeyboardOnTheWaitingWindow(QApplication& pvApplication);
