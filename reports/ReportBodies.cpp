// The ten reports: each body computed from the register and written as print
// commands, with the heading routine the engine repeats on every page.
#include "attendance/Attendance.h"
#include "attendance/Holidays.h"
#include "attendance/TeaMoney.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "reports/AttendanceChart.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTime.h"
#include "support/StringConversions.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

namespace {


// Whole minutes from pvFrom to pvTo, counted on the wall clock (a change to
// or from summer time inside the span does not change the count), each time
// taken to its second first.
int WholeMinutes(TDateTime pvFrom, TDateTime pvTo) {
    return int(MinutesBetween(pvFrom, pvTo));
}

// A member's log-ins in time order: the month's day-by-day questions are
// answered by search instead of reading the whole history each time. The
// answers are the register's own (DidMemberLoginOnDay, GetLogonsBetweenDates).
class TLogIns {
public:
    // Keeps only entries above 0: log-outs are stored as negative times and fillers as 0. The sort
    // is what lets OnDay and DaysBetween use binary search, so it must stay the last step here.
    TLogIns(const TMemberRegister& pvRegister, int pvMember) {
        const TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
        for (int i = 1; i <= lvTimes.GetLength(pvMember); ++i) {
            if (lvTimes.GetValue(pvMember, i) > 0) {
                FTimes.push_back(lvTimes.GetValue(pvMember, i));
            }
        }
        std::sort(FTimes.begin(), FTimes.end());
    }
    bool OnDay(int pvDay) const {
        // Finds the first log-in at or after the midnight that starts pvDay, then checks that it
        // still falls on that day. For day 45000 a log-in at 45000.4 answers true; if the next one
        // is 45001.3 the answer is false.
        const auto lvAt = std::lower_bound(FTimes.begin(), FTimes.end(), double(pvDay));
        return lvAt != FTimes.end() && WholeDay(*lvAt) == pvDay;
    }
    // Days with a log-in after pvFrom, up to and including pvTo.
    int DaysBetween(TDateTime pvFrom, TDateTime pvTo) const {
        int lvDays = 0;
        // No log-in has day -1, so the first one in the span is counted. As the times are sorted,
        // comparing with the last counted day is enough to count a day with several log-ins once.
        int lvLastDay = -1;
        // A log-in exactly at pvFrom is left out. pvTo is compared as a moment: given a whole day
        // number, the span ends at the midnight that starts that day.
        for (auto lvAt = std::upper_bound(FTimes.begin(), FTimes.end(), pvFrom);
             lvAt != FTimes.end() && *lvAt <= pvTo; ++lvAt) {
            if (WholeDay(*lvAt) != lvLastDay) {
                lvLastDay = WholeDay(*lvAt);
                ++lvDays;
            }
        }
        return lvDays;
    }

private:
    std::vector<double> FTimes;
};

QString Percent(double pvPart, double pvWhole) {
    // Rounds to the nearest whole percent, so 1 of 3 gives 33 and 2 of 3 gives 67. A whole of 0
    // gives 0 instead of a division by zero.
    const long lvPercent = pvWhole > 0 ? std::lrint(pvPart * 100 / pvWhole) : 0;
    return RightJustify(int(lvPercent), 3) + QLatin1Char('%');
}

// A report being written: the commands, and what every report needs to know.
class TReport {
public:
    // The print system, register and settings are held by reference and must outlive the report.
    // Choice and Now are constant copies, so all parts of the report work with the same choice and
    // the same moment.
    TReport(TPrintSystem& pvSystem, const TMemberRegister& pvRegister, const TSettings& pvSettings,
            const TReportChoice& pvChoice, TDateTime pvNow)
        : FSystem(pvSystem), Register(pvRegister), Settings(pvSettings), Choice(pvChoice),
          Now(pvNow) {}

