#pragma once

#include "support/DateTimeRoutines.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TMemberRegister;
struct TSettings;

// The text of a log method character; empty for "0" and anything unknown.
QString GetMethodText(const QString& pvMethodKey);

// A date-time in the regional format, or "NIL_DATE" for 0 and the NIL date.
QString FormatDate(double pvDateTime, int pvNILDate);

// The latest log-out, or the NIL date when there is none.
TDateTime LastLogOut(const TMemberRegister& pvRegister, int pvMember, int pvNILDate);

// Adds one entry to a member's history: positive for a log-in, negative for
// a log-out, with the method at the same position.
void AppendLogEntry(TMemberRegister& pvRegister, int pvMember, double pvValue, QChar pvMethod);

// Charging for tea is suspended while "ChargeTeaMoney" holds this value.
inline constexpr int TEA_MONEY_SUSPENDED = 9473;

// What a log-in says about tea money, and counts: the day used of a
// pre-paid period (answering true when that was its last day), or the daily
// payment, only at the first log-in of a day.
struct TTeaMoneyAtLogIn {
    QStringList Said;
    bool Expired = false;
};
TTeaMoneyAtLogIn TeaMoneyAtLogIn(TMemberRegister& pvRegister, const TSettings& pvSettings,
                                 int pvMember, bool pvFirstLogInToday);

// The members logged out at the end of the day: everyone still in since a
// log-in today, except unfinancial members. Answers their names.
QStringList LogOutEveryoneInToday(TMemberRegister& pvRegister, TDateTime pvNow);

// Lines naming every pair of neighbouring history entries that are both
// log-ins or both log-outs.
QStringList ValidateInOutLines(const TMemberRegister& pvRegister, int pvNILDate);

// A member's history as the history popup lists it, with its counts.
struct TLogHistory {
    QStringList Lines;
    int LogIns = 0;
    int LogOuts = 0;
    int Days = 0;
};
TLogHistory LogHistoryLines(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                            int pvMember);
