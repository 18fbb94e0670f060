#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Disables every other visible window of the application while one window
// waits for an answer, and enables them again, once, on Release or when the
// lock goes.
class TWindowLock {
public:
    TWindowLock() = default;
    ~TWindowLock() { Release(); }
    TWindowLock(const TWindowLock&) = delete;
    TWindowLock& operator=(const TWindowLock&) = delete;

    // Remembers the active window, then disables all but pvKeep.
    void Lock(QWidget* pvKeep);
    void Release();
    // The window that was active when the lock was taken, if still there.
    QWidget* ActiveBefore() const { return FActiveBefore; }
    void ForgetActiveBefore() { FActiveBefore = nullptr; }

private:
    QList<QPointer<QWidget>> FDisabled;
    QPointer<QWidget> FActiveBefore;
};
