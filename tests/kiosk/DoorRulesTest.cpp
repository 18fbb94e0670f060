// A morning at the door without a window: scans, typed searches, the missed
// log-out, tea money, the day's officers and the end of the day, as the door
// decides them and tells its view.
#include "attendance/MemberView.h"
#include "attendance/Messages.h"
#include "kiosk/KioskFixture.h"
#include "library/DialogCountdown.h"
#include "library/DialogMarkup.h"
#include "support/ColourText.h"
#include "support/DateTimeRoutines.h"
#include "support/NamedColours.h"

#include <QDir>
#include <QFile>

namespace {

// The four digits and the Enter arrive 4 ms apart, so the door takes them as a card scan and not
// as a typed search; the Enter completes the read.
TEST_F(DoorRules, UnframedScansLogMembersInAndOutAndSaveAtOnce) {
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(FView.Status, QStringLiteral("Ok"));
    EXPECT_EQ(FView.StatusColour, clGreen);
    ASSERT_EQ(Entries(2), 1);
    // A log-in is kept as a positive time and a log-out as a negative one, so the sign of the last
    // entry tells which way the member went.
    EXPECT_GT(LastEntry(2), 0);
    EXPECT_EQ(LastMethod(2), LOG_BY_CARD_NODELIM);
    EXPECT_EQ(SavedEntries(2), 1) << "saved at once";
    EXPECT_EQ(Spoken(), QStringList({QStringLiteral("Welcome Bob"),
                                     QStringLiteral("Please deposit daily payment for today - 2 "
                                                    "Dollars")}) +
                            Vacancies());
    EXPECT_EQ(FView.CoordinatorCaption, QStringLiteral("No Coordinator set"));
    EXPECT_EQ(FView.Member, 2);
    EXPECT_EQ(FView.Selected, 2);
    EXPECT_EQ(FView.ListRefreshes, 1);
    EXPECT_EQ(FView.OfficerChecks, 1);
    EXPECT_EQ(FView.PhotosEnlarged, 0) << "no photograph, nothing enlarged";

    // Spoken() returns everything said since the last clear, so the log-in's lines have to go
    // before the log-out is checked.
    FFakes.Voices->Calls.clear();
    // Ten seconds get past the too-quick refusal, which the tests below meet after 1 s and 3 s but
    // no longer after 6 s.
    FClock.Advance(10000);
    Type(QStringLiteral("1002\r"));
    EXPECT_LT(LastEntry(2), 0);
    EXPECT_EQ(SavedEntries(2), 2);
    // The whole list is compared, so this also shows that a log-out repeats neither the payment
    // request nor the vacancies.
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Good bye, drive safely Bob")});
}

TEST_F(DoorRules, RejectedScansLeaveTheRegisterAlone) {
    // Five keys 400 ms apart time out, and so does a lone Enter with no digits before it. The
    // length status covers more than the count of digits: 1251 has four digits like 1200, yet 1251
    // stops at the reader while 1200 further down reaches the look-up.
    const struct {
        const char* Keys;
        int GapMs;
        const char* Status;
    } CASES[] = {
        {"1002\r", 400, "Scanning: Timed out"},  {"\r", 4, "Scanning: Timed out"},
        {"999\r", 4, "Scanning: Wrong length"},  {"99999999999999\r", 1, "Scanning: Wrong length"},
        {"1251\r", 4, "Scanning: Wrong length"},
    };
    for (const auto& lvCase : CASES) {
        Type(QString::fromLatin1(lvCase.Keys), lvCase.GapMs);
        EXPECT_EQ(FView.Status, QString::fromLatin1(lvCase.Status)) << lvCase.Keys;
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Entries(n), 0);
    }
    // Refusals by the reader show in the status line alone. The two popups below come after a
    // number has been accepted and looked up.
    EXPECT_TRUE(FPopups.isEmpty());

