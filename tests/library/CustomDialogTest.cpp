/*
 * Opens the kiosk's message, question, lock and colour dialogs, answers them as a person or a
 * timer would, and checks results, texts, focus and looks. A dialog is answered in one of two
 * ways: a Responder in CustomDialogSettings gets it and returns the result, or the real window
 * runs its event loop and a timer set beforehand acts on it. Results are 1 for OK, 2 for Cancel
 * and 3 for a countdown that ran out, while named buttons give minus their number. Settings, the
 * countdown flag and the popup handlers are shared by the whole process, so a test sets them
 * before it opens a dialog and they are put back afterwards.
 */
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "support/ColourText.h"
#include "support/ErrorBox.h"
#include "support/PopupRoutines.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What a dialog showed when it was handed to the responder.
struct TShownDialog {
    // The dialog's state is copied because the dialog may be gone by the time the test looks.
    QString Caption;
    QString Heading;
    int Icon = 0;
    QStringList Buttons;
    // Taken while the dialog is open, since the shared flag is cleared once the dialog has ended.
    bool CountdownInUse = false;
};

// Sets up handlers that record the sounds and the changes of the countdown flag, and offers two
// helpers that must be called before the dialog under test opens.
class CustomDialog : public ::testing::Test {
protected:
    CustomDialog() {
        SetCountdownChangedHandler([this](bool pvInUse) { FNotices.append(pvInUse); });
        CustomDialogSettings().SoundProcedure = [this](const QString& pvText) {
            FSounds.append(pvText);
        };
    }
    ~CustomDialog() override {
        // The handlers hold a pointer to this fixture, so they are removed before it goes.
        ResetCustomDialogSettings();
        SetCountdownChangedHandler({});
        // Dialogs that free themselves wait for a deferred delete event. Sending it here destroys
        // them now and keeps them out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Answers every dialog by pressing the button with this caption.
    void AnswerWith(const QString& pvCaption, int pvTicksFirst = 0) {
        // The caption and the tick count are captured by value, because the responder runs after
        // AnswerWith has returned.
        CustomDialogSettings().Responder = [this, pvCaption,
                                            pvTicksFirst](TCustomDialogForm& pvDialog) {
            FShown.append(TShownDialog{pvDialog.windowTitle(), pvDialog.HeadingText(),
                                       pvDialog.IconOption(), pvDialog.VisibleButtons(),
                                       GetCountdownInUse()});
            // Drives the countdown by hand, with no real waiting, and stops as soon as a tick has
            // ended the dialog.
            for (int i = 0; i < pvTicksFirst && pvDialog.Result() == 0; ++i) {
                pvDialog.CountdownTimerTimer();
            }
            // The button is pressed only when the ticks left the dialog open. Tests of the timeout
            // pass the caption "none" and more ticks than the countdown lasts, so this step is
            // skipped.
            if (pvDialog.Result() == 0) {
                pvDialog.PressButton(pvCaption);
            }
            return pvDialog.Result();
        };
    }
    // The tests for the timeout choose a small maximum and then give ten ticks; those that want
    // the countdown merely running use 55.
    void UseCountdown(int pvMax) {
        CustomDialogSettings().CountdownOption = COUNTDOWN_ABORT;
        CustomDialogSettings().DefaultCountdownMax = pvMax;
    }

    QList<TShownDialog> FShown;
    QStringList FSounds;
    QList<bool> FNotices;
};

TEST_F(CustomDialog, InformationAndErrorBoxes) {
    AnswerWith(QStringLiteral("OK"));
    // In the forms with an owner and a sound text, {b and }b are markup for bold. They vanish from
    // the heading, which also gains a line end.
    PopupOk(QStringLiteral("Saved {bnow}b"), nullptr, QString());
    PopupError(QStringLiteral("Disk full"), nullptr, QString());
    // Ends the test on a wrong count, as the indexes below would otherwise run past the list.
    ASSERT_EQ(FShown.size(), 2);
    EXPECT_EQ(FShown[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(FShown[0].Heading, QStringLiteral("Saved now\n"));
    EXPECT_EQ(FShown[0].Icon, DIALOG_ICON_INFO);
    EXPECT_EQ(FShown[0].Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(FShown[1].Caption, QStringLiteral("Error"));
    EXPECT_EQ(FShown[1].Icon, DIALOG_ICON_ERROR);
}

TEST_F(CustomDialog, TheCoresPopupsAndErrorBoxesUseTheDialogs) {
    InstallDialogPopups();
    AnswerWith(QStringLiteral("OK"));
    // The forms with a single argument belong to the core and reach the dialogs through the
    // installed handlers. Unlike the forms above, they show braces as plain characters.
    PopupError(QStringLiteral("From the register"));
    PopupOk(QStringLiteral("No duplicates found."));
    // Their texts carry paths, labels and file names from outside: shown as
    // written, never read as markup (a picture from elsewhere, a font).
    const QString lvPath =
        QStringLiteral("/media/x/{p/usr/share/pixmaps/debian-logo.png,0,0,300,300}p");
    PopupError(QStringLiteral("Unable to open ") + lvPath);
    ShowErrorBox(QStringLiteral("Badly named News Updates File: News{p,,,,}p{f72.txt"));
    // The fixture resets only the dialog settings and the countdown handler, so these handlers are
    // taken off here.
    SetPopupHandler({});
    SetErrorBoxHandler({});
    ASSERT_EQ(FShown.size(), 4);
    EXPECT_EQ(FShown[0].Icon, DIALOG_ICON_ERROR);
    EXPECT_EQ(FShown[1].Heading, QStringLiteral("No duplicates found.\n"));
    EXPECT_EQ(FShown[2].Heading, QStringLiteral("Unable to open ") + lvPath + QLatin1Char('\n'));
    EXPECT_EQ(FShown[3].Heading,
              QStringLiteral("Badly named News Updates File: News{p,,,,}p{f72.txt\n"));
}

TEST_F(CustomDialog, YesNoQuestions) {
    AnswerWith(QStringLiteral("Yes"));
    EXPECT_TRUE(PopupAskYesNo(QStringLiteral("Exit"), QStringLiteral("Close the program?"), nullptr,
                              QString()));
    AnswerWith(QStringLiteral("No"));
    EXPECT_FALSE(PopupAskYesNo(QStringLiteral("Exit"), QStringLiteral("Close the program?"),
                               nullptr, QString()));
    EXPECT_EQ(FShown.last().Buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    EXPECT_EQ(FShown.last().Icon, DIALOG_ICON_QUERY);
}

TEST_F(CustomDialog, NamedButtonsAnswerMinusTheirNumber) {
    AnswerWith(QStringLiteral("No"));
    // "No" is the second name in the list, hence -2. The '' item yields no visible button.
    EXPECT_EQ(PopupAskButtons(QStringLiteral("Messages"), QStringLiteral("Read it now?"),
                              QStringLiteral("Yes,No,''"), nullptr),
              -2);
    EXPECT_EQ(FShown.last().Buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}))
        << "the \"''\" item is a hidden button";
    // With a countdown of 4, ten ticks are more than enough. The timeout gives 3, which cannot be
    // mistaken for a named button because those are negative.
    UseCountdown(4);
    AnswerWith(QStringLiteral("none"), 10);
    EXPECT_EQ(PopupAskButtons(QStringLiteral("Messages"), QStringLiteral("Read it now?"),
                              QStringLiteral("Yes,No"), nullptr),
              3);
}

TEST_F(CustomDialog, AnUnansweredQuestionTimesOutWithItsSounds) {
    UseCountdown(6);
    AnswerWith(QStringLiteral("none"), 10);
    // A question that runs out counts as not answered with Yes. The last text is said once while
    // the dialog waits for its reply.
    EXPECT_FALSE(PopupAskYesNo(QStringLiteral("Exit"), QStringLiteral("Close?"), nullptr,
                               QStringLiteral("Awaiting reply from Ann")));
    EXPECT_EQ(FSounds, QStringList{QStringLiteral("Awaiting reply from Ann")})
        << "an empty timed-out text is not said";
    // The flag was set while the dialog was open and is clear again after the question has
    // returned.
    EXPECT_TRUE(FShown.last().CountdownInUse);
    EXPECT_FALSE(GetCountdownInUse());
    EXPECT_EQ(FShown.last().Buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));

    AnswerWith(QStringLiteral("none"), 10);
    PopupOk(QStringLiteral("Left alone"), nullptr, QString());
    EXPECT_EQ(FShown.last().Buttons, QStringList{QStringLiteral("OK")})
        << "one OK panel in countdown mode";
}

// The countdown's bar is seen at a glance: what has run out and what is left
// read apart at 4.5:1 or better, as drawn.
TEST_F(CustomDialog, TheCountdownBarStandsOutFromItsTrack) {
    UseCountdown(10);
    // Stays 0 if the responder is never called or finds no bar, so the last check cannot pass
    // without a measurement.
    double lvContrast = 0;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        // Half of the ten ticks leaves the bar part way, so both a filled and an empty stretch can
        // be measured.
        for (int i = 0; i < 5; ++i) {
            pvDialog.CountdownTimerTimer();
        }
        auto* lvBar = pvDialog.findChild<QProgressBar*>();
        EXPECT_NE(lvBar, nullptr);
        // EXPECT_NE does not stop the code after a failure, so the pointer is tested again before
        // use.
        if (lvBar) {
            const QImage lvDrawn = lvBar->grab().toImage();
            auto lvAt = [&](double pvAcross) {
                const QColor lvColour =
                    lvDrawn.pixelColor(int(lvDrawn.width() * pvAcross), lvDrawn.height() / 2);
                return TColor(lvColour.red() | lvColour.green() << 8 | lvColour.blue() << 16);
            };
            EXPECT_GT(lvBar->value(), 0);
            EXPECT_LT(lvBar->value(), 100);
            // Samples the middle of each stretch: with the bar at 50, that is a quarter and three
            // quarters of the way across. This takes the bar to fill from the left.
            const double lvFilled = lvBar->value() / 100.0;
            lvContrast = ContrastRatio(lvAt(lvFilled / 2), lvAt((1 + lvFilled) / 2));
        }
        pvDialog.PressButton(QStringLiteral("OK"));
        return pvDialog.Result();
    };
    PopupOk(QStringLiteral("Counting down"), nullptr, QString());
    EXPECT_GE(lvContrast, 4.5);
}

TEST_F(CustomDialog, ARealDialogIsAnsweredWithoutTheResponder) {
    // The question blocks until it is answered, so the press is arranged beforehand and happens
    // inside the dialog's own event loop.
    QTimer::singleShot(50, [] {
        for (QWidget* lvWindow : QApplication::topLevelWidgets()) {
            if (auto* lvDialog = dynamic_cast<TCustomDialogForm*>(lvWindow);
                lvDialog && lvDialog->isVisible()) {
                lvDialog->PressButton(QStringLiteral("Yes"));
            }
        }
    });
    EXPECT_TRUE(
        PopupAskYesNo(QStringLiteral("Real"), QStringLiteral("Answer me"), nullptr, QString()));
}

TEST_F(CustomDialog, ALockDisablesTheOtherWindowsUntilItCloses) {
    QMainWindow lvMain;
    lvMain.show();
    CustomDialogSettings().MainWindow = &lvMain;
    // A lock returns at once and does not wait for an answer. The main window stays disabled until
    // the caller calls CloseLock.
    TCustomDialogForm* lvLock = PopupLock(QStringLiteral("Backing up"), false);
    EXPECT_FALSE(lvMain.isEnabled());
    EXPECT_TRUE(lvLock->isEnabled());
    EXPECT_TRUE(lvLock->windowTitle().startsWith(QStringLiteral("Please wait-")));
    EXPECT_EQ(lvLock->IconOption(), DIALOG_ICON_WAIT);
    lvLock->CloseLock();
    EXPECT_TRUE(lvMain.isEnabled());
}

// The dialog on screen now, if any.
TCustomDialogForm* OpenDialog() {
    for (QWidget* lvWindow : QApplication::topLevelWidgets()) {
        // A closed dialog can remain in the list of top-level windows, hidden, until its deferred
        // delete runs. Only a visible one counts as open.
        if (auto* lvDialog = dynamic_cast<TCustomDialogForm*>(lvWindow);
            lvDialog && lvDialog->isVisible()) {
            return lvDialog;
        }
    }
    return nullptr;
}

// The ways a person ends a dialog that nobody answers through a test
// responder: each is done to the real window shortly after it shows.
struct TEnding {
    const char* Name;
    // Acts on the open dialog and must end it, as the test is blocked waiting for it.
    std::function<void(TCustomDialogForm&)> Do;
    int Result;
};
// Escape and closing the window both count as Cancel. ForceClose is what a countdown that has run
// out leads to, without the wait.
const TEnding ENDINGS[] = {
    {"OK", [](TCustomDialogForm& pvDialog) { pvDialog.OKButton->click(); }, 1},
    {"Escape", [](TCustomDialogForm& pvDialog) { QTest::keyClick(&pvDialog, Qt::Key_Escape); }, 2},
    {"window close", [](TCustomDialogForm& pvDialog) { pvDialog.close(); }, 2},
    {"countdown", [](TCustomDialogForm& pvDialog) { pvDialog.ForceClose(); }, 3},
};

// Must be called before the call that blocks, since the timer fires in the dialog's event loop.
// The function is copied into the timer because a temporary passed here is gone by then. If no
// dialog is visible when the timer fires, nothing is done.
void DoSoon(const std::function<void(TCustomDialogForm&)>& pvWhat) {
    QTimer::singleShot(20, [pvWhat] {
        if (TCustomDialogForm* lvDialog = OpenDialog()) {
            pvWhat(*lvDialog);
        }
    });
}

TEST_F(CustomDialog, EveryWayOutOfALockedDialogUnlocksTheKioskAsItsButtonWould) {
    QMainWindow lvMain;
    lvMain.show();
    // The main window takes the keyboard first; otherwise there would be nothing to give back when
    // the lock ends.
    lvMain.activateWindow();
    QCoreApplication::processEvents();
    CustomDialogSettings().MainWindow = &lvMain;
    UseCountdown(55);
    for (const TEnding& lvEnding : ENDINGS) {
        auto* lvDialog = new TCustomDialogForm(nullptr, 0);
        // Turns null when the dialog is destroyed, whereas lvDialog would keep the old address.
        QPointer<TCustomDialogForm> lvWatch(lvDialog);
        QList<int> lvClosed;
        lvDialog->SetCallBackOnClose(
            [&lvClosed](TCustomDialogForm*, int pvResult) { lvClosed.append(pvResult); });
        lvDialog->SetupAskYesNo(QStringLiteral("Exit Progam?"), QStringLiteral("Proceed?"));
        // Without a window manager nobody else hands the dialog the keyboard.
        bool lvHadKeyboard = false;
        DoSoon([&](TCustomDialogForm& pvDialog) {
            // Read before the ending is carried out, as that closes the dialog and takes the
            // keyboard from it.
            lvHadKeyboard = QGuiApplication::focusWindow() == pvDialog.windowHandle();
            lvEnding.Do(pvDialog);
        });
        // Returns the answer but leaves the lock in place, so the caller can go on working with
        // the other windows disabled. CloseLock must follow on every path, whatever the result
        // was.
        const int lvResult = lvDialog->ShowLockAndWait(false);
        EXPECT_EQ(lvResult, lvEnding.Result) << lvEnding.Name;
        EXPECT_TRUE(lvHadKeyboard) << lvEnding.Name;
        EXPECT_FALSE(lvMain.isEnabled()) << lvEnding.Name << ": still locked until CloseLock";
        lvDialog->CloseLock();
        EXPECT_TRUE(lvMain.isEnabled()) << lvEnding.Name;
        QCoreApplication::processEvents();
        EXPECT_EQ(QGuiApplication::focusWindow(), lvMain.windowHandle())
            << lvEnding.Name << ": the keyboard is given back";
        EXPECT_FALSE(GetCountdownInUse()) << lvEnding.Name;
        // The callback must have run once, with the same result the caller received. A second
        // entry would mean that closing the lock repeated the close steps.
        EXPECT_EQ(lvClosed, QList<int>{lvEnding.Result}) << lvEnding.Name;
        // The dialog frees itself by a deferred delete, which is sent here so that its end can be
        // checked and the next ending starts without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(lvWatch.isNull()) << lvEnding.Name << ": freed";
    }
}

// Keys typed where the keyboard is, as a person types them.
void Press(int pvKey, Qt::KeyboardModifiers pvModifiers = Qt::NoModifier) {
    QWidget* lvTarget = QApplication::focusWidget();
    // ASSERT_NE leaves this function only, so the caller goes on after a failure. It also needs a
    // function returning void.
    ASSERT_NE(lvTarget, nullptr) << "no widget has the keyboard";
    QTest::keyClick(lvTarget, Qt::Key(pvKey), pvModifiers);
}

// Tab until the widget has the keyboard; false when it is never reached.
bool TabTo(const QWidget* pvWidget) {
    // The limit of twelve Tabs ends the loop when the focus goes round without reaching the
    // widget.
    for (int i = 0; i < 12 && QApplication::focusWidget() != pvWidget; ++i) {
        Press(Qt::Key_Tab);
    }
    return QApplication::focusWidget() == pvWidget;
}

// Return answers a dialog with its default answer, in countdown mode (the
// door's, where OK and Cancel are panels) as without it, and Tab reaches
// every answer, which Space or Return then gives.
TEST_F(CustomDialog, ReturnGivesTheDefaultAnswerAndTabReachesEveryAnswer) {
    const struct {
        const char* Name;
        bool Countdown;
        // Runs in the dialog's event loop and must give an answer, since ShowModalAndWait is
        // blocked until then.
        std::function<void(TCustomDialogForm&)> Keys;
        int Result;
    } CASES[] = {
        {"Return in the field", true, [](TCustomDialogForm&) { Press(Qt::Key_Return); }, mrOk},
        {"Enter of the keypad", true,
         [](TCustomDialogForm&) { Press(Qt::Key_Enter, Qt::KeypadModifier); }, mrOk},
        {"Tab to Cancel, Return", true,
         [](TCustomDialogForm& pvDialog) {
             EXPECT_TRUE(TabTo(pvDialog.CancelButton2));
             Press(Qt::Key_Return);
         },
         mrCancel},
        {"Tab to Cancel, Space", true,
         [](TCustomDialogForm& pvDialog) {
             EXPECT_TRUE(TabTo(pvDialog.CancelButton2));
             Press(Qt::Key_Space);
         },
         mrCancel},
        {"Tab to OK, Space", true,
         [](TCustomDialogForm& pvDialog) {
             EXPECT_TRUE(TabTo(pvDialog.OkButton2));
             Press(Qt::Key_Space);
         },
         mrOk},
        {"Return without a countdown", false, [](TCustomDialogForm&) { Press(Qt::Key_Return); },
         mrOk},
    };
    for (const auto& lvCase : CASES) {
        if (lvCase.Countdown) {
            UseCountdown(55);
        } else {
            // Set for the last case because the setting made by the cases before it would still
            // hold.
            CustomDialogSettings().CountdownOption = COUNTDOWN_NONE;
        }
        auto* lvDialog = new TCustomDialogForm(nullptr, 0);
        lvDialog->SetText(QStringLiteral("Number of days"));
        // The heading is set first, as its height fixes TopOfUserArea, where the field goes. The
        // buttons are placed last, when the field they have to make room for is there.
        auto* lvDays = new TgxEdit(lvDialog);
        lvDays->move(DIALOG_MARGIN, lvDialog->TopOfUserArea);
        lvDialog->PositionButtonsAndSize();
        QString lvTyped;
        DoSoon([&](TCustomDialogForm& pvDialog) {
            // The dialog opens on its field: what is typed goes there.
            if (QApplication::focusWidget() == lvDays) {
                QTest::keyClicks(lvDays, QStringLiteral("12"));
            }
            // Copied before the keys are sent: they end the dialog, and the field is freed
            // together with it.
            lvTyped = lvDays->text();
            lvCase.Keys(pvDialog);
        });
        EXPECT_EQ(lvDialog->ShowModalAndWait(), lvCase.Result) << lvCase.Name;
        EXPECT_EQ(lvTyped, QStringLiteral("12")) << lvCase.Name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A question of named buttons: Return gives the first.
    UseCountdown(55);
    // The first button is the default here, and the first name answers -1.
    DoSoon([](TCustomDialogForm&) { Press(Qt::Key_Return); });
    EXPECT_EQ(PopupAskButtons(QStringLiteral("Choose"), QStringLiteral("Which?"),
                              QStringLiteral("First,Second"), nullptr),
              -1);
    DoSoon([](TCustomDialogForm&) { Press(Qt::Key_Return); });
    EXPECT_TRUE(
        PopupAskYesNo(QStringLiteral("Exit"), QStringLiteral("Proceed?"), nullptr, QString()))
        << "Yes is the default answer";
}

TEST_F(CustomDialog, EveryWayOutOfAModalDialogRunsTheCloseStepsOnce) {
    UseCountdown(55);
    for (const TEnding& lvEnding : ENDINGS) {
        auto* lvDialog = new TCustomDialogForm(nullptr, 0);
        QPointer<TCustomDialogForm> lvWatch(lvDialog);
        QList<int> lvClosed;
        lvDialog->SetCallBackOnClose(
            [&lvClosed](TCustomDialogForm*, int pvResult) { lvClosed.append(pvResult); });
        lvDialog->SetText(QStringLiteral("Pick one"));
        lvDialog->PositionButtonsAndSize();
        // In countdown mode the panel buttons stand in for OK and Cancel.
        lvDialog->OKButton->show();
        // No CloseLock is needed, as opposed to the locked dialogs: the wait itself covers the
        // whole close, and the callback must have run once by the time it returns.
        DoSoon(lvEnding.Do);
        EXPECT_EQ(lvDialog->ShowModalAndWait(), lvEnding.Result) << lvEnding.Name;
        EXPECT_EQ(lvClosed, QList<int>{lvEnding.Result}) << lvEnding.Name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(lvWatch.isNull()) << lvEnding.Name << ": freed";
    }
    // The routines built on it end the same way.
    DoSoon([](TCustomDialogForm& pvDialog) { QTest::keyClick(&pvDialog, Qt::Key_Escape); });
    PopupOk(QStringLiteral("Saved"), nullptr, QString());
    DoSoon([](TCustomDialogForm& pvDialog) { pvDialog.close(); });
    // Closing the window gives 2 even though no Cancel is among the names. A caller must therefore
    // expect positive results beside the negative ones of the buttons.
    EXPECT_EQ(PopupAskButtons(QStringLiteral("Choose"), QStringLiteral("Which?"),
                              QStringLiteral("One,Two"), nullptr),
              2);
    EXPECT_FALSE(GetCountdownInUse());
    // No window may be left open and no countdown marked as running once the last call has
    // returned.
    EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(CustomDialog, TheDialogIsDarkRedWithWhiteText) {
    TCustomDialogForm lvDialog(nullptr, 0);
    // The dialog is a local variable, so it must not delete itself on closing.
    lvDialog.SetFreeOnClose(false);
    lvDialog.SetIcon(DIALOG_ICON_ERROR);
    lvDialog.SetText(QStringLiteral("{bBold}b and {rred}r text"));
    // Comes before SetupCountdownTimer, which needs the countdown option to show the bar and the
    // hold panel.
    UseCountdown(55);
    lvDialog.SetupCountdownTimer(QString(), QString(), 1);
    lvDialog.PositionButtonsAndSize();
    lvDialog.show();
    const QImage lvImage = lvDialog.grab().toImage();
    lvImage.save(QStringLiteral("/tmp/tallyboard-dialog.png"));
    // A point at the top middle, five pixels down, where the bare background is expected.
    EXPECT_EQ(lvImage.pixelColor(lvImage.width() / 2, 5), QColor(170, 0, 0));
    EXPECT_TRUE(lvDialog.ProgressBar->isVisible());
    EXPECT_TRUE(lvDialog.CountdownHoldPanel->isVisible());
    EXPECT_EQ(lvDialog.VisibleButtons(),
              (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    lvDialog.hide();
}

TEST_F(CustomDialog, ALongHeadingStopsAtHalfTheScreenAndScrolls) {
    TCustomDialogForm lvDialog(nullptr, 0);
    lvDialog.SetFreeOnClose(false);
    QStringList lvLines;
    // Two hundred lines would be far taller than the screen, so the limit on the height has to
    // apply.
    for (int i = 0; i < 200; ++i) {
        lvLines.append(QStringLiteral("Member %1 did not log out").arg(i));
    }
    lvDialog.SetText(lvLines.join(QStringLiteral("\r\n")));
    const int lvHalf = qRound(QGuiApplication::primaryScreen()->geometry().height() * 0.5);
    // The heading stops at half the screen height, and the user area begins directly below it.
    // Controls placed from TopOfUserArea thus stay on the screen however long the text is.
    EXPECT_EQ(lvDialog.HeaderRichEdit->height(), lvHalf);
    EXPECT_EQ(lvDialog.TopOfUserArea, lvDialog.HeaderRichEdit->y() + lvHalf);
}

TEST_F(CustomDialog, EveryKindOfDialogRendersAsAKioskDialog) {
    // Each kind is drawn to an image as it is shown; the images are kept in the
    // temporary folder for a person to look at.
    UseCountdown(55);
    QStringList lvSaved;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        // The responder gets the dialog in place of a real showing, so its size is settled here
        // before it is drawn.
        pvDialog.adjustSize();
        const QImage lvImage = pvDialog.grab().toImage();
        // The number of images saved so far gives the next one its number, 0 to 3 for the four
        // popups.
        const QString lvName =
            QDir::tempPath() + QStringLiteral("/tallyboard-dialog-%1.png").arg(lvSaved.size());
        lvImage.save(lvName);
        lvSaved.append(lvName);
        EXPECT_EQ(lvImage.pixelColor(lvImage.width() - 3, 3), QColor(170, 0, 0));
        // The lower edge of each button may touch the top of the countdown bar but not pass it.
        for (const TgxButton* lvButton : pvDialog.gxButtons) {
            EXPECT_LE(lvButton->y() + lvButton->height(), pvDialog.ProgressBar->y())
                << "the bar never covers a button";
        }
        // Ends the dialog as a timeout would and returns the matching 3, so one responder serves
        // all the kinds, whatever their buttons.
        pvDialog.ForceClose();
        return 3;
    };
    PopupOk(QStringLiteral("{bWelcome}b Ann, you have {rno}r messages"), nullptr, QString());
    PopupError(QStringLiteral("Unable to save the member register"), nullptr, QString());
    PopupAskYesNo(QStringLiteral("Exit"), QStringLiteral("Close the program?"), nullptr, QString());
    PopupAskButtons(QStringLiteral("Messages"), QStringLiteral("Read it now?"),
                    QStringLiteral("Now,Later,Delete"), nullptr);
    EXPECT_EQ(lvSaved.size(), 4);
    // A lock is not handed to the responder, which is why the four images are counted before it
    // and this one is drawn separately.
    TCustomDialogForm* lvLock = PopupLock(QStringLiteral("Backing up to the memory stick"), true);
    lvLock->grab().toImage().save(QDir::tempPath() + QStringLiteral("/tallyboard-dialog-lock.png"));
    lvLock->CloseLock();
}

TEST_F(CustomDialog, DialogsCentreOverTheMainWindow) {
    QMainWindow lvMain;
    lvMain.setGeometry(100, 100, 800, 600);
    lvMain.show();
    CustomDialogSettings().MainWindow = &lvMain;
    CustomDialogSettings().DialogCenterOption = DIALOG_MAINFORM_CENTER;
    TCustomDialogForm lvDialog(nullptr, 0);
    lvDialog.SetFreeOnClose(false);
    lvDialog.SetText(QStringLiteral("Centred"));
    lvDialog.PositionButtonsAndSize();
    // The frame with its title bar is what counts, not the inner area. A dialog 400 wide over a
    // frame 800 wide that starts at 100 would sit at 100 + (800 - 400) / 2 = 300.
    const QRect lvFrame = lvMain.frameGeometry();
    EXPECT_EQ(lvDialog.x(), lvFrame.x() + (lvFrame.width() - lvDialog.width()) / 2);
    EXPECT_EQ(lvDialog.y(), lvFrame.y() + (lvFrame.height() - lvDialog.height()) / 2);
}

TEST_F(CustomDialog, AStaleCountdownFlagIsClearedWhenNoDialogIsOpen) {
    // Set by hand, with no dialog behind it, to stand for a flag left over from a dialog that is
    // gone.
    SetCountdownInUse(true);
    EXPECT_TRUE(GetCountdownInUse());
    CheckAndCloseUserDialogs();
    EXPECT_FALSE(GetCountdownInUse());

    TCustomDialogForm lvOpen(nullptr, 0);
    lvOpen.SetFreeOnClose(false);
    // Now a dialog is visible, so the same call must leave the flag as it is.
    lvOpen.show();
    SetCountdownInUse(true);
    CheckAndCloseUserDialogs();
    EXPECT_TRUE(GetCountdownInUse()) << "a dialog is still waiting";
    lvOpen.hide();
}

TEST_F(CustomDialog, TheColourChooserFollowsItsSliders) {
    TCustomDialogForm lvDialog(nullptr, 0);
    lvDialog.SetFreeOnClose(false);
    // A TColor has red in its lowest byte, so 0x0000FF is pure red. The label shows the usual
    // order of red, green, blue and therefore reads $FF0000.
    lvDialog.SetupColourPanels(0x0000FF);
    EXPECT_EQ(lvDialog.CurrentColourLabel->text(), QStringLiteral("$FF0000"));
    EXPECT_EQ(lvDialog.TrackBarRed->value(), 255);
    EXPECT_EQ(lvDialog.TrackBarBlue->value(), 0);
    // Moving a slider alone updates the working colour and the label: 128 is 0x80, placed in the
    // middle byte, which is green in both orders.
    lvDialog.TrackBarGreen->setValue(128);
    EXPECT_EQ(lvDialog.ColourSelectionWorking, 0x0080FF);
    EXPECT_EQ(lvDialog.CurrentColourLabel->text(), QStringLiteral("$FF8000"));
    lvDialog.SetupColourPanels(0xFF0000);
    EXPECT_EQ(lvDialog.CurrentColourLabel->text(), QStringLiteral("$0000FF")) << "pure blue";
}

} // namespace
