/*
 * Tells whether Ctrl, Shift and Insert are held. The first two are asked of Qt on each call;
 * Insert is a flag kept by an event filter, so the application object must exist before a
 * QtKeyState is made.
 */
#include "platform/KeyStateLayer.h"

#include <QGuiApplication>
#include <QKeyEvent>

QtKeyState::QtKeyState() {
    QCoreApplication::instance()->installEventFilter(this);
}

QtKeyState::~QtKeyState() {
    // The application object may already be gone.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool QtKeyState::ControlDown() const {
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

bool QtKeyState::ShiftDown() const {
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool QtKeyState::eventFilter(QObject* pvWatched, QEvent* pvEvent) {
    switch (pvEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* lvKey = static_cast<QKeyEvent*>(pvEvent);
        // Auto-repeat can send releases while the key is still held, which would clear the flag.
        if (lvKey->key() == Qt::Key_Insert && !lvKey->isAutoRepeat()) {
            FInsertDown = pvEvent->type() == QEvent::KeyPress;
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
        // The release would go to another application and leave the flag set.
        FInsertDown = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(pvWatched, pvEvent);
}
