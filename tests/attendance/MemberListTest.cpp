/*
 * Checks how the member list is built, worded and coloured, and how the totals are counted. The
 * fixture gives every test the same three members and a fixed clock, and each test changes only
 * the fields its rule depends on. Lines runs the list builder and keeps the texts, so order and
 * wording are compared together. Colours and totals take the day as an argument, while the list
 * builder is given none.
 */
#include "attendance/MemberList.h"
#include "attendance/MemberTotals.h"
#include "register/RegisterFixture.h"
#include "register/Settings.h"
#include "support/DateTimeRoutines.h"

namespace {

// Members and the register come from the base fixture, which is constructed first. FClock is
// constructed next, ahead of the constructor body, so the clock is already fixed when the members
// are added.
class MemberList : public RegisterFixture {
protected:
    // Fake clock: Monday 14 December 2026, 09:05.
    MemberList() {
        FAnn = AddMember(QStringLiteral("Ann"), QStringLiteral("smith"), 1003);
        FBob = AddMember(QStringLiteral("bob"), QStringLiteral("Jones"), 1001);
        FCat = AddMember(QStringLiteral("Cat"), QStringLiteral("Adams"), 1002);
        // Members are numbered from 1 as they are added, so this loop covers all three. The nil
        // date means no holiday, which keeps holiday rules out of tests that do not set one.
        for (int n = 1; n <= 3; ++n) {
            FRegister.uvMembersHolidayStart.SetValue(n, FSettings.uvNILDate);
            FRegister.uvMembersHolidayEnd.SetValue(n, FSettings.uvNILDate);
        }
    }

    // Returns the line texts in list order. The callback supplies the last column as S and the
    // member number, so a mix-up between members shows in the text.
    QStringList Lines(int pvOption, bool pvHide = false) const {
        QStringList lvTexts;
        for (const TMemberListLine& lvLine :
             BuildMemberList(FRegister, FSettings, pvOption, pvHide,
                             [](int pvMember) { return QStringLiteral("S%1").arg(pvMember); })) {
            lvTexts.append(lvLine.Text);
        }
        return lvTexts;
    }

