/*
 * Works on the register in memory for the member editor: it finds free bar codes, adds a member
 * and reads or changes the pre-paid and attendance histories. Members and history places count
 * from 1. An attendance entry is a time whose sign tells the direction, above 0 for a log-in and
 * below 0 for a log-out, with 0 as a filler. Deleting and appending both start from LastLogEntry,
 * so they agree on which entry is the last.
 */
#include "attendance/MemberEditing.h"

#include "register/MemberRegister.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const QString CRLF = QStringLiteral("\r\n");
} // namespace

QList<int> UnusedBarCodes(const TMemberRegister& pvRegister, int pvMin, int pvMax, int pvLimit) {
    std::vector<int> lvUsed;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        for (const int lvCode :
             {pvRegister.uvMembersBarCode.GetValue(n), pvRegister.uvMembersAltBarCode.GetValue(n)}) {
            // An alternate code of 0 (no alternate card) falls out here when pvMin is above 0. A
            // code held twice stays in the list twice, which the walk below allows for.
            if (lvCode >= pvMin && lvCode <= pvMax) {
                lvUsed.push_back(lvCode);
            }
        }
    }
    std::sort(lvUsed.begin(), lvUsed.end());
    // Walks the used codes, not the range: the time grows with the members
    // and the codes wanted, never with the width of the range.
    QList<int> lvUnused;
    auto lvNextUsed = lvUsed.cbegin();
    // The counter is 64 bits wide so that it can step past a pvMax of 2147483647 and end the loop.
    for (qint64 lvCode = pvMin; lvCode <= pvMax && lvUnused.size() < pvLimit; ++lvCode) {
        // Moves past used codes already behind, duplicates included. With 5, 5 and 7 in use and a
        // range of 5 to 8, this lists 6 and 8.
        while (lvNextUsed != lvUsed.cend() && *lvNextUsed < lvCode) {
            ++lvNextUsed;
        }
        if (lvNextUsed == lvUsed.cend() || *lvNextUsed != lvCode) {
            lvUnused.append(int(lvCode));
        }
    }
    LoggingSystemLogMessage(QStringLiteral("UnusedBarCodes"),
                            QStringLiteral("%1 to %2: %3 codes in use, the first %4 unused listed")
                                .arg(pvMin)
                                .arg(pvMax)
                                .arg(lvUsed.size())
                                .arg(lvUnused.size()));
    return lvUnused;
}

QString NoUnusedBarCodeText(const TSettings& pvSettings) {
    return QStringLiteral("No unused bar code left from ") +
           QString::number(pvSettings.uvKeyCodeMin) + QStringLiteral(" to ") +
           QString::number(pvSettings.uvKeyCodeMax) + QLatin1Char('.') + CRLF +
           QStringLiteral("Widen the bar code range in System Setup first.");
}

TNewMemberRoom NewMemberRoom(const TMemberRegister& pvRegister, const TSettings& pvSettings) {
    TNewMemberRoom lvRoom;
    // Being above the maximum refuses as well, as when the maximum was lowered below the present
    // count. Full and Social are tested apart, so one may be open while the other gives its error.
    if (pvRegister.GetTotalFullMembers() >= pvSettings.uvMaxNumberFullMembers) {
        lvRoom.Errors.append(
            QStringLiteral("Cannot add another Full member, maximum number reached: ") +
            QString::number(pvSettings.uvMaxNumberFullMembers));
    } else {
        lvRoom.Statuses.append(STATUS_FULL);
    }
    if (pvRegister.GetTotalSocialMembers() >= pvSettings.uvMaxNumberSocialMembers) {
        lvRoom.Errors.append(
            QStringLiteral("Cannot add another Social member, maximum number reached: ") +
            QString::number(pvSettings.uvMaxNumberSocialMembers));
    } else {
        lvRoom.Statuses.append(STATUS_SOCIAL);
    }
    return lvRoom;
}