    // pvColumn is either a print position or one of the PRINT_SYSTEM_ codes, so text, new lines,
    // font changes and page-break marks all reach the engine through this one call, in the order
    // they are written.
    void At(int pvColumn, const QString& pvText, QChar pvFont = PRINT_SYSTEM_KEEP_FONT) {
        FSystem.Print(pvColumn, pvFont, pvText);
    }
    void FollowOn(const QString& pvText, QChar pvFont = PRINT_SYSTEM_KEEP_FONT) {
        At(PRINT_SYSTEM_FOLLOWON, pvText, pvFont);
    }
    void NewLine(QChar pvFont = PRINT_SYSTEM_KEEP_FONT, const QString& pvText = QString()) {
        At(PRINT_SYSTEM_NEW_LINE, pvText, pvFont);
    }
    void Mark() { At(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, QString()); }
    // The mark goes out after the row's text and before its new line, so a page can end between
    // rows without splitting one.
    void RowEnd() {
        Mark();
        NewLine();
    }
    // The usual start of a body: an empty follow-on in the default font and
    // a new line.
    void StartBody() {
        FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
        NewLine();
    }
    // Filtered reports leave out members who are not full members, unless
    // the unfinancial ones were asked for.
    bool Included(int pvMember) const {
        return Choice.IncludeUnfinancial ||
               Register.uvMembersStatus.GetValue(pvMember) == STATUS_FULL;
    }
    QString Name(int pvMember) const { return Register.FullName(pvMember); }
    QList<int> OpenDays() const {
        QList<int> lvDays;
        for (int d = 1; d <= 7; ++d) {
            if (Settings.uvShedOpenDays.GetValue(d)) {
                lvDays.append(d);
            }
        }
        return lvDays;
    }
    // The attendance report's day columns: the open days, then (0) the days
    // the shed is closed, so that the columns add up to the total days.
    QList<int> AttendanceDays() const {
        QList<int> lvDays = OpenDays();
        // With all seven days open no visit can fall outside the open days, so there is no extra
        // column.
        if (lvDays.size() < 7) {
            lvDays.append(OTHER_DAYS);
        }
        return lvDays;
    }
    static QString DayCaption(int pvDay) {
        // OTHER_DAYS must be tested first: it is 0, and the lookup would otherwise ask for index
        // -1.
        return pvDay == OTHER_DAYS ? QStringLiteral("Other") : DAYS_OF_WEEK().at(pvDay - 1);
    }
    // Weekdays run from 1 to 7, so 0 is free to stand for the closed days. It also serves as the
    // index of their slot in the attendance counts.
    static constexpr int OTHER_DAYS = 0;
    static QString Date(TDateTime pvValue) { return FormatStoredTime(REPORT_DATE_FORMAT, pvValue); }
    QString DateTime(TDateTime pvValue) const {
        return FormatStoredTime(Settings.uvDateTimeFormat, pvValue);
    }
    // A member's history as the reports read it: its log-ins and log-outs
    // from 1, with the fillers (0) left out, so that a filler never splits a
    // day or a session.
    int Entries(int pvMember) const { return int(RealEntries(pvMember).size()); }
    double Entry(int pvMember, int pvIndex) const {
        return Register.uvMembersTimes.GetValue(pvMember, RealIndex(pvMember, pvIndex));
    }
    // Log methods are read at the same place as the times, so the same index mapping has to serve
    // both; otherwise a filler would shift the methods against their entries.
    QString Method(int pvMember, int pvIndex) const {
        return GetMethodText(
            QString(Register.uvMembersLogMethod.GetValue(pvMember, RealIndex(pvMember, pvIndex))));
    }

private:
    // The places in the register of a member's entries that are not fillers;
    // kept for the member last asked about, as reports go member by member.
    const std::vector<int>& RealEntries(int pvMember) const {
        // The list is rebuilt only when another member is asked for, so it does not notice a
        // register that changes in between. Loops that finish one member before the next pay for
        // one scan of each history.
        if (pvMember != FRealMember) {
            FRealMember = pvMember;
            FReal.clear();
            const TResizeDoubleX2& lvTimes = Register.uvMembersTimes;
            for (int i = 1; i <= lvTimes.GetLength(pvMember); ++i) {
                // The absolute value keeps log-outs, which are negative. Anything closer to 0 than
                // 0.01 of a day counts as a filler.
                if (std::fabs(lvTimes.GetValue(pvMember, i)) >= 0.01) {
                    FReal.push_back(i);
                }
            }
        }
        return FReal;
    }
    // Out of range answers a place past the end, which reads as nothing.
    int RealIndex(int pvMember, int pvIndex) const {
        // With stored times 0, 45000.4 and -45000.6 the real places are 2 and 3. Index 1 then
        // reads place 2, index 3 reads place 4, one past the end, and index 0 reads place 0.
        const std::vector<int>& lvReal = RealEntries(pvMember);
        return pvIndex >= 1 && pvIndex <= int(lvReal.size())
                   ? lvReal[size_t(pvIndex - 1)]
                   : (pvIndex < 1 ? 0 : Register.uvMembersTimes.GetLength(pvMember) + 1);
    }
    // Members are numbered from 1, so 0 means that no member's list has been built yet. Both
    // fields are mutable because the const readers fill them.
    mutable int FRealMember = 0;
    mutable std::vector<int> FReal;

public:
    TPrintSystem& FSystem;
    const TMemberRegister& Register;
    const TSettings& Settings;
    const TReportChoice Choice;
    const TDateTime Now;
};

// The title block: the heading centred, the shed's name under it.
void PrintHeading1(TReport& r, const QString& pvHeading) {
    r.At(PRINT_SYSTEM_CENTRE_ALIGN, pvHeading, PRINT_SYSTEM_HEADING_FONT);
    r.NewLine(PRINT_SYSTEM_DEFAULT_FONT);
    r.NewLine();
    r.At(1, QStringLiteral("Registered to ") + r.Settings.uvShedName, PRINT_SYSTEM_SMALL_FONT);
}

// One underline of 120 characters.
void PrintHeading2(TReport& r) {
    r.FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
    for (int i = 0; i < 120; ++i) {
        r.FollowOn(QStringLiteral("_"));
    }
    r.NewLine();
}

// The heading routine of each report, as the engine calls it on every page.
void PrintReportHeading(TReport& r, TReportKind pvKind, const QString& pvHeading) {
    PrintHeading1(r, pvHeading);
    switch (pvKind) {
    case TReportKind::TotalTeaMoney: {
        // The option letter the engine passes is an internal code, not for
        // the reader: it is not printed.
        PrintHeading2(r);
        // These are the columns at which TotalTeaMoney prints its rows, so a change of position
        // has to be made in both places.
        const std::pair<int, const char*> CAPTIONS[] = {{8, "Member Name"}, {20, "Log On"},
                                                        {33, "Last Pre"},   {46, "Used"},
                                                        {52, "Buy"},        {60, "$"}};
        for (const auto& [lvColumn, lvCaption] : CAPTIONS) {
            r.At(lvColumn, QString::fromLatin1(lvCaption));
        }
        r.NewLine();
        r.NewLine();
        break;
    }
    case TReportKind::PaidInAdvance:
        r.NewLine(PRINT_SYSTEM_HIGHLIGHT_FONT, QStringLiteral("Member's Name"));
        r.At(25, QStringLiteral("No. of Days Purchased"));
        r.At(63, QStringLiteral("Date Purchased"));
        PrintHeading2(r);
        break;
    case TReportKind::LastActive:
        r.NewLine(PRINT_SYSTEM_HIGHLIGHT_FONT, QStringLiteral("Member's Name"));
        r.At(35, QStringLiteral("Last Logged In"));
        PrintHeading2(r);
        break;
    case TReportKind::Attendance: {
        r.NewLine();
        r.FollowOn(QString());
        r.FollowOn(QStringLiteral("Member's Name"), PRINT_SYSTEM_HEADING_FONT);
        // After the loop p is the column of the last day, and the remaining captions hang on it.
        // Five open days plus Other make six columns: p ends at 45 and "Hours/" stands at 50.
        // Attendance works out the same p for its rows.
        int p = 15;
        for (const int d : r.AttendanceDays()) {
            p += 5;
            r.At(p, TReport::DayCaption(d));
        }
        r.At(p + 5, QStringLiteral("Hours/"));
        r.At(p + 13, QStringLiteral("Total"));
        r.At(p + 19, QStringLiteral("Avge"));
        r.At(p + 27, QStringLiteral("Exclude"));
        r.At(p + 37, QStringLiteral("First"));
        r.NewLine();
        // The first caption line sends two commands before its day captions and one for each day.
        // Sending the same number of empty ones here gives both lines equally many commands before
        // their "Hours/" and "Mins" captions.
        for (int i = 0; i < 2 + r.AttendanceDays().size(); ++i) {
            r.FollowOn(QString());
        }
        r.At(p + 5, QStringLiteral("Mins"));
        r.At(p + 13, QStringLiteral("Days"));
        r.At(p + 19, QStringLiteral("Days"));
        r.At(p + 27, QStringLiteral("Lunches"));
        r.At(p + 37, QStringLiteral("Log In"));
        PrintHeading2(r);
        break;
    }
    // Reached from the FirstAid body alone, as ProduceReport gives the engine another kind for the
    // later pages. The steps of 10 from column 15 are repeated in the body's rows and must stay
    // equal.
    case TReportKind::FirstAid: {
        r.NewLine();
        r.NewLine();
        r.At(5, QStringLiteral("Members's Name"), PRINT_SYSTEM_HIGHLIGHT_FONT);
        int p = 15;
        for (const int d : r.OpenDays()) {
            p += 10;
            r.At(p, DAYS_OF_WEEK().at(d - 1));
        }
        r.At(p + 10, QStringLiteral("All Days"));
        PrintHeading2(r);
        break;
    }
    case TReportKind::BarCodes:
    case TReportKind::AccessCodes:
        r.NewLine();
        r.NewLine();
        r.At(15, QStringLiteral("Members Name"), PRINT_SYSTEM_HIGHLIGHT_FONT);
        r.At(35,
             pvKind == TReportKind::BarCodes ? QStringLiteral("Members Bar Codes")
                                             : QStringLiteral("Members Access Codes"),
             PRINT_SYSTEM_HIGHLIGHT_FONT);
        r.NewLine();
        PrintHeading2(r);
        break;
    default: // logged in, last log-on, log history
        PrintHeading2(r);
        break;
    }
}

// Lists one month, member by member: first the purchases of prepaid days made in it, then each day
// with a log-in and what that day cost. Purchases and day payments are summed apart and printed as
// two totals at the end.
void TotalTeaMoney(TReport& r) {
    r.StartBody();
    int lvYear = 0;
    int lvMonth = 0;
    int lvDay = 0;
    DecodeDate(r.Choice.Month, lvYear, lvMonth, lvDay);
    // The month is handled as whole day numbers from lvFirstDay up to, but not including,
    // lvFirstDay + lvDays. With 30 days the first of the next month is already outside.
    const int lvFirstDay = WholeDay(EncodeDate(lvYear, lvMonth, 1));
    const int lvDays = QDate(lvYear, lvMonth, 1).daysInMonth();
    const int lvTea = r.Settings.uvTeaMoneyPerDay;
    int lvPrePaidSum = 0;
    int lvPayDaySum = 0;
    const TResizeIntegerX2& lvBought = r.Register.uvMembersNewTotalTea;
    const TResizeDoubleX2& lvBoughtOn = r.Register.uvMembersNewTotalTeaDate;
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        // Runs from the last entry down to 2, so later entries print first and entry 1 gets no
        // line here.
        for (int k = lvBought.GetLength(m); k >= 2; --k) {
            const double lvOn = lvBoughtOn.GetValue(m, k);
            const int lvWhen = WholeDay(lvOn);
            if (lvOn <= 0 || lvWhen < lvFirstDay || lvWhen >= lvFirstDay + lvDays) {
                continue;
            }
            const int lvDaysBought = lvBought.GetValue(m, k);
            r.At(1, QString::number(m));
            r.At(8, r.Name(m));
            r.At(33, r.Date(lvOn));
            r.At(44, QStringLiteral("Pre paid"));
            r.At(52, QString::number(lvDaysBought));
            r.At(60, QLatin1Char('$') + QString::number(lvDaysBought * lvTea));
            r.RowEnd();
            lvPrePaidSum += lvDaysBought * lvTea;
        }
        // Built once for each member, after which every day of the month is answered by search.
        const TLogIns lvLogIns(r.Register, m);
        for (int d = lvFirstDay + lvDays - 1; d >= lvFirstDay; --d) {
            if (!lvLogIns.OnDay(d)) {
                continue;
            }
            r.At(1, QString::number(m));
            r.At(8, r.Name(m));
            r.At(20, r.Date(d));
            // A day costs the daily tea money unless a purchase found below covers it.
            int lvCost = lvTea;
            // k is an index into the member's purchase lists; 0 or less means there is no earlier
            // purchase to set the day against.
            const int k = GetPreviousPrePaid(r.Register, m, d);
            if (k > 0) {
                const double lvOn = lvBoughtOn.GetValue(m, k);
                const int lvUsed = lvLogIns.DaysBetween(lvOn, d);
                const int lvDaysBought = lvBought.GetValue(m, k);
                r.At(33, r.Date(lvOn));
                r.At(46, QString::number(lvUsed));
                r.At(52, QString::number(lvDaysBought));
                // A purchase covers two days more than were bought. With 10 bought, 12 used still
                // costs nothing, as 12 < 12 is false; 13 used costs the daily rate.
                lvCost = lvDaysBought + 2 < lvUsed ? lvTea : 0;
            } else {
                r.At(33, QStringLiteral("None"));
            }
            r.At(60, QLatin1Char('$') + QString::number(lvCost));
            r.RowEnd();
            // Covered days add 0 here, because their money was counted under the purchase, in the
            // month it was made.
            lvPayDaySum += lvCost;
        }
    }
    r.FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
    r.NewLine();
    r.NewLine();
    r.FollowOn(QStringLiteral("Total pay on day: ") + QString::number(lvPayDaySum));
    r.NewLine();
    r.FollowOn(QStringLiteral("Total pre paid:") + QString::number(lvPrePaidSum));
}

