// The rules of tea money, holidays, the day's officers and member messages,
// without windows.
#include "attendance/Attendance.h"
#include "attendance/Holidays.h"
#include "attendance/Messages.h"
#include "attendance/Officers.h"
#include "attendance/TeaMoney.h"
#include "register/RegisterFixture.h"
#include "support/DateTime.h"

#include <ctime>

namespace {

// A date is a count of whole days, so TODAY - 1 is yesterday and a fraction added to it is a time
// of day.
constexpr int TODAY = 46370; // Monday 14 December 2026
// Ten in the morning, as 10 of 24 hours.
const TDateTime NOW = TODAY + 10.0 / 24;

using TeaMoney = RegisterFixture;

TEST_F(TeaMoney, SetUpExtendAndSwitchOff) {
    // One row for each answer to the tea money question. A day costs 2 dollars here, so 10 days
    // ask for 20, and an extension asks only for the days added: 5 days are 10 dollars though the
    // total becomes 15. Cancelling a first set-up falls back to the daily payment, while
    // cancelling an extension changes and says nothing. The limit holds for the total: 10 + 3650
    // is 3660, over 3653. The largest int added to 13 would overflow, so the sum must not be
    // formed in an int before the check.
    const struct {
        const char* Name;
        QChar Option;
        bool Confirmed;
        int Days;
        // True when the old money ran out today. The new money then starts at day 0 and not at day
        // 1, so today is not counted against it.
        bool ExpiredToday;
        int TotalBefore, UsedBefore;
        int TotalAfter, UsedAfter;
        // How many purchase rows the member has afterwards. A refused, cancelled or zero answer
        // must leave none, or the purchase list would show money that was never asked for.
        int Purchases;
        const char* Said;
        const char* Popup;
    } CASES[] = {
        {"set up 10 after a log-in", TEA_SETUP, true, 10, false, 0, 0, 10, 1, 1,
         "You have pre-paid tea money, today is day  1 of 10 Please deposit  20 Dollars", ""},
        {"set up right after an expiry", TEA_SETUP, true, 10, true, 0, 0, 10, 0, 1,
         "You have pre-paid tea money, today is day  0 of 10 Please deposit  20 Dollars", ""},
        {"extend by 5 at day 3", TEA_EXTEND, true, 5, false, 10, 3, 15, 3, 1,
         "You have pre-paid tea money, today is day  3 of 15 Please deposit  10 Dollars", ""},
        {"set up 0", TEA_SETUP, true, 0, false, 10, 4, 0, 0, 0, "",
         "Entering zero has switched off pre-paid tea money!"},
        {"extend by 0", TEA_EXTEND, true, 0, false, 10, 4, 10, 4, 0, "", ""},
        {"cancel a first set-up", TEA_SETUP, false, 7, false, 0, 0, 0, 0, 0,
         "Please deposit daily payment for today - 2 Dollars", ""},
        {"cancel an extension", TEA_EXTEND, false, 7, false, 10, 4, 10, 4, 0, "", ""},
        {"a negative number", TEA_SETUP, true, -3, false, 0, 0, 0, 0, 0, "", ""},
        {"set up ten years", TEA_SETUP, true, 3653, false, 0, 0, 3653, 1, 1,
         "You have pre-paid tea money, today is day  1 of 3653 Please deposit  7306 Dollars",
         ""},
        {"set up past ten years", TEA_SETUP, true, 3654, false, 0, 0, 0, 0, 0, "",
         "Pre-paid tea money is for at most 3653 days (about ten years) in all: nothing was "
         "changed."},
        {"extend by the largest number", TEA_EXTEND, true, 2147483647, false, 13, 11, 13, 11, 0,
         "",
         "Pre-paid tea money is for at most 3653 days (about ten years) in all: nothing was "
         "changed."},
        {"extend past ten years in all", TEA_EXTEND, true, 3650, false, 10, 4, 10, 4, 0, "",
         "Pre-paid tea money is for at most 3653 days (about ten years) in all: nothing was "
         "changed."},
    };
    for (const auto& lvCase : CASES) {
        // A new register for each row, so that no purchase is left over from the row before.
        TMemberRegister lvRegister(FSettings, FHome.path() + QLatin1Char('/'));
        lvRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Baker"));
        lvRegister.uvMembersTotalTea.SetValue(1, lvCase.TotalBefore);
        lvRegister.uvMembersProgTea.SetValue(1, lvCase.UsedBefore);
        // Without a log-in today the first row would start at day 0, as the next test shows.
        lvRegister.uvMembersTimes.SetValue(1, 1, NOW - 1.0 / 24); // today's log-in
        const TTeaSetupOutcome lvOutcome =
            ApplyTeaSetup(lvRegister, FSettings, 1, lvCase.Option, lvCase.Confirmed, lvCase.Days,
                          lvCase.ExpiredToday, NOW);
        EXPECT_EQ(lvRegister.uvMembersTotalTea.GetValue(1), lvCase.TotalAfter) << lvCase.Name;
        EXPECT_EQ(lvRegister.uvMembersProgTea.GetValue(1), lvCase.UsedAfter) << lvCase.Name;
        EXPECT_EQ(lvRegister.uvMembersNewTotalTeaDate.GetLength(1), lvCase.Purchases)
            << lvCase.Name;
        // The spoken lines are joined with a bar, so a line too many fails the comparison as well
        // as a wrong one.
        EXPECT_EQ(lvOutcome.Said.join(QLatin1Char('|')), QString::fromLatin1(lvCase.Said))
            << lvCase.Name;
        EXPECT_EQ(lvOutcome.Popup, QString::fromLatin1(lvCase.Popup)) << lvCase.Name;
        // The row keeps the days bought this time and not the new total: the extension from 10 to
        // 15 records 5.
        if (lvCase.Purchases == 1) {
            EXPECT_EQ(lvRegister.uvMembersNewTotalTea.GetValue(1, 1), lvCase.Days) << lvCase.Name;
            EXPECT_EQ(lvRegister.uvMembersNewTotalTeaDate.GetValue(1, 1), NOW) << lvCase.Name;
        }
    }
}

// Set up before the day's first log-in, the log-in is day 1: no paid day is
// lost to the set-up.
TEST_F(TeaMoney, ASetUpBeforeTheDaysFirstLogInLeavesDayOneToTheLogIn) {
    const int m = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    FRegister.uvMembersTimes.SetValue(m, 1, NOW - 3); // last came three days ago
    // A log-out is stored as the negative of its time, here 2 hours 24 minutes after the log-in.
    // Neither time is today's, so the set-up finds no log-in to count.
    FRegister.uvMembersTimes.SetValue(m, 2, -(NOW - 3 + 0.1));
    ApplyTeaSetup(FRegister, FSettings, m, TEA_SETUP, true, 3, false, NOW);
    EXPECT_EQ(FRegister.uvMembersProgTea.GetValue(m), 0);
    // The log-in itself uses up the first day, moving the count from 0 to 1. Had the set-up
    // counted today as well, this would already be day 2 of 3.
    const TTeaMoneyAtLogIn lvAtLogIn = TeaMoneyAtLogIn(FRegister, FSettings, m, true);
    EXPECT_EQ(FRegister.uvMembersProgTea.GetValue(m), 1);
    // If nothing was said, value(0) answers an empty text, so the test fails with a message and
    // does not crash on a missing entry.
    EXPECT_TRUE(lvAtLogIn.Said.value(0).contains(QStringLiteral(" 1 of 3")))
        << lvAtLogIn.Said.join(QLatin1Char('|')).toStdString();
}

// The answer is the number of the purchase row, counted from 1, with 0 for none.
TEST_F(TeaMoney, ThePreviousPurchaseOnOrBeforeADay) {
    const int m = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    EXPECT_EQ(GetPreviousPrePaid(FRegister, m, TODAY), 0) << "no purchases";
    FRegister.uvMembersNewTotalTeaDate.SetValue(m, 1, TODAY - 20 + 0.4);
    // As a date, 0.0 lies before every day asked about. A plain search for the last row on or
    // before a day would stop here, so the row has to be passed over: for TODAY - 6 the answer is
    // 1 and not 2.
    FRegister.uvMembersNewTotalTeaDate.SetValue(m, 2, 0.0); // an emptied row's filler
    FRegister.uvMembersNewTotalTeaDate.SetValue(m, 3, TODAY - 5 + 0.9);
    EXPECT_EQ(GetPreviousPrePaid(FRegister, m, TODAY - 30), 0) << "before every purchase";
    EXPECT_EQ(GetPreviousPrePaid(FRegister, m, TODAY - 20), 1) << "the day of the purchase";
    EXPECT_EQ(GetPreviousPrePaid(FRegister, m, TODAY - 6), 1);
    // The purchase was made at 21:36 that day, later than the whole number asked about. Only its
    // day may count, or the purchase would be missed.
    EXPECT_EQ(GetPreviousPrePaid(FRegister, m, TODAY - 5), 3);
    EXPECT_EQ(GetPreviousPrePaid(FRegister, m, TODAY), 3);
}

using Holidays = RegisterFixture;

TEST_F(Holidays, TheListNamesWhoIsAwayAndWhoWillBe) {
    const int lvAway = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    const int lvLater = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    const int lvNone = AddMember(QStringLiteral("Cy"), QStringLiteral("Cole"), 1003);
    const int lvBackEarly = AddMember(QStringLiteral("Di"), QStringLiteral("Dunn"), 1004);
    for (int n = 1; n <= 4; ++n) {
        // Both dates at uvNILDate mean no holiday. Cy Cole keeps them, which is why he is in none
        // of the lists below.
        FRegister.uvMembersHolidayStart.SetValue(n, FSettings.uvNILDate);
        FRegister.uvMembersHolidayEnd.SetValue(n, FSettings.uvNILDate);
    }
    auto lvHoliday = [&](int pvMember, int pvStart, int pvEnd) {
        FRegister.uvMembersHolidayStart.SetValue(pvMember, pvStart);
        FRegister.uvMembersHolidayEnd.SetValue(pvMember, pvEnd);
    };
    // Ann is away from 13 to 20 December, Bob from 21 to 27, and Di from 12 to 16. Today is the
    // 14th.
    lvHoliday(lvAway, TODAY - 1, TODAY + 6);
    lvHoliday(lvLater, TODAY + 7, TODAY + 13);
    lvHoliday(lvBackEarly, TODAY - 2, TODAY + 2);
    // Di logs in during her own holiday. From then on she no longer counts as away today, though
    // her dates stay as they are.
    AddLog(lvBackEarly, NOW, true);

    EXPECT_TRUE(IsMemberOnHolidays(FRegister, FSettings, lvAway, TODAY));
    EXPECT_FALSE(IsMemberOnHolidays(FRegister, FSettings, lvLater, TODAY));
    EXPECT_TRUE(IsMemberOnHolidays(FRegister, FSettings, lvLater, TODAY + 7)) << "its first day";
    EXPECT_TRUE(IsMemberOnHolidays(FRegister, FSettings, lvLater, TODAY + 13)) << "its last day";
    EXPECT_FALSE(IsMemberOnHolidays(FRegister, FSettings, lvNone, TODAY));
    EXPECT_FALSE(IsMemberOnHolidays(FRegister, FSettings, lvBackEarly, TODAY)) << "came in";

    // In list order: the drop-down follows the member list.
    const QList<THolidayListItem> lvItems =
        HolidayListItems(FRegister, FSettings, {lvBackEarly, lvNone, lvLater, lvAway}, TODAY);
    // Stops the test here if the number is wrong, as the lines below would read past the end of
    // the list.
    ASSERT_EQ(lvItems.size(), 3);
    EXPECT_EQ(lvItems[0].Text, QStringLiteral("Di Dunn from Sat 12 Dec 2026 to Wed 16 Dec 2026"));
    // Di is shown with both dates because she is not away, although her holiday has begun. Only
    // someone away now, like Ann, gets the short form with just the last day.
    EXPECT_FALSE(lvItems[0].OnHoliday);
    EXPECT_EQ(lvItems[1].Text, QStringLiteral("Bob Baker from Mon 21 Dec 2026 to Sun 27 Dec 2026"));
    EXPECT_EQ(lvItems[2].Text, QStringLiteral("Ann Adams to Sun 20 Dec 2026"));
    EXPECT_TRUE(lvItems[2].OnHoliday);

    // These calls change the register and depend on their order. Di's last day is TODAY + 2, so
    // she goes on TODAY + 3. Ann's is TODAY + 6, and on TODAY + 7 she alone is named because Di
    // has already been cleared. Bob's holiday begins that day and stays.
    EXPECT_TRUE(CleanOutOldHolidays(FRegister, FSettings, TODAY + 2).isEmpty())
        << "the last day itself is kept";
    EXPECT_EQ(CleanOutOldHolidays(FRegister, FSettings, TODAY + 3),
              QStringList{QStringLiteral("Di Dunn")});
    EXPECT_EQ(CleanOutOldHolidays(FRegister, FSettings, TODAY + 7),
              QStringList{QStringLiteral("Ann Adams")});
    EXPECT_FALSE(HolidaySet(FRegister, FSettings, lvAway));
    EXPECT_TRUE(HolidaySet(FRegister, FSettings, lvLater));
}

// Holidays are whole days of local time, also on the days the clocks change:
// 25 hours after 22:00 or 23:00 the day is not always the next one.
TEST_F(Holidays, WholeDaysAcrossTheChangeOfSummerTime) {
    // The zone belongs to the whole process, so it is kept here and put back at the end.
    const QByteArray lvOldZone = qgetenv("TZ");
    const struct {
        const char* Zone;
        // Local time in the zone of the same row.
        QDateTime Start;
        QDate Holiday;     // a holiday of this day and the next
        bool AwayAfter25h; // a day short or long: still on the holiday's last day?
    } CASES[] = {
        // London springs forward on Sunday 29 March: Saturday 22:00 + 25 h is
        // Monday 00:00, the day after the holiday.
        {"Europe/London", QDateTime(QDate(2026, 3, 28), QTime(22, 0)), QDate(2026, 3, 28), false},
        // Auckland falls back on Sunday 5 April: Saturday 23:00 + 25 h is
        // Sunday 23:00, still the holiday's last day.
        {"Pacific/Auckland", QDateTime(QDate(2026, 4, 4), QTime(23, 0)), QDate(2026, 4, 4), true},
    };
    for (const auto& lvCase : CASES) {
        qputenv("TZ", lvCase.Zone);
        // Makes the C library take up the new TZ. It has to come before the clock is set and read,
        // or the days would be worked out in the zone of the row before.
        tzset();
        FClock.Set(lvCase.Start);
        const int lvFirst =
            int(EncodeDate(lvCase.Holiday.year(), lvCase.Holiday.month(), lvCase.Holiday.day()));
        FRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
        FRegister.uvMembersHolidayStart.SetValue(1, lvFirst);
        // Two whole days, the second of them the day on which the clocks change.
        FRegister.uvMembersHolidayEnd.SetValue(1, lvFirst + 1);
        EXPECT_TRUE(IsMemberOnHolidays(FRegister, FSettings, 1, WholeDay(Date()))) << lvCase.Zone;
        // 25 hours in milliseconds. Two hours from London's Saturday 22:00 reach midnight, and its
        // 23-hour Sunday uses up the rest. Auckland's Sunday has 25 hours, so one hour to midnight
        // and 24 more still end on it.
        FClock.Advance(25 * 3600 * 1000);
        const int lvToday = WholeDay(Date());
        EXPECT_EQ(IsMemberOnHolidays(FRegister, FSettings, 1, lvToday), lvCase.AwayAfter25h)
            << lvCase.Zone << " at " << FClock.LocalNow().toString().toStdString();
        // The clean-up must agree with the check above: a holiday is removed exactly when its last
        // day is over. The next row sets the dates anew, so a removal here does it no harm.
        EXPECT_EQ(CleanOutOldHolidays(FRegister, FSettings, lvToday).size(),
                  lvCase.AwayAfter25h ? 0 : 1)
            << lvCase.Zone;
    }
    // An unset TZ and an empty one both come back empty, and in either case the variable is
    // removed.
    if (lvOldZone.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", lvOldZone);
    }
    // Without this the C library could go on using the last row's zone in later tests. The checks
    // above are all EXPECTs, which do not leave the test early, so this line is reached even when
    // one fails.
    tzset();
}

using Officers = RegisterFixture;

// One long story: the roles and the log-ins carry over from step to step, so the steps cannot be
// put in another order. CheckOfficerRules does not only report, it also takes a role away from a
// holder who may no longer have it.
TEST_F(Officers, TheRulesOfTheTwoRoles) {
    const int lvAnn = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    const int lvBob = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    // Only Ann has the course, so Bob can never take first aid below.
    FRegister.uvMembersFirstAidCourse.SetValue(lvAnn, true);
    const QStringList BOTH_VACANT = {QStringLiteral("No one has been set as Coordinator"),
                                     QStringLiteral("No one has been set as First Aid Officer")};
    const QString ONE_FOR_BOTH = QStringLiteral(
        "One member cannot be set as Coordinator AND First Aid Officer wth no other members "
        "logged in!");

    // Both roles start vacant, which is member number 0.
    TOfficers lvRoles;
    TOfficerCheck lvCheck = CheckOfficerRules(FRegister, FSettings, lvRoles);
    EXPECT_TRUE(lvCheck.NoOneIn) << "nobody in today";
    EXPECT_EQ(lvCheck.CoordinatorCaption, QStringLiteral("No one logged in"));
    // With nobody in, the vacant roles are not announced, as there is no one who could take them.
    EXPECT_TRUE(lvCheck.Announcements.isEmpty());

    AddLog(lvAnn, NOW, true);
    lvCheck = CheckOfficerRules(FRegister, FSettings, lvRoles);
    EXPECT_EQ(lvCheck.Announcements, BOTH_VACANT);
    EXPECT_EQ(lvCheck.CoordinatorCaption, QStringLiteral("No Coordinator set"));
    EXPECT_EQ(lvCheck.FirstAidCaption, QStringLiteral("No First Aid set\r\n(1 logged in)"));

    // An empty answer means that the change was accepted. Any other text is the reason for
    // refusing it.
    EXPECT_EQ(ChangeRole(FRegister, FSettings, lvRoles, TRole::Coordinator, lvAnn, true), QString());
    EXPECT_EQ(ChangeRole(FRegister, FSettings, lvRoles, TRole::FirstAid, lvAnn, true), ONE_FOR_BOTH)
        << "the only member present takes both";
    EXPECT_EQ(lvRoles.Coordinator, lvAnn);
    // A refused change leaves both roles as they were.
    EXPECT_EQ(lvRoles.FirstAid, 0);
    lvCheck = CheckOfficerRules(FRegister, FSettings, lvRoles);
    EXPECT_EQ(lvCheck.Announcements,
              QStringList{QStringLiteral("No one has been set as First Aid Officer")});
    EXPECT_EQ(lvCheck.CoordinatorCaption, QStringLiteral("Coordinator:Ann Adams"));

    AddLog(lvBob, NOW, true);
    EXPECT_EQ(ChangeRole(FRegister, FSettings, lvRoles, TRole::FirstAid, lvAnn, true), QString())
        << "with a second member in, one may hold both";
    EXPECT_EQ(lvRoles.FirstAid, lvAnn);
    EXPECT_TRUE(CheckOfficerRules(FRegister, FSettings, lvRoles).Announcements.isEmpty());
    EXPECT_FALSE(ChangeRole(FRegister, FSettings, lvRoles, TRole::FirstAid, lvBob, true).isEmpty())
        << "no course, no first aid";
    // Bob's refusal must not cost Ann the role she holds.
    EXPECT_EQ(lvRoles.FirstAid, lvAnn);

    // Ann is now alone with both roles, a state ChangeRole would have refused. It came about by a
    // log-out, so the next check has to put it right.
    AddLog(lvBob, NOW, false);
    CheckOfficerRules(FRegister, FSettings, lvRoles);
    EXPECT_EQ(lvRoles.FirstAid, 0) << "alone again, Ann keeps only the coordinator's role";
    EXPECT_EQ(lvRoles.Coordinator, lvAnn);

    AddLog(lvBob, NOW, true);
    // Set directly and not through ChangeRole, to put Ann back where she was before her course is
    // taken off. With Bob in again, the missing course is the only reason left for losing the
    // role.
    lvRoles.FirstAid = lvAnn;
    FRegister.uvMembersFirstAidCourse.SetValue(lvAnn, false);
    CheckOfficerRules(FRegister, FSettings, lvRoles);
    EXPECT_EQ(lvRoles.FirstAid, 0) << "a course taken off, the role goes";

    // Bob gives up a role he does not hold: the answer is empty, as for an accepted change, but
    // nothing changes.
    EXPECT_EQ(ChangeRole(FRegister, FSettings, lvRoles, TRole::Coordinator, lvBob, false), QString());
    EXPECT_EQ(lvRoles.Coordinator, lvAnn) << "only the holder gives a role up";
    FSettings.uvUseFirstAid = false;
    lvCheck = CheckOfficerRules(FRegister, FSettings, lvRoles);
    // First aid is still vacant here, which would have been announced with the setting on.
    EXPECT_TRUE(lvCheck.Announcements.isEmpty()) << "first aid not in use: only the coordinator";
}

TEST(FirstAidCaption, CountsQualifiedMembersInToday) {
    // There is no fixture here to set the time. Today must be the day of NOW, or member 1 would
    // not count as in.
    FakeClock lvClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, QStringLiteral("/nowhere/"));
    for (int n = 1; n <= 3; ++n) {
        lvRegister.uvMembersLastNames.SetValue(n, QStringLiteral("M%1").arg(n));
        lvRegister.uvMembersFirstAidCourse.SetValue(n, n != 2);
        // Member 3's time is the same hour of the day before, so only the day tells the two apart.
        lvRegister.uvMembersTimes.SetValue(n, 1, n == 3 ? NOW - 1 : NOW);
    }
    // The old count of 9 is replaced and the rest of the caption is kept. Members 1 and 3 have the
    // course and members 1 and 2 are in today, which leaves one.
    EXPECT_EQ(GetTotalFirstAidLoggedIn(lvRegister, QStringLiteral("First Aid:X\r\n(9 logged in)")),
              QStringLiteral("First Aid:X\r\n(1 logged in)"))
        << "member 2 has no course, member 3 came in yesterday";
}

