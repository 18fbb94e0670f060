// The door through the real window: what a scan and a typed search show,
// the missed log-out's time picker, the evacuation roll, the end of the day,
// the card-required buttons, voices and the member panel. The door's rules
// have tests of their own without a window.
#include "app/DoorFixture.h"
#include "app/MemberPanel.h"
#include "attendance/Messages.h"
#include "library/DialogCountdown.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "library/gxListBox.h"
#include "support/NamedColours.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QSet>
#include <QTimer>

#include <QComboBox>
#include <sys/stat.h>

namespace {

// Member numbers follow the order in which SetUp writes the register, so card 1002 is Bob, member
// 2. The same card is scanned twice: the first scan logs him in and the second logs him out.
TEST_F(Door, UnframedScansLogMembersInAndOut) {
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Status(), QStringLiteral("Ok"));
    ASSERT_EQ(Entries(2), 1);
    // The sign of an entry tells its direction: a log-in is a positive time and a log-out a
    // negative one.
    EXPECT_GT(LastEntry(2), 0);
    EXPECT_EQ(LastMethod(2), LOG_BY_CARD_NODELIM);
    // SavedEntries loads a second register from the file, so entries held in memory alone would
    // not be counted.
    EXPECT_EQ(SavedEntries(2), 1) << "saved at once";
    // The whole list is compared, so an extra line or a changed order of speech fails here as
    // well.
    EXPECT_EQ(Spoken(), (QStringList{QStringLiteral("Welcome Bob"),
                                     QStringLiteral("Please deposit daily payment for today - 2 "
                                                    "Dollars")} +
                         Vacancies()));
    EXPECT_EQ(Shown<TMemberPanel>("MemberPanel")->NameLabel->text(),
              QStringLiteral("Member Name: Bob Baker"));
    // Bob is now in, so the panel must not offer to log him in a second time.
    EXPECT_FALSE(Shown<TMemberPanel>("MemberPanel")->LogInButton->isEnabled());
    EXPECT_TRUE(Shown<TMemberPanel>("MemberPanel")->PhotoGrown() == false)
        << "no photograph, nothing enlarged";

    // Clearing the recorded calls leaves the farewell as the one line that the next check can
    // find.
    FFakes.Voices->Calls.clear();
    FClock.Advance(10000);
    Type(QStringLiteral("1002\r"));
    EXPECT_LT(LastEntry(2), 0);
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Good bye, drive safely Bob")});
    // The log-out lowers the current count to 0, while the day's maximum keeps the 1 it reached.
    EXPECT_EQ(Shown<TgxLabel>("TotalsLabel5")->text(),
              QStringLiteral("Logged In (current): 0 Logged In (Max Today): 1"));
}

// Watches a scan from its Enter on: every event the program handles and
// every call to speak, before the register file on disk was replaced.
class EventsBeforeSave final : public QObject {
public:
    // The register file must exist when the watch is built. If it did not, the inode would stay 0
    // and the first file to appear would count as a replacement. Installed on the application, the
    // filter sees an event before its receiver does.
    explicit EventsBeforeSave(const QString& pvRegisterFile) : FFile(pvRegisterFile) {
        struct stat lvBefore {};
        ::stat(QFile::encodeName(FFile).constData(), &lvBefore);
        FInodeBefore = lvBefore.st_ino;
        qApp->installEventFilter(this);
    }
    // The filter comes off before the members it reads are destroyed, so no event can reach a
    // half-destroyed watch.
    ~EventsBeforeSave() override { qApp->removeEventFilter(this); }