// Collects the purchases of all included members before printing, since the newest must come first
// across members and not within each one. Entries with 0 days are passed over.
void PaidInAdvance(TReport& r) {
    r.StartBody();
    struct TRow {
        QString Name;
        int Days;
        double When;
    };
    QList<TRow> lvRows;
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        if (!r.Included(m)) {
            continue;
        }
        const TResizeIntegerX2& lvBought = r.Register.uvMembersNewTotalTea;
        for (int k = 1; k <= lvBought.GetLength(m); ++k) {
            if (lvBought.GetValue(m, k) != 0) {
                lvRows.append({r.Name(m), lvBought.GetValue(m, k),
                               r.Register.uvMembersNewTotalTeaDate.GetValue(m, k)});
            }
        }
    }
    // The stable sort keeps purchases with equal times in member order.
    std::stable_sort(lvRows.begin(), lvRows.end(),
                     [](const TRow& a, const TRow& b) { return a.When > b.When; });
    for (int i = 0; i < lvRows.size(); ++i) {
        const TRow& lvRow = lvRows.at(i);
        r.FollowOn(lvRow.Name);
        r.At(35, RightJustify(lvRow.Days, 3));
        r.At(60, r.DateTime(lvRow.When));
        // Allows a page to end after the first row and then after every tenth one.
        if (i % 10 == 0) {
            r.Mark();
        }
        r.NewLine();
    }
}