    // The fixture gives out 1001 to 1005, so 1200 reads well but belongs to nobody.
    Type(QStringLiteral("1200\r"));
    EXPECT_EQ(FPopups, QStringList{QStringLiteral("Error|Barcode 1200 not found!")});
    EXPECT_EQ(FView.Status, QStringLiteral("Bar code not found"));
    EXPECT_EQ(FFakes.Beep->Beeps.size(), 1);

    FPopups.clear();
    // Leaves time after the 1200 scan, so that this one is judged on the member's status and not
    // on its timing.
    FClock.Advance(6000);
    Type(QStringLiteral("1005\r"));
    EXPECT_EQ(FPopups, QStringList{QStringLiteral("Error|Matched member marked as Unfinancial")});
    EXPECT_EQ(FView.Member, 5) << "the unfinancial member is shown";
    EXPECT_EQ(FView.Status, QStringLiteral("Unfinancial")) << "not the digits read so far";
    EXPECT_EQ(Entries(5), 0);
    EXPECT_EQ(SavedEntries(5), 0);
}

// Each outcome of a scan has its own colour; a good scan never looks like a
// wrong one.
TEST_F(DoorRules, EachScanOutcomeShowsItsNamedColour) {
    // The order of the rows matters: the too-quick row has to follow the accepted 1001 scan,
    // because that refusal depends on the scan before it.
    const struct {
        const char* Keys;
        int GapMs;
        const char* Status;
        TColor Colour;
    } CASES[] = {
        {"1001\r", 4, "Ok", clGreen},
        {"1002\r", 4, "Scanning: Too quick", clSkyBlue},
        {"1002\r", 400, "Scanning: Timed out", clTeal},
        {"999\r", 4, "Scanning: Wrong length", clLime},
        {"1200\r", 4, "Bar code not found", clRed},
    };
    for (const auto& lvCase : CASES) {
        // The sky-blue row waits 1 s, so its Enter comes 1000 + 5 x 4 = 1020 ms after the one that
        // logged 1001 in, and is refused. The other rows wait 6 s, which rules that refusal out
        // and lets their own outcome show.
        FClock.Advance(lvCase.Colour == clSkyBlue ? 1000 : 6000);
        Type(QString::fromLatin1(lvCase.Keys), lvCase.GapMs);
        EXPECT_EQ(FView.Status, QString::fromLatin1(lvCase.Status));
        EXPECT_EQ(FView.StatusColour, lvCase.Colour) << lvCase.Status;
    }
    // The loop compares each status with a constant, and would still pass if the constants for a
    // good scan and a wrong length were the same colour.
    EXPECT_NE(clGreen, clLime);
}

// The search panel's text reads on its colour (4.5:1 or better, as the web's
// accessibility guidelines ask): the colour chosen for it is kept where it
// reads, else black or white. The default white read at 1.4:1 on lime.
TEST_F(DoorRules, TheSearchPanelsTextReadsOnItsColour) {
    // Bob has to be in already, so that the two searches below show both kinds of panel, each with
    // its own background.
    Type(QStringLiteral("1002\r"));
    FClock.Advance(6000);
    for (const char* lvKeys : {"b", "c"}) { // Bob to log out, Cal to log in
        // Keys 300 ms apart stand for typing by hand, against 4 ms for the card reader.
        Type(QString::fromLatin1(lvKeys), 300);
        ASSERT_TRUE(FView.SearchPanelShown) << lvKeys;
        EXPECT_GE(ContrastRatio(FView.SearchPanel.Background, FView.SearchPanel.Foreground), 4.5)
            << FView.SearchPanel.Text.toStdString();
        // Esc ends this search; without it the next letter would be added to the first and the
        // panel would answer for "bc".
        Type(QStringLiteral("\x1b"), 300);
    }
    // TColor holds blue in its high byte and red in its low one, which is why 0x800000 is navy and
    // not maroon.
    FState.Settings.uvColourSearchForeground = 0x800000; // navy, which reads on lime
    Type(QStringLiteral("c"), 300);
    EXPECT_EQ(FView.SearchPanel.Foreground, 0x800000) << "a readable choice is kept";
    // Checks the measure itself: black on white is the largest ratio there is, (1 + 0.05) / (0 +
    // 0.05) = 21.
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 0.01);
}