int AddNewMemberInMemory(TMemberRegister& pvRegister, const TSettings& pvSettings,
                         int pvBarCode, int pvStatus) {
    const int m = pvRegister.MemberCount() + 1;
    pvRegister.uvMembersFirstNames.SetValue(m, DEFAULT_FIRST_NAME);
    pvRegister.uvMembersLastNames.SetValue(m, DEFAULT_LAST_NAME);
    pvRegister.uvMembersHolidayStart.SetValue(m, pvSettings.uvNILDate);
    pvRegister.uvMembersHolidayEnd.SetValue(m, pvSettings.uvNILDate);
    pvRegister.uvMembersStatus.SetValue(m, pvStatus);
    pvRegister.uvMembersBarCode.SetValue(m, pvBarCode);
    pvRegister.uvMembersAltBarCode.SetValue(m, 0);
    // One 0 in the days row and no dates is the empty history that PrePaidHistoryLines lists as
    // nothing.
    pvRegister.uvMembersNewTotalTea.SetValue(m, 1, 0);
    pvRegister.uvMembersNewTotalTeaDate.Clear(m);
    return m;
}

QStringList PrePaidHistoryLines(const TMemberRegister& pvRegister, int pvMember,
                                const QString& pvDateTimeFormat) {
    const TResizeIntegerX2& lvDays = pvRegister.uvMembersNewTotalTea;
    const TResizeDoubleX2& lvDates = pvRegister.uvMembersNewTotalTeaDate;
    const int lvCount = qMax(lvDays.GetLength(pvMember), lvDates.GetLength(pvMember));
    QStringList lvLines;
    for (int k = 1; k <= lvCount; ++k) {
        const int lvBought = lvDays.GetValue(pvMember, k);
        const double lvOn = lvDates.GetValue(pvMember, k);
        // Skipped only when both are 0: a purchase with no date, or a date with no days, is still
        // listed.
        if (lvBought == 0 && lvOn == 0) {
            continue;
        }
        lvLines.append(QStringLiteral("Days: ") + QString::number(lvBought) +
                       QStringLiteral(" on ") + FormatStoredTime(pvDateTimeFormat, lvOn));
    }
    return lvLines;
}

QStringList LogHistoryLines(const TMemberRegister& pvRegister, int pvMember,
                            const QString& pvDateTimeFormat) {
    const TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    QStringList lvLines;
    for (int i = 1; i <= lvTimes.GetLength(pvMember); ++i) {
        const double lvEntry = lvTimes.GetValue(pvMember, i);
        if (lvEntry == 0) {
            continue;
        }
        // The sign gives the word and is then dropped: -45000.5 is listed as "Out" with the time
        // of 45000.5.
        lvLines.append((lvEntry < 0 ? QStringLiteral("Out ") : QStringLiteral("In ")) +
                       FormatStoredTime(pvDateTimeFormat, std::fabs(lvEntry)));
    }
    return lvLines;
}

int LastLogEntry(const TMemberRegister& pvRegister, int pvMember) {
    const TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    // Searches backwards because fillers may follow the last real entry: for 45000.4, -45000.8, 0
    // the answer is 2.
    for (int i = lvTimes.GetLength(pvMember); i >= 1; --i) {
        if (lvTimes.GetValue(pvMember, i) != 0) {
            return i;
        }
    }
    return 0;
}

bool DeleteLastLogEntry(TMemberRegister& pvRegister, int pvMember) {
    const int lvLast = LastLogEntry(pvRegister, pvMember);
    if (lvLast == 0) {
        return false;
    }
    // Fillers after it go too, so that the entry before becomes the last.
    pvRegister.uvMembersTimes.TrimLength(pvMember, lvLast - 1);
    return true;
}

QString AppendLogEntry(TMemberRegister& pvRegister, int pvMember, TDateTime pvWhen,
                       const QString& pvDateTimeFormat) {
    TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    const int lvLast = LastLogEntry(pvRegister, pvMember);
    const double lvLastEntry = lvTimes.GetValue(pvMember, lvLast);
    const double lvLastTime = std::fabs(lvLastEntry);
    // An equal time is refused too, so an appended entry is later than the one before it. An empty
    // history is also refused, so the first entry cannot be made here.
    if (lvLast == 0 || pvWhen <= lvLastTime) {
        return QStringLiteral("Cannot set a date record prior to last entry: ") + CRLF +
               FormatStoredTime(pvDateTimeFormat, lvLastTime) + CRLF +
               FormatStoredTime(pvDateTimeFormat, pvWhen);
    }
    // Fillers go first so that the new entry directly follows the real one. With 45000.4, 0 and a
    // pvWhen of 45000.8 the row becomes 45000.4, -45000.8.
    lvTimes.TrimLength(pvMember, lvLast);
    lvTimes.SetValue(pvMember, lvLast + 1, lvLastEntry > 0 ? -pvWhen : pvWhen);
    return QString();
}
