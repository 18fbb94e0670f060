// Tea money, holidays, the day's officers and messages through the real
// window: links and boxes clicked, popups answered, the register file read.
#include "app/DoorFixture.h"
#include "app/MemberPanel.h"
#include "attendance/Messages.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>

namespace {

// The helpers here work from both ends: Answer plays the person at a popup, Scan and TickOn move
// the clock and drive the window, and Saved looks at the file. A test can so tell a change in
// memory from one that was saved.
class DoorExtras : public Door {
protected:
    // Each dialog is answered by the handler of its caption; "Information"
    // and "Error" boxes are recorded and answered OK.
    void Answer(const QMap<QString, std::function<int(TCustomDialogForm&)>>& pvHandlers) {
        // The handlers are copied into the responder, so a temporary map may be passed. Each call
        // replaces the whole set, and a caption without a handler gets 1, which is OK.
        CustomDialogSettings().Responder = [this, pvHandlers](TCustomDialogForm& pvDialog) {
            // Recorded before the handler runs, so a dialog opened from inside another one comes
            // after it in the list.
            FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                            pvDialog.HeadingText().trimmed());
            const auto lvHandler = pvHandlers.find(pvDialog.windowTitle());
            return lvHandler == pvHandlers.end() ? 1 : lvHandler.value()(pvDialog);
        };
    }
    // Answers the tea-money popup with a number of days and OK.
    static std::function<int(TCustomDialogForm&)> Days(const QString& pvDays) {
        return [pvDays](TCustomDialogForm& pvDialog) {
            auto* lvEdit = pvDialog.findChild<TgxEdit*>(QStringLiteral("TeaDaysEdit"));
            lvEdit->setText(pvDays);
            return 1;
        };
    }
    // The saved register, read back from the file.
    std::unique_ptr<TMemberRegister> Saved() const {
        // The settings are static and so outlast the register handed to the caller. The register
        // itself is built and loaded anew on each call and never shows an earlier state of the
        // file.
        static TSettings lvSettings;
        auto lvRegister = std::make_unique<TMemberRegister>(lvSettings, Home());
        lvRegister->LoadFromDisk();
        return lvRegister;
    }
    // The clock moves on before the card is typed, so no two scans fall on the same moment. The
    // carriage return ends the card number, as a scanner does.
    void Scan(const QString& pvCard) {
        FClock.Advance(6000);
        Type(pvCard + QLatin1Char('\r'));
    }
    // A tick of the clock at a new quarter-hour of another day. The first
    // tick after start-up only notes its quarter.
    void TickOn(const QDate& pvDay, const QTime& pvTime) {
        // Without this extra tick the first call would only have its quarter noted, and the work
        // due at a new quarter would not run.
        if (!FTicked) {
            FForm->ClockTimerTimer();
            FTicked = true;
        }
        FClock.Set(QDateTime(pvDay, pvTime));
        FForm->ClockTimerTimer();
    }
    // Each test gets a fresh fixture, so the flag begins as false every time.
    bool FTicked = false;
    // Item 0 is no holiday line and is left out. With no holidays entered the result is an empty
    // list.
    QStringList HolidayLines() const {
        QStringList lvLines;
        for (int i = 1; i < Shown<QComboBox>("HolidaysComboBox")->count(); ++i) {
            lvLines.append(Shown<QComboBox>("HolidaysComboBox")->itemText(i));
        }
        return lvLines;
    }
    // The panel is looked up on each call, so no reference to an old window is kept when a test
    // restarts the kiosk.
    TMemberPanel& Panel() { return *Shown<TMemberPanel>("MemberPanel"); }
};

// A person picks a date from the picker's lists.
void PickDate(TgxDateTimePick* pvPick, const QDate& pvDate) {
    // While the picker shows that it has no date, that cover has to be clicked away first, as a
    // person would do.
    if (pvPick->ShowsNoDate()) {
        pvPick->NoDatePanelOnClick();
    }
    // The year is found by its text, because its place depends on the years on offer. Month and
    // day go by position, counted from 0: 21 December is month index 11 and day index 20.
    pvPick->FYearComboBox->setCurrentIndex(
        pvPick->FYearComboBox->findText(QString::number(pvDate.year())));
    pvPick->FMonthComboBox->setCurrentIndex(pvDate.month() - 1);
    pvPick->FDayComboBox->setCurrentIndex(pvDate.day() - 1);
}

