#pragma once

#include <QDateTime>

// Dates and times as the system keeps them: days since 30 December 1899 in
// local time, with the time of day as the fraction.
using TDateTime = double;

constexpr double MS_PER_DAY = 86400000.0;

TDateTime Now();
TDateTime Date();
TDateTime EncodeDate(int pvYear, int pvMonth, int pvDay);
TDateTime EncodeTime(int pvHour, int pvMinute, int pvSecond, int pvMSec = 0);
TDateTime EncodeDateTime(int pvYear, int pvMonth, int pvDay, int pvHour, int pvMinute, int pvSecond,
                         int pvMSec = 0);
void DecodeDate(TDateTime pvValue, int& pvYear, int& pvMonth, int& pvDay);
void DecodeTime(TDateTime pvValue, int& pvHour, int& pvMinute, int& pvSecond, int& pvMSec);
// The whole-day number of a date-time (its day without the time).
int WholeDay(TDateTime pvValue);
// 1 = Sunday to 7 = Saturday.
int DayOfWeek(TDateTime pvValue);
// Whole minutes from pvFrom to pvTo (negative when pvTo is earlier), each
// time taken to the nearest second first.
qint64 MinutesBetween(TDateTime pvFrom, TDateTime pvTo);
// The date-time at the nearest whole second. The register keeps times to five
// decimals of a day, so 12:30 is kept as 12:29:59.7: every stored time is
// taken to its second before it is shown or counted. A negative value (a
// log-out) stays negative.
TDateTime RoundedToSecond(TDateTime pvValue);

TDateTime FromQDateTime(const QDateTime& pvValue);
QDateTime ToQDateTime(TDateTime pvValue);
QDate ToQDate(TDateTime pvValue);