TEST_F(DoorRules, TooQuickIsRefusedAndTheCardNotTaken) {
    Type(QStringLiteral("1001\r"));
    // The wait holds between two different cards as well: Bob is refused because Ann's scan was 3
    // s ago, not because of a scan of his own.
    FClock.Advance(3000);
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(FView.Status, QStringLiteral("Scanning: Too quick"));
    EXPECT_EQ(Entries(2), 0);

    // From here the reader frames its numbers, and the same keys go down a different path with its
    // own method code and its own wording.
    FState.Settings.uvKeyCodePrefix = '[';
    FState.Settings.uvKeyCodeSuffix = ']';
    FClock.Advance(6000);
    Type(QStringLiteral("[1003]\r"));
    EXPECT_EQ(LastMethod(3), LOG_BY_CARD_DELIM);
    // One second after Bea's log-in the framed number is recognised but refused. Without the
    // refusal a card read twice would log her straight out again.
    FClock.Advance(1000);
    Type(QStringLiteral("[1003]\r"));
    EXPECT_EQ(FView.Status, QStringLiteral("Too quick"));
    EXPECT_EQ(FView.StatusColour, clRed);
    EXPECT_EQ(Entries(3), 1);
    // The count covers the whole test, so the unframed refusal further up made no sound and the
    // framed one made the only beep.
    EXPECT_EQ(FFakes.Beep->Beeps.size(), 1);
}

// Each pass tries one of two ways a scan can meet a dialog: keys reach the door while the
// countdown flag is up, or the popup itself passes its keys on with the flag down. Either way has
// to be enough to hold the scan back.
TEST_F(DoorRules, AFramedScanWhileADialogWaitsIsOnlyAnswered) {
    FState.Settings.uvKeyCodePrefix = '[';
    FState.Settings.uvKeyCodeSuffix = ']';
    for (const bool lvIntoThePopup : {false, true}) {
        SetCountdownInUse(!lvIntoThePopup);
        FFakes.Voices->Calls.clear();
        FClock.Advance(6000);
        // The keys are sent one at a time here because Type() drops the result and knows only
        // KeyPressed. Both entry points have to return true for each key, the Enter included.
        for (const QChar lvKey : QStringLiteral("[1001]\r")) {
            FClock.Advance(4);
            EXPECT_TRUE(lvIntoThePopup ? FDoor.PopupKeyPressed(lvKey) : FDoor.KeyPressed(lvKey));
        }
        EXPECT_EQ(Entries(1), 0);
        EXPECT_EQ(Spoken(),
                  QStringList{QStringLiteral("Cannot process bar code, user input in progress")});
        EXPECT_EQ(FView.Status, QStringLiteral("Cannot process bar code, user input in progress"));
        EXPECT_EQ(FView.StatusColour, clRed);
        // The flag belongs to the countdown library and not to the fixture, so a flag left up
        // would still be up in the next test.
        SetCountdownInUse(false);
    }
}

TEST_F(DoorRules, AScanWithShiftHeldOnlySelectsTheMember) {
    // The door asks the fake keyboard whether Shift is down; the characters it receives are the
    // same as in an ordinary scan.
    FFakes.Keys->Shift = true;
    Type(QStringLiteral("1004\r"));
    EXPECT_EQ(Entries(4), 0);
    EXPECT_EQ(FView.Selected, 4);
    EXPECT_EQ(FView.Member, 4);
    EXPECT_TRUE(Spoken().isEmpty());
    EXPECT_EQ(FView.Status, QStringLiteral("Looked up")) << "not the digits read so far";
}