    // A save that renames a new file over the old one changes the inode. A write into the existing
    // file would keep it and would not be noticed here. If stat fails, the answer is false, so
    // events go on being collected.
    bool Replaced() const {
        struct stat lvNow {};
        return ::stat(QFile::encodeName(FFile).constData(), &lvNow) == 0 &&
               lvNow.st_ino != FInodeBefore;
    }
    // Speech is a plain call and not a Qt event, so the filter cannot see it. The test's
    // BeforeSpeak hook calls this instead, and the note goes into the caller's list.
    void Spoke(QStringList& pvEarly) const {
        if (FWatching && !Replaced()) {
            pvEarly.append(QStringLiteral("speech"));
        }
    }
    // Each entry is the number of the event type and the receiver's class, for instance "12
    // QLabel" for a paint event, so a failure shows what ran too soon.
    QStringList Early;

protected:
    // Nothing is collected until Return is pressed, and that key press itself is left out. Both
    // paths return false, so each event still goes on to its receiver and the watch does not alter
    // what it observes.
    bool eventFilter(QObject* pvReceiver, QEvent* pvEvent) override {
        if (!FWatching) {
            // The type is tested first because the cast to QKeyEvent is valid only for a key
            // event.
            FWatching = pvEvent->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(pvEvent)->key() == Qt::Key_Return;
            return false;
        }
        // Once the file has been replaced, events are free to run and are no longer collected.
        if (!Replaced()) {
            Early.append(QString::number(int(pvEvent->type())) + QLatin1Char(' ') +
                         QString::fromLatin1(pvReceiver->metaObject()->className()));
        }
        return false;
    }

private:
    QString FFile;
    ino_t FInodeBefore = 0;
    // Set by the first Return and never reset, so one watch serves one scan. The test builds a new
    // one for each pass.
    bool FWatching = false;
};

// The status panel shows the next card being read on its plain white, not on
// the last scan's green "Ok".
TEST_F(Door, TheNextCardIsReadOnThePlainColour) {
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(ScanStatusColourShown(), NamedColour(clGreen));
    FClock.Advance(6000);
    // No Return follows, so the two digits remain an unfinished card and the panel shows them as
    // being read.
    Type(QStringLiteral("10"));
    EXPECT_EQ(Status(), QStringLiteral("Reading: 10"));
    EXPECT_EQ(ScanStatusColourShown(), NamedColour(clWhite));
}

TEST_F(Door, AScanIsOnDiskBeforeAnythingIsDrawnSaidOrHandled) {
    // A log-in with the most to do: a message waits, tea money runs out, and
    // a repaint and a timer are pending when the scan arrives.
    AppendMessage(FState->Register, 2, 1, QStringLiteral("See me"));
    FState->Register.uvMembersTotalTea.SetValue(2, 1);
    FState->Register.uvMembersProgTea.SetValue(2, 1);
    // Saving the preparations now means the file exists before the first watch notes its inode,
    // and that a later replacement comes from the scan.
    FState->Register.SaveToDisk();
    // The same card is scanned in both passes, so the first logs Bob in and the second logs him
    // out. The flag merely names the pass in a failure message.
    for (const bool lvLogIn : {true, false}) {
        SCOPED_TRACE(lvLogIn ? "log-in" : "log-out");
        FClock.Advance(60 * 1000);
        EventsBeforeSave lvWatch(Home() + QStringLiteral("MembersData.dat"));
        QStringList lvEarlySpeech;
        FFakes.Voices->BeforeSpeak = [&] { lvWatch.Spoke(lvEarlySpeech); };
        // The repaint and the zero timer wait in the event queue. If handling the scan let the
        // event loop run before the save, they would turn up in Early.
        FForm->update();
        bool lvTimerRan = false;
        QTimer::singleShot(0, FForm.get(), [&] { lvTimerRan = true; });
        Type(QStringLiteral("1002\r"));
        // The hook refers to lvWatch and lvEarlySpeech, which end with this pass, so it must be
        // removed before they go.
        FFakes.Voices->BeforeSpeak = nullptr;
        // Early would also be empty if the watch had never seen Return. This check shows that the
        // scan did reach the disk.
        EXPECT_TRUE(lvWatch.Replaced());
        EXPECT_EQ(lvWatch.Early, QStringList()) << "events handled before the register was saved";
        EXPECT_EQ(lvEarlySpeech, QStringList());
        // The queue is emptied now to show that the timer really was pending and able to run,
        // since otherwise its absence from Early would prove nothing.
        QCoreApplication::processEvents();
        EXPECT_TRUE(lvTimerRan);
    }
    // One entry from the log-in and one from the log-out.
    EXPECT_EQ(SavedEntries(2), 2);
}

