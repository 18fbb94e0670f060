#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>

// The system's answer to a power-off request: accepted, or refused with the
// reason it gave.
using TPowerOffAnswer = std::function<void(bool pvAccepted, const QString& pvReason)>;

// Powers the computer off at the end of the day.
class PowerOffLayer {
public:
    virtual ~PowerOffLayer() = default;
    // Hands the request to the system. The answer comes later, on this
    // thread's event loop, or at once when the request cannot be sent.
    virtual void RequestPowerOff(TPowerOffAnswer pvAnswer) = 0;
};

// Asks logind over the system bus. The call is asynchronous: a blocking call
// can stall for many seconds while the bus introspects.
class LogindPowerOff final : public PowerOffLayer {
public:
    LogindPowerOff() : FBus(QDBusConnection::systemBus()) {}
    explicit LogindPowerOff(const QDBusConnection& pvBus) : FBus(pvBus) {}
    void RequestPowerOff(TPowerOffAnswer pvAnswer) override;

    static QDBusMessage PowerOffMessage();

private:
    QDBusConnection FBus;
};
