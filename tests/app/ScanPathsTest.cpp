// Scans that arrive where the member list does not have the focus: with
// Shift held, into an open drop-down, into a waiting popup; and the ways a
// locked dialog ends.
#include "app/DoorFixture.h"
#include "app/MemberPanel.h"
#include "attendance/Attendance.h"
#include "library/DialogCountdown.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "support/DateTime.h"
#include "support/NamedColours.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// Types scans into windows, lists and popups that hold the keyboard, and checks who was logged in,
// what was said and what the status line shows. Type and TypeInto send the keys, at a scanner's
// pace unless a slower one such as 300 ms is given for a person. A Responder runs while its dialog
// waits, so the typing under test is done inside it and the value it returns is the dialog's
// answer. FClock is moved by hand between scans, while QTest::qWait lets real time pass.
class ScanPaths : public Door {
protected:
    // With these set a scan arrives as "[1002]" and Enter. Tests that do not call this send bare
    // digits.
    void UseFramedScans() {
        FState->Settings.uvKeyCodePrefix = '[';
        FState->Settings.uvKeyCodeSuffix = ']';
    }
    // A popup of the kiosk's own that waits with an edit for a name.
    static std::pair<TCustomDialogForm*, QLineEdit*> NameQuestion() {
        auto* lvDialog = new TCustomDialogForm(nullptr, 0);
        auto* lvEdit = new QLineEdit(lvDialog);
        lvEdit->move(DIALOG_MARGIN, lvDialog->TopOfUserArea);
        lvDialog->SetText(QStringLiteral("Your name?"));
        // Done last, when the text and the edit it has to make room for are in place.
        lvDialog->PositionButtonsAndSize();
        return {lvDialog, lvEdit};
    }
};

TEST_F(ScanPaths, AShiftScanShowsTheScannedMemberSoThePanelButtonsFitThem) {
    Type(QStringLiteral("1001\r"));
    ASSERT_EQ(Shown<TMemberPanel>("MemberPanel")->NameLabel->text(),
              QStringLiteral("Member Name: Ann Adams"));
    ASSERT_TRUE(Shown<TMemberPanel>("MemberPanel")->LogOutButton->isEnabled());

    // Shift is held only for this scan. It shows Bob in the panel but makes no entry for him, as
    // the count of 0 below proves.
    FFakes.Keys->Shift = true;
    FClock.Advance(6000);
    Type(QStringLiteral("1002\r"));
    FFakes.Keys->Shift = false;
    EXPECT_EQ(Shown<TMemberPanel>("MemberPanel")->NameLabel->text(),
              QStringLiteral("Member Name: Bob Baker"));
    EXPECT_TRUE(Shown<TMemberPanel>("MemberPanel")->LogInButton->isEnabled());
    EXPECT_FALSE(Shown<TMemberPanel>("MemberPanel")->LogOutButton->isEnabled());

    // click() on a disabled button does nothing, so this must leave Bob without an entry.
    Shown<TMemberPanel>("MemberPanel")->LogOutButton->click();
    EXPECT_EQ(Entries(2), 0) << "no log-out without a log-in";
    Shown<TMemberPanel>("MemberPanel")->LogInButton->click();
    // A log-in is stored as a positive time and a log-out as a negative one.
    EXPECT_GT(LastEntry(2), 0);
}