TEST_F(Door, AScanChangesOnlyItsMembersLineOfTheList) {
    auto* lvList = Shown<TgxListBox>("MembersListBox");
    const QAbstractItemModel* lvModel = lvList->model();
    // Rows count from zero in the order of first names. That Bob's row equals his member number is
    // chance: Bea, member 3, stands on row 1.
    const int lvBob = 2; // Ann, Bea, Bob, Cal
    const QColor lvBobBefore = lvList->item(lvBob)->foreground().color();
    QSet<int> lvChangedRows;
    int lvRebuilt = 0;
    const QObject lvListening; // the connections end with the test
    // The signal reports a range of rows, so each row in it is recorded. A set is used so that
    // several changes to one row count once.
    QObject::connect(lvModel, &QAbstractItemModel::dataChanged, &lvListening,
                     [&](const QModelIndex& pvFirst, const QModelIndex& pvLast) {
                         for (int r = pvFirst.row(); r <= pvLast.row(); ++r) {
                             lvChangedRows.insert(r);
                         }
                     });
    // A list cleared and filled again could look right at the end, so resets, removals and changes
    // of layout are counted separately from changed rows.
    QObject::connect(lvModel, &QAbstractItemModel::modelReset, &lvListening, [&] { ++lvRebuilt; });
    QObject::connect(lvModel, &QAbstractItemModel::rowsRemoved, &lvListening, [&] { ++lvRebuilt; });
    QObject::connect(lvModel, &QAbstractItemModel::layoutChanged, &lvListening,
                     [&] { ++lvRebuilt; });
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(lvRebuilt, 0);
    EXPECT_EQ(lvChangedRows, QSet<int>{lvBob}) << "Bob's line alone";
    EXPECT_NE(lvList->item(lvBob)->foreground().color(), lvBobBefore) << "in the colour of one in";
    EXPECT_EQ(lvList->count(), 4) << "the unfinancial member stays hidden";
}

TEST_F(Door, TypedSearchesConfirmThenLogOnEnter) {
    // The letter fits both Bob Baker and Bea Brown. Bob is offered first, and nothing is logged
    // until Enter.
    Type(QStringLiteral("b"), 300);
    EXPECT_TRUE(Shown<QWidget>("KeySearchPanel1")->isVisible());
    EXPECT_TRUE(
        Shown<QLabel>("SearchPanelText")->text().contains(QStringLiteral("Log Bob Baker IN")));
    EXPECT_EQ(Spoken().last(), QStringLiteral("Log Bob Baker IN? push RETURN or ENTER to process "
                                              "or ESCape to cancel"));
    EXPECT_EQ(Shown<TgxLabel>("SearchLabel")->text(), SEARCH_LABEL_CAPTION + QStringLiteral("b"));

    // The digit picks among the matches for "b" and moves the offer from Bob to the second match,
    // Bea, who is member 3.
    Type(QStringLiteral("2"), 300);
    EXPECT_TRUE(
        Shown<QLabel>("SearchPanelText")->text().contains(QStringLiteral("Log Bea Brown IN")));
    Type(QStringLiteral("\r"), 300);
    EXPECT_EQ(Entries(3), 1);
    EXPECT_EQ(LastMethod(3), LOG_BY_KEYBD_CHAR_NO);
    EXPECT_FALSE(Shown<QWidget>("KeySearchPanel1")->isVisible());
    EXPECT_EQ(Shown<TgxLabel>("SearchLabel")->text(), SEARCH_LABEL_CAPTION);

    // These letters begin Cole, so Cal is found without a digit and the entry carries a different
    // method from Bea's.
    Type(QStringLiteral("co\r"), 300);
    EXPECT_EQ(LastMethod(4), LOG_BY_KEYBD_STRING);

    Type(QStringLiteral("a\x1b"), 300);
    EXPECT_FALSE(Shown<QWidget>("KeySearchPanel1")->isVisible());
    EXPECT_EQ(FFakes.Beep->Beeps.size(), 1) << "Esc ends a search with the error beep";
    // Backspace removes the one letter typed, which ends the search with a second beep.
    Type(QStringLiteral("a\b"), 300);
    EXPECT_EQ(FFakes.Beep->Beeps.size(), 2) << "nothing left to match";
    // Ann was matched twice by "a", yet neither way of ending the search logged her in.
    EXPECT_EQ(Entries(1), 0);
    EXPECT_TRUE(FForm->Kiosk().Door().Reader().SearchText().isEmpty());
}