// Four members take one path each: Bob sets up and extends, Ann enters zero, Cal's period runs out
// and is begun again, and Bea cancels.
TEST_F(DoorExtras, TeaMoneyIsSetUpExtendedSwitchedOffAndStartedAgain) {
    Answer({{QStringLiteral("Set up Tea Money"), Days(QStringLiteral("10"))}});
    Scan(QStringLiteral("1002"));
    // Speech from the log-in is dropped, so that the exact list below holds only what the set-up
    // says.
    FFakes.Voices->Calls.clear();
    ASSERT_TRUE(Panel().TeaSetupLabel->isVisible());
    Click(Panel().TeaSetupLabel);
    // The deposit is days times the daily 2 Dollars: 10 days make 20. The first set-up starts on
    // day 1, as today is already being paid for.
    EXPECT_EQ(Spoken(),
              (QStringList{QStringLiteral("Setting up pre-paid tea money for  Bob Baker"),
                           QStringLiteral("You have pre-paid tea money, today is day  1 of 10 "
                                          "Please deposit  20 Dollars")}));
    EXPECT_TRUE(
        FDialogs.last().startsWith(QStringLiteral("Set up Tea Money|Member Name: Bob Baker")));
    EXPECT_EQ(Saved()->uvMembersTotalTea.GetValue(2), 10);
    EXPECT_EQ(Saved()->uvMembersProgTea.GetValue(2), 1);
    EXPECT_EQ(Panel().TeaDaysLabel->text(), QStringLiteral("Pre paid tea money: Day 1 of 10"));
    EXPECT_FALSE(Panel().TeaSetupLabel->isVisible());
    EXPECT_TRUE(Panel().TeaExtendLabel->isEnabled());
    // Bob's second scan logs him out, so the first scan of each day in the loop below is a log-in.
    Scan(QStringLiteral("1002"));

    // Two more days: day 3 of 10, then five more days.
    for (const int lvDay : {15, 16}) {
        FClock.Set(QDateTime(QDate(2026, 12, lvDay), QTime(9, 0)));
        // One scan in and one scan out for each day. The day count moves once per day and not once
        // per scan: from 1 on the 14th to 3 on the 16th.
        Scan(QStringLiteral("1002"));
        Scan(QStringLiteral("1002"));
    }
    EXPECT_EQ(FState->Register.uvMembersProgTea.GetValue(2), 3);
    Answer({{QStringLiteral("Set up Tea Money"), Days(QStringLiteral("5"))}});
    FDialogs.clear();
    FFakes.Voices->Calls.clear();
    Click(Panel().TeaExtendLabel);
    EXPECT_TRUE(FDialogs.first().contains(QStringLiteral("Today is Day 3 of 10")));
    // The total grows from 10 to 15 while the day stays at 3. The deposit covers just the 5 added
    // days, so it is 10 Dollars and not 30.
    EXPECT_EQ(Spoken().last(), QStringLiteral("You have pre-paid tea money, today is day  3 of 15 "
                                              "Please deposit  10 Dollars"));
    // The indexes are the member and the number of the purchase: Bob's second one holds the 5
    // added days, not the new total.
    EXPECT_EQ(Saved()->uvMembersNewTotalTea.GetValue(2, 2), 5) << "the purchase is recorded";

    // Zero switches the feature off.
    Answer({{QStringLiteral("Set up Tea Money"), Days(QStringLiteral("0"))}});
    Scan(QStringLiteral("1001"));
    FDialogs.clear();
    Click(Panel().TeaSetupLabel);
    EXPECT_EQ(FDialogs.last(),
              QStringLiteral("Information|Entering zero has switched off pre-paid tea money!"));
    EXPECT_EQ(Saved()->uvMembersTotalTea.GetValue(1), 0);

    // A period that runs out at a log-in, set up again the same day: day 0.
    FState->Register.uvMembersTotalTea.SetValue(4, 2);
    // Member 4 stands at day 1 of 2. The log-in that follows makes it day 2, the last one, so the
    // period closes and the total goes back to 0.
    FState->Register.uvMembersProgTea.SetValue(4, 1);
    Scan(QStringLiteral("1004"));
    EXPECT_EQ(FState->Register.uvMembersTotalTea.GetValue(4), 0) << "the period is closed";
    Answer({{QStringLiteral("Set up Tea Money"), Days(QStringLiteral("5"))}});
    FFakes.Voices->Calls.clear();
    Click(Panel().TeaSetupLabel);
    // Today was already covered by the period that has just closed, so the new one is at day 0,
    // where Bob's first set-up began at day 1.
    EXPECT_EQ(Spoken().last(), QStringLiteral("You have pre-paid tea money, today is day  0 of 5 "
                                              "Please deposit  10 Dollars"));

    // Cancelling a first set-up asks for the daily payment and keeps nothing.
    Answer({{QStringLiteral("Set up Tea Money"), [](TCustomDialogForm&) { return 2; }}});
    // Bea has no period at this point, so cancelling leaves nothing to fall back on and the voice
    // asks for one day's payment.
    Scan(QStringLiteral("1003"));
    FFakes.Voices->Calls.clear();
    Click(Panel().TeaSetupLabel);
    EXPECT_EQ(Spoken().last(),
              QStringLiteral("Please deposit daily payment for today - 2 Dollars"));
    EXPECT_EQ(FState->Register.uvMembersTotalTea.GetValue(3), 0);
}

