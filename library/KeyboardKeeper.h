#pragma once

class QApplication;
class QEvent;
class QObject;
class QWidget;

// Under a kiosk compositor there is no window manager to keep the keyboard
// on a dialog that waits for an answer: the compositor gives it to a window
// as the window appears, and a dialog that closes hands it back to whatever
// was active before, which may be the main window still locked behind
// another dialog. Keys typed then would reach nothing.

// Whenever the keyboard lands on a window that is locked (disabled), the
// keeper hands it on to the window that waits.
void KeepKeyboardOnTheWaitingWindow(QApplication& pvApplication);

// Where a key event goes: a key that reaches a locked or closed window goes
// to the window that waits instead (a compositor may not let a program move the
// keyboard itself); any other event goes where it was sent.
QObject* KeyReceiver(QObject* pvReceiver, const QEvent* pvEvent);

// Gives the keyboard to a window, and remembers it as the one that waits.
void TakeKeyboard(QWidget& pvWindow);

// A window that has the keyboard and is about to hide hands it on first, to
// another dialog still waiting, else to pvFallback. On X11 without a window
// manager the keyboard would otherwise drop to the root window as the window
// goes (reaching only what the pointer is over), and a hand-over made after
// that is stamped with an older event's time, which the server ignores.
void HandKeyboardOnBeforeHiding(QWidget& pvClosing, QWidget* pvFallback);

// After a dialog has closed: the keyboard goes to a window still waiting
// for an answer, else to the window that was active before (none: nowhere).
void GiveKeyboardBack(QWidget* pvActiveBefore);