// Prints a row for each log-in on the chosen day, in member order. Someone who logged in twice
// that day has two rows, and the total counts rows, not people.
void LastLogonOnDay(TReport& r) {
    r.StartBody();
    const int lvDay = WholeDay(r.Choice.Day);
    r.At(1, QStringLiteral("Logged in time on: ") + r.Date(lvDay));
    r.NewLine();
    int lvRows = 0;
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        if (!r.Included(m)) {
            continue;
        }
        for (int i = 1; i <= r.Entries(m); ++i) {
            const double lvEntry = r.Entry(m, i);
            // Log-outs are negative and drop out at the first test, so the day is only worked out
            // for log-ins.
            if (lvEntry <= 0 || WholeDay(lvEntry) != lvDay) {
                continue;
            }
            r.At(5, r.Name(m));
            r.At(35, r.DateTime(lvEntry));
            r.At(65, r.Method(m, i));
            if (m % 10 == 0) {
                r.Mark();
            }
            r.NewLine();
            ++lvRows;
        }
    }
    r.NewLine();
    r.FollowOn(QStringLiteral("Total: ") + QString::number(lvRows));
}

// Counts and lists members who are logged in with their last log-on today; one still logged in
// from an earlier day fails the second test. Included is not asked, so members who are not full
// members appear whatever was chosen.
void LoggedInNow(TReport& r) {
    r.StartBody();
    int lvCount = 0;
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        if (!r.Register.IsMemberLoggedIn(m) || !r.Register.IsLastLogOnToday(m)) {
            continue;
        }
        r.FollowOn(QString::number(++lvCount));
        r.At(5, r.Name(m));
        // The number of real entries is also the index of the newest one, so this shows how the
        // latest entry was made.
        r.At(35, r.Method(m, r.Entries(m)));
        if (m % 10 == 0) {
            r.Mark();
        }
        r.NewLine();
    }
    r.NewLine();
    r.FollowOn(QStringLiteral("Total: ") + QString::number(lvCount));
}