// A volunteer without a mouse: the tea money popup opens on its field, the
// days are typed and Return keeps them; the popup in countdown mode, as at
// the door.
TEST_F(DoorExtras, TeaMoneyIsSetUpFromTheKeyboardAlone) {
    // The keyboard has to work while the popup counts down. With the countdown switched off the
    // test would pass without showing that, so it stops here.
    ASSERT_NE(CustomDialogSettings().CountdownOption, COUNTDOWN_NONE);
    QWidget* lvFocused = nullptr;
    Answer({{QStringLiteral("Set up Tea Money"), [&](TCustomDialogForm& pvDialog) {
                 QCoreApplication::processEvents(); // the popup takes the keyboard
                 lvFocused = QApplication::focusWidget();
                 auto* lvDays = pvDialog.findChild<TgxEdit*>(QStringLiteral("TeaDaysEdit"));
                 // The keys are typed only if the field really has the focus. Otherwise the popup
                 // ends with nothing entered, and the checks after it tell what went wrong.
                 if (lvFocused == lvDays) {
                     // Selecting the text first makes the typed digits replace what the field
                     // holds instead of adding to it.
                     lvDays->selectAll();
                     TypeInto(lvDays, QStringLiteral("10"), 300);
                     // Keys that could start a scan are held back a moment.
                     QTest::qWait(100);
                     EXPECT_EQ(lvDays->text(), QStringLiteral("10"));
                     // qWait lets events run, so the held digits have arrived before Return is
                     // sent, and Return itself arrives before the result is read.
                     TypeInto(lvDays, QStringLiteral("\r"), 300);
                     QTest::qWait(100);
                 }
                 // The handler gives back the result the dialog reached by itself. A fixed 1 would
                 // hide a Return that had no effect.
                 return pvDialog.Result();
             }}});
    Scan(QStringLiteral("1002"));
    Click(Panel().TeaSetupLabel);
    EXPECT_NE(lvFocused, nullptr);
    EXPECT_EQ(lvFocused->objectName(), QStringLiteral("TeaDaysEdit"));
    EXPECT_EQ(Saved()->uvMembersTotalTea.GetValue(2), 10);
}

// A digit typed into a popup's field is held back a moment in case it starts
// a scan; a click on OK in that moment first delivers it.
TEST_F(DoorExtras, AClickOnOkRightAfterTypingKeepsTheDigitTyped) {
    Answer({{QStringLiteral("Set up Tea Money"), [this](TCustomDialogForm& pvDialog) {
                 QCoreApplication::processEvents();
                 auto* lvDays = pvDialog.findChild<TgxEdit*>(QStringLiteral("TeaDaysEdit"));
                 lvDays->selectAll();
                 TypeInto(lvDays, QStringLiteral("5"), 300);
                 // There is no wait between the digit and the click on purpose: the digit is still
                 // held back when OK is pressed. If the click did not bring it in first, the saved
                 // number would not be 5.
                 Click(pvDialog.OkButton2);
                 return pvDialog.Result();
             }}});
    Scan(QStringLiteral("1002"));
    Click(Panel().TeaSetupLabel);
    EXPECT_EQ(Saved()->uvMembersTotalTea.GetValue(2), 5);
}

TEST_F(DoorExtras, ALongNameInTheHolidaysHeadingPushesThePickersDown) {
    // The names are changed in the register in memory, and are long enough that the heading needs
    // more room than usual.
    FState->Register.uvMembersFirstNames.SetValue(
        1, QStringLiteral("Bartholomew-Alexander Maximilian"));
    FState->Register.uvMembersLastNames.SetValue(
        1,
        QStringLiteral("Montgomery-Fitzwilliam Wolfeschlegelsteinhausenbergerdorff of Riverside"));
    Answer({{QStringLiteral("Holidays"), [](TCustomDialogForm& pvDialog) {
                 // Places are read inside the handler, while the dialog exists with its final
                 // layout.
                 const QRect lvHeading = pvDialog.HeaderRichEdit->geometry();
                 const QRect lvStart =
                     pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("HolidayStartPick"))
                         ->geometry();
                 const QRect lvEnd =
                     pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("HolidayEndPick"))
                         ->geometry();
                 const QRect lvClear =
                     pvDialog.findChild<QPushButton*>(QStringLiteral("ClearHolidayButton"))
                         ->geometry();
                 // Top to bottom: the heading ends above the start picker, that one above the end
                 // picker, and the clear button above OK. A heading that grew without moving the
                 // rest would break the first check.
                 EXPECT_LE(lvHeading.bottom(), lvStart.top());
                 EXPECT_LE(lvStart.bottom(), lvEnd.top());
                 EXPECT_LE(lvClear.bottom(), pvDialog.OKButton->geometry().top());
                 // Cancel, so the dialog is only measured and no holiday is entered.
                 return 2;
             }}});
    ClickMember(1);
    Click(Panel().SetupHolidaysLabel);
    EXPECT_TRUE(FDialogs.value(0).startsWith(QStringLiteral("Holidays")));
}

