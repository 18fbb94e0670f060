#include "platform/PowerOffLayer.h"

#include "support/LoggingLibrary.h"

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>

QDBusMessage LogindPowerOff::PowerOffMessage() {
    QDBusMessage lvMessage = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    lvMessage << false; // not interactive: no password prompt
    return lvMessage;
}

bool LogindPowerOff::RequestPowerOff() {
    if (!FBus.isConnected()) {
        LoggingSystemLogMessage(QStringLiteral("RequestPowerOff"),
                                QStringLiteral("=== ERROR no system bus: ") +
                                    FBus.lastError().message());
        return false;
    }
    auto* lvWatcher = new QDBusPendingCallWatcher(FBus.asyncCall(PowerOffMessage()));
    QObject::connect(lvWatcher, &QDBusPendingCallWatcher::finished, lvWatcher,
                     [](QDBusPendingCallWatcher* pvCall) {
                         if (pvCall->isError()) {
                             LoggingSystemLogMessage(QStringLiteral("RequestPowerOff"),
                                                     QStringLiteral("=== ERROR ") +
                                                         pvCall->error().message());
                         }
                         pvCall->deleteLater();
                     });
    return true;
}