TEST_F(Door, AnIdleSearchIsClearedByTheClock) {
    Type(QStringLiteral("ba"), 300);
    FClock.Advance(10001);
    // The handler is called directly once the test clock has moved on, so the test need not wait
    // for a real timer.
    FForm->ClockTimerTimer();
    EXPECT_TRUE(FForm->Kiosk().Door().Reader().SearchText().isEmpty());
    EXPECT_FALSE(Shown<QWidget>("KeySearchPanel1")->isVisible());
}

TEST_F(Door, AMemberStillInFromYesterdayIsToldAndFixesTheLogOut) {
    TMemberRegister& lvRegister = FState->Register;
    // The entry is from Friday the 11th, while the test's today is Monday the 14th, so Ann has
    // been in since an earlier day.
    AppendLogEntry(lvRegister, 1, EncodeDateTime(2026, 12, 11, 9, 30, 12), LOG_BY_CARD_NODELIM);
    Type(QStringLiteral("1001\r"));
    EXPECT_EQ(Entries(1), 1) << "not logged in again";
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Ann  You did not log out")});
    // isVisibleTo asks whether the panel would show if its parent did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(Shown<TMemberPanel>("MemberPanel")
                    ->DidNotLogOutPanel->isVisibleTo(Shown<TMemberPanel>("MemberPanel")));

    FFakes.Voices->Calls.clear();
    // The typed search reaches the same reminder from the letter alone, without Enter.
    Type(QStringLiteral("a"), 300);
    EXPECT_FALSE(Shown<QWidget>("KeySearchPanel1")->isVisible())
        << "no confirmation for an old log-in";
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Ann  You did not log out")});

    QString lvPicked;
    // The responder stands in for the user: it notes the time the dialog proposes and answers 1,
    // which accepts it unchanged.
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle());
        const auto* lvPick = dynamic_cast<const TgxDateTimePick*>(
            pvDialog.findChild<QWidget*>(QStringLiteral("LogOutTimePick")));
        // A missing picker gives a null pointer and so an empty string, which fails the comparison
        // below instead of crashing.
        lvPicked = lvPick ? ToQDateTime(lvPick->DateTimeValue()).toString(Qt::ISODate) : QString();
        return 1;
    };
    Shown<TMemberPanel>("MemberPanel")->FixButton->click();
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Did Not Log Out")});
    // The proposed log-out falls on the day of the log-in and not on today: in at 09:30:12 on the
    // 11th, out at 15:00:12 on the 11th.
    EXPECT_EQ(lvPicked, QStringLiteral("2026-12-11T15:00:12"));
    ASSERT_EQ(Entries(1), 2);
    // A log-out is stored negative, so it is negated before it is turned back into a date.
    EXPECT_EQ(ToQDateTime(-LastEntry(1)), QDateTime(QDate(2026, 12, 11), QTime(15, 0, 12)));
    EXPECT_EQ(LastMethod(1), LOG_BY_LATE);
    EXPECT_FALSE(Shown<TMemberPanel>("MemberPanel")
                     ->DidNotLogOutPanel->isVisibleTo(Shown<TMemberPanel>("MemberPanel")));
}

// A long name on the evacuation board is shown whole, smaller.
TEST_F(Door, ALongNameIsShownWholeOnTheEvacuationBoard) {
    // A fixed window size gives the geometry checks below a known width to work with.
    FForm->resize(1280, 720);
    FState->Register.uvMembersFirstNames.SetValue(2, QStringLiteral("Bartholomew-Maximilian"));
    FState->Register.uvMembersLastNames.SetValue(2, QStringLiteral("Fitzgerald-Worthington"));
    Type(QStringLiteral("1002\r"));
    Shown<TgxButton>("EvacuationButton")->click();
    auto* lvBoard = Shown<QWidget>("BlankScreenPanel");
    auto* lvName = Shown<QLabel>("EvacuationDisplayLabel3");
    ASSERT_EQ(lvName->text(), QStringLiteral("Bartholomew-Maximilian Fitzgerald-Worthington"));
    EXPECT_LE(lvName->geometry().right(), lvBoard->width());
    // sizeHint is the room the text needs in its present font, so a label at least that wide cuts
    // nothing off. The check above keeps its right edge on the board.
    EXPECT_GE(lvName->width(), lvName->sizeHint().width()) << "not cut";
    QTest::keyClick(lvBoard, Qt::Key_Escape);
}

