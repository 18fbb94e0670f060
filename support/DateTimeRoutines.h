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
// Whole minutes from pvFrom to pvTo (negative when pvTo is earlier).
qint64 MinutesBetween(TDateTime pvFrom, TDateTime pvTo);

TDateTime FromQDateTime(const QDateTime& pvValue);
QDateTime ToQDateTime(TDateTime pvValue);
QDate ToQDate(TDateTime pvValue);
