#include "library/KeyboardKeeper.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
QWidget* TopLevelOf(const QWindow* pvWindow) {
    for (QWidget* lvWidget : QApplication::topLevelWidgets()) {
        if (lvWidget->windowHandle() == pvWindow) {
            return lvWidget;
        }
    }
    return nullptr;
}

// The window last given the keyboard: of two dialogs waiting at once, the
// one shown last is answered first.
QPointer<QWidget>& LastGivenTheKeyboard() {
    static QPointer<QWidget> lvWindow;
    return lvWindow;
}

bool Waiting(const QWidget* pvWindow) {
    return pvWindow && pvWindow->isWindow() && pvWindow->isVisible() && pvWindow->isEnabled();
}

// The window waiting for an answer: the one last given the keyboard while
// it is up and not locked, else a dialog the locks left enabled.
QWidget* WaitingWindow() {
    if (Waiting(LastGivenTheKeyboard())) {
        return LastGivenTheKeyboard();
    }
    if (QWidget* lvModal = QApplication::activeModalWidget(); Waiting(lvModal)) {
        return lvModal;
    }
    for (QWidget* lvWidget : QApplication::topLevelWidgets()) {
        if (Waiting(lvWidget) && lvWidget->windowType() == Qt::Dialog) {
            return lvWidget;
        }
    }
    return nullptr;
}
} // namespace

void KeepKeyboardOnTheWaitingWindow(QApplication& pvApplication) {
    QObject::connect(&pvApplication, &QGuiApplication::focusWindowChanged, &pvApplication,
                     [](QWindow* pvFocus) {
                         const QWidget* lvFocused = TopLevelOf(pvFocus);
                         if (!lvFocused || lvFocused->isEnabled()) {
                             return;
                         }
                         // After the event that moved it, so that the
                         // compositor's own change comes first.
                         QTimer::singleShot(0, [] {
                             QWidget* lvWaiting = WaitingWindow();
                             const QWidget* lvNow = TopLevelOf(QGuiApplication::focusWindow());
                             if (lvWaiting && (!lvNow || !lvNow->isEnabled())) {
                                 lvWaiting->raise();
                                 lvWaiting->activateWindow();
                             }
                         });
                     });
}

QObject* KeyReceiver(QObject* pvReceiver, const QEvent* pvEvent) {
    if (pvEvent->type() != QEvent::KeyPress && pvEvent->type() != QEvent::KeyRelease) {
        return pvReceiver;
    }
    // A window that is locked, or already closed, takes no keys.
    const auto* lvWindow = qobject_cast<QWindow*>(pvReceiver);
    const QWidget* lvTarget = lvWindow ? TopLevelOf(lvWindow) : nullptr;
    if (!lvTarget || Waiting(lvTarget)) {
        return pvReceiver;
    }
    QWidget* lvWaiting = WaitingWindow();
    return lvWaiting && lvWaiting->windowHandle() ? lvWaiting->windowHandle() : pvReceiver;
}

void TakeKeyboard(QWidget& pvWindow) {
    LastGivenTheKeyboard() = &pvWindow;
    pvWindow.raise();
    pvWindow.activateWindow();
}

void HandKeyboardOnBeforeHiding(QWidget& pvClosing, QWidget* pvFallback) {
    if (!pvClosing.isActiveWindow()) {
        return;
    }
    QWidget* lvNext = nullptr;
    for (QWidget* lvWidget : QApplication::topLevelWidgets()) {
        if (lvWidget != &pvClosing && Waiting(lvWidget) && lvWidget->windowType() == Qt::Dialog) {
            lvNext = lvWidget;
        }
    }
    if (!lvNext && pvFallback && pvFallback != &pvClosing && pvFallback->isVisible()) {
        lvNext = pvFallback;
    }
    if (lvNext) {
        lvNext->activateWindow();
    }
}

void GiveKeyboardBack(QWidget* pvActiveBefore) {
    if (QWidget* lvWaiting = WaitingWindow()) {
        TakeKeyboard(*lvWaiting);
    } else if (pvActiveBefore) {
        TakeKeyboard(*pvActiveBefore);
    }
}