TEST(MemberMessages, EntriesKeepTheirCommasAndAWithdrawalNeverHitsAnotherMessage) {
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, QStringLiteral("/nowhere/"));
    // The text holds a comma, a semicolon, quotes and letters beyond ASCII, any of which could
    // break an entry that is stored as separated fields. It has to come back unchanged.
    AppendMessage(lvRegister, 2, 1, QStringLiteral("Tea, biscuits; and \"cake\", Māori é ß"));
    // An empty text is still a message and keeps its place in the queue.
    AppendMessage(lvRegister, 2, 3, QString());
    AppendMessage(lvRegister, 1, 1, QStringLiteral("note to self"));
    // A copy of the queue as it is now. Its entries keep their old places while the register moves
    // on, which the withdrawals below rely on.
    QList<TMemberMessage> lvQueue = QueuedMessages(lvRegister);
    ASSERT_EQ(lvQueue.size(), 3);
    EXPECT_EQ(lvQueue[0].Recipient, 2);
    EXPECT_EQ(lvQueue[0].Sender, 1);
    EXPECT_EQ(lvQueue[0].Text, QStringLiteral("Tea, biscuits; and \"cake\", Māori é ß"));
    EXPECT_EQ(lvQueue[1].Text, QString());
    // Member 1 has the note to self. Member 3 has sent a message but received none.
    EXPECT_TRUE(AnyMessagesForMe(lvRegister, 1));
    EXPECT_FALSE(AnyMessagesForMe(lvRegister, 3));

    EXPECT_TRUE(WithdrawMessage(lvRegister, lvQueue[0]));
    EXPECT_FALSE(WithdrawMessage(lvRegister, lvQueue[0])) << "a second delete removes nothing";
    // This entry was third when the list was made and is second now. The withdrawal has to refuse
    // rather than go by the old place, and the caller needs a new list to withdraw it.
    EXPECT_FALSE(WithdrawMessage(lvRegister, lvQueue[2])) << "its place has moved";
    ASSERT_EQ(QueuedMessages(lvRegister).size(), 2);
    // An entry with nothing after its first field still gives its recipient.
    EXPECT_EQ(ParseMessage(QStringLiteral("7"), 1).Recipient, 7) << "fields read to the end";
}

} // namespace