TEST_F(Door, TheEvacuationRollNamesOnlyThoseInToday) {
    // Ann is in since Friday, so she must be missing from today's roll.
    AppendLogEntry(FState->Register, 1, EncodeDateTime(2026, 12, 11, 9, 0, 0), LOG_BY_MOUSE);
    // Cal is scanned before Bob, yet the roll calls Bob first, so it does not follow the order of
    // arrival.
    Type(QStringLiteral("1004\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1002\r"));
    FFakes.Voices->Calls.clear();

    Shown<TgxButton>("EvacuationButton")->click();
    EXPECT_TRUE(Shown<QWidget>("BlankScreenPanel")->isVisible());
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel3")->text(), QStringLiteral("Bob Baker"));
    FClock.Advance(6000);
    Type(QStringLiteral("1003\r"));
    EXPECT_EQ(Entries(3), 0) << "scans are ignored meanwhile";
    // Space steps the roll on: the name in label 3 moves up to label 2 and the next one takes its
    // place.
    Type(QStringLiteral(" "));
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel2")->text(), QStringLiteral("Bob Baker"));
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel3")->text(), QStringLiteral("Cal Cole"));
    // The first of these steps brings "All done" into label 3 below Cal, and the second fills both
    // labels with it.
    Type(QStringLiteral(" "));
    Type(QStringLiteral(" "));
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel2")->text(), QStringLiteral("All done"));
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel3")->text(), QStringLiteral("All done"));
    // Each name is spoken once. Neither Ann nor "All done" is spoken.
    EXPECT_EQ(Spoken(), (QStringList{QStringLiteral("Bob Baker"), QStringLiteral("Cal Cole")}));
    Type(QStringLiteral("\x1b"));
    EXPECT_FALSE(Shown<QWidget>("BlankScreenPanel")->isVisible());
}

TEST_F(Door, TheRollIsPrintedWhileTheNamesAreCalledAndAFailedPrinterStopsNothing) {
    Type(QStringLiteral("1002\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1003\r"));
    Shown<TgxButton>("EvacuationButton")->click();
    FFakes.Voices->Calls.clear();

    Shown<TgxButton>("PrintRollButton")->click();
    // The fake printer notes each job as the printer's name and the title, joined by a bar.
    EXPECT_EQ(FFakes.Printers->Jobs, QStringList{QStringLiteral("Office|Evacuation Roll")});
    EXPECT_EQ(FFakes.Printers->Pages.size(), 1);
    EXPECT_EQ(Shown<QLabel>("PrintRollLabel")->text(), QStringLiteral("Roll of 2 printed"));
    Type(QStringLiteral(" "));
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel3")->text(), QStringLiteral("Bea Brown"))
        << "the roll call goes on";

    FFakes.Printers->JobRefusal = QStringLiteral("out of paper");
    Type(QStringLiteral("p"));
    // The refused job is counted too, so the 2 shows that the key made a fresh attempt.
    EXPECT_EQ(FFakes.Printers->Jobs.size(), 2) << "P prints it too";
    EXPECT_EQ(Shown<QLabel>("PrintRollLabel")->text(),
              QStringLiteral("The roll was not printed: out of paper"));
    // A dialog would hold up the roll call, so the failure is shown on the label and spoken
    // instead.
    EXPECT_TRUE(FDialogs.isEmpty()) << FDialogs.join(u'\n').toStdString();
    EXPECT_TRUE(Spoken().contains(QStringLiteral("The roll was not printed")));
    // Bob was showing at the start, one space brought Bea and this one ends the roll, so neither
    // printing moved it on.
    Type(QStringLiteral(" "));
    EXPECT_EQ(Shown<QLabel>("EvacuationDisplayLabel3")->text(), QStringLiteral("All done"));
    Type(QStringLiteral("\x1b"));
    EXPECT_FALSE(Shown<QWidget>("BlankScreenPanel")->isVisible());
}