// Follows one holiday over three dates: entered on the 14th, running on the 21st, and gone on the
// 28th. The list, the totals and the file are compared along the way.
TEST_F(DoorExtras, AHolidayShowsComesAndGoes) {
    Answer({{QStringLiteral("Holidays"), [](TCustomDialogForm& pvDialog) {
                 PickDate(pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("HolidayStartPick")),
                          QDate(2026, 12, 21));
                 PickDate(pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("HolidayEndPick")),
                          QDate(2026, 12, 27));
                 return 1;
             }}});
    ClickMember(1);
    Click(Panel().SetupHolidaysLabel);
    // The date is saved as a whole day number, with no time of day.
    EXPECT_EQ(Saved()->uvMembersHolidayStart.GetValue(1), int(EncodeDate(2026, 12, 21)))
        << "saved on OK";
    // Before it starts the line gives both dates; once it is running only the end is shown, as the
    // check after the first tick expects.
    EXPECT_EQ(HolidayLines(),
              QStringList{QStringLiteral("Ann Adams from Mon 21 Dec 2026 to Sun 27 Dec 2026")});
    EXPECT_EQ(Shown<TgxLabel>("TotalsLabel7")->text(), QStringLiteral("Entered Holidays: 1"));

    // The first day counts as holiday from the morning on, so the member moves from the entered
    // total to the total of those away.
    TickOn(QDate(2026, 12, 21), QTime(8, 0));
    EXPECT_EQ(HolidayLines(), QStringList{QStringLiteral("Ann Adams to Sun 27 Dec 2026")});
    EXPECT_EQ(Shown<TgxLabel>("TotalsLabel8")->text(), QStringLiteral("On Holidays: 1"));

    // The last day, the 27th, belongs to the holiday, so the clean-out comes only with the 28th.
    // The time is a quarter-hour on from the last tick, since the work hangs on a new quarter.
    TickOn(QDate(2026, 12, 28), QTime(8, 15));
    EXPECT_TRUE(HolidayLines().isEmpty()) << "removed the day after its end";
    // An ended holiday is put back to the no-date value in the file as well, not just taken off
    // the list.
    EXPECT_EQ(Saved()->uvMembersHolidayEnd.GetValue(1), FState->Settings.uvNILDate);
    EXPECT_TRUE(LogText().contains(QStringLiteral("CleanOutOldHolidays  : removed: Ann Adams")));
}

// Each row of the table is a pair of dates to refuse with the message expected. An invalid End
// stands for a date that was never picked.
TEST_F(DoorExtras, AHolidayNeedsBothDatesAndCannotEndBeforeItStarts) {
    const struct {
        QDate Start;
        QDate End;
        const char* Error;
    } CASES[] = {
        {QDate(2026, 12, 21), QDate(),
         "A holiday needs a start date and an end date: nothing "
         "was changed."},
        {QDate(2026, 12, 21), QDate(2026, 12, 20),
         "A holiday cannot end before it starts: "
         "nothing was changed."},
    };
    for (const auto& lvCase : CASES) {
        FDialogs.clear();
        // The row is captured by reference, which holds because the popup is opened and closed
        // within the same turn of the loop.
        Answer({{QStringLiteral("Holidays"), [&lvCase](TCustomDialogForm& pvDialog) {
                     PickDate(
                         pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("HolidayStartPick")),
                         lvCase.Start);
                     if (lvCase.End.isValid()) {
                         PickDate(
                             pvDialog.findChild<TgxDateTimePick*>(QStringLiteral("HolidayEndPick")),
                             lvCase.End);
                     }
                     // The dialog is answered with OK in both cases, so the refusal has to come
                     // from the check of the dates and not from a cancel.
                     return 1;
                 }}});
        ClickMember(1);
        Click(Panel().SetupHolidaysLabel);
        EXPECT_TRUE(FDialogs.contains(QStringLiteral("Error|") + QLatin1String(lvCase.Error)))
            << FDialogs.join(QLatin1Char('\n')).toStdString();
        // Both dates must still be unset, so that a valid start is not kept without its end. As
        // this is checked in the file, the second case also begins from a clean state.
        EXPECT_EQ(Saved()->uvMembersHolidayStart.GetValue(1), FState->Settings.uvNILDate);
        EXPECT_EQ(Saved()->uvMembersHolidayEnd.GetValue(1), FState->Settings.uvNILDate);
    }
}

// Writes a rectangle as position and size, as in 10,20 30x40, for the failure messages of the
// badge check.
std::string Place(const QRect& pvRect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(pvRect.x())
        .arg(pvRect.y())
        .arg(pvRect.width())
        .arg(pvRect.height())
        .toStdString();
}

