/*
 * Disables the other windows during a wait and records which ones, so that the same ones are
 * enabled again.
 */
#include "library/WindowLock.h"

#include <QApplication>

void TWindowLock::Lock(QWidget* pvKeep) {
    Release();
    FActiveBefore = QApplication::activeWindow();
    for (QWidget* lvWindow : QApplication::topLevelWidgets()) {
        // Windows already disabled are not recorded, so Release leaves them disabled.
        if (lvWindow != pvKeep && lvWindow->isVisible() && lvWindow->isEnabled()) {
            lvWindow->setEnabled(false);
            FDisabled.append(lvWindow);
        }
    }
}

void TWindowLock::Release() {
    for (const QPointer<QWidget>& lvWindow : std::as_const(FDisabled)) {
        if (lvWindow) {
            lvWindow->setEnabled(true);
        }
    }
    FDisabled.clear();
}
