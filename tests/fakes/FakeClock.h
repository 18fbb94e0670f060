/*
 * Registers itself as the process clock and hands out a time and a tick count that stand still
 * between calls.
 */
#pragma once

#include "platform/Clock.h"

// A clock the test sets; installed for the life of the object.
class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& pvNow = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)))
        : FNow(pvNow) {
        SetClock(this);
    }
    ~FakeClock() override { SetClock(nullptr); }

    qint64 TickCountMs() const override { return FTicks; }
    QDateTime LocalNow() const override { return FNow; }

    // Moves the local time alone; Advance moves the tick count with it, so use that for elapsed
    // time.
    void Set(const QDateTime& pvNow) { FNow = pvNow; }
    void Advance(qint64 pvMs) {
        FTicks += pvMs;
        FNow = FNow.addMSecs(pvMs);
    }

private:
    QDateTime FNow;
    qint64 FTicks = 1000000;
};