TEST_F(Door, TheShutdownLogsOutEveryoneInToday) {
    // An open entry from an earlier day, which the shutdown must leave alone.
    AppendLogEntry(FState->Register, 1, EncodeDateTime(2026, 12, 11, 9, 0, 0), LOG_BY_MOUSE);
    Type(QStringLiteral("1002\r"));
    FClock.Advance(6000);
    Type(QStringLiteral("1003\r"));
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    Click("ShutdownPanel");
    EXPECT_EQ(LastMethod(2), LOG_BY_SHUTDOWN);
    EXPECT_EQ(LastMethod(3), LOG_BY_SHUTDOWN);
    EXPECT_LT(LastEntry(3), 0);
    EXPECT_GT(LastEntry(1), 0) << "a member in since an earlier day is left for the next visit";
    // Bob's log-in and his shutdown log-out are both read back from the file, so the closing
    // entries were saved and not just held in memory.
    EXPECT_EQ(SavedEntries(2), 2);
    EXPECT_EQ(FFakes.PowerOff->Calls, 1);
}

TEST_F(Door, ACardRequiredMemberIsRefusedByTheButtons) {
    FState->Register.uvMembersRequireCard.SetValue(1, true);
    Click("SortButton2");
    ASSERT_EQ(MemberOnLine(0), 1);
    Shown<TgxListBox>("MembersListBox")->setCurrentRow(0);
    Shown<TMemberPanel>("MemberPanel")->LogInButton->click();
    // The refusal must leave no entry behind, not merely speak.
    EXPECT_EQ(Entries(1), 0);
    EXPECT_EQ(Spoken().last(), QStringLiteral("Ann Adams, Card required for this action"));

    // Bob needs no card, and the same button logs him in, so the refusal belongs to the member and
    // not to the button.
    ClickMember(MemberOnLine(1));
    Shown<TMemberPanel>("MemberPanel")->LogInButton->click();
    EXPECT_EQ(LastMethod(2), LOG_BY_MOUSE);
}

} // namespace

namespace {

TEST_F(Door, TheDefaultVoiceIsSavedOnOkAndReadBackOtherwise) {
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    ASSERT_EQ(FState->Settings.uvSoundVoice, 1);
    // Both runs choose index 0 in the dialog and differ in the answer alone: the first takes the 2
    // from FAnswers and cancels, the second finds the list empty and answers 1 for OK. The setting
    // therefore goes from 1 to 1 and then to 0.
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        FDialogs.append(pvDialog.windowTitle());
        auto* lvVoices = pvDialog.findChild<QComboBox*>(QStringLiteral("VoiceComboBox"));
        EXPECT_EQ(lvVoices->count(), 2);
        lvVoices->setCurrentIndex(0);
        return FAnswers.isEmpty() ? 1 : FAnswers.takeFirst();
    };
    FAnswers = {2};
    Choose("SetVoiceMenu");
    EXPECT_EQ(FState->Settings.uvSoundVoice, 1) << "cancelled: the file's value is read back";
    Choose("SetVoiceMenu");
    EXPECT_EQ(FDialogs, (QStringList{QStringLiteral("Program Default Voice"),
                                     QStringLiteral("Program Default Voice")}));
    EXPECT_EQ(FState->Settings.uvSoundVoice, 0);
    QFile lvIni(Home() + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lvIni.readAll().contains("SoundVoice=0"));
}

TEST_F(Door, ARecentLineIsSaidAgainAndTypingNeverChangesTheList) {
    Type(QStringLiteral("1001\r"));
    const QStringList lvBefore = FState->RecentSounds.Lines;
    ASSERT_FALSE(lvBefore.isEmpty());
    FFakes.Voices->Calls.clear();
    Shown<QComboBox>("RecentSoundComboBox")->setCurrentIndex(1);
    // Qt emits activated when the user picks an entry, not when setCurrentIndex is called, so the
    // test emits it itself.
    Q_EMIT Shown<QComboBox>("RecentSoundComboBox")->activated(1);
    EXPECT_EQ(Spoken(), QStringList{lvBefore.at(1)});
    EXPECT_EQ(FState->RecentSounds.Lines, lvBefore) << "not reordered";

    QTest::keyClicks(Shown<QComboBox>("RecentSoundComboBox"), QStringLiteral("xyz"));
    EXPECT_EQ(Shown<QComboBox>("RecentSoundComboBox")->count(), lvBefore.size());
    // The handler's name in the log shows that the keys did arrive, so the unchanged count is not
    // due to keys that went astray.
    EXPECT_TRUE(LogText().contains(QStringLiteral("RecentSoundComboBoxKeyPress")));
}