// Ann takes one role alone, is refused the second, takes it once Bob is in, and loses both by
// logging out. Each step is compared in the officers' state, the labels, the boxes and the speech.
TEST_F(DoorExtras, TheDaysRolesAreTakenAnnouncedAndEnded) {
    // Ann is marked as having done the first aid course before she takes the First Aid role later
    // in the test.
    FState->Register.uvMembersFirstAidCourse.SetValue(1, true);
    // A font in which the boxes' texts are wider than their designed places.
    QFont lvLarge = Panel().font();
    lvLarge.setPointSize(lvLarge.pointSize() + 4);
    Panel().setFont(lvLarge);
    // Called after each change of roles, because the badges shown depend on who holds what. A
    // hidden badge may lie anywhere, so only visible ones are compared.
    const auto ExpectBadgesClearOfTheirBoxes = [this] {
        const QCheckBox* lvCoordinator = Panel().CoordinatorCheckBox;
        const QCheckBox* lvFirstAid = Panel().FirstAidCheckBox;
        // Where each box's text is drawn: its whole width, within the box.
        const QRect lvCoordinatorText(lvCoordinator->pos(), QSize(lvCoordinator->sizeHint().width(),
                                                                  lvCoordinator->height()));
        const QRect lvFirstAidText(lvFirstAid->pos(),
                                   QSize(lvFirstAid->sizeHint().width(), lvFirstAid->height()));
        for (const QLabel* lvBadge : {Panel().IamCoordinatorImage, Panel().SmallFirstAidImage,
                                      Panel().IamFirstAidImage, Panel().NewMessageImage}) {
            if (lvBadge->isVisible()) {
                EXPECT_FALSE(lvBadge->geometry().intersects(lvCoordinatorText) ||
                             lvBadge->geometry().intersects(lvFirstAidText))
                    << lvBadge->objectName().toStdString() << " at " << Place(lvBadge->geometry())
                    << ", the boxes' texts at " << Place(lvCoordinatorText) << " and "
                    << Place(lvFirstAidText);
            }
        }
        // The two badges could each keep clear of the texts and still cover one another, so they
        // are compared separately.
        if (Panel().IamCoordinatorImage->isVisible() && Panel().SmallFirstAidImage->isVisible()) {
            EXPECT_FALSE(Panel().IamCoordinatorImage->geometry().intersects(
                Panel().SmallFirstAidImage->geometry()));
        }
    };
    // With no handlers every dialog is answered with 1, so the questions about a role are accepted
    // until a handler is set.
    Answer({});
    Scan(QStringLiteral("1001"));
    EXPECT_EQ(Spoken().mid(Spoken().size() - 2), Vacancies()) << "announced at the log-in";
    EXPECT_EQ(Shown<TgxLabel>("CoordinatorLabel")->text(), QStringLiteral("No Coordinator set"));

    FFakes.Voices->Calls.clear();
    Click(Panel().CoordinatorCheckBox);
    // The officers are kept by member number, and 0 means that nobody holds the role.
    EXPECT_EQ(FState->Officers.Coordinator, 1);
    EXPECT_EQ(Shown<TgxLabel>("CoordinatorLabel")->text(), QStringLiteral("Coordinator:Ann Adams"));
    // Taking one role does not silence the other: the open First Aid post is spoken again after
    // the new Coordinator.
    EXPECT_EQ(Spoken(), (QStringList{QStringLiteral("Set as Coordinator Ann Adams"),
                                     QStringLiteral("No one has been set as First Aid Officer")}));
    EXPECT_TRUE(Panel().IamCoordinatorImage->isVisible());
    ExpectBadgesClearOfTheirBoxes();

    // The only member present cannot take both roles.
    FDialogs.clear();
    Click(Panel().FirstAidCheckBox);
    EXPECT_EQ(FDialogs.last(),
              QStringLiteral("Error|One member cannot be set as Coordinator AND First Aid "
                             "Officer wth no other members logged in!"));
    EXPECT_EQ(FState->Officers.FirstAid, 0);
    // The click had ticked the box, so the refusal has to take the tick away again, or the box
    // would claim a role Ann does not hold.
    EXPECT_FALSE(Panel().FirstAidCheckBox->isChecked());

    FFakes.Voices->Calls.clear();
    Scan(QStringLiteral("1002"));
    EXPECT_EQ(Spoken().last(), QStringLiteral("No one has been set as First Aid Officer"));
    // Bob's scan brought him onto the panel. Ann must be chosen again, or the click on the box
    // would be for Bob.
    ClickMember(1);
    Click(Panel().FirstAidCheckBox);
    EXPECT_EQ(FState->Officers.FirstAid, 1) << "with two in, one may hold both";
    ExpectBadgesClearOfTheirBoxes();
    // The number in the label is 1 although two members are logged in, so it is not the count of
    // all those present.
    EXPECT_EQ(Shown<TgxLabel>("FirstAidLabel")->text(),
              QStringLiteral("First Aid:Ann Adams\r\n(1 logged in)"));

    // Declining a role leaves it with whoever holds it.
    ClickMember(2);
    // Only the question about the Coordinator is declined; other dialogs would still get OK.
    Answer({{QStringLiteral("Set as Coordinator"), [](TCustomDialogForm&) { return 2; }}});
    Click(Panel().CoordinatorCheckBox);
    EXPECT_EQ(FState->Officers.Coordinator, 1);
    EXPECT_FALSE(Panel().CoordinatorCheckBox->isChecked()) << "the box shows Bob does not hold it";

    FFakes.Voices->Calls.clear();
    // Ann's second scan logs her out. She held both roles, so both vacancies are spoken, as at the
    // start.
    Scan(QStringLiteral("1001"));
    EXPECT_EQ(FState->Officers.FirstAid, 0) << "the officer logged out";
    EXPECT_EQ(Spoken().mid(Spoken().size() - 2), Vacancies());
}