    FakeClock FClock;
    int FAnn = 0, FBob = 0, FCat = 0;
};

// A name of a Windows-1252 register can hold any letter, ÿ among them: the
// list's columns are kept apart by a character no name holds.
TEST_F(MemberList, ANameWithAnyLetterStaysInItsOwnColumn) {
    FRegister.uvMembersFirstNames.SetValue(FAnn, QStringLiteral("Zoë"));
    FRegister.uvMembersLastNames.SetValue(FAnn, QStringLiteral("Maÿer"));
    for (const QString& lvLine : Lines(SORT_FIRST_NAME)) {
        const QStringList lvColumns = lvLine.split(MEMBER_LIST_FIELD);
        // Each line must split into exactly three columns, even when the middle one is empty.
        // Asserting the size first keeps the index below in range.
        ASSERT_EQ(lvColumns.size(), 3) << lvLine.toStdString();
        if (lvLine.startsWith(QStringLiteral("Zoë"))) {
            EXPECT_EQ(lvColumns[0], QStringLiteral("Zoë Maÿer"));
        }
    }
}

TEST_F(MemberList, EachSortOptionBuildsItsLinesInTheListsOwnOrder) {
    const QChar F = MEMBER_LIST_FIELD;
    // Ten days bought less three used gives the 7 days remaining shown in Bob's middle column.
    FRegister.uvMembersTotalTea.SetValue(FBob, 10);
    FRegister.uvMembersProgTea.SetValue(FBob, 3);
    // The alternate code replaces the main one in the card list, so Ann appears as 2000 and not
    // 1003.
    FRegister.uvMembersAltBarCode.SetValue(FAnn, 2000);
    FRegister.uvMembersFirstAidCourse.SetValue(FCat, true);
    FRegister.uvMembersAccess.SetValue(FBob, 2);
    AddLog(FCat, EncodeDateTime(2026, 12, 14, 8, 30, 0), true);
    FRegister.uvMembersStatus.SetValue(FBob, STATUS_VISITOR);

    // Two separators in a row stand for an empty middle column; dropping one would move the last
    // column into its place.
    EXPECT_EQ(Lines(SORT_FIRST_NAME),
              (QStringList{QStringLiteral("Ann smith") + F + F + QStringLiteral("S1"),
                           QStringLiteral("bob Jones") + F + QStringLiteral("7 days remaining") +
                               F + QStringLiteral("S2"),
                           QStringLiteral("Cat Adams") + F + F + QStringLiteral("S3")}))
        << "letter case is ignored";
    EXPECT_EQ(Lines(SORT_LAST_NAME),
              (QStringList{QStringLiteral("Adams, Cat"), QStringLiteral("Jones, bob"),
                           QStringLiteral("smith, Ann")}));
    EXPECT_EQ(Lines(SORT_LAST_ACTION),
              (QStringList{QStringLiteral("Never, Ann smith"), QStringLiteral("Never, bob Jones"),
                           QStringLiteral("08:30 Mon 14 Dec 2026, Cat Adams")}))
        << "\" ,Never\" sorts before the numbers";
    // Bob has no log entries, but Visitor is shown in place of the logged-out word. Ann, who has
    // none either, is simply logged out.
    EXPECT_EQ(Lines(SORT_STATUS), (QStringList{QStringLiteral("Logged In (today), Cat Adams"),
                                               QStringLiteral("Logged Out , Ann smith"),
                                               QStringLiteral("Visitor, bob Jones")}));
    EXPECT_EQ(Lines(SORT_BAR_CODE),
              (QStringList{QStringLiteral("1001 bob Jones"), QStringLiteral("1002 Cat Adams"),
                           QStringLiteral("2000 Ann smith")}));
    EXPECT_EQ(Lines(SORT_FIRST_AID), (QStringList{QStringLiteral("Ann smith (not First Aid)"),
                                                  QStringLiteral("bob Jones (not First Aid)"),
                                                  QStringLiteral("Cat Adams (First Aid)")}));
    // Bob's access of 2 puts him after both others, although his name would fall between theirs,
    // and adds a value after his comma.
    EXPECT_EQ(Lines(SORT_ACCESS),
              (QStringList{QStringLiteral("Ann smith,"), QStringLiteral("Cat Adams,"),
                           QStringLiteral("bob Jones,$FFFF00")}));
}

// With the hide flag set, an unfinancial member is left out of the list. Without it the member
// stays, and that status becomes the word shown.
TEST_F(MemberList, HidingUnfinancialMembersAndTheStatusWordsThatWin) {
    FRegister.uvMembersStatus.SetValue(FBob, STATUS_UNFINANCIAL);
    EXPECT_EQ(Lines(SORT_LAST_NAME, true),
              (QStringList{QStringLiteral("Adams, Cat"), QStringLiteral("smith, Ann")}));

    // The whole-day number of the fixed clock's date. Holiday bounds are kept in the same unit, so
    // they can be set by adding or subtracting days.
    const int lvToday = WholeDay(Date());
    FRegister.uvMembersHolidayStart.SetValue(FAnn, lvToday - 1);
    FRegister.uvMembersHolidayEnd.SetValue(FAnn, lvToday + 1);
    // A log-in from yesterday that is still open, which gives (prev) where one from the same day
    // gives (today).
    AddLog(FCat, EncodeDateTime(2026, 12, 13, 9, 0, 0), true);
    EXPECT_EQ(Lines(SORT_STATUS), (QStringList{QStringLiteral("Holiday, Ann smith"),
                                               QStringLiteral("Logged In (prev), Cat Adams"),
                                               QStringLiteral("Unfinancial, bob Jones")}));
}

// Rules are added one by one to show which wins. An open log-in outranks the social status, a
// holiday replaces the logged-out colour, and unfinancial outranks the holiday.
TEST_F(MemberList, LineColoursFollowAttendanceThenHolidaysThenStatus) {
    const int lvToday = WholeDay(Date());
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FAnn, lvToday), FSettings.uvColourLoggedOut);
    AddLog(FAnn, EncodeDateTime(2026, 12, 14, 8, 0, 0), true);
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FAnn, lvToday),
              FSettings.uvColourLoggedInToday);
    AddLog(FBob, EncodeDateTime(2026, 12, 10, 8, 0, 0), true);
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FBob, lvToday),
              FSettings.uvColourLoggedInPrev);
    // Bob is still logged in from 10 December when his status changes, so his colour must not
    // move.
    FRegister.uvMembersStatus.SetValue(FBob, STATUS_SOCIAL);
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FBob, lvToday), FSettings.uvColourLoggedInPrev)
        << "a social member who is in keeps the attendance colour";
    FRegister.uvMembersStatus.SetValue(FCat, STATUS_SOCIAL);
    EXPECT_NE(MemberLineColour(FRegister, FSettings, FCat, lvToday),
              MemberLineColour(FRegister, FSettings, FBob, lvToday))
        << "a social member is told apart from a member who never logged out";
    // Back to full membership, so that the holiday colours below are checked without the social
    // status.
    FRegister.uvMembersStatus.SetValue(FCat, STATUS_FULL);

    FRegister.uvMembersHolidayStart.SetValue(FCat, lvToday + 2);
    FRegister.uvMembersHolidayEnd.SetValue(FCat, lvToday + 9);
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FCat, lvToday),
              FSettings.uvColourHolidayEntered);
    // Passing a later day moves the holiday from entered to on without touching the clock. The
    // first day counts as part of the holiday.
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FCat, lvToday + 2),
              FSettings.uvColourHolidayOn);
    FRegister.uvMembersStatus.SetValue(FCat, STATUS_UNFINANCIAL);
    EXPECT_EQ(MemberLineColour(FRegister, FSettings, FCat, lvToday), FSettings.uvColourUnfinancial);
}

