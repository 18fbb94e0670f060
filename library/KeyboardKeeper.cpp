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

// The dialog waiting for an answer: a visible dialog the locks left enabled.
QWidget* WaitingDialog() {
    if (QWidget* lvModal = QApplication::activeModalWidget()) {
        return lvModal;
    }
    for (QWidget* lvWidget : QApplication::topLevelWidgets()) {
        if (lvWidget->isVisible() && lvWidget->isEnabled() &&
            lvWidget->windowType() == Qt::Dialog) {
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
                         // After the event that moved it, so that the compositor's
                         // own change comes first.
                         QTimer::singleShot(0, [] {
                             const QPointer<QWidget> lvWaiting = WaitingDialog();
                             const QWidget* lvNow = TopLevelOf(QGuiApplication::focusWindow());
                             if (lvWaiting && (!lvNow || !lvNow->isEnabled())) {
                                 lvWaiting->raise();
                                 lvWaiting->activateWindow();
                             }
                         });
                     });
}