// Red as the dialogs are painted: a field of that colour is lost on them.
bool DialogRed(QRgb pvPixel) {
    // Strong red with little green and blue: 200, 30, 30 counts as red, while white does not, as
    // its green and blue are 255.
    return qRed(pvPixel) > 150 && qGreen(pvPixel) < 60 && qBlue(pvPixel) < 60;
}

// Draws the dialog into an image and reads single pixels, so it tests the colours as painted and
// not the style asked for.
TEST_F(DoorExtras, TheMessageDialogsFieldAndChosenMemberStandOutFromItsRed) {
    Scan(QStringLiteral("1001"));
    Answer({{QStringLiteral("Enter a message"), [this](TCustomDialogForm& pvDialog) {
                 EXPECT_EQ(pvDialog.windowHandle()->transientParent(), FForm->windowHandle())
                     << "the dialog belongs to the main window (a kiosk compositor centres it)";
                 auto* lvEdit = pvDialog.findChild<TgxEdit*>(QStringLiteral("MessageEdit"));
                 auto* lvList = pvDialog.findChild<TgxListBox*>(QStringLiteral("MembersList"));
                 lvEdit->setText(QStringLiteral("See me"));
                 lvList->setCurrentRow(2);
                 // The row is chosen before the picture is taken, since the chosen row has its own
                 // colour to test.
                 const QImage lvDrawn = pvDialog.grab().toImage();
                 // A point by the left edge at half height shows the bare dialog. If this were not
                 // red, the checks below would pass without meaning anything.
                 EXPECT_TRUE(DialogRed(lvDrawn.pixel(4, pvDialog.height() / 2)))
                     << "the dialog itself is red";
                 const QRect lvField = lvEdit->geometry();
                 // The points lie 4 pixels inside the right edge, away from the start of the text,
                 // so that the background is read and not a letter.
                 EXPECT_FALSE(DialogRed(lvDrawn.pixel(lvField.right() - 4, lvField.center().y())));
                 // The row's rectangle is in viewport coordinates. Adding the viewport's place in
                 // the list and the list's place in the dialog turns it into a point of the
                 // picture.
                 const QRect lvChosen = lvList->visualItemRect(lvList->item(2))
                                            .translated(lvList->viewport()->pos() + lvList->pos());
                 EXPECT_FALSE(
                     DialogRed(lvDrawn.pixel(lvChosen.right() - 4, lvChosen.center().y())));
                 const QRect lvOther = lvList->visualItemRect(lvList->item(0))
                                           .translated(lvList->viewport()->pos() + lvList->pos());
                 EXPECT_FALSE(DialogRed(lvDrawn.pixel(lvOther.right() - 4, lvOther.center().y())));
                 return 2;
             }}});
    Click(Panel().LeaveMessageLabel);
    EXPECT_TRUE(FDialogs.value(0).startsWith(QStringLiteral("Enter a message")));
}

// Typing straight after "Leave message" opens writes the message: the
// message field has the keyboard, not the list of members.
TEST_F(DoorExtras, TheMessageIsTypedWithoutFirstClickingItsField) {
    Scan(QStringLiteral("1001"));
    Answer({{QStringLiteral("Enter a message"), [this](TCustomDialogForm& pvDialog) {
                 // The text goes to whichever widget has the focus, so the test fails if the list
                 // or a button holds the keyboard when the dialog opens.
                 TypeInto(QApplication::focusWidget(), QStringLiteral("See me"));
                 EXPECT_EQ(pvDialog.findChild<TgxEdit*>(QStringLiteral("MessageEdit"))->text(),
                           QStringLiteral("See me"));
                 // The recipient is chosen after the text is checked, so that choosing a row
                 // cannot move the focus before the typing.
                 pvDialog.findChild<TgxListBox*>(QStringLiteral("MembersList"))->setCurrentRow(2);
                 return 1;
             }}});
    Click(Panel().LeaveMessageLabel);
    ASSERT_EQ(FState->Register.uvMembersMessages.GetRealLength(), 1);
    // The stored line has more in front of the text, so only its end is compared. Messages are
    // counted from 1.
    EXPECT_TRUE(FState->Register.uvMembersMessages.GetValue(1).endsWith(QStringLiteral("See me")));
}

