/*
 * Checks the questions the register answers about its members: who is logged in, who came on a
 * given day, how many there are by status and which cards are held twice. The tests build members
 * and signed log times in memory through the fixture's helpers and compare the answers with a
 * clock fixed at 14 December 2026. The duplicate check also reports through popups, so its
 * recorded messages are compared as well. A separate group covers the lookups between list lines
 * and member numbers, using a small fake list.
 */
#include "register/RegisterFixture.h"

namespace {

class RegisterQueries : public RegisterFixture {
protected:
    // Midnight of the day on which the fixture's clock stands. Tests add a fraction for the time
    // of day, so 0.4 means 09:36, and subtract whole numbers for earlier days.
    const TDateTime TODAY = EncodeDate(2026, 12, 14);
};

TEST_F(RegisterQueries, LoggedInAndLatestLogOn) {
    const int lvVisit = AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    AddLog(lvVisit, TODAY + EncodeTime(10, 0, 0), true);
    AddLog(lvVisit, TODAY + EncodeTime(12, 0, 0), false);
    EXPECT_FALSE(FRegister.IsMemberLoggedIn(lvVisit));
    EXPECT_TRUE(FRegister.IsLastLogOnToday(lvVisit));
    // The time of day in the question is ignored: 0.9 is 21:36, long after this visit, yet the day
    // matches.
    EXPECT_TRUE(FRegister.DidMemberLoginOnDay(lvVisit, TODAY + 0.9));
    EXPECT_FALSE(FRegister.DidMemberLoginOnDay(lvVisit, TODAY - 1));

    const int lvFillers = AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"), 1002);
    // Writing entry 2 of an empty row leaves entry 1 as a filler of 0.0, so the row has length but
    // no real log time.
    FRegister.uvMembersTimes.SetValue(lvFillers, 2, 0.0);
    EXPECT_FALSE(FRegister.IsMemberLoggedIn(lvFillers));
    EXPECT_FALSE(FRegister.IsLastLogOnToday(lvFillers));
    // Fillers fall on day 0, so asking for day 0 would find them if zero times were not left out.
    EXPECT_FALSE(FRegister.DidMemberLoginOnDay(lvFillers, 0.0)) << "fillers are no log-ins";

    const int lvStillIn = AddMember(QStringLiteral("Cy"), QStringLiteral("Ng"), 1003);
    // Still logged in since yesterday: being in and having logged on today are separate answers.
    AddLog(lvStillIn, TODAY - 1 + EncodeTime(9, 0, 0), true);
    EXPECT_TRUE(FRegister.IsMemberLoggedIn(lvStillIn));
    EXPECT_FALSE(FRegister.IsLastLogOnToday(lvStillIn));

    EXPECT_FALSE(FRegister.IsMemberLoggedIn(99)) << "beyond the register";

    const int lvNight = AddMember(QStringLiteral("Di"), QStringLiteral("Owl"), 1004);
    AddLog(lvNight, TODAY - 1 + EncodeTime(23, 0, 0), true);
    // The latest entry is from today, but it is a log-off. Looking at the last entry's date
    // without its sign would give the wrong answer.
    AddLog(lvNight, TODAY + EncodeTime(1, 0, 0), false);
    EXPECT_FALSE(FRegister.IsMemberLoggedIn(lvNight));
    EXPECT_FALSE(FRegister.IsLastLogOnToday(lvNight)) << "the last log-on was yesterday";
}

// The period excludes its start, includes its end and counts days, not log-ons. Here the visits
// five days ago count once and the log-on exactly at lvTo counts once, which makes 2. The log-on
// at lvFrom and yesterday's fall outside.
TEST_F(RegisterQueries, LogonsBetweenDatesCountDistinctDays) {
    const int lvMember = AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    const TDateTime lvFrom = TODAY - 10 + EncodeTime(9, 0, 0);
    const TDateTime lvTo = TODAY - 2 + EncodeTime(9, 0, 0);
    AddLog(lvMember, lvFrom, true); // exactly at the start: not counted
    AddLog(lvMember, lvFrom + 0.1, false);
    AddLog(lvMember, TODAY - 5 + 0.4, true); // twice on one day: once
    AddLog(lvMember, TODAY - 5 + 0.5, false);
    AddLog(lvMember, TODAY - 5 + 0.6, true);
    AddLog(lvMember, TODAY - 5 + 0.7, false);
    AddLog(lvMember, lvTo, true); // exactly at the end: counted
    AddLog(lvMember, TODAY - 1 + 0.4, true);
    EXPECT_EQ(FRegister.GetLogonsBetweenDates(lvMember, lvFrom, lvTo), 2);
}

TEST_F(RegisterQueries, TotalsByStatusAndWhoIsInToday) {
    const int lvStatuses[] = {STATUS_FULL,   STATUS_FULL,        STATUS_VISITOR,
                              STATUS_SOCIAL, STATUS_UNFINANCIAL, STATUS_FULL};
    // The register starts empty, so the members get the numbers 1 to 6 in the order of lvStatuses.
    // Members 1, 2 and 6 are full members.
    for (const int lvStatus : lvStatuses) {
        const int lvMember = AddMember(QStringLiteral("M"), QStringLiteral("X"), 0);
        FRegister.uvMembersStatus.SetValue(lvMember, lvStatus);
        AddLog(lvMember, TODAY + 0.4, true);
    }
    AddLog(2, TODAY + 0.5, false);
    // Today's log-on has to go first, as AddLog appends behind it. Member 6 is then in since
    // yesterday and member 2 has logged off, which leaves member 1 as the one full member in
    // today.
    FRegister.uvMembersTimes.Clear(6);
    AddLog(6, TODAY - 1 + 0.4, true);
    EXPECT_EQ(FRegister.GetTotalLoggedInToday(), 1)
        << "full members only, in today; not visitors, social or unfinancial members";
    EXPECT_EQ(FRegister.GetTotalFullMembers(), 3);
    EXPECT_EQ(FRegister.GetTotalSocialMembers(), 1);
}

// Every card held twice is named in one box; members without a card (0)
// are never duplicates of each other.
TEST_F(RegisterQueries, DuplicateCardNumbers) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 0);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"), 0);
    const int lvCy = AddMember(QStringLiteral("Cy"), QStringLiteral("Ng"), 1003);
    // Cy holds the same number as both main and alternative card. That counts as a duplicate too,
    // and the message names Cy twice.
    FRegister.uvMembersAltBarCode.SetValue(lvCy, 1003);
    AddMember(QStringLiteral("Di"), QStringLiteral("Ho"), 1004);
    AddMember(QStringLiteral("Ed"), QStringLiteral("Ko"), 1004);
    EXPECT_TRUE(FRegister.CheckForDuplicatBarCodes(false));
    ASSERT_EQ(FPopups.Errors.size(), 1);
    // The text fixes the order as well: the later card and the later member come first, so 1004
    // stands before 1003 and Ed before Di.
    EXPECT_EQ(FPopups.Errors[0],
              QStringLiteral("Duplicate bar codes found: 1004\r\nMember: Ed Ko\r\nMember: Di "
                             "Ho\r\n\r\nDuplicate bar codes found: 1003\r\nMember: Cy "
                             "Ng\r\nMember: Cy Ng\r\n\r\nCannot set two members to use the same "
                             "bar code!"));
    EXPECT_TRUE(FPopups.Infos.isEmpty());

    // A register of many repeats: still one box, the first ten named.
    FPopups.Errors.clear();
    // Fifty holders of card 2000 make 49 repeats. With the ones for 1003 and 1004 that is 51, so
    // ten are named and 41 remain. The members with card 0 add nothing.
    for (int n = 0; n < 50; ++n) {
        AddMember(QStringLiteral("Fay"), QStringLiteral("Lee"), 2000);
        AddMember(QStringLiteral("Gus"), QStringLiteral("Mo"), 0);
    }
    EXPECT_TRUE(FRegister.CheckForDuplicatBarCodes(false));
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_EQ(FPopups.Errors[0].count(QStringLiteral("Duplicate bar codes found")), 10);
    EXPECT_TRUE(FPopups.Errors[0].contains(QStringLiteral("... and 41 more")));

    // With the setting off, the answer is false although the register is still full of duplicates,
    // and no further box appears.
    FSettings.uvCheckDuplicateBarCodes = false;
    EXPECT_FALSE(FRegister.CheckForDuplicatBarCodes(true));
    EXPECT_EQ(FPopups.Errors.size(), 1);
}

