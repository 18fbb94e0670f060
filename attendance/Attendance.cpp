/*
 * Works on the attendance history held in the register, where a member's row lists date-times from
 * position 1 upwards, positive for a log-in and negative for a log-out. AppendLogEntry adds to the
 * end of that row, and LogOutEveryoneInToday goes through it, so the row of method characters
 * stays in step. The remaining history functions only read, taking the sign for the direction and
 * the absolute value for the time. TeaMoneyAtLogIn stands apart: it counts pre-paid days and
 * builds the words to be said.
 */
#include "attendance/Attendance.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

#include <QLocale>

namespace {
// LogOutEveryoneInToday passes over members with this last name, so they get no log-out entry and
// are not named in its answer.
const QString NO_BODY = QStringLiteral("Quarrow");

// Takes the signed entry, so callers must ask before they strip the sign with qAbs. Zero counts as
// out.
QString InOrOut(double pvValue) {
    return pvValue > 0 ? QStringLiteral("In ") : QStringLiteral("Out ");
}
} // namespace

QString GetMethodText(const QString& pvMethodKey) {
    static const QStringList TEXTS = {
        QStringLiteral("Card No Delim"), QStringLiteral("Card with Delim"),
        QStringLiteral("String search"), QStringLiteral("Char & # search"),
        QStringLiteral("Mouse"),         QStringLiteral("Late"),
        QStringLiteral("Shutdown")};
    // An empty key is read as "0", which gives index -1 and so no text. Key "6" gives index 5,
    // "Late"; "8" gives 7, past the end of the list, and is empty too.
    const QChar lvKey = pvMethodKey.isEmpty() ? QChar(u'0') : pvMethodKey.at(0);
    const int lvIndex = lvKey.unicode() - u'1';
    return lvIndex >= 0 && lvIndex < TEXTS.size() ? TEXTS.at(lvIndex) : QString();
}

QString FormatDate(double pvDateTime, int pvNILDate) {
    // Stored entries are signed, so callers pass the absolute value. LogHistoryLines compares the
    // answer with this exact text to find blank entries, so the two must change together.
    if (pvDateTime == 0 || pvDateTime == pvNILDate) {
        return QStringLiteral("NIL_DATE");
    }
    return QLocale::system().toString(ToQDateTime(RoundedToSecond(pvDateTime)),
                                      QLocale::ShortFormat);
}

TDateTime LastLogOut(const TMemberRegister& pvRegister, int pvMember, int pvNILDate) {
    // Searches from the newest entry back and stops at the first negative one, so position in the
    // row, not the size of the value, decides which is latest.
    for (int i = pvRegister.uvMembersTimes.GetLength(pvMember); i >= 1; --i) {
        const double lvValue = pvRegister.uvMembersTimes.GetValue(pvMember, i);
        if (lvValue < 0) {
            return -lvValue;
        }
    }
    return pvNILDate;
}

void AppendLogEntry(TMemberRegister& pvRegister, int pvMember, double pvValue, QChar pvMethod) {
    // The position is worked out once, before either write. Asking for the length again after the
    // time is stored would put the method one place too far on.
    const int lvNext = pvRegister.uvMembersTimes.GetLength(pvMember) + 1;
    pvRegister.uvMembersTimes.SetValue(pvMember, lvNext, pvValue);
    pvRegister.uvMembersLogMethod.SetValue(pvMember, lvNext, pvMethod);
}

TTeaMoneyAtLogIn TeaMoneyAtLogIn(TMemberRegister& pvRegister, const TSettings& pvSettings,
                                 int pvMember, bool pvFirstLogInToday) {
    TTeaMoneyAtLogIn lvResult;
    // Tested before the first-log-in check, so the suspended message is given at every log-in, and
    // no pre-paid day is used up.
    if (pvSettings.uvChargeTeaMoney == TEA_MONEY_SUSPENDED) {
        lvResult.Said.append(pvSettings.uvSoundNoTeaMoney);
        return lvResult;
    }
    if (pvSettings.uvTeaMoneyPerDay == 0 || !pvFirstLogInToday) {
        return lvResult;
    }
    const int lvTotal = pvRegister.uvMembersTotalTea.GetValue(pvMember);
    const QString lvCurrency = pvSettings.uvSoundCurrency;
    // No pre-paid days: only the daily amount is said, and nothing is counted.
    if (lvTotal == 0) {
        lvResult.Said.append(pvSettings.uvSoundTeaMoneyNone + QStringLiteral(" - ") +
                             QString::number(pvSettings.uvTeaMoneyPerDay) + QLatin1Char(' ') +
                             lvCurrency);
        return lvResult;
    }
    // Today is counted before the credit is worked out. With 10 days paid, 3 used and 2 per day,
    // this log-in stores 4 and says "4 of 10" with a credit of (10 - 4) * 2 = 12.
    const int lvUsed = pvRegister.uvMembersProgTea.GetValue(pvMember) + 1;
    pvRegister.uvMembersProgTea.SetValue(pvMember, lvUsed);
    lvResult.Said.append(pvSettings.uvSoundTeaMoney1 + QLatin1Char(' ') + QString::number(lvUsed) +
                         QStringLiteral(" of ") + QString::number(lvTotal) + QLatin1Char(' ') +
                         pvSettings.uvSoundTeaMoneyCredit + QLatin1Char(' ') +
                         QString::number((lvTotal - lvUsed) * pvSettings.uvTeaMoneyPerDay) +
                         QLatin1Char(' ') + lvCurrency);
    // The last paid day already counts as expired: the tenth of 10 sets the flag, with a credit of
    // 0.
    if (lvUsed >= lvTotal) {
        lvResult.Said.append(pvSettings.uvSoundTeaMoneyExpired);
        lvResult.Expired = true;
    }
    return lvResult;
}

