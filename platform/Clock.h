#pragma once

#include <QDateTime>
#include <QtGlobal>

// The one source of time for the whole system: a millisecond tick counter that
// counts from boot and never wraps, and the local date-time. Tests install a
// clock of their own with SetClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 TickCountMs() const = 0;
    virtual QDateTime LocalNow() const = 0;
};

class SystemClock final : public Clock {
public:
    qint64 TickCountMs() const override;
    QDateTime LocalNow() const override;
};

Clock& TheClock();
// nullptr puts the system clock back.
void SetClock(Clock* pvClock);
