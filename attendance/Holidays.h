#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TMemberRegister;
struct TSettings;

// Holidays are whole days: pvToday is today's day number in local time.
bool HolidaySet(const TMemberRegister& pvRegister, const TSettings& pvSettings, int pvMember);
// Away today: not logged in, and today within the member's holiday.
bool IsMemberOnHolidays(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                        int pvMember, int pvToday);

// One line of the "Member's Holidays..." drop-down.
struct THolidayListItem {
    QString Text;
    int Member = 0;
    bool OnHoliday = false;
};
// The drop-down's lines after its heading, for the members given in list
// order: each member away today or with a holiday entered.
QList<THolidayListItem> HolidayListItems(const TMemberRegister& pvRegister,
                                         const TSettings& pvSettings,
                                         const QList<int>& pvListMembers, int pvToday);

// Why a holiday from pvStart to pvEnd (day numbers; pvNILDate for none)
// cannot be kept: it needs both dates, and cannot end before it starts.
// Empty when it can, and for no holiday at all (both dates cleared).
QString HolidayProblem(int pvStart, int pvEnd, int pvNILDate);

// Removes every holiday that ended before today; answers the names of the
// members whose holiday went.
QStringList CleanOutOldHolidays(TMemberRegister& pvRegister, const TSettings& pvSettings,
                                int pvToday);