TEST_F(DoorRules, TypedSearchesConfirmThenLogOnEnter) {
    // Both Bob and Bea fit "b". The door offers the first of them, and nothing is recorded until
    // Enter.
    Type(QStringLiteral("b"), 300);
    EXPECT_TRUE(FView.SearchPanelShown);
    EXPECT_TRUE(FView.SearchPanel.Text.contains(QStringLiteral("Log Bob Baker IN")));
    EXPECT_EQ(FView.SearchPanel.Background, FState.Settings.uvColourSearchLogIn);
    EXPECT_EQ(Spoken().last(), QStringLiteral("Log Bob Baker IN? push RETURN or ENTER to process "
                                              "or ESCape to cancel"));
    EXPECT_EQ(FView.SearchCaption, SEARCH_LABEL_CAPTION + QStringLiteral("b"));

    // After a letter a digit picks among the matches: "b" fits Bob and then Bea, so 2 moves the
    // offer to Bea, who is member 3. The log-in then carries a method code of its own.
    Type(QStringLiteral("2"), 300);
    EXPECT_TRUE(FView.SearchPanel.Text.contains(QStringLiteral("Log Bea Brown IN")));
    Type(QStringLiteral("\r"), 300);
    EXPECT_EQ(Entries(3), 1);
    EXPECT_EQ(LastMethod(3), LOG_BY_KEYBD_CHAR_NO);
    EXPECT_FALSE(FView.SearchPanelShown);
    EXPECT_EQ(FView.SearchCaption, SEARCH_LABEL_CAPTION);

    // "co" is in Cole but not in Cal, so surnames are searched as well as first names. The Enter
    // comes 900 ms after Bea's log-in, a gap at which a card would be refused; a typed log-in is
    // not held to that wait.
    Type(QStringLiteral("co\r"), 300);
    EXPECT_EQ(LastMethod(4), LOG_BY_KEYBD_STRING);
    // Bea is in by now, so the same panel offers to log her out and takes the other background.
    Type(QStringLiteral("br"), 300);
    EXPECT_TRUE(FView.SearchPanel.Text.contains(QStringLiteral("Log Bea Brown OUT")));
    EXPECT_EQ(FView.SearchPanel.Background, FState.Settings.uvColourSearchLogOut);
    Type(QStringLiteral("\x1b"), 300);

    Type(QStringLiteral("a\x1b"), 300);
    EXPECT_FALSE(FView.SearchPanelShown);
    EXPECT_EQ(FFakes.Beep->Beeps.size(), 2) << "Esc ends a search with the error beep";
    // Backspace removes the only letter, and an empty search ends with a beep just as Esc does.
    Type(QStringLiteral("a\b"), 300);
    EXPECT_EQ(FFakes.Beep->Beeps.size(), 3) << "nothing left to match";
    EXPECT_EQ(Entries(1), 0);
    EXPECT_TRUE(FDoor.Reader().SearchText().isEmpty());
}

TEST_F(DoorRules, AnIdleSearchIsClearedByTheClock) {
    Type(QStringLiteral("ba"), 300);
    // The limit itself still counts as active: at 10,000 ms the text stays and at 10,001 ms it
    // goes. The clearing is done in ClockTick, so moving the clock alone changes nothing.
    FClock.Advance(10000);
    FDoor.ClockTick();
    EXPECT_EQ(FDoor.Reader().SearchText(), QStringLiteral("ba")) << "10 s is not idle yet";
    FClock.Advance(1);
    FDoor.ClockTick();
    EXPECT_TRUE(FDoor.Reader().SearchText().isEmpty());
    EXPECT_FALSE(FView.SearchPanelShown);
    EXPECT_EQ(FView.SearchCaption, SEARCH_LABEL_CAPTION);
}

