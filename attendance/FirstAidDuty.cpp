/*
 * Keeps the duty row as a flat list in which the last two values are the start and end of the
 * latest period. Each call either moves that end up to now or adds a new pair, then saves the
 * register; with no officer set, or a lone non-zero value in the row, it returns without saving.
 */
#include "attendance/FirstAidDuty.h"

#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

namespace {
void Log(const QString& pvText) {
    LoggingSystemLogMessage(QStringLiteral("ClockTimerTimer"), pvText);
}
} // namespace

void RecordFirstAidDuty(TMemberRegister& pvRegister, int uvFirstAidMember, TDateTime pvNow,
                        const QString& pvDateTimeFormat) {
    if (uvFirstAidMember == 0) {
        Log(QStringLiteral("First Aid: none"));
        return;
    }
    const int lvMember = uvFirstAidMember;
    TResizeDoubleX2& lvDuty = pvRegister.uvMembersFirstAidDate;
    Log(QStringLiteral("First Aid: ") + pvRegister.uvMembersFirstNames.GetValue(lvMember) +
        QLatin1Char(' ') + pvRegister.uvMembersLastNames.GetValue(lvMember));
    const int n = lvDuty.GetLength(lvMember);
    if (n > 1) {
        const TDateTime lvStart = lvDuty.GetValue(lvMember, n - 1);
        const TDateTime lvEnd = lvDuty.GetValue(lvMember, n);
        Log(QStringLiteral("Length: ") + QString::number(n));
        Log(FormatDateTime(pvDateTimeFormat, lvStart) + QStringLiteral(", ") +
            FormatDateTime(pvDateTimeFormat, lvEnd) + QStringLiteral(", ") +
            QString::number(MinutesBetween(lvEnd, pvNow)));
        const int lvToday = WholeDay(pvNow);
        // Both ends must be today, so duty running past midnight is split. The limit of 16 leaves
        // a minute's slack on the quarter-hour call: an end of 10:00 is moved at 10:15, but if the
        // next call is at 10:30 a new pair begins.
        if (WholeDay(lvEnd) == lvToday && WholeDay(lvStart) == lvToday &&
            MinutesBetween(lvEnd, pvNow) <= 16) {
            Log(QStringLiteral("Updating second"));
            lvDuty.SetValue(lvMember, n, pvNow);
        } else {
            Log(QStringLiteral("Create new pair"));
            // Start and end are equal at first; the next call in time lengthens the period.
            lvDuty.SetValue(lvMember, n + 1, pvNow);
            lvDuty.SetValue(lvMember, n + 2, pvNow);
        }
    } else if (n == 0 || lvDuty.GetValue(lvMember, 1) == 0.0) {
        // A single zero is treated as an empty row and overwritten from position 1.
        Log(n == 0 ? QStringLiteral("Create first pair")
                   : QStringLiteral("Create first pair, zero"));
        lvDuty.SetValue(lvMember, 1, pvNow);
        lvDuty.SetValue(lvMember, 2, pvNow);
    } else {
        Log(QStringLiteral("Length 1 ???"));
        return;
    }
    pvRegister.SaveToDisk();
}