TEST_F(Door, TheMemberPanelShowsStatusHolidaysAndTheAccessLevel) {
    TMemberRegister& lvRegister = FState->Register;
    lvRegister.uvMembersStatus.SetValue(4, STATUS_VISITOR);
    const int lvToday = WholeDay(Date());
    // Today is Monday the 14th, so the holiday runs from Sunday the 13th to Sunday the 20th and is
    // under way.
    lvRegister.uvMembersHolidayStart.SetValue(3, lvToday - 1);
    lvRegister.uvMembersHolidayEnd.SetValue(3, lvToday + 6);
    FState->Settings.uvAccessFilename = QStringLiteral("Access.txt");
    lvRegister.uvAccessColours.SetValue(1, QStringLiteral("$0000FF"));
    lvRegister.uvAccessDescriptions.SetValue(1, QStringLiteral("Lathe"));
    lvRegister.uvMembersAccess.SetValue(3, 1);
    // Level 4 is given no description here, so Bob's panel has to fall back on question marks.
    lvRegister.uvMembersAccess.SetValue(2, 4);
    TMemberPanel& lvPanel = *Shown<TMemberPanel>("MemberPanel");

    ClickMember(3);
    EXPECT_EQ(lvPanel.BottomEdge->text(), QStringLiteral("Holidays: to Sun 20 Dec 2026"));
    EXPECT_EQ(lvPanel.HolidaysLabel->text(),
              QStringLiteral("Holidays: start Sun 13 Dec 2026 to Sun 20 Dec 2026"));
    EXPECT_EQ(lvPanel.AccessLabel->text(), QStringLiteral("Machine Access: Lathe"));
    // The card number comes first and the member number second, here 1003 and 3 for Bea.
    EXPECT_EQ(lvPanel.CodesLabel->text(), QStringLiteral("Bar Code: 1003   #3"));
    EXPECT_EQ(lvPanel.LastActionLabel->text(), QStringLiteral("Last Action: Never"));
    EXPECT_TRUE(lvPanel.LogInButton->isEnabled());

    ClickMember(2);
    EXPECT_EQ(lvPanel.AccessLabel->text(), QStringLiteral("Machine Access: ???"));

    ClickMember(4);
    EXPECT_EQ(lvPanel.NameLabel->text(), QStringLiteral("Visitor: Cal Cole"));
    EXPECT_TRUE(lvPanel.LogInButton->isEnabled()) << "visitors keep their buttons";
    EXPECT_FALSE(lvPanel.HolidaysLabel->isEnabled());

    // Unfinancial members are hidden at the start, so this click unticks the box and makes Dot's
    // line available to select.
    Shown<QCheckBox>("HideUnfinancialCheckBox")->click();
    ClickMember(5);
    EXPECT_EQ(lvPanel.NameLabel->text(), QStringLiteral("Unfinancial: Dot Dunn"));
    EXPECT_FALSE(lvPanel.LogInButton->isEnabled());
    // Her name stays enabled although the log-in button is not.
    EXPECT_TRUE(lvPanel.NameLabel->isEnabled());
}

TEST_F(Door, TickingHideUnfinancialMovesToTheNearestMemberAbove) {
    // The first click unticks the box to bring Dunn into the list, and the second, below, hides
    // her again while she is selected.
    Shown<QCheckBox>("HideUnfinancialCheckBox")->click();
    Click("SortButton2");
    ASSERT_EQ(MemberOnLine(4), 5) << "Dunn last";
    Shown<TgxListBox>("MembersListBox")->setCurrentRow(4);
    Shown<QCheckBox>("HideUnfinancialCheckBox")->click();
    EXPECT_EQ(LinesListed(), 4);
    // Dunn was on the last line, which has gone, so the selection moves up to Cole, member 4.
    EXPECT_EQ(MemberOnLine(SelectedLine()), 4);
}

} // namespace