// Lists members who have not been active lately, the longest absent first, with a note for those
// on holidays. Rows are collected before printing because they are ordered by last activity and
// not by member number.
void LastActive(TReport& r) {
    r.StartBody();
    r.At(1, QStringLiteral("Skip dates within (days): ") + QString::number(r.Choice.SkipDays));
    r.NewLine(PRINT_SYSTEM_DEFAULT_FONT);
    struct TRow {
        double Last; // 0: never
        QString Name;
        int Member;
    };
    QList<TRow> lvRows;
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        if (!r.Included(m)) {
            continue;
        }
        // The last entry may be a log-out, whose time is stored negative, so its absolute value is
        // taken. An empty history gives 0.
        const double lvLast = r.Entries(m) > 0 ? std::fabs(r.Entry(m, r.Entries(m))) : 0;
        // The limit is a moment and not a midnight: with Now at 45100.5 and 30 days to skip,
        // activity at 45070.5 or later leaves the member out. A member with no entries has 0 and
        // stays in whenever the limit lies above 0.
        if (lvLast >= r.Now - r.Choice.SkipDays) {
            continue;
        }
        lvRows.append({lvLast > 0.001 ? lvLast : 0, r.Name(m), m});
    }
    // Members who were never active have 0 and so come first; equal times are ordered by name.
    std::stable_sort(lvRows.begin(), lvRows.end(), [](const TRow& a, const TRow& b) {
        return a.Last != b.Last ? a.Last < b.Last : a.Name < b.Name;
    });
    const int lvToday = WholeDay(r.Now);
    for (int i = 0; i < lvRows.size(); ++i) {
        const TRow& lvRow = lvRows.at(i);
        r.FollowOn(RightJustify(i + 1, 2));
        r.At(5, lvRow.Name);
        r.At(35, lvRow.Last > 0 ? r.DateTime(lvRow.Last) : QStringLiteral(" Never"));
        if (IsMemberOnHolidays(r.Register, r.Settings, lvRow.Member, lvToday)) {
            r.At(60, QStringLiteral("On Holidays"));
        }
        r.RowEnd();
    }
}

// The report ends with the chart of the same members over the same days:
// a page of its own on paper, an inline SVG in HTML, nothing in the text
// and CSV files.
void AttendanceChartPage(TReport& r, int pvSince) {
    const TAttendanceChart lvChart = AttendanceChartOf(r.Register, r.Settings, pvSince,
                                                       WholeDay(r.Now), r.Choice.IncludeUnfinancial);
    TPrintPicture lvPicture;
    // Each closure holds its own copy of the chart, so it can still be called after this function
    // has returned and its local chart is gone.
    lvPicture.Draw = [lvChart](QPainter& pvPainter, const QRectF& pvArea) {
        DrawAttendanceChart(pvPainter, pvArea, lvChart);
    };
    lvPicture.Size = QSizeF(ATTENDANCE_CHART_SIZE);
    lvPicture.Html = [lvChart] { return AttendanceChartInlineSvg(lvChart); };
    lvPicture.PageOfItsOwn = true;
    r.FSystem.PrintPicture(0, lvPicture);
}