// A scan into a waiting dialog's open drop-down (the Fix dialog's hour) is
// answered as a scan into a popup; it never picks a line, and the time saved
// is the one the person chose.
TEST_F(ScanPaths, AScanIntoAnOpenDropDownOfAWaitingDialogPicksNothing) {
    // A log-in on 11 December with no log-out after it, which gives the Fix button something to
    // ask about.
    AppendLogEntry(FState->Register, 1, EncodeDateTime(2026, 12, 11, 9, 30, 12),
                   LOG_BY_CARD_NODELIM);
    Type(QStringLiteral("1001\r"));
    FClock.Advance(6000);
    QString lvHourBefore;
    QString lvHourAfter;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle());
        // A dialog without this picker gives null here and is cancelled with 2, so only the Fix
        // dialog goes through the steps below.
        auto* lvPick = dynamic_cast<TgxDateTimePick*>(
            pvDialog.findChild<QWidget*>(QStringLiteral("LogOutTimePick")));
        if (!lvPick) {
            return 2;
        }
        QComboBox* lvHour = lvPick->FHourComboBox;
        lvHourBefore = lvHour->currentText();
        lvHour->showPopup();
        // An open Qt list searches its lines by typed characters and takes the current one on
        // Enter, so a scan let through could change the hour.
        TypeInto(lvHour->view(), QStringLiteral("1002\r")); // the scanner: 4 ms a key
        QTest::qWait(100);
        lvHourAfter = lvHour->currentText();
        TypeInto(lvHour->view(), QStringLiteral("\x1b"), 300);
        EXPECT_FALSE(lvHour->view()->isVisible()) << "Escape closes the list";
        // Result 0 means the dialog has no answer yet: Escape was used up by the list and did not
        // cancel the dialog behind it.
        EXPECT_EQ(pvDialog.Result(), 0) << "and only the list";
        return 1;
    };
    Shown<TMemberPanel>("MemberPanel")->FixButton->click();
    ASSERT_TRUE(FDialogs.contains(QStringLiteral("Did Not Log Out")));
    EXPECT_FALSE(lvHourBefore.isEmpty());
    EXPECT_EQ(lvHourAfter, lvHourBefore) << "the scan picked no hour";
    // The last entry is now a log-out and therefore negative; the sign is turned before it is read
    // as a time.
    EXPECT_EQ(ToQDateTime(-LastEntry(1)).time().hour(), 15) << "the hour shown is the hour saved";
    EXPECT_EQ(Entries(2), 0);
    EXPECT_EQ(Status(), QStringLiteral("Cannot process bar code, user input in progress"));
}