TEST_F(DoorRules, AMemberStillInFromYesterdayIsToldAndFixesTheLogOut) {
    // Puts an open log-in on Friday 11 December into the history, while the fixture's clock stands
    // at Monday the 14th.
    AppendLogEntry(FState.Register, 1, EncodeDateTime(2026, 12, 11, 9, 30, 12),
                   LOG_BY_CARD_NODELIM);
    Type(QStringLiteral("1001\r"));
    EXPECT_EQ(Entries(1), 1) << "not logged in again";
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Ann  You did not log out")});
    EXPECT_EQ(FView.Member, 1);
    EXPECT_EQ(FView.Status, QStringLiteral("Did not log out last time"))
        << "not the digits read so far";

    FFakes.Voices->Calls.clear();
    // The typed way in has to end in the same spoken reminder as the card, without offering a
    // log-out that would be stamped with today's time.
    Type(QStringLiteral("a"), 300);
    EXPECT_FALSE(FView.SearchPanelShown) << "no confirmation for an old log-in";
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Ann  You did not log out")});

    FView.AnswerOk = false;
    EXPECT_FALSE(FDoor.CorrectMissedLogOut(1));
    EXPECT_EQ(Entries(1), 1) << "cancelled: nothing recorded";
    FView.AnswerOk = true;
    EXPECT_TRUE(FDoor.CorrectMissedLogOut(1));
    // Two questions, because the cancelled call asked as well; cancelling leaves the old log-in
    // open, so the member can be asked again.
    ASSERT_EQ(FView.Questions.size(), 2);
    EXPECT_TRUE(FView.Questions.last().startsWith(QStringLiteral("{bAnn Adams}b")));
    // The offered time falls on the day of the log-in and not on today: in at 09:30:12 on the
    // 11th, out at 15:00:12 on the 11th. The recording view leaves it as offered, so the same time
    // is expected in the history, negated.
    EXPECT_EQ(ToQDateTime(FView.OfferedLogOut), QDateTime(QDate(2026, 12, 11), QTime(15, 0, 12)));
    ASSERT_EQ(Entries(1), 2);
    EXPECT_EQ(ToQDateTime(-LastEntry(1)), QDateTime(QDate(2026, 12, 11), QTime(15, 0, 12)));
    EXPECT_EQ(LastMethod(1), LOG_BY_LATE);
    EXPECT_EQ(SavedEntries(1), 2);
    EXPECT_FALSE(FDoor.CorrectMissedLogOut(1)) << "nothing left to fix";
}

TEST_F(DoorRules, PrePaidTeaMoneyCountsItsDaysAndEnds) {
    TMemberRegister& lvRegister = FState.Register;
    // Three days are paid for and one is used. This log-in makes it day 2, which leaves (3 - 2) x
    // 2 Dollars = 2 Dollars of credit.
    lvRegister.uvMembersTotalTea.SetValue(2, 3);
    lvRegister.uvMembersProgTea.SetValue(2, 1);
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Spoken().value(1), QStringLiteral("You have pre-paid tea money, today is day  2 of 3 "
                                                "You are in credit for 2 Dollars"));
    // Out, in and out again on the same day. The second log-in must not use up another day, and
    // Bob has to end the day logged out, or the next morning's scan would meet a missed log-out
    // instead of a log-in.
    FClock.Advance(10000);
    Type(QStringLiteral("1002\r"));
    FClock.Advance(10000);
    FFakes.Voices->Calls.clear();
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Welcome Bob")} + Vacancies()) << "once a day";
    FClock.Advance(10000);
    Type(QStringLiteral("1002\r"));

    // A new date is what counts the next day: day 3 of 3 leaves (3 - 3) x 2 = 0 Dollars, so the
    // money ends with this log-in.
    FClock.Set(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    FClock.Advance(10000);
    FFakes.Voices->Calls.clear();
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Spoken(), (QStringList({
                             QStringLiteral("Welcome Bob"),
                             QStringLiteral("You have pre-paid tea money, today is day  3 of 3 You "
                                            "are in credit for 0 Dollars"),
                             QStringLiteral("Warning: your pre-paid tea money has expired!"),
                             QStringLiteral("Warning: your pre-paid tea money has expired!"),
                             QStringLiteral("Use \"Setup pre-paid tea money\" link to renew"),
                         }) +
                         Vacancies()));
    // Both counters go back to 0 once the last day is used, so the old count cannot run on into a
    // renewal.
    EXPECT_EQ(lvRegister.uvMembersTotalTea.GetValue(2), 0);
    EXPECT_EQ(lvRegister.uvMembersProgTea.GetValue(2), 0);
    FClock.Advance(10000);
    FFakes.Voices->Calls.clear();
    // The reminder to renew is given at the log-out too, ahead of the good-bye.
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Spoken(), (QStringList{
                            QStringLiteral("Warning: your pre-paid tea money has expired!"),
                            QStringLiteral("Use \"Setup pre-paid tea money\" link to renew"),
                            QStringLiteral("Good bye, drive safely Bob"),
                        }));
}

