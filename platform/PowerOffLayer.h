#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

// Powers the computer off at the end of the day.
class PowerOffLayer {
public:
    virtual ~PowerOffLayer() = default;
    // Answers whether the request was handed to the system.
    virtual bool RequestPowerOff() = 0;
};

// Asks logind over the system bus. The call is asynchronous: a blocking call
// can stall for many seconds while the bus introspects.
class LogindPowerOff final : public PowerOffLayer {
public:
    LogindPowerOff() : FBus(QDBusConnection::systemBus()) {}
    explicit LogindPowerOff(const QDBusConnection& pvBus) : FBus(pvBus) {}
    bool RequestPowerOff() override;

    static QDBusMessage PowerOffMessage();

private:
    QDBusConnection FBus;
};