// Works out a row for each included member from the alternating log-ins and log-outs, sorts the
// rows by days attended, and prints them with totals and percentages for each day column.
// Everything is computed before the first row is printed, as both the order and the totals need
// all members.
void Attendance(TReport& r) {
    r.StartBody();
    const int lvSince = WholeDay(r.Choice.Since);
    r.At(1, QStringLiteral("Attendance since: ") + r.Date(lvSince) +
                QStringLiteral("         Minimum Days: ") +
                QString::number(r.Settings.uvAttendanceMinDays) + QStringLiteral("     ") +
                QStringLiteral("Minimum Membership: ") +
                QString::number(r.Settings.uvAttendanceMinTime));
    r.NewLine();
    r.NewLine();
    struct TRow {
        // Sort key: the days padded to four digits, then the name. The padding makes text order
        // equal number order, so 9 days ("0009") come before 10 ("0010"), and members with equal
        // days are ordered by name.
        QString Key;
        QString Name;
        // Slots 1 to 7 count visits by weekday; slot 0 gathers those on closed days.
        int Counts[8] = {};
        QString Time;
        int Days = 0;
        QString Average;
        int Lunches = 0;
        // Whole day number of the first log-in, 0 when there is none.
        int First = 0;
        QString Flag;
    };
    QList<TRow> lvRows;
    int lvTotals[8] = {};
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        if (!r.Included(m)) {
            continue;
        }
        TRow lvRow;
        // What had happened by the report's moment, as its chart counts: a
        // report made as of a past day leaves out the visits after it.
        int n = r.Entries(m);
        // Trims from the end and stops at the first entry that is not after Now, which relies on
        // the history being in time order.
        while (n > 0 && std::fabs(r.Entry(m, n)) > r.Now) {
            --n;
        }
        // Answers 0 outside 1 to n, so the loop can ask for the entry before the first and after
        // the last. The entries trimmed above are hidden in the same way, so all reads below must
        // go through t and not r.Entry.
        auto t = [&](int j) { return j >= 1 && j <= n ? r.Entry(m, j) : 0.0; };
        int lvLastDay = WholeDay(std::fabs(t(2)));
        int lvMinutes = 0;
        // Passed over are entries before lvSince, an entry with the same sign as the one before it
        // (a second log-in or log-out in a row), and a log-in on the day held in lvLastDay. What
        // remains can add minutes, count a day, or both.
        for (int j = 1; j <= n; ++j) {
            const double lvNow = t(j);
            const double lvBefore = t(j - 1);
            // A log-out without a log-in before it starts nothing.
            if (WholeDay(std::fabs(lvNow)) < lvSince || std::fabs(lvNow) < 0.01 ||
                lvNow * lvBefore > 0 || (lvNow < 0 && lvBefore == 0) ||
                (lvNow > 0 && WholeDay(lvNow) == lvLastDay)) {
                continue;
            }
            // A log-out counts the time since the log-in before it.
            if (lvNow < 0 && lvBefore > 0) {
                // Only the log-out is tested against lvSince, so a session that began before that
                // day and ended on or after it counts in full.
                lvMinutes += WholeMinutes(lvBefore, -lvNow);
            }
            // A day is counted at its last entry, so several sessions make one day. In at
            // 45000.40, out at 45000.50, in at 45000.60 and out at 45000.75 adds 144 and 216
            // minutes, but the day is counted once, at the fourth entry.
            if (WholeDay(std::fabs(lvNow)) == WholeDay(std::fabs(t(j + 1)))) {
                continue;
            }
            lvLastDay = WholeDay(std::fabs(lvNow));
            const int w = DayOfWeek(lvLastDay);
            ++lvRow.Counts[w];
            int lvYear = 0;
            int lvMonth = 0;
            int lvDay = 0;
            DecodeDate(lvLastDay, lvYear, lvMonth, lvDay);
            // Days 15 to 21 hold each weekday exactly once, so this picks the third weekday 4 of
            // the month, whether the first fell on the 1st or the 7th. A log-in before the entry
            // means the day ended with a log-out.
            if (w == 4 && lvBefore > 0 && lvDay >= 15 && lvDay <= 21) {
                ++lvRow.Lunches;
            }
        }
        for (int w = 1; w <= 7; ++w) {
            lvRow.Days += lvRow.Counts[w];
            if (!r.Settings.uvShedOpenDays.GetValue(w)) {
                // The count also stays in its own weekday slot, but that slot has no column when
                // the day is closed. Adding up the printed columns therefore still gives Days.
                lvRow.Counts[TReport::OTHER_DAYS] += lvRow.Counts[w];
            }
        }
        for (int w = 0; w <= 7; ++w) {
            lvTotals[w] += lvRow.Counts[w];
        }
        // The first log-in; a history that starts with a log-out starts at
        // the log-in after it, and one with no log-in has no first day.
        lvRow.First = t(1) > 0 ? WholeDay(t(1)) : (t(2) > 0 ? WholeDay(t(2)) : 0);
        // The star needs both few days attended and enough days since the first log-in, so
        // newcomers are spared. Without a log-in First is 0, and the difference is today's whole
        // day number.
        if (lvRow.Days <= r.Settings.uvAttendanceMinDays &&
            WholeDay(r.Now) - lvRow.First >= r.Settings.uvAttendanceMinTime) {
            lvRow.Flag = QStringLiteral("*");
        }
        const int lvHours = lvMinutes / 60;
        const int lvMins = lvMinutes % 60;
        // One-digit hours and minutes get a leading space to keep the column aligned: 125 minutes
        // print as " 2h  5m".
        lvRow.Time = (lvHours < 10 ? QStringLiteral(" ") : QString()) + QString::number(lvHours) +
                     QStringLiteral("h ") + (lvMins < 10 ? QStringLiteral(" ") : QString()) +
                     QString::number(lvMins) + QLatin1Char('m');
        // Hours per attended day to one decimal: 250 minutes over 2 days give 2.1. No attended
        // days would mean a division by zero, so question marks are shown.
        lvRow.Average = lvRow.Days == 0 ? QStringLiteral("???")
                                        : QString::number(lvMinutes / double(lvRow.Days) / 60.0,
                                                          'f', 1);
        lvRow.Name = r.Name(m);
        lvRow.Key = QString::number(lvRow.Days).rightJustified(4, QLatin1Char('0')) + lvRow.Name;
        lvRows.append(lvRow);
    }
    std::stable_sort(lvRows.begin(), lvRows.end(),
                     [](const TRow& a, const TRow& b) { return a.Key < b.Key; });
    const QList<int> lvOpen = r.AttendanceDays();
    // Must equal the p that the Attendance heading reaches after its day captions, or the figures
    // no longer stand under them.
    const int p = 15 + 5 * int(lvOpen.size());
    for (int i = 0; i < lvRows.size(); ++i) {
        const TRow& lvRow = lvRows.at(i);
        r.FollowOn(QString::number(i + 1), PRINT_SYSTEM_DEFAULT_FONT);
        r.At(5, lvRow.Name, PRINT_SYSTEM_DEFAULT_FONT);
        int lvColumn = 15;
        for (const int d : lvOpen) {
            lvColumn += 5;
            r.At(lvColumn, RightJustify(lvRow.Counts[d], 4));
        }
        r.At(p + 5, lvRow.Time);
        r.At(p + 13, RightJustify(lvRow.Days, 4), PRINT_SYSTEM_HIGHLIGHT_FONT);
        r.At(p + 20, lvRow.Average, PRINT_SYSTEM_DEFAULT_FONT);
        // Attended days less those counted as lunches, for the "Exclude Lunches" caption.
        r.At(p + 27, RightJustify(lvRow.Days - lvRow.Lunches, 4));
        r.At(p + 35, lvRow.First == 0 ? QString() : r.Date(lvRow.First));
        r.At(p + 46, lvRow.Flag, PRINT_SYSTEM_HIGHLIGHT_FONT);
        if (i % 10 == 0) {
            r.Mark();
        }
        r.NewLine();
    }
    // The printed columns hold each visit once, with closed days under Other, so their sum is the
    // grand total that the percentages below divide by.
    int lvGrand = 0;
    int lvColumn = 15;
    for (const int d : lvOpen) {
        lvColumn += 5;
        r.At(lvColumn, RightJustify(lvTotals[d], 4), PRINT_SYSTEM_DEFAULT_FONT);
        lvGrand += lvTotals[d];
    }
    r.NewLine();
    // lvColumn still holds the last day column, so the grand total stands under that column's own
    // total.
    r.At(lvColumn, RightJustify(lvGrand, 4));
    r.NewLine();
    lvColumn = 15;
    for (const int d : lvOpen) {
        lvColumn += 5;
        // Each share is rounded on its own, so the line need not add up to 100: three equal shares
        // print as 33 each.
        r.At(lvColumn, Percent(lvTotals[d], lvGrand));
    }
    AttendanceChartPage(r, lvSince);
}

