/*
 * Counts the register in one pass: the switch sorts members by status, and those it lets through
 * are counted again by attendance and holiday.
 */
#include "attendance/MemberTotals.h"

#include "register/MemberRegister.h"

TMemberTotals CountMemberTotals(const TMemberRegister& pvRegister, int pvToday, int pvNILDate) {
    TMemberTotals lvTotals;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        switch (pvRegister.uvMembersStatus.GetValue(n)) {
        case STATUS_SOCIAL:
            ++lvTotals.Social;
            // Here continue moves on to the next member, while the break of STATUS_FULL leads to
            // the counts below.
            continue;
        case STATUS_VISITOR:
            ++lvTotals.Visitors;
            continue;
        case STATUS_UNFINANCIAL:
            ++lvTotals.Unfinancial;
            continue;
        case STATUS_FULL:
            ++lvTotals.Full;
            break;
        default:
            continue;
        }
        const bool lvLoggedIn = pvRegister.IsMemberLoggedIn(n);
        const bool lvToday = pvRegister.IsLastLogOnToday(n);
        // One member can raise two counts: in today and still in adds to LoggedInNow and
        // LoggedInToday, still in from an earlier day to NotLoggedOut alone.
        lvTotals.LoggedInNow += lvLoggedIn && lvToday ? 1 : 0;
        lvTotals.LoggedInToday += lvToday ? 1 : 0;
        lvTotals.NotLoggedOut += lvLoggedIn && !lvToday ? 1 : 0;
        const int lvStart = pvRegister.uvMembersHolidayStart.GetValue(n);
        const int lvEnd = pvRegister.uvMembersHolidayEnd.GetValue(n);
        if (lvStart != pvNILDate && lvEnd != pvNILDate) {
            ++lvTotals.HolidaysEntered;
            lvTotals.OnHoliday += lvStart <= pvToday && pvToday <= lvEnd ? 1 : 0;
        }
    }
    return lvTotals;
}
