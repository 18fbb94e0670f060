// The member desk driven as a front end drives it, with no window: each
// command's change is in the file on disk, what it said is in the voices,
// and a saved copy on show refuses every change.
#include "attendance/TeaMoney.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskFixture.h"

namespace {

// Each test gives a command to the desk, then checks up to three places: the outcome it returned,
// the register in memory (FState) and the register read back from disk (Saved()). A refusal has to
// leave the registers as they were, so the checks after one look for the old value.
class MemberDesk : public DoorRules {
protected:
    TMemberDesk& Desk() { return FKiosk.Members(); }
    // A saved copy on show in place of the live register.
    void ShowASavedCopy() { FState.Register.uvMembersDataFilename = QStringLiteral("Copy.bak"); }
    // The carriage return ends the number and makes it a scan, so without it nothing is logged in.
    // Card 1001 logs in member 1 and card 1002 member 2.
    void ScanIn(int pvCard) {
        FClock.Advance(6000);
        Type(QString::number(pvCard) + QLatin1Char('\r'));
    }
};

TEST_F(MemberDesk, ARoleMovesOnlyWhenSomeoneTakesItAndARefusalSaysWhy) {
    ScanIn(1001);
    // The log-in has already spoken. Cleared here, so that the first thing in Spoken() below is
    // the desk's question.
    FFakes.Voices->Calls.clear();
    const TDeskQuestion lvAsk = Desk().AskRole(TRole::Coordinator, 1);
    EXPECT_EQ(lvAsk.Text, QStringLiteral("Set as Coordinator Ann Adams"));
    EXPECT_EQ(Spoken().value(0), QStringLiteral("Set as Coordinator Ann Adams"));
    EXPECT_FALSE(Desk().ChangeRole(TRole::Coordinator, 1).Refused);
    EXPECT_EQ(FState.Officers.Coordinator, 1);
    EXPECT_EQ(FView.CoordinatorCaption, QStringLiteral("Coordinator:Ann Adams"));

    // The rows run in order and lean on what went before: Ann is still Coordinator from above, and
    // Bob, once scanned in by the last row, stays in. In the first row she is alone as well as
    // without a course, yet the course is the reason given, so that rule is looked at first.
    const struct {
        const char* Name;
        bool Course;
        bool SecondMemberIn;
        const char* Refusal; // empty: taken
    } CASES[] = {
        {"no course", false, false, "Ann Adams has no first aid course recorded"},
        {"alone, holding the other role", true, false, "One member cannot be set as Coordinator"},
        {"with a second member in", true, true, ""},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Name);
        FState.Register.uvMembersFirstAidCourse.SetValue(1, lvCase.Course);
        if (lvCase.SecondMemberIn) {
            ScanIn(1002);
        }
        const TDeskOutcome lvOutcome = Desk().ChangeRole(TRole::FirstAid, 1);
        // Proves the set-up of the row: Bob has no entry in the first two rows and one in the
        // last.
        ASSERT_EQ(Entries(2), lvCase.SecondMemberIn ? 1 : 0);
        // The first character of an empty text is its terminating zero, so the last row expects
        // the role to be taken.
        EXPECT_EQ(lvOutcome.Refused, *lvCase.Refusal != 0);
        const QString lvRefusal = QString::fromUtf8(lvCase.Refusal);
        // Only the start of the error is compared, as the message may go on. For the last row this
        // compares nothing with nothing, so the check of Refused above is the one that counts
        // there.
        EXPECT_EQ(lvOutcome.Error.left(lvRefusal.size()), lvRefusal);
        // An officer is held as a member's number, with 0 for nobody. A refused change leaves the
        // 0.
        EXPECT_EQ(FState.Officers.FirstAid, lvOutcome.Refused ? 0 : 1);
    }
    // Asked again, the holder gives the role up.
    EXPECT_EQ(Desk().AskRole(TRole::Coordinator, 1).Caption,
              QStringLiteral("Clear as Coordinator"));
    // The same call takes a role and gives it up: with member 1 already the holder, it puts the 0
    // back.
    Desk().ChangeRole(TRole::Coordinator, 1);
    EXPECT_EQ(FState.Officers.Coordinator, 0);
}

TEST_F(MemberDesk, TeaMoneyIsAskedThenSetUpAndSaved) {
    ScanIn(1002);
    const std::optional<TDeskQuestion> lvAsk = Desk().AskTea(2, TEA_SETUP);
    // Stops the test here if no question came, since the lines below read through the optional.
    ASSERT_TRUE(lvAsk);
    EXPECT_EQ(lvAsk->Caption, QStringLiteral("Set up Tea Money"));
    EXPECT_EQ(lvAsk->AwaitingSpeech,
              FState.Settings.uvSoundAwaitingReply + QStringLiteral(" Bob Baker"));
    EXPECT_FALSE(Desk().SetUpTea(2, TEA_SETUP, true, 10).Refused);
    // The 10 goes in as the total, while the progress starts at 1 because Bob has already logged
    // in today.
    EXPECT_EQ(Saved()->uvMembersTotalTea.GetValue(2), 10);
    EXPECT_EQ(Saved()->uvMembersProgTea.GetValue(2), 1) << "today's log-in is day 1";

    // Zero is accepted as an amount, not refused: it is saved as the total, and the popup tells
    // what it did.
    const TDeskOutcome lvOff = Desk().SetUpTea(2, TEA_SETUP, true, 0);
    EXPECT_EQ(lvOff.Popup, QStringLiteral("Entering zero has switched off pre-paid tea money!"));
    EXPECT_EQ(Saved()->uvMembersTotalTea.GetValue(2), 0);

    ShowASavedCopy();
    // On a saved copy there is not even a question to ask, so the optional comes back empty.
    EXPECT_FALSE(Desk().AskTea(2, TEA_SETUP));
    EXPECT_TRUE(Desk().SetUpTea(2, TEA_SETUP, true, 5).Refused);
    EXPECT_EQ(FState.Register.uvMembersTotalTea.GetValue(2), 0);
}