// Ann leaves Bob a message, Bob scans in, and the file is read while the message is still open. A
// save that waited for OK would be lost if the kiosk went off at that moment.
TEST_F(DoorExtras, ALogInIsOnDiskBeforeAWaitingMessageIsShown) {
    Scan(QStringLiteral("1001"));
    Answer({{QStringLiteral("Enter a message"), [](TCustomDialogForm& pvDialog) {
                 pvDialog.findChild<TgxEdit*>(QStringLiteral("MessageEdit"))
                     ->setText(QStringLiteral("See me"));
                 pvDialog.findChild<TgxListBox*>(QStringLiteral("MembersList"))->setCurrentRow(2);
                 return 1;
             }}});
    Click(Panel().LeaveMessageLabel);
    // The kiosk may be switched off while the message is on the screen.
    int lvSavedWhileShown = -1;
    bool lvPanelSaysIn = false;
    Answer({{QStringLiteral("Information"),
             [this, &lvSavedWhileShown, &lvPanelSaysIn](TCustomDialogForm&) {
                 // This runs before the dialog has been answered, so it sees just what was written
                 // ahead of it. A value still at -1 afterwards would mean that no message was
                 // shown.
                 lvSavedWhileShown = SavedEntries(2);
                 // Both buttons are looked at: logging out must be possible and logging in must
                 // not.
                 lvPanelSaysIn =
                     Panel().LogOutButton->isEnabled() && !Panel().LogInButton->isEnabled();
                 return 1;
             }}});
    Scan(QStringLiteral("1002"));
    EXPECT_EQ(lvSavedWhileShown, 1);
    EXPECT_TRUE(lvPanelSaysIn) << "behind the message, the panel shows Bob logged in";
}

TEST_F(DoorExtras, MessagesAreDeliveredWholeInOrderAfterARestartAndCanBeWithdrawn) {
    // The texts hold commas, a semicolon, quotation marks and letters beyond ASCII, all of which
    // could be split or changed on the way through the file.
    const QStringList TEXTS = {QStringLiteral("Tea, biscuits; and \"cake\" at 10, please"),
                               QStringLiteral("Kia ora, Māori macrons: ā ē; and é ß")};
    Scan(QStringLiteral("1001"));
    for (const QString& lvText : TEXTS) {
        Answer(
            {{QStringLiteral("Enter a message"), [lvText](TCustomDialogForm& pvDialog) {
                  pvDialog.findChild<TgxEdit*>(QStringLiteral("MessageEdit"))->setText(lvText);
                  // Bob Baker is the second line of the list by first name.
                  pvDialog.findChild<TgxListBox*>(QStringLiteral("MembersList"))->setCurrentRow(2);
                  return 1;
              }}});
        Click(Panel().LeaveMessageLabel);
    }
    ASSERT_EQ(QueuedMessages(*Saved()).size(), 2);
    // Rows count from 0 in order of first names: Ann, Bea, Bob, Cal. Row 2 is therefore Bob,
    // member 2, while row 3, used further down, is Cal, member 4.
    EXPECT_EQ(QueuedMessages(*Saved()).at(0).Recipient, 2);

    // A restart, then Bob's log-in.
    FForm.reset();
    // The window goes before the state it works on, and the log is closed before Boot starts
    // everything anew. The new start has only the files to go by.
    FState.reset();
    LoggingSystemClose(QStringLiteral("restart"));
    // Set before Boot, so that the old handler, which fills in a message, is gone and dialogs at
    // the start get OK.
    Answer({});
    ASSERT_NE(Boot(), nullptr);
    FDialogs.clear();
    FFakes.Voices->Calls.clear();
    Scan(QStringLiteral("1002"));
    const QString lvHeading = QStringLiteral("Bob You have mail!!! from:  Ann Adams");
    // The whole list is compared, so the order of delivery and the full text count, and so would
    // any extra dialog.
    EXPECT_EQ(FDialogs,
              (QStringList{
                  QStringLiteral("Information|") + lvHeading + QStringLiteral("\n\n") + TEXTS[0],
                  QStringLiteral("Information|") + lvHeading + QStringLiteral("\n\n") + TEXTS[1]}));
    EXPECT_EQ(Spoken().count(lvHeading), 2);
    EXPECT_TRUE(QueuedMessages(*Saved()).isEmpty()) << "delivered, then deleted";

    // Ann leaves two for Cal and withdraws the first from "Messages From Me".
    Scan(QStringLiteral("1001"));
    for (const QString& lvText : TEXTS) {
        Answer(
            {{QStringLiteral("Enter a message"), [lvText](TCustomDialogForm& pvDialog) {
                  pvDialog.findChild<TgxEdit*>(QStringLiteral("MessageEdit"))->setText(lvText);
                  pvDialog.findChild<TgxListBox*>(QStringLiteral("MembersList"))->setCurrentRow(3);
                  return 1;
              }}});
        Click(Panel().LeaveMessageLabel);
    }
    QStringList lvShownAfter;
    Answer({{QStringLiteral("Queued Messages From"),
             [this, &lvShownAfter](TCustomDialogForm& pvDialog) {
                 auto* lvList =
                     pvDialog.findChild<TgxListBox*>(QStringLiteral("ShowNessageListBox"));
                 lvList->setCurrentRow(0);
                 // Delete asks for confirmation, which comes through the same responder while this
                 // handler is still running. The answer -1 to that question is the one that lets
                 // the deletion go ahead.
                 pvDialog.findChild<TgxButton*>(QStringLiteral("DeleteButton"))->click();
                 for (int i = 0; i < lvList->count(); ++i) {
                     lvShownAfter.append(lvList->item(i)->text());
                 }
                 // With no row chosen, a second Delete must do nothing. The one message left in
                 // the file below shows that it took neither the next row nor the last one.
                 lvList->setCurrentRow(-1);
                 pvDialog.findChild<TgxButton*>(QStringLiteral("DeleteButton"))->click();
                 return 1;
             }},
            {QStringLiteral("Delete queued message"), [](TCustomDialogForm&) { return -1; }}});
    Click(Panel().ShowMessagesFromLabel);
    EXPECT_EQ(lvShownAfter, QStringList{QStringLiteral("To: Cal Cole : ") + TEXTS[1]});
    // Read from the file, so the withdrawal was saved and not only taken off the list on the
    // screen.
    const QList<TMemberMessage> lvLeft = QueuedMessages(*Saved());
    ASSERT_EQ(lvLeft.size(), 1);
    EXPECT_EQ(lvLeft.first().Text, TEXTS[1]) << "the other message stays";
}