// Prints the whole history of the one chosen member, in stored order, with log-ins and log-outs
// told apart by sign. The number in front counts printed rows, so it has no gaps where entries are
// passed over.
void LogHistory(TReport& r) {
    r.NewLine();
    r.FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
    const int m = r.Choice.Member;
    int lvCount = 0;
    for (int i = 1; i <= r.Entries(m); ++i) {
        const double lvEntry = r.Entry(m, i);
        // An entry equal to uvNILDate, with either sign, is treated as no time at all.
        if (lvEntry == 0 || std::fabs(lvEntry) == r.Settings.uvNILDate) {
            continue;
        }
        r.At(10, QString::number(++lvCount));
        r.At(20, lvEntry > 0 ? QStringLiteral("Logged In: ") : QStringLiteral("Logged Out: "));
        r.At(36, r.DateTime(std::fabs(lvEntry)));
        r.At(61, r.Method(m, i));
        r.RowEnd();
    }
    r.At(6, QStringLiteral("Total log in/out: ") + QString::number(lvCount));
}

// Sums the duty minutes of all members first, then prints each included member's share as
// percentages, and with full details also every single duty. The sums have to be complete before
// the first row, since each percentage divides by a total over all members.
void FirstAid(TReport& r) {
    r.FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
    r.NewLine();
    PrintReportHeading(r, TReportKind::FirstAid, ReportHeading(r.Choice, r.Register));
    r.NewLine();
    r.FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
    const TResizeDoubleX2& lvDuty = r.Register.uvMembersFirstAidDate;
    const int lvMembers = r.Register.MemberCount();
    // One slot more than there are members, so the member number can be used directly as the
    // index; slot 0 stays unused.
    QList<std::array<int, 8>> lvMinutes(lvMembers + 1);
    QList<int> lvMemberTotals(lvMembers + 1);
    int lvDayTotals[8] = {};
    int lvGrand = 0;
    // Included is not asked here, so the totals also hold the minutes of members left out below.
    // The printed shares can then add up to less than 100%.
    for (int m = 1; m <= lvMembers; ++m) {
        lvMinutes[m].fill(0);
        // Duties are stored in pairs, the start at an odd index and the end right after it. The
        // condition leaves out a last start that has no end yet.
        for (int k = 1; k + 1 <= lvDuty.GetLength(m); k += 2) {
            const double lvStart = lvDuty.GetValue(m, k);
            const int lvSpan = WholeMinutes(lvStart, lvDuty.GetValue(m, k + 1));
            // The whole span goes to the weekday on which the duty started, even when it runs past
            // midnight.
            const int w = DayOfWeek(lvStart);
            lvMinutes[m][size_t(w)] += lvSpan;
            lvDayTotals[w] += lvSpan;
            lvMemberTotals[m] += lvSpan;
            lvGrand += lvSpan;
        }
    }
    const QList<int> lvOpen = r.OpenDays();
    for (int m = 1; m <= lvMembers; ++m) {
        if (!r.Included(m)) {
            continue;
        }
        // Fewer than two times means there is no complete duty. Such a member gets a line only
        // when marked as having done the course, and is otherwise left out.
        const bool lvRecorded = lvDuty.GetLength(m) >= 2;
        if (!lvRecorded) {
            if (r.Register.uvMembersFirstAidCourse.GetValue(m)) {
                r.At(5, r.Name(m));
                r.At(25, QStringLiteral("No time recorded"));
                r.RowEnd();
            }
            continue;
        }
        r.At(5, r.Name(m));
        int p = 15;
        for (const int d : lvOpen) {
            p += 10;
            // A weekday without any duty leaves its column empty; p has already moved on, so the
            // later columns keep their places.
            if (lvDayTotals[d] > 0) {
                r.At(p, Percent(lvMinutes[m][size_t(d)], lvDayTotals[d]));
            }
        }
        p += 10;
        // The member's share of all duty minutes: 120 of 480 gives 25%.
        r.At(p, Percent(lvMemberTotals[m], lvGrand));
        r.RowEnd();
    }
    r.NewLine();
    r.NewLine();
    if (!r.Choice.FullDetails) {
        return;
    }
    r.At(5, QStringLiteral("Name"));
    r.At(30, QStringLiteral("Start First Aid"));
    r.At(55, QStringLiteral("End First Aid"));
    r.At(80, QStringLiteral("Minutes"));
    r.NewLine();
    r.NewLine();
    // Lists the duties of every member who has a complete one, without asking Included, so names
    // can appear here that the summary left out.
    for (int m = 1; m <= lvMembers; ++m) {
        if (lvDuty.GetLength(m) < 2) {
            continue;
        }
        // The name is printed once, ahead of the member's first duty; further duties start at
        // column 30 on lines of their own.
        r.At(5, r.Name(m));
        for (int k = 1; k + 1 <= lvDuty.GetLength(m); k += 2) {
            const double lvStart = lvDuty.GetValue(m, k);
            const double lvEnd = lvDuty.GetValue(m, k + 1);
            r.At(30, r.DateTime(lvStart));
            r.At(55, r.DateTime(lvEnd));
            r.At(80, QString::number(WholeMinutes(lvStart, lvEnd)));
            // A page may end after any row: the details follow the summary on
            // its page rather than all moving to the next.
            r.RowEnd();
        }
    }
}

