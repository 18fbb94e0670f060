/*
 * Supplies ticks and local time through a replaceable global clock.
 */
#include "platform/Clock.h"

#include <ctime>

qint64 SystemClock::TickCountMs() const {
    timespec lvNow{};
    // The monotonic clock does not jump when the system time is set.
    clock_gettime(CLOCK_MONOTONIC, &lvNow);
    return qint64(lvNow.tv_sec) * 1000 + lvNow.tv_nsec / 1000000;
}

QDateTime SystemClock::LocalNow() const {
    return QDateTime::currentDateTime();
}

namespace {
SystemClock gSystemClock;
Clock* gClock = &gSystemClock;
} // namespace

Clock& TheClock() {
    return *gClock;
}

// Takes no ownership; an installed clock must outlive its use.
void SetClock(Clock* pvClock) {
    gClock = pvClock ? pvClock : &gSystemClock;
}