TEST_F(DoorRules, LoggingOutTheOfficersClearsThem) {
    Type(QStringLiteral("1001\r"));
    // Ann holds both roles, so one log-out has to clear both; 0 means that nobody holds the role.
    FState.Officers.Coordinator = 1;
    FState.Officers.FirstAid = 1;
    FClock.Advance(10000);
    Type(QStringLiteral("1001\r"));
    EXPECT_EQ(FState.Officers.Coordinator, 0);
    EXPECT_EQ(FState.Officers.FirstAid, 0);
    FClock.Advance(10000);
    Type(QStringLiteral("1001\r"));
    EXPECT_EQ(FState.Officers.Coordinator, 0) << "a log-in does not give the role back";
}

TEST_F(DoorRules, AWaitingMessageIsSavedBeforeItIsShownThenRemoved) {
    // The message is addressed to member 2, Bob, and comes from member 3, Bea.
    FState.Register.uvMembersMessages.SetValue(1,
                                               MessageEntry(2, 3, QStringLiteral("Saw is fixed")));
    // Starts at -1 so that a handler that was never called cannot be mistaken for one that found
    // no saved entry.
    int lvSavedWhenShown = -1;
    // Takes the place of the fixture's handler and reads the file from inside the popup call, the
    // one moment at which the order of saving and showing can be seen. It records the bare text,
    // without the kind in front.
    SetPopupHandler([&](TPopupKind, const QString& pvText, const QString&) {
        FPopups.append(pvText);
        lvSavedWhenShown = SavedEntries(2);
    });
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(FPopups, QStringList{QStringLiteral("Bob You have mail!!! from:  Bea Brown\r\n\r\n"
                                                  "Saw is fixed")});
    EXPECT_EQ(lvSavedWhenShown, 1) << "the log-in is on disk while the message waits";
    EXPECT_EQ(FState.Register.uvMembersMessages.GetRealLength(), 0);
}

TEST_F(DoorRules, AMessageAndANameAreShownAsTheyWereTyped) {
    // The message and the surname both hold sequences that the dialogs' markup would otherwise act
    // on, including one for a picture.
    const QString lvTyped =
        QStringLiteral("saws {bring gloves}; {p/usr/share/pixmaps/debian-logo.png,20,20,200,200}p");
    FState.Register.uvMembersLastNames.SetValue(3, QStringLiteral("{f72Brown"));
    FState.Register.uvMembersMessages.SetValue(1, MessageEntry(2, 3, lvTyped));
    Type(QStringLiteral("1002\r"));
    ASSERT_EQ(FPopups.size(), 1);
    // Everything after the first bar is the popup's text; the fixture puts the kind in front of
    // it. Converting that text as a dialog would do shows what the member gets to see.
    const TConvertedMarkup lvShown =
        ConvertMarkup(FPopups.first().section(QLatin1Char('|'), 1), QString(), false);
    EXPECT_EQ(lvShown.Text, QStringLiteral("Bob You have mail!!! from:  Bea {f72Brown") +
                                QStringLiteral("\n\n") + lvTyped);
    // No formatted ranges and no pictures: the braces came through as plain characters.
    EXPECT_TRUE(lvShown.Ranges.isEmpty());
    EXPECT_TRUE(lvShown.Pictures.isEmpty());
}