TEST_F(DoorExtras, MessagesToMeListsWhatWaitsForTheMemberOnScreen) {
    // The numbers are the recipient, then the sender: Ann writes to Bob. The next message goes to
    // member 3 and must not appear in Bob's list.
    AppendMessage(FState->Register, 2, 1, QStringLiteral("Your saw is sharp"));
    AppendMessage(FState->Register, 3, 1, QStringLiteral("Not for Bob"));
    ClickMember(2);
    QStringList lvListed;
    bool lvOnScreen = false;
    Answer({{QStringLiteral("Queued Messages To"), [&](TCustomDialogForm& pvDialog) {
                 // The results are kept outside the handler and checked afterwards. If the dialog
                 // never opened, the flag stays false and the test fails.
                 lvOnScreen = pvDialog.isVisible();
                 auto* lvList = pvDialog.findChild<TgxListBox*>(QStringLiteral("MessagesListBox"));
                 for (int i = 0; i < lvList->count(); ++i) {
                     lvListed.append(lvList->item(i)->text());
                 }
                 return 1;
             }}});
    Click(Panel().ShowMessagesToLabel);
    EXPECT_TRUE(lvOnScreen);
    EXPECT_EQ(lvListed, QStringList{QStringLiteral("From: Ann Adams : Your saw is sharp")});
}

} // namespace

namespace {

// A long message is shown whole in the dialog: wrapped within the list's
// width, never cut at the dialog's edge.
TEST_F(DoorExtras, ALongMessageToMeIsShownWholeWithinTheDialog) {
    const QString lvLong =
        QStringLiteral("Could you please bring the spare sash clamps and the long sash cramps on "
                       "Friday, and the box of dowels from the back shelf, because the cabinet "
                       "for the school fete needs gluing up before the weekend and we are short");
    // Put straight into the register, so that the length of the message does not depend on what
    // the entry field would take.
    AppendMessage(FState->Register, 2, 1, lvLong);
    ClickMember(2);
    bool lvShown = false;
    Answer({{QStringLiteral("Queued Messages To"), [&](TCustomDialogForm& pvDialog) {
                 lvShown = true;
                 auto* lvList = pvDialog.findChild<TgxListBox*>(QStringLiteral("MessagesListBox"));
                 // The row begins with the sender, so the message is looked for at its end; a
                 // shortened text would fail here.
                 EXPECT_TRUE(lvList->item(0)->text().endsWith(lvLong));
                 const QRect lvLine = lvList->visualItemRect(lvList->item(0));
                 // Measures how high the text must be when wrapped to the row's width less 8
                 // pixels. The height of 10000 is only a limit that is never reached.
                 const QRect lvNeeded =
                     lvList->fontMetrics().boundingRect(QRect(0, 0, lvLine.width() - 8, 10000),
                                                        Qt::TextWordWrap, lvList->item(0)->text());
                 // Two sides of the same rule: the row does not run past the visible width, and it
                 // is high enough for all the wrapped lines.
                 EXPECT_LE(lvLine.right(), lvList->viewport()->width());
                 EXPECT_GE(lvLine.height(), lvNeeded.height());
                 return 1;
             }}});
    Click(Panel().ShowMessagesToLabel);
    // The checks of the layout run only inside the handler. Without this flag a dialog that never
    // opened would let the test pass.
    EXPECT_TRUE(lvShown);
}

} // namespace