// A scan typed while a menu is open closes the menu and is read once, as at
// the door; a menu is still worked with its own keys.
TEST_F(ScanPaths, AScanWhileAMenuIsOpenClosesItAndIsReadOnce) {
    // The menu is taken by its position, the second in the bar, so a change in the order of the
    // menus affects this test.
    auto* lvTools = FForm->menuBar()->actions().at(1)->menu();
    ASSERT_NE(lvTools, nullptr);
    // popup() returns at once, unlike exec(), so the test can go on typing while the menu is open.
    lvTools->popup(FForm->mapToGlobal(QPoint(100, 20)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(lvTools->isVisible());
    TypeInto(lvTools, QStringLiteral("1002\r"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(lvTools->isVisible());
    EXPECT_EQ(Status(), QStringLiteral("Ok"));
    // Exactly one entry: the keys were neither lost with the closing menu nor read a second time
    // by the main window.
    EXPECT_EQ(Entries(2), 1);

    lvTools->popup(FForm->mapToGlobal(QPoint(100, 20)));
    QCoreApplication::processEvents();
    TypeInto(lvTools, QStringLiteral("\x1b"), 300);
    EXPECT_FALSE(lvTools->isVisible()) << "Escape closes it";
    EXPECT_EQ(Entries(2), 1);
}

TEST_F(ScanPaths, AScanIntoTheOpenRecentSpeechListIsReadAndSaysNothingAgain) {
    Type(QStringLiteral("1001\r"));
    FClock.Advance(6000);
    // Drops what Ann's scan caused to be said, so that the list compared below holds only the
    // speech for Bob's.
    FFakes.Voices->Calls.clear();

    Shown<QComboBox>("RecentSoundComboBox")->showPopup();
    QAbstractItemView* lvOpenList = Shown<QComboBox>("RecentSoundComboBox")->view();
    ASSERT_TRUE(lvOpenList->isVisible());
    TypeInto(lvOpenList, QStringLiteral("1002\r"));
    EXPECT_EQ(Status(), QStringLiteral("Ok"));
    EXPECT_EQ(Entries(2), 1);
    // The whole list is compared, so a repeated or additional sentence fails as well as a missing
    // one.
    EXPECT_EQ(Spoken(), (QStringList{QStringLiteral("Welcome Bob"),
                                     QStringLiteral("Please deposit daily payment for today - 2 "
                                                    "Dollars")} +
                         Vacancies()))
        << "the list's top line is not said again";

    TypeInto(lvOpenList, QStringLiteral("\x1b"));
    EXPECT_FALSE(lvOpenList->isVisible()) << "Escape still closes the list";

    // The holidays list the same way: the scan is read, no line is picked.
    Shown<QComboBox>("HolidaysComboBox")->showPopup();
    QAbstractItemView* lvHolidays = Shown<QComboBox>("HolidaysComboBox")->view();
    FClock.Advance(6000);
    TypeInto(lvHolidays, QStringLiteral("1003\r"));
    EXPECT_EQ(Entries(3), 1);
    // Neither the digits nor the Enter of the scan moved the choice from the first line.
    EXPECT_EQ(Shown<QComboBox>("HolidaysComboBox")->currentIndex(), 0);
}

// The frame marks the scan, so its characters can be kept from the edit while a person's "Bo" gets
// through. The popup refuses the scan aloud and in the status line, and member 2 gets no entry.
TEST_F(ScanPaths, AFramedScanIntoAWaitingPopupIsAnsweredAndTypingIsLeftAlone) {
    UseFramedScans();
    auto [lvDialog, lvEdit] = NameQuestion();
    QString lvAfterScan;
    QString lvAfterTyping;
    CustomDialogSettings().Responder = [&](TCustomDialogForm&) {
        lvEdit->setFocus();
        TypeInto(lvEdit, QStringLiteral("[1002]\r"));
        lvAfterScan = lvEdit->text();
        TypeInto(lvEdit, QStringLiteral("Bo"), 300);
        lvAfterTyping = lvEdit->text();
        return 2;
    };
    // The Responder's 2 counts only if the dialog has no answer yet. Had the scan's Enter pressed
    // a button, that earlier answer would have come back instead.
    EXPECT_EQ(lvDialog->ShowModalAndWait(), 2) << "the scan's Enter answered nothing";
    EXPECT_EQ(lvAfterScan, QString()) << "the scan's characters never reach the edit";
    EXPECT_EQ(lvAfterTyping, QStringLiteral("Bo"));
    EXPECT_EQ(Entries(2), 0);
    EXPECT_EQ(Spoken(),
              QStringList{QStringLiteral("Cannot process bar code, user input in progress")});
    EXPECT_EQ(Status(), QStringLiteral("Cannot process bar code, user input in progress"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("CR read [1002]")));
}

// Without a frame only the pace tells a scan from typing. "Bob" typed slowly stays, "1002" at 4 ms
// a key is taken out, then "2b" and "7" typed slowly are added, which makes "Bob2b7".
TEST_F(ScanPaths, AnUnframedScanIntoAWaitingPopupIsAnsweredAndSlowTypingReachesTheEdit) {
    auto [lvDialog, lvEdit] = NameQuestion();
    QString lvAfterScan;
    QString lvAfterTyping;
    CustomDialogSettings().Responder = [&](TCustomDialogForm&) {
        lvEdit->setFocus();
        TypeInto(lvEdit, QStringLiteral("Bob"), 300);
        TypeInto(lvEdit, QStringLiteral("1002\r")); // the scanner: 4 ms a key
        lvAfterScan = lvEdit->text();
        // A digit followed by a letter, then a digit with nothing after it: both could be the
        // start of a scan and must still reach the edit in order.
        TypeInto(lvEdit, QStringLiteral("2b"), 300);
        TypeInto(lvEdit, QStringLiteral("7"), 300);
        // A digit left alone goes on once a scanner would have finished.
        QTest::qWait(150);
        lvAfterTyping = lvEdit->text();
        return 2;
    };
    EXPECT_EQ(lvDialog->ShowModalAndWait(), 2) << "the scan's Enter answered nothing";
    EXPECT_EQ(lvAfterScan, QStringLiteral("Bob")) << "the scan's digits never reach the edit";
    EXPECT_EQ(lvAfterTyping, QStringLiteral("Bob2b7")) << "a person's digits arrive, in order";
    EXPECT_EQ(Entries(2), 0);
    EXPECT_EQ(Spoken(),
              QStringList{QStringLiteral("Cannot process bar code, user input in progress")});
    EXPECT_EQ(Status(), QStringLiteral("Cannot process bar code, user input in progress"));
}

TEST_F(ScanPaths, AFramedScanDuringTheCloseQuestionIsAnswered) {
    UseFramedScans();
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        // focusWidget() is null when nothing in the dialog has the focus; the keys then go to the
        // dialog itself.
        TypeInto(pvDialog.focusWidget() ? pvDialog.focusWidget() : &pvDialog,
                 QStringLiteral("[1003]\r"));
        // 2 answers No, so the main window must still be visible after close().
        return 2;
    };
    FForm->close();
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(Entries(3), 0);
    EXPECT_EQ(Status(), QStringLiteral("Cannot process bar code, user input in progress"));
}

TEST_F(ScanPaths, EscapeOrAWindowCloseOnTheCloseQuestionAnswersNoAndUnlocksTheKiosk) {
    CustomDialogSettings().CountdownOption = COUNTDOWN_ABORT;
    // Two ways to end the question without pressing a button; both must count as No and leave the
    // same state behind.
    const struct {
        const char* Name;
        std::function<void(TCustomDialogForm&)> Do;
    } CASES[] = {
        {"Escape", [](TCustomDialogForm& pvDialog) { QTest::keyClick(&pvDialog, Qt::Key_Escape); }},
        {"window close", [](TCustomDialogForm& pvDialog) { pvDialog.close(); }},
    };
    for (const auto& lvCase : CASES) {
        bool lvLockedMeanwhile = false;
        CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
            // Read while the question is open, because the main window is enabled again by the
            // time close() returns.
            lvLockedMeanwhile = !FForm->isEnabled();
            lvCase.Do(pvDialog);
            return 1; // too late: the dialog already has its answer
        };
        FForm->close();
        EXPECT_TRUE(lvLockedMeanwhile) << lvCase.Name;
        EXPECT_TRUE(FForm->isVisible()) << lvCase.Name << ": answered No";
        EXPECT_TRUE(FForm->isEnabled()) << lvCase.Name;
        // The countdown and its text must be gone as well as the lock, or the question would leave
        // traces behind after it was answered.
        EXPECT_FALSE(GetCountdownInUse()) << lvCase.Name;
        EXPECT_TRUE(Shown<TgxPanel>("UserInputPanel")->text().isEmpty()) << lvCase.Name;
    }
    Type(QStringLiteral("1004\r"));
    EXPECT_EQ(Status(), QStringLiteral("Ok")) << "the next scan is answered";
}

TEST_F(ScanPaths, AScanTypedIntoTheWindowAPopupHoldsIsNotActedOn) {
    // The keyboard stays on the main window when no window manager moves it
    // to the popup.
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle());
        EXPECT_FALSE(FForm->isEnabled());
        // Sent to the main window although the popup has disabled it, as the check just above
        // confirms.
        Type(QStringLiteral("1002\r"));
        return 2;
    };
    Shown<QAction>("ImportNewsMenu")->trigger();
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Import News")});
    EXPECT_EQ(Entries(2), 0);
    // Replaces the Responder that types a scan, so that a later dialog would not start another
    // one.
    CustomDialogSettings().Responder = [](TCustomDialogForm&) { return 1; };
    FFakes.Keys->Control = false;
    FFakes.Keys->Shift = false;
    FClock.Advance(10000);
    Type(QStringLiteral("1002\r"));
    // A count of 1 also shows that the scan typed during the popup was not kept and acted on
    // later.
    EXPECT_EQ(Entries(2), 1) << "the next scan is answered";
}

} // namespace