// The argument says whether the user asked for the check. If so, a clean result is confirmed, and
// a duplicate message ends with advice on how to change the codes.
TEST_F(RegisterQueries, NoDuplicatesIsConfirmedOnlyWhenAsked) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    const int lvBob = AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"), 1002);
    FRegister.uvMembersAltBarCode.SetValue(lvBob, 2002);
    EXPECT_FALSE(FRegister.CheckForDuplicatBarCodes(false));
    EXPECT_TRUE(FPopups.Infos.isEmpty());
    EXPECT_FALSE(FRegister.CheckForDuplicatBarCodes(true));
    EXPECT_EQ(FPopups.Infos, QStringList{QStringLiteral("No duplicates found.")});

    // Bob's alternative card now equals Ann's main card, so the two kinds of number are compared
    // with each other and not just among themselves.
    FRegister.uvMembersAltBarCode.SetValue(lvBob, 1001);
    EXPECT_TRUE(FRegister.CheckForDuplicatBarCodes(true));
    EXPECT_TRUE(FPopups.Errors.last().endsWith(
        QStringLiteral("Use \"Edit Mbr\" button to change the bar codes")));
}

// Stands in for a member list on screen. A line holds a member number, or nullopt when no number
// can be read from it.
class FakeListLines final : public TMemberListLines {
public:
    explicit FakeListLines(std::vector<std::optional<int>> pvLines) : FLines(std::move(pvLines)) {}
    int LineCount() const override { return int(FLines.size()); }
    std::optional<int> MemberOnLine(int pvLine) const override {
        // The index is not checked here, so callers must keep to 0 up to LineCount() - 1. The
        // lookups with lines -1 and 9 below rely on the range being tested before this call.
        return FLines[std::size_t(pvLine)];
    }

private:
    std::vector<std::optional<int>> FLines;
};

// Lines count from 0, and -1 is the answer for not found in both directions.
TEST(MemberListLookups, BetweenLinesAndMemberNumbers) {
    const FakeListLines lvList({7, 3, std::nullopt, 3});
    EXPECT_EQ(GetMemberNumberFromList(lvList, 0), 7);
    EXPECT_EQ(GetMemberNumberFromList(lvList, 3), 3);
    EXPECT_EQ(GetMemberNumberFromList(lvList, -1), -1);
    EXPECT_EQ(GetMemberNumberFromList(lvList, 2), -1) << "an unreadable line";
    EXPECT_EQ(GetMemberNumberFromList(lvList, 9), -1);
    EXPECT_EQ(GetListNumberFromMemberNumber(lvList, 3), 1);
    EXPECT_EQ(GetListNumberFromMemberNumber(lvList, 8), -1);
    EXPECT_EQ(GetListNumberFromMemberNumber(lvList, -1), -1);
    EXPECT_EQ(GetListNumberFromMemberNumber(FakeListLines({}), 1), -1);
}

} // namespace
