/*
 * Converts between Qt date-times and a double that counts days from 30 December 1899, with the
 * time of day as the fraction. The decoders, ToQDateTime and WholeDay all take a value apart
 * through SplitDateTime, which rounds to the millisecond, so its date and its time agree about
 * midnight. No state is kept here.
 */
#include "support/DateTimeRoutines.h"

#include "platform/Clock.h"

#include <cmath>

namespace {
const QDate BASE_DATE(1899, 12, 30);

// Splits a date-time into its day and the milliseconds into that day.
void SplitDateTime(TDateTime pvValue, qint64& pvDay, qint64& pvMsOfDay) {
    // trunc goes toward zero and the fraction is taken without its sign, so the time of a negative
    // value still counts forward: -1.25 is day -1 at 06:00.
    pvDay = qint64(std::trunc(pvValue));
    pvMsOfDay = std::llround(std::fabs(pvValue - double(pvDay)) * MS_PER_DAY);
    // Rounding can fill a whole day: 1.9999999999 gives 86400000 ms, which is carried to day 2 at
    // 0 ms because a QTime cannot hold it.
    if (pvMsOfDay >= qint64(MS_PER_DAY)) {
        pvDay += pvValue < 0 ? -1 : 1;
        pvMsOfDay = 0;
    }
}
} // namespace

TDateTime FromQDateTime(const QDateTime& pvValue) {
    const QDateTime lvLocal = pvValue.toLocalTime();
    const qint64 lvDay = BASE_DATE.daysTo(lvLocal.date());
    return double(lvDay) + lvLocal.time().msecsSinceStartOfDay() / MS_PER_DAY;
}

QDateTime ToQDateTime(TDateTime pvValue) {
    qint64 lvDay = 0;
    qint64 lvMs = 0;
    SplitDateTime(pvValue, lvDay, lvMs);
    return QDateTime(BASE_DATE.addDays(lvDay), QTime::fromMSecsSinceStartOfDay(int(lvMs)));
}

QDate ToQDate(TDateTime pvValue) {
    return ToQDateTime(pvValue).date();
}

TDateTime Now() {
    return FromQDateTime(TheClock().LocalNow());
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime EncodeDate(int pvYear, int pvMonth, int pvDay) {
    // An impossible date such as 30 February makes an invalid QDate, for which daysTo gives 0, the
    // same number as the base date.
    return double(BASE_DATE.daysTo(QDate(pvYear, pvMonth, pvDay)));
}

TDateTime EncodeTime(int pvHour, int pvMinute, int pvSecond, int pvMSec) {
    return ((pvHour * 60.0 + pvMinute) * 60.0 * 1000.0 + pvSecond * 1000.0 + pvMSec) / MS_PER_DAY;
}

TDateTime EncodeDateTime(int pvYear, int pvMonth, int pvDay, int pvHour, int pvMinute, int pvSecond,
                         int pvMSec) {
    return EncodeDate(pvYear, pvMonth, pvDay) + EncodeTime(pvHour, pvMinute, pvSecond, pvMSec);
}

void DecodeDate(TDateTime pvValue, int& pvYear, int& pvMonth, int& pvDay) {
    const QDate lvDate = ToQDate(pvValue);
    pvYear = lvDate.year();
    pvMonth = lvDate.month();
    pvDay = lvDate.day();
}

void DecodeTime(TDateTime pvValue, int& pvHour, int& pvMinute, int& pvSecond, int& pvMSec) {
    qint64 lvDay = 0;
    qint64 lvMs = 0;
    SplitDateTime(pvValue, lvDay, lvMs);
    pvHour = int(lvMs / 3600000);
    pvMinute = int(lvMs / 60000 % 60);
    pvSecond = int(lvMs / 1000 % 60);
    pvMSec = int(lvMs % 1000);
}

int WholeDay(TDateTime pvValue) {
    qint64 lvDay = 0;
    qint64 lvMs = 0;
    SplitDateTime(pvValue, lvDay, lvMs);
    return int(lvDay);
}

int DayOfWeek(TDateTime pvValue) {
    // Day 0 (30 December 1899) was a Saturday.
    const int lvDay = WholeDay(pvValue);
    // The 7 lifts a negative remainder above zero and the 6 sets the start: day 0 gives 13 % 7 + 1
    // = 7, day 1 gives 1, day -1 gives 6.
    return int(((lvDay % 7) + 7 + 6) % 7) + 1;
}

qint64 MinutesBetween(TDateTime pvFrom, TDateTime pvTo) {
    // Rounding before subtracting matters: 12:29:59.7 to 12:30:59.6 is 59.9 seconds, but counts as
    // 12:30:00 to 12:31:00, one minute.
    const qint64 lvSeconds = std::llround(pvTo * 86400.0) - std::llround(pvFrom * 86400.0);
    return lvSeconds / 60;
}

TDateTime RoundedToSecond(TDateTime pvValue) {
    const double lvSeconds = std::round(std::fabs(pvValue) * 86400.0) / 86400.0;
    return pvValue < 0 ? -lvSeconds : lvSeconds;
}
