// The attendance chart's numbers, from the members' log-ins.
#include "reports/AttendanceChart.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"

#include <algorithm>
#include <vector>

TAttendanceChart AttendanceChartOf(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                                   int pvFirstDay, int pvLastDay, bool pvIncludeUnfinancial) {
    TAttendanceChart lvChart;
    lvChart.ShedName = pvSettings.uvShedName;
    lvChart.FirstDay = pvFirstDay;
    // A last day before the first is raised to it: 100 to 90 becomes day 100 alone, so the counts
    // below never get a negative size.
    lvChart.LastDay = qMax(pvFirstDay, pvLastDay);
    const int lvDays = lvChart.LastDay - lvChart.FirstDay + 1;
    // DayOfWeek gives 1 for Sunday, so a first day of 103 on a Wednesday (4) goes back 3 to 100.
    // With a last day of 114, lvWeeks is 14 / 7 + 1 = 3.
    const int lvFirstSunday = lvChart.FirstDay - (DayOfWeek(lvChart.FirstDay) - 1);
    const int lvWeeks = (lvChart.LastDay - lvFirstSunday) / 7 + 1;

    std::vector<int> lvMembersOnDay(size_t(lvDays), 0);
    std::vector<int> lvMembersInWeek(size_t(lvWeeks), 0);
    std::vector<int> lvMemberDays;
    const TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        if (!pvIncludeUnfinancial && pvRegister.uvMembersStatus.GetValue(m) != STATUS_FULL) {
            continue;
        }
        lvMemberDays.clear();
        for (int i = 1; i <= lvTimes.GetLength(m); ++i) {
            const double lvEntry = lvTimes.GetValue(m, i);
            if (lvEntry <= 0) {
                continue; // log-outs and fillers
            }
            const int lvDay = WholeDay(lvEntry);
            if (lvDay >= lvChart.FirstDay && lvDay <= lvChart.LastDay) {
                lvMemberDays.push_back(lvDay);
            }
        }
        // The sort is needed twice: unique drops only neighbouring repeats, and rising days let
        // the week test below compare with just the previous week.
        std::sort(lvMemberDays.begin(), lvMemberDays.end());
        lvMemberDays.erase(std::unique(lvMemberDays.begin(), lvMemberDays.end()),
                           lvMemberDays.end());
        // Week 0 is a real week, so the start value must lie outside the range.
        int lvLastWeek = -1;
        for (const int lvDay : lvMemberDays) {
            ++lvMembersOnDay[size_t(lvDay - lvChart.FirstDay)];
            const int lvWeek = (lvDay - lvFirstSunday) / 7;
            if (lvWeek != lvLastWeek) {
                ++lvMembersInWeek[size_t(lvWeek)];
                lvLastWeek = lvWeek;
            }
        }
    }

    for (int d = 1; d <= 7; ++d) {
        if (pvSettings.uvShedOpenDays.GetValue(d)) {
            lvChart.Weekdays.append(d);
        }
    }
    if (lvChart.Weekdays.isEmpty()) {
        lvChart.Weekdays = {1, 2, 3, 4, 5, 6, 7};
    }
    for (const int lvWeekday : std::as_const(lvChart.Weekdays)) {
        int lvOpen = 0;
        int lvMembers = 0;
        for (int lvDay = lvChart.FirstDay; lvDay <= lvChart.LastDay; ++lvDay) {
            const int lvIn = lvMembersOnDay[size_t(lvDay - lvChart.FirstDay)];
            // With 10, 0 and 14 members on three Mondays, lvOpen is 2 and the average 24 / 2 = 12.
            if (lvIn > 0 && DayOfWeek(lvDay) == lvWeekday) {
                ++lvOpen;
                lvMembers += lvIn;
            }
        }
        lvChart.DaysOpen.append(lvOpen);
        // A weekday on which nobody came gets 0 instead of a division by zero.
        lvChart.AveragePerDay.append(lvOpen == 0 ? 0.0 : double(lvMembers) / lvOpen);
    }
    // The first week may start before FirstDay, but its count covers only days inside the period.
    for (int w = 0; w < lvWeeks; ++w) {
        lvChart.WeekStarts.append(lvFirstSunday + 7 * w);
        lvChart.MembersPerWeek.append(lvMembersInWeek[size_t(w)]);
    }
    return lvChart;
}