// Goes through the key codes in number order, both limits included, and prints at most one row for
// each: its main holder or, failing that, the member who has it as alternate. Codes held by no
// included member get no row and no number.
void BarCodes(TReport& r) {
    r.StartBody();
    const TMemberRegister& lvRegister = r.Register;
    int lvCount = 0;
    for (int c = r.Settings.uvKeyCodeMin; c <= r.Settings.uvKeyCodeMax; ++c) {
        int lvMain = 0;
        int lvAlternate = 0;
        // The loop ends at the first match, so when members share a code the one with the lowest
        // number is shown.
        for (int m = 1; m <= lvRegister.MemberCount() && lvMain == 0; ++m) {
            if (r.Included(m) && lvRegister.uvMembersBarCode.GetValue(m) == c) {
                lvMain = m;
            }
        }
        // Searched only when no main holder was found: a code that is one member's main code and
        // another's alternate is listed under the first alone.
        for (int m = 1; m <= lvRegister.MemberCount() && lvMain == 0 && lvAlternate == 0; ++m) {
            if (r.Included(m) && lvRegister.uvMembersAltBarCode.GetValue(m) == c) {
                lvAlternate = m;
            }
        }
        if (lvMain == 0 && lvAlternate == 0) {
            continue;
        }
        const int m = lvMain != 0 ? lvMain : lvAlternate;
        r.At(5, QString::number(++lvCount));
        r.At(15, r.Name(m));
        if (lvMain != 0) {
            r.At(35, QString::number(c));
            // Only notes that an alternate code exists. That code gets its own row when the loop
            // reaches it, provided it lies within the limits and is nobody's main code.
            if (lvRegister.uvMembersAltBarCode.GetValue(m) != 0) {
                r.FollowOn(QStringLiteral("   Alternate Bar Code issued"));
            }
        } else {
            r.At(40, QString::number(c) + QStringLiteral("   Alternate Bar Code"));
        }
        r.RowEnd();
    }
}

// Lists full members whose access level is not 1, with the description of that level. The status
// is tested directly and not through Included, so asking for unfinancial members does not add to
// this list.
void AccessCodes(TReport& r) {
    r.FollowOn(QString(), PRINT_SYSTEM_DEFAULT_FONT);
    r.NewLine();
    PrintReportHeading(r, TReportKind::AccessCodes, ReportHeading(r.Choice, r.Register));
    r.NewLine();
    QList<std::pair<QString, QString>> lvRows;
    for (int m = 1; m <= r.Register.MemberCount(); ++m) {
        const int lvLevel = r.Register.uvMembersAccess.GetValue(m);
        if (r.Register.uvMembersStatus.GetValue(m) == STATUS_FULL && lvLevel != 1) {
            lvRows.append({r.Name(m), r.Register.uvAccessDescriptions.GetValue(lvLevel)});
        }
    }
    // As the member list sorts names: without regard to case.
    std::stable_sort(lvRows.begin(), lvRows.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [lvName, lvDescription] : lvRows) {
        r.At(15, lvName);
        r.At(45, lvDescription);
        r.RowEnd();
    }
}

} // namespace

// Writes one report from start to end: the heading routine is handed to the engine, the first
// heading printed, the body chosen by kind and run, and the routine taken back. A new kind needs a
// case in the switch below and, if it has column captions, one in PrintReportHeading.
void ProduceReport(TPrintSystem& pvSystem, const TReportChoice& pvChoice,
                   const TMemberRegister& pvRegister, const TSettings& pvSettings,
                   TDateTime pvNow) {
    TReport lvReport(pvSystem, pvRegister, pvSettings, pvChoice, pvNow);
    TReportKind lvHeadingKind = pvChoice.Kind;
    if (pvChoice.Kind == TReportKind::FirstAid) {
        // Continuation pages carry only the title block.
        lvHeadingKind = TReportKind::LogHistory;
    }
    // Installed before anything is printed, so a page break early in the body already finds it.
    // The report is captured by reference and lives only in this call, so the engine must not keep
    // the routine afterwards.
    pvSystem.SetHeadingProc([&lvReport, lvHeadingKind](const QString&, int,
                                                       const QString& pvHeading, TPrintSystem&) {
        PrintReportHeading(lvReport, lvHeadingKind, pvHeading);
    });
    const QString lvHeading = ReportHeading(pvChoice, pvRegister);
    // The first-aid and access bodies print their own first heading.
    if (pvChoice.Kind != TReportKind::FirstAid && pvChoice.Kind != TReportKind::AccessCodes) {
        PrintReportHeading(lvReport, pvChoice.Kind, lvHeading);
    }
    switch (pvChoice.Kind) {
    case TReportKind::TotalTeaMoney:
        TotalTeaMoney(lvReport);
        break;
    case TReportKind::PaidInAdvance:
        PaidInAdvance(lvReport);
        break;
    case TReportKind::LastLogonOnDay:
        LastLogonOnDay(lvReport);
        break;
    case TReportKind::LoggedInNow:
        LoggedInNow(lvReport);
        break;
    case TReportKind::LastActive:
        LastActive(lvReport);
        break;
    case TReportKind::Attendance:
        Attendance(lvReport);
        break;
    case TReportKind::LogHistory:
        LogHistory(lvReport);
        break;
    case TReportKind::FirstAid:
        FirstAid(lvReport);
        break;
    case TReportKind::BarCodes:
        BarCodes(lvReport);
        break;
    case TReportKind::AccessCodes:
        AccessCodes(lvReport);
        break;
    }
    // The routine knows this report only while it is being written.
    pvSystem.SetHeadingProc(nullptr);
}