QStringList LogOutEveryoneInToday(TMemberRegister& pvRegister, TDateTime pvNow) {
    QStringList lvNames;
    for (int i = 1; i <= pvRegister.MemberCount(); ++i) {
        LoggingSystemLogMessage(QStringLiteral("LogEveryoneOut"), QString::number(i));
        // Someone still in from an earlier day is left as they are, since a log-out now would make
        // a stay running over days.
        if (pvRegister.uvMembersStatus.GetValue(i) == STATUS_UNFINANCIAL ||
            !pvRegister.IsMemberLoggedIn(i) || !pvRegister.IsLastLogOnToday(i) ||
            pvRegister.uvMembersLastNames.GetValue(i) == NO_BODY) {
            continue;
        }
        const QString lvName = pvRegister.uvMembersFirstNames.GetValue(i) + QLatin1Char(' ') +
                               pvRegister.uvMembersLastNames.GetValue(i);
        LoggingSystemLogMessage(QStringLiteral("LogEveryoneOut"), lvName);
        // Everyone gets the same pvNow, negated to mark a log-out.
        AppendLogEntry(pvRegister, i, -pvNow, LOG_BY_SHUTDOWN);
        lvNames.append(lvName);
    }
    return lvNames;
}

QStringList ValidateInOutLines(const TMemberRegister& pvRegister, int pvNILDate) {
    QStringList lvLines;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        const QString lvName = pvRegister.uvMembersFirstNames.GetValue(n) + QLatin1Char(' ') +
                               pvRegister.uvMembersLastNames.GetValue(n) + QLatin1Char(' ');
        // Stops one short of the end because each step also reads i + 1; rows of no or one entry
        // give nothing. Three log-ins running give two lines, as the middle one belongs to both
        // pairs.
        for (int i = 1; i < pvRegister.uvMembersTimes.GetLength(n); ++i) {
            const double lvFirst = pvRegister.uvMembersTimes.GetValue(n, i);
            const double lvSecond = pvRegister.uvMembersTimes.GetValue(n, i + 1);
            if ((lvFirst > 0 && lvSecond > 0) || (lvFirst < 0 && lvSecond < 0)) {
                lvLines.append(lvName + InOrOut(lvFirst) + FormatDate(qAbs(lvFirst), pvNILDate) +
                               QLatin1Char(' ') + InOrOut(lvSecond) +
                               FormatDate(qAbs(lvSecond), pvNILDate));
            }
        }
    }
    return lvLines;
}

TLogHistory LogHistoryLines(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                            int pvMember) {
    TLogHistory lvHistory;
    int lvLastOutDay = -1;
    for (int i = 1; i <= pvRegister.uvMembersTimes.GetLength(pvMember); ++i) {
        const double lvValue = pvRegister.uvMembersTimes.GetValue(pvMember, i);
        // Blank entries are left out of the counts as well as the lines, so the else branch below
        // sees only negative values.
        if (FormatDate(qAbs(lvValue), pvSettings.uvNILDate) == QLatin1String("NIL_DATE")) {
            continue;
        }
        const QString lvMethod =
            GetMethodText(QString(pvRegister.uvMembersLogMethod.GetValue(pvMember, i)));
        lvHistory.Lines.append(InOrOut(lvValue) +
                               FormatStoredTime(pvSettings.uvDateTimeFormat, qAbs(lvValue)) +
                               QString(7, QLatin1Char(' ')) + lvMethod);
        if (lvValue > 0) {
            ++lvHistory.LogIns;
        } else {
            ++lvHistory.LogOuts;
            const int lvDay = WholeDay(-lvValue);
            // A day counts when its log-out falls on another day than the log-out before it.
            // Log-outs on days 100, 100 and 101 make 2 days; a day with a log-in alone adds none.
            // The starting -1 matches no real day, so the first log-out counts.
            lvHistory.Days += lvDay != lvLastOutDay ? 1 : 0;
            lvLastOutDay = lvDay;
        }
    }
    return lvHistory;
}