TEST_F(MemberDesk, HolidaysNeedBothDatesInOrderAndAreSaved) {
    const int lvToday = WholeDay(Now());
    // Marks a date that has not been entered. It is what a member without holidays holds in both
    // dates.
    const int NIL = FState.Settings.uvNILDate;
    const TMemberDesk::THolidayQuestion lvAsk = Desk().AskHolidays(3);
    EXPECT_TRUE(lvAsk.NoneEntered);
    EXPECT_EQ(lvAsk.Start, NIL);
    EXPECT_TRUE(lvAsk.Question.Text.contains(QStringLiteral("Bea Brown")));
    const struct {
        int Start, End;
        const char* Error;
    } CASES[] = {
        {lvToday, NIL, "A holiday needs a start date and an end date"},
        {lvToday + 5, lvToday + 1, "A holiday cannot end before it starts"},
    };
    // Neither row may leave a half-made change behind. The first gives a good start with no end,
    // the second an end four days before its start (today + 1 against today + 5), and after both
    // the saved start is still the nil date.
    for (const auto& lvCase : CASES) {
        const TDeskOutcome lvOutcome = Desk().SetHolidays(3, lvCase.Start, lvCase.End);
        EXPECT_TRUE(lvOutcome.Error.startsWith(QString::fromUtf8(lvCase.Error)))
            << lvOutcome.Error.toStdString();
        EXPECT_EQ(Saved()->uvMembersHolidayStart.GetValue(3), NIL) << "nothing was changed";
    }
    EXPECT_FALSE(Desk().SetHolidays(3, lvToday + 1, lvToday + 8).Refused);
    EXPECT_EQ(Saved()->uvMembersHolidayStart.GetValue(3), lvToday + 1);
    EXPECT_EQ(Saved()->uvMembersHolidayEnd.GetValue(3), lvToday + 8);
    EXPECT_GT(FView.HolidaysShown, 0);

    ShowASavedCopy();
    EXPECT_FALSE(Desk().HolidaysPicked(3)) << "nothing cleared on a saved copy";
    // Clearing the dates is a change too, so it is refused like setting them.
    EXPECT_TRUE(Desk().SetHolidays(3, NIL, NIL).Refused);
}

TEST_F(MemberDesk, AMessageIsLeftListedAndWithdrawnOnce) {
    // The receiver comes first and the sender second: member 1 leaves this for member 2, as the
    // two lists below confirm.
    EXPECT_FALSE(Desk().LeaveMessage(2, 1, QStringLiteral("Lathe is free at 3")).Refused);
    EXPECT_EQ(Saved()->uvMembersMessages.GetRealLength(), 1);
    const QList<TMemberMessage> lvFromAnn = Desk().MessagesFrom(1);
    ASSERT_EQ(lvFromAnn.size(), 1);
    EXPECT_EQ(lvFromAnn.first().Text, QStringLiteral("Lathe is free at 3"));
    EXPECT_EQ(Desk().MessagesTo(2).size(), 1);
    EXPECT_TRUE(Desk().MessagesTo(1).isEmpty());

    EXPECT_FALSE(Desk().WithdrawMessage(lvFromAnn.first()).Refused);
    EXPECT_EQ(Saved()->uvMembersMessages.GetRealLength(), 0);
    // The list was fetched before the withdrawal, so it still holds the message that the register
    // has lost. Withdrawing it again must be refused, not take out something else.
    EXPECT_TRUE(Desk().WithdrawMessage(lvFromAnn.first()).Refused) << "already gone";
    EXPECT_TRUE(Desk().LeaveMessage(0, 1, QStringLiteral("to nobody")).Refused);
}

TEST_F(MemberDesk, UnfinancialIsSavedAndShownButNotOnASavedCopy) {
    EXPECT_FALSE(Desk().SetUnfinancial(4).Refused);
    EXPECT_EQ(Saved()->uvMembersStatus.GetValue(4), STATUS_UNFINANCIAL);
    EXPECT_GT(FView.ListRefreshes, 0);
    EXPECT_GT(FView.TotalsShown, 0);
    ShowASavedCopy();
    // Member 3 is used because member 4 is already unfinancial, and so could not show that a
    // refused change left the status alone.
    EXPECT_TRUE(Desk().SetUnfinancial(3).Refused);
    EXPECT_EQ(FState.Register.uvMembersStatus.GetValue(3), STATUS_FULL);
}

// The scan's flow is one way and short: a card log-in asks its view for no
// more than six things.
TEST_F(MemberDesk, ACardLogInsEnterMakesAtMostSixCallsIntoTheView) {
    Type(QStringLiteral("1001"));
    // The digits are typed before the calls are cleared, so that only those made by Enter are
    // counted.
    FView.Calls.clear();
    Type(QStringLiteral("\r"));
    // Without this a scan that logged nobody in could pass, having made few calls.
    ASSERT_EQ(Entries(1), 1);
    EXPECT_LE(FView.Calls.size(), 6) << FView.Calls.join(QStringLiteral(", ")).toStdString();
}

} // namespace
