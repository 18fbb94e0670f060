#pragma once

#include "support/DateTimeRoutines.h"

#include <QString>
#include <QStringList>

inline const QString _DateFormat = QStringLiteral("dxx mmm yyyy");
inline const QString _TimeFormat = QStringLiteral("h:nn:ssam/pm");
inline const QString TODAY_TEXT = QStringLiteral("Today");
const QStringList& DAYS_OF_WEEK();
const QStringList& dtShortMonthNames();

// Formats a date-time in the date-format language of the configuration: d, dd,
// ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz, am/pm,
// a/p and quoted text. Letters are taken in either case; "m" or "mm" right
// after an hour means minutes; any other character is copied.
QString FormatDateTime(const QString& pvFormat, TDateTime pvValue);
// A time from the register, as a person reads it: at its nearest second.
inline QString FormatStoredTime(const QString& pvFormat, TDateTime pvValue) {
    return FormatDateTime(pvFormat, RoundedToSecond(pvValue));
}

// "2026 Dec 14 at 09:05:07" with colons, "2026 Dec 14 at 09 05 07" without.
QString GetFilenameDateString(bool pvUseSeconds, bool pvUseMSeconds, bool pvUseColonSeparator,
                              TDateTime pvTime);
// "Today", a weekday for the six days before, else "14th Dec 2026"; then the
// time as "3:05:07pm".
QString GetFullDateTimeString(bool pvDoNotUseDays, TDateTime pvDateTimeValue);
QString GetFirstSecondThird(int pvNumber);

// The last-write time of the file, or of the running executable.
TDateTime GetProgramBuildDateTime(const QString& pvFilename = QString());
QString GetProgramBuildString(bool pvDoNotUseDays, bool pvShort);
