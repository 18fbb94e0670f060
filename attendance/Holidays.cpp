/*
 * Holidays are a start and an end day per member, held as whole day numbers, with the NIL date in
 * both standing for no holiday. HolidaySet is the test the others build on: IsMemberOnHolidays
 * adds the dates and the log-in state, and HolidayListItems uses both to word its lines.
 * HolidayProblem checks a pair of dates without touching the register, while CleanOutOldHolidays
 * resets pairs that have passed.
 */
#include "attendance/Holidays.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/DateTime.h"

bool HolidaySet(const TMemberRegister& pvRegister, const TSettings& pvSettings, int pvMember) {
    return pvRegister.uvMembersHolidayStart.GetValue(pvMember) != pvSettings.uvNILDate &&
           pvRegister.uvMembersHolidayEnd.GetValue(pvMember) != pvSettings.uvNILDate;
}

// Both the first and the last day count as holiday. Being logged in overrides the dates, so a
// member who turns up is not shown as away.
bool IsMemberOnHolidays(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                        int pvMember, int pvToday) {
    return HolidaySet(pvRegister, pvSettings, pvMember) && !pvRegister.IsMemberLoggedIn(pvMember) &&
           pvRegister.uvMembersHolidayStart.GetValue(pvMember) <= pvToday &&
           pvToday <= pvRegister.uvMembersHolidayEnd.GetValue(pvMember);
}

QList<THolidayListItem> HolidayListItems(const TMemberRegister& pvRegister,
                                         const TSettings& pvSettings,
                                         const QList<int>& pvListMembers, int pvToday) {
    QList<THolidayListItem> lvItems;
    for (const int lvMember : pvListMembers) {
        const QString lvStart = FormatDateTime(pvSettings.uvDateFormat,
                                               pvRegister.uvMembersHolidayStart.GetValue(lvMember));
        const QString lvEnd = FormatDateTime(pvSettings.uvDateFormat,
                                             pvRegister.uvMembersHolidayEnd.GetValue(lvMember));
        // The order of the tests matters, since a member on holiday also passes HolidaySet. Those
        // away now get the end date only and true; the rest get both dates and false, including a
        // member logged in during the holiday. Members with no holiday are left out.
        if (IsMemberOnHolidays(pvRegister, pvSettings, lvMember, pvToday)) {
            lvItems.append(
                {pvRegister.FullName(lvMember) + QStringLiteral(" to ") + lvEnd, lvMember, true});
        } else if (HolidaySet(pvRegister, pvSettings, lvMember)) {
            lvItems.append({pvRegister.FullName(lvMember) + QStringLiteral(" from ") + lvStart +
                                QStringLiteral(" to ") + lvEnd,
                            lvMember, false});
        }
    }
    return lvItems;
}

// An empty answer means the dates can be accepted. Zero is taken as blank like the NIL date, and
// two blanks are accepted as no holiday. Equal dates pass as a holiday of one day.
QString HolidayProblem(int pvStart, int pvEnd, int pvNILDate) {
    const bool lvNoStart = pvStart == pvNILDate || pvStart == 0;
    const bool lvNoEnd = pvEnd == pvNILDate || pvEnd == 0;
    if (lvNoStart && lvNoEnd) {
        return QString();
    }
    if (lvNoStart || lvNoEnd) {
        return QStringLiteral("A holiday needs a start date and an end date: nothing was changed.");
    }
    if (pvEnd < pvStart) {
        return QStringLiteral("A holiday cannot end before it starts: nothing was changed.");
    }
    return QString();
}

QStringList CleanOutOldHolidays(TMemberRegister& pvRegister, const TSettings& pvSettings,
                                int pvToday) {
    QStringList lvRemoved;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        const int lvEnd = pvRegister.uvMembersHolidayEnd.GetValue(n);
        // The NIL date is ruled out first, as it could otherwise count as a past end and list
        // members who had no holiday. A holiday ending on day 110 is kept on day 110 and removed
        // on 111.
        if (lvEnd != pvSettings.uvNILDate && lvEnd < pvToday) {
            pvRegister.uvMembersHolidayStart.SetValue(n, pvSettings.uvNILDate);
            pvRegister.uvMembersHolidayEnd.SetValue(n, pvSettings.uvNILDate);
            lvRemoved.append(pvRegister.FullName(n));
        }
    }
    return lvRemoved;
}