TEST_F(DoorRules, ASearchAndThePanelShowAPhotoOnlyFromThePhotoFolder) {
    QDir(FState.uvHomeDir).mkpath(QStringLiteral("MembersImages"));
    // Both files really exist, so Outside.jpg is turned down for where it lies and not because it
    // cannot be found.
    for (const char* lvFile : {"Outside.jpg", "MembersImages/Bob.jpg"}) {
        QFile lvPicture(FState.uvHomeDir + QLatin1String(lvFile));
        ASSERT_TRUE(lvPicture.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* Name;
        const char* Shown;
    } CASES[] = {{"Bob.jpg", "MembersImages/Bob.jpg"},
                 {"../Outside.jpg", ""},
                 {"/etc/passwd", ""},
                 {"..", ""}};
    for (const auto& lvCase : CASES) {
        FState.Register.uvMembersImages.SetValue(2, QString::fromLatin1(lvCase.Name));
        // An idle search is dropped after more than 10 s, at the next tick. Without this the
        // second round would add its letters to the first and search for "baba".
        FClock.Advance(20000);
        FDoor.ClockTick();
        Type(QStringLiteral("ba"), 300);
        ASSERT_TRUE(FView.SearchPanelShown) << lvCase.Name;
        const QString lvExpected =
            *lvCase.Shown ? FState.uvHomeDir + QLatin1String(lvCase.Shown) : QString();
        EXPECT_EQ(FView.SearchPanel.PhotoPath, lvExpected) << lvCase.Name;
        // The member panel works out its photo through a different call, which has to reach the
        // same answer as the search panel.
        EXPECT_EQ(DescribeMember(FState.Register, FState.Settings, FState.Officers,
                                 FState.uvVoiceEngines, FState.uvHomeDir, 2, WholeDay(Date()))
                      .PhotoPath,
                  lvExpected)
            << "the member panel: " << lvCase.Name;
    }
}

TEST_F(DoorRules, TheEndOfTheDayLogsOutOnlyThoseInToday) {
    // Ann's open log-in is from an earlier day, so she differs from Bob and Bea only in the date.
    AppendLogEntry(FState.Register, 1, EncodeDateTime(2026, 12, 11, 9, 0, 0), LOG_BY_MOUSE);
    Type(QStringLiteral("1002\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1003\r"));
    FDoor.LogEveryoneOut();
    EXPECT_TRUE(FView.Covered);
    EXPECT_EQ(LastMethod(2), LOG_BY_SHUTDOWN);
    EXPECT_EQ(LastMethod(3), LOG_BY_SHUTDOWN);
    EXPECT_GT(LastEntry(1), 0) << "a member in since an earlier day is left for the next visit";
    // The log-in and the shutdown log-out, both already in the file.
    EXPECT_EQ(SavedEntries(3), 2);

    FState.Settings.uvLogEveryoneOut = false;
    FClock.Advance(6000);
    // Cal has no entries yet, so a positive last entry can only be this log-in, left open.
    Type(QStringLiteral("1004\r"));
    FDoor.LogEveryoneOut();
    EXPECT_GT(LastEntry(4), 0) << "switched off: the screen is covered, nobody logged out";
}

TEST_F(DoorRules, NothingIsLoggedWhileASavedCopyIsShown) {
    // The name of the data file alone tells the door that a rollback copy is on display; a scan
    // then neither records nor speaks.
    FState.Register.uvMembersDataFilename = QStringLiteral("Rollback/MembersData.dat.bak1");
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Entries(2), 0);
    EXPECT_FALSE(FDoor.CorrectMissedLogOut(2));
    EXPECT_TRUE(Spoken().isEmpty());
}

} // namespace