// Dan is the control: a social member with a log-in today and a holiday to come. He adds one to
// Social and nothing to the attendance or holiday counts.
TEST_F(MemberList, TotalsCountFullMembersForAttendanceAndHolidays) {
    const int lvToday = WholeDay(Date());
    const int lvDan = AddMember(QStringLiteral("Dan"), QStringLiteral("Brown"), 1004);
    FRegister.uvMembersStatus.SetValue(lvDan, STATUS_SOCIAL);
    AddLog(lvDan, EncodeDateTime(2026, 12, 14, 8, 0, 0), true);
    AddLog(FAnn, EncodeDateTime(2026, 12, 14, 8, 0, 0), true);
    AddLog(FBob, EncodeDateTime(2026, 12, 14, 8, 0, 0), true);
    AddLog(FBob, EncodeDateTime(2026, 12, 14, 8, 30, 0), false);
    // Cat's log-in is three days old and was never closed, so it counts as not logged out, but not
    // as in now or in today.
    AddLog(FCat, EncodeDateTime(2026, 12, 11, 8, 0, 0), true);
    FRegister.uvMembersHolidayStart.SetValue(FCat, lvToday - 1);
    // The holiday ends today and still counts as on, so the last day is included.
    FRegister.uvMembersHolidayEnd.SetValue(FCat, lvToday);
    FRegister.uvMembersHolidayStart.SetValue(lvDan, lvToday + 1);
    FRegister.uvMembersHolidayEnd.SetValue(lvDan, lvToday + 2);

    const TMemberTotals lvTotals = CountMemberTotals(FRegister, lvToday, FSettings.uvNILDate);
    EXPECT_EQ(lvTotals.Full, 3);
    EXPECT_EQ(lvTotals.Social, 1);
    // Only Ann is in at this moment. Bob came and left today, so he counts in the daily figure
    // below but not here.
    EXPECT_EQ(lvTotals.LoggedInNow, 1);
    EXPECT_EQ(lvTotals.LoggedInToday, 2);
    EXPECT_EQ(lvTotals.NotLoggedOut, 1);
    EXPECT_EQ(lvTotals.HolidaysEntered, 1) << "the social member's holiday is not counted";
    // Cat's one holiday is counted twice, once as entered and once as running, so the two figures
    // overlap and must not be added.
    EXPECT_EQ(lvTotals.OnHoliday, 1);
}

} // namespace
