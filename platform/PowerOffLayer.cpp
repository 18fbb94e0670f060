/*
 * Sends logind's PowerOff call over D-Bus and passes the reply to the caller's callback.
 * RequestPowerOff returns without waiting, and the watcher carries the callback until the reply or
 * an error arrives.
 */
#include "platform/PowerOffLayer.h"

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>

QDBusMessage LogindPowerOff::PowerOffMessage() {
    QDBusMessage lvMessage = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    lvMessage << false; // not interactive: no password prompt
    return lvMessage;
}

void LogindPowerOff::RequestPowerOff(TPowerOffAnswer pvAnswer) {
    // Here the callback runs before RequestPowerOff returns, so callers must be ready for that.
    if (!FBus.isConnected()) {
        pvAnswer(false, QStringLiteral("no system bus: ") + FBus.lastError().message());
        return;
    }
    // The watcher has no parent and deletes itself after answering. Its handler uses nothing of
    // this object, which may therefore be gone by then.
    auto* lvWatcher = new QDBusPendingCallWatcher(FBus.asyncCall(PowerOffMessage()));
    QObject::connect(lvWatcher, &QDBusPendingCallWatcher::finished, lvWatcher,
                     [pvAnswer](QDBusPendingCallWatcher* pvCall) {
                         if (pvCall->isError()) {
                             pvAnswer(false, pvCall->error().message());
                         } else {
                             pvAnswer(true, QString());
                         }
                         pvCall->deleteLater();
                     });
}
