/*
 * Drives the whole main window through starting, scanning, clock ticks, clicks and closing, and
 * checks what the door shows, says, logs and leaves on disk. Each test first puts its register,
 * settings file or start flags in place, because Boot reads them; changes to FState wait until
 * Boot has created it. After that the test acts through widgets, fake services and the fixture's
 * clock. Dialogs are answered by a responder, so a test queues its answers before the action that
 * asks. Expectations then compare the recorded dialogs, speech and log text with the state of the
 * window.
 */
#include "app/MainWindowFixture.h"
#include "attendance/MemberList.h"
#include "library/DialogCountdown.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "support/NamedColours.h"

#include <QCheckBox>
#include <QScreen>
#include <QTimer>

namespace {

using MainWindow = MainWindowFixture;

// Narrows Qt's qsizetype to int, so that a count compares with a plain int literal.
int CountOf(const QString& pvText, const QString& pvPart) {
    return int(pvText.count(pvPart));
}

TEST_F(MainWindow, AFirstStartOffersTheImportBeforeTheSetupNotBothAtOnce) {
    // A person takes a moment to read each question: the window goes on
    // meanwhile, as it does under a real dialog.
    CustomDialogSettings().Responder = [this](TCustomDialogForm& pvDialog) {
        // This responder replaces the fixture's, so it has to record the dialog itself; answers
        // queued in FAnswers play no part here.
        FDialogs.append(pvDialog.windowTitle() + QLatin1Char('|') +
                        pvDialog.HeadingText().trimmed());
        // Runs whatever start-up work is already queued while the question is still open. If the
        // setup question were queued on its own, it would be recorded here as the second dialog,
        // ahead of the import.
        QCoreApplication::processEvents();
        // Declines each question; the setup must still follow a declined import.
        return 2;
    };
    FFirstRun = true;
    ASSERT_NE(Boot(), nullptr);
    // Boot has already processed events once; this pass picks up work queued during that one.
    QCoreApplication::processEvents();
    ASSERT_GE(FDialogs.size(), 3) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    EXPECT_TRUE(FDialogs[0].contains(QStringLiteral("No member data file found")));
    EXPECT_TRUE(FDialogs[1].startsWith(QStringLiteral("Import Member Data|")))
        << "the setup waits until the offer is answered: " << qPrintable(FDialogs[1]);
    EXPECT_TRUE(FDialogs[2].contains(QStringLiteral("First run")));
}

TEST_F(MainWindow, AFirstStartInAnEmptyFolderWritesTheWholeConfigurationAndTheLog) {
    // Keeps Boot from creating the empty settings file that marks a later run.
    FFirstRun = true;
    ASSERT_NE(Boot(), nullptr);
    EXPECT_TRUE(FState->uvFirstRunEver);
    EXPECT_FALSE(Shown<QTimer>("ClockTimer")->isActive()) << "no clock without a register";
    EXPECT_FALSE(Shown<QWidget>("MemberPanel")->isVisible()) << "no member, no half-drawn panel";
    // The import is offered once the window is up; no file chosen, nothing is made.
    ASSERT_EQ(FDialogs.size(), 4) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    EXPECT_EQ(FDialogs[0],
              QStringLiteral("Information|No member data file found - click \"Ok\" to import"));
    EXPECT_TRUE(FDialogs[1].startsWith(QStringLiteral("Import Member Data|This will import")));
    EXPECT_EQ(FDialogs[2],
              QStringLiteral("Information|First run ... click \"OK\" to set system settings"));
    // With no answers queued, each dialog gets 1, so the import offer is accepted and goes on to
    // ask for a file exactly once.
    EXPECT_EQ(FFakes.FileChoices.size(), 1);
    EXPECT_FALSE(QFile::exists(Home() + QStringLiteral("MembersData.dat")));
    EXPECT_EQ(FFakes.Shell->Started.size(), 0);

    QFile lvIni(Home() + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::ReadOnly));
    const QString lvIniText = QString::fromUtf8(lvIni.readAll());
    // A sample of sections and keys with their default values; the count of equals signs below
    // covers the breadth of the file.
    for (const char* lvLine :
         {"[Scanner]", "KeyCodeMaximum=1250", "[Sounds]", "CallQHour=1", "AutoLoadWithWindows=1",
          "JokesFilename=Jokes.dat", "BackupNumberBackups=0"}) {
        EXPECT_TRUE(lvIniText.contains(QString::fromLatin1(lvLine))) << lvLine;
    }
    EXPECT_GT(lvIniText.count(QLatin1Char('=')), 120);
    EXPECT_TRUE(QDir(Home() + QStringLiteral("NewsFiles")).exists());
    EXPECT_TRUE(QDir(Home() + QStringLiteral("MembersImages")).exists());
    const QString lvLog = LogText();
    EXPECT_TRUE(lvLog.contains(QStringLiteral("BootProcess")));
}

TEST_F(MainWindow, AStartWithARegisterShowsTheListAndAnnouncesTheWorkshop) {
    WriteRegister({{QStringLiteral("Cath"), QStringLiteral("Brown"), STATUS_FULL},
                   {QStringLiteral("Bob"), QStringLiteral("Jones"), STATUS_UNFINANCIAL},
                   {QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    // This creates the settings file, so Boot finds it and leaves it alone.
    WriteShedName(QStringLiteral("Riverside Shed"));
    ASSERT_NE(Boot(), nullptr);

    EXPECT_TRUE(FDialogs.isEmpty()) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    ASSERT_EQ(LinesListed(), 2) << "unfinancial members are hidden at start";
    EXPECT_EQ(MemberOnLine(0), 3) << "sorted by first name";
    EXPECT_EQ(MemberOnLine(1), 1);
    EXPECT_EQ(Shown<TgxListBox>("MembersListBox")->currentRow(), 0);
    EXPECT_EQ(Spoken(), QStringList{QStringLiteral("Registered to Riverside Shed")});
    // value(0) yields an empty string for an empty list, so a missing announcement fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(FState->RecentSounds.Lines.value(0), QStringLiteral("Registered to Riverside Shed"));
    EXPECT_TRUE(FForm->windowTitle().startsWith(QStringLiteral("Riverside Shed              ")));
    EXPECT_EQ(Shown<TgxLabel>("TitleLabel1")->text(), QStringLiteral("Riverside Shed"));
    EXPECT_EQ(Shown<TgxPanel>("ScanStatusPanel")->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(Shown<QTimer>("ClockTimer")->isActive());
    EXPECT_TRUE(Shown<TgxLabel>("InformationLabel")
                    ->text()
                    .contains(QStringLiteral(" INI: ") + Home() +
                              QStringLiteral("Tallyboard.ini   Last Backup: ")));
    EXPECT_EQ(Shown<TgxLabel>("TotalsLabel1")->text(), QStringLiteral("Members: Full: 2"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("=== ERROR Missing file: ")))
        << "no logo in the folder";

    // The box is on at the start, so one click turns it off and brings Bob back as the third line.
    Shown<QCheckBox>("HideUnfinancialCheckBox")->click();
    EXPECT_EQ(LinesListed(), 3);
    // This button puts last names first: Brown, Jones, Smith. Cath Brown therefore moves to the
    // top.
    Click("SortButton2");
    EXPECT_EQ(Shown<TgxListBox>("MembersListBox")->item(0)->text(), QStringLiteral("Brown, Cath"));
}

// In kiosk mode the window takes the whole screen, though a windowed run
// left a smaller size in the settings.
TEST_F(MainWindow, KioskModeTakesTheWholeScreenWhateverSizeWasStored) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    // Written before Boot, which keeps an existing settings file. The stored corners, 100,50 and
    // 500,400, describe a window of about 400 by 350 pixels, far smaller than a screen.
    QFile lvIni(Home() + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::WriteOnly));
    lvIni.write("[FormsData]\r\nMainForm.TopX=100\r\nMainForm.TopY=50\r\nMainForm.BottomX=500\r\n"
                "MainForm.BottomY=400\r\n");
    lvIni.close();
    // Makes Boot call EnterKioskMode instead of show.
    FKioskMode = true;
    ASSERT_NE(Boot(), nullptr);
    // The change to full screen may arrive through events, so the geometry is read only after
    // another pass.
    QCoreApplication::processEvents();
    const QScreen* lvScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(lvScreen, nullptr);
    EXPECT_EQ(FForm->geometry(), lvScreen->geometry());
}

// A kiosk's screen may be as small as 1280 x 720: the window fits it, with
// every notice the door shows at once and a member on the panel, and the
// clock, the list, the panel and the bottom bar are each drawn whole in it.
TEST_F(MainWindow, TheDoorFitsEveryKioskScreenFromTheSmallestUp) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL},
                   {QStringLiteral("Bob"), QStringLiteral("Jones"), STATUS_FULL}});
    ASSERT_NE(Boot(), nullptr);
    // Long texts are posted on purpose, to make the notice panel claim as much room as it may need
    // beside the list and the member panel.
    FState->Notices.Post(QStringLiteral("An error was encountered using Speech: the main voice's "
                                        "audio output could not be opened: no audio output device. "
                                        "The voices were started again."));
    FState->Notices.Post(QStringLiteral("Backup failed: the backup drive is not plugged in. "
                                        "Please plug in the backup drive."));
    FState->Notices.Post(QStringLiteral("The disk is nearly full: 90 MB left"));
    TickAt(10, 7);
    // Card 1001 belongs to member 1, Ann, and her scan fills the member panel before anything is
    // measured.
    Type(QStringLiteral("1001\r"));
    for (const QSize lvScreen : {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(lvScreen.width()).arg(lvScreen.height()).toStdString());
        FForm->resize(lvScreen);
        // Layouts settle through posted events; positions read before this pass could still belong
        // to the previous size.
        QCoreApplication::processEvents();
        // Qt does not resize a window below its minimum size, so a layout that needs more room
        // than the screen shows up here as a larger window.
        EXPECT_EQ(FForm->size(), lvScreen) << "the window is no larger than the screen";
        // The door's regions, each whole on the screen and none over another.
        QList<QPair<QString, QRect>> lvRegions;
        for (const char* lvName : {"TimeLabel", "EvacuationButton", "NoticePanel", "MembersListBox",
                                   "MemberPanel", "NewsPanel", "TotalsLabel1", "InformationLabel",
                                   "ShutdownPanel", "ScanStatusPanel"}) {
            SCOPED_TRACE(lvName);
            const auto* lvWidget = Shown<QWidget>(lvName);
            // The regions have different parents, so each is mapped to window coordinates before
            // being compared.
            const QRect lvInWindow(lvWidget->mapTo(FForm.get(), QPoint(0, 0)), lvWidget->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), lvScreen).contains(lvInWindow)) << "inside the screen";
            // Takes the larger value in each direction: a minimum of 100 x 20 with a hint of 80 x
            // 30 gives 100 x 30.
            const QSize lvLeast = lvWidget->minimumSize().expandedTo(lvWidget->minimumSizeHint());
            EXPECT_GE(lvWidget->width(), lvLeast.width()) << "not cut";
            EXPECT_GE(lvWidget->height(), lvLeast.height()) << "not cut";
            // Each region is compared with those already collected, so every pair is tested once:
            // 45 pairs for the ten names.
            for (const auto& [lvOther, lvOtherPlace] : lvRegions) {
                EXPECT_FALSE(lvInWindow.intersects(lvOtherPlace))
                    << "over " << lvOther.toStdString();
            }
            lvRegions.append({QString::fromLatin1(lvName), lvInWindow});
        }
        const int lvTotalsTop =
            Shown<QWidget>("TotalsLabel1")->mapTo(FForm.get(), QPoint(0, 0)).y();
        // Top plus height is the first pixel row below the widget. Being strictly less than the
        // top of the totals asks for at least one free row: with totals at 600, an end of 599
        // passes and 600 fails.
        for (const char* lvAbove : {"MembersListBox", "MemberPanel", "NewsPanel"}) {
            EXPECT_LT(Shown<QWidget>(lvAbove)->mapTo(FForm.get(), QPoint(0, 0)).y() +
                          Shown<QWidget>(lvAbove)->height(),
                      lvTotalsTop)
                << lvAbove << " ends above the totals";
        }
        const auto* lvPanel = Shown<QWidget>("MemberPanel");
        const auto* lvLogIn = Shown<QWidget>("LogInButton");
        // mapTo needs the panel to be an ancestor of the button; the result is then in the panel's
        // own coordinates, as rect() is.
        EXPECT_TRUE(
            lvPanel->rect().contains(QRect(lvLogIn->mapTo(lvPanel, QPoint(0, 0)), lvLogIn->size())))
            << "the panel's Log in button is on the panel";
        const auto* lvClock = Shown<QLabel>("TimeLabel");
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(lvClock->width(), lvClock->sizeHint().width()) << "the whole time and date";
    }
}

TEST_F(MainWindow, ASecondInstanceIsRefusedUnlessItIsTheRestart) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    // Stands for another running instance. The test leaves it set for both boots, so only the
    // argument differs between them.
    FFakes.Instance->Free = false;
    EXPECT_EQ(Boot(), nullptr);
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral("Error|Program is already running!")});
    EXPECT_EQ(FFakes.Instance->Waits, QList<int>{100});

    FDialogs.clear();
    ASSERT_NE(Boot({QStringLiteral("tallyboard"), QStringLiteral("/RESTART")}), nullptr);
    EXPECT_TRUE(FDialogs.isEmpty());
    // The list still holds the 100 of the first boot, so only the last wait is compared.
    EXPECT_EQ(FFakes.Instance->Waits.last(), 15000) << "the old instance is given time to end";
}

// The work of a quarter-hour stays due while rollback mode holds it back. The ticks at 10:15 and
// 10:16 are both turned away, giving two log lines, and the one at 10:17 still announces the
// quarter once the mode ends.
TEST_F(MainWindow, RollbackModeStopsTheQuarterHourWorkButTheClockLabelGoesOn) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    ASSERT_NE(Boot(), nullptr);
    TickAt(10, 7);
    // Drops what was said during the start, so that the later check for silence covers the
    // rollback ticks alone.
    FFakes.Voices->Calls.clear();
    // A data file name that differs from the one in the settings is what puts the kiosk in
    // rollback mode; setting them equal again below ends it.
    FState->Register.uvMembersDataFilename = QStringLiteral("Rollback/MembersData.dat.0001");

    TickAt(10, 15);
    TickAt(10, 16);
    EXPECT_EQ(Shown<TgxLabel>("TimeLabel")->text(), QStringLiteral("10:16 Mon 14 Dec 2026"));
    EXPECT_TRUE(Shown<QTimer>("ClockTimer")->isActive())
        << "the clock is started again on every path";
    EXPECT_TRUE(Spoken().isEmpty());
    EXPECT_EQ(CountOf(LogText(), QStringLiteral("aborted, rollback mode")), 2);

    FState->Register.uvMembersDataFilename = FState->Register.uvMembersDataFilenameINI;
    TickAt(10, 17);
    EXPECT_EQ(Spoken().value(0), QStringLiteral("Quarter past  10"));
}

TEST_F(MainWindow, TheCloseQuestionDecidesWhetherTheKioskCloses) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    ASSERT_NE(Boot(), nullptr);
    // Kept for comparison: after a refused close the log must still be going to the same file.
    const QString lvLogFile = LoggingSystemGetFilename();

    // 2 is No and 1 is Yes to this question.
    FAnswers = {2};
    FForm->close();
    ASSERT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(FDialogs.at(0).startsWith(QStringLiteral("Exit Progam?|If you are closing")));
    // The scale is recorded while the dialog is open, so this shows the enlargement; the next line
    // shows that it was undone afterwards and does not spread to later dialogs.
    EXPECT_EQ(FDialogScales, QList<double>{1.5});
    EXPECT_EQ(CustomDialogSettings().DialogIncreaseSize, 1.0);
    EXPECT_TRUE(FForm->isVisible()) << "No leaves the kiosk running";
    EXPECT_EQ(LoggingSystemGetFilename(), lvLogFile);
    EXPECT_TRUE(Shown<QTimer>("ClockTimer")->isActive());

    FAnswers = {1};
    FForm->close();
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_FALSE(Shown<QTimer>("ClockTimer")->isActive());
    EXPECT_TRUE(LogText().contains(QStringLiteral("=== Logging System closing...")));
    // Closing the window ends the kiosk but leaves the machine on; only the shutdown panel asks
    // for power-off.
    EXPECT_EQ(FFakes.PowerOff->Calls, 0);
}

TEST_F(MainWindow, TheShutdownNeedsItsKeysThenClosesEverythingAndPowersOff) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    ASSERT_NE(Boot(), nullptr);

    // No keys are held yet, so the click brings an error and no question.
    Click("ShutdownPanel");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral(
                            "Error|This command requires keystroke combination to access")});
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    FDialogs.clear();
    FAnswers = {2};
    Click("ShutdownPanel");
    ASSERT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(FDialogs.at(0).startsWith(
        QStringLiteral("CAUTION: Shutdown|CAUTION: this will log every one out")));
    // FDialogScales was not cleared along with FDialogs and still holds the entry of the error
    // dialog, hence last().
    EXPECT_EQ(FDialogScales.last(), 1.5);
    EXPECT_TRUE(FForm->isVisible());
    // The panel serves as a button, and after a No it must not stay drawn as pressed.
    EXPECT_EQ(Shown<TgxPanel>("ShutdownPanel")->frameShadow(), QFrame::Raised);
    EXPECT_EQ(FFakes.PowerOff->Calls, 0);

    FAnswers = {1};
    Click("ShutdownPanel");
    EXPECT_EQ(FFakes.PowerOff->Calls, 1);
    EXPECT_EQ(FFakes.Ended, 1);
    EXPECT_FALSE(FForm->isVisible());
    // The two entries are the shutdown question answered No and then Yes. A third would mean that
    // closing the window asked again.
    EXPECT_EQ(FDialogs.size(), 2) << "no close question on the way out";
    const QString lvLog = LogText();
    EXPECT_TRUE(lvLog.contains(QStringLiteral(";FirstNames"))) << "the register copied in";
    EXPECT_TRUE(lvLog.contains(QStringLiteral("=== Closing...")));
}

// A backup that fails at a quarter-hour (the stick is missing) is a notice
// over the door, not a question: scans arriving every second across the
// quarter-hour are all taken. Whatever did wait for an answer would hear the
// scans that arrive meanwhile, as a real door does.
TEST_F(MainWindow, ABackupThatFailsAtAQuarterHourIsANoticeAndEveryScanIsTaken) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL},
                   {QStringLiteral("Bob"), QStringLiteral("Jones"), STATUS_FULL},
                   {QStringLiteral("Cid"), QStringLiteral("Brown"), STATUS_FULL},
                   {QStringLiteral("Dot"), QStringLiteral("Green"), STATUS_FULL},
                   {QStringLiteral("Eve"), QStringLiteral("White"), STATUS_FULL}});
    // Emptied before Boot, so that no check from the start onwards finds a backup drive.
    FFakes.Drives->Plugged.clear();
    ASSERT_NE(Boot(), nullptr);
    // Framed scans, which may come a second apart.
    FState->Settings.uvKeyCodePrefix = '[';
    FState->Settings.uvKeyCodeSuffix = ']';
    const int lvMembers = 5;
    int lvScanned = 0;
    // Each scan moves the clock by 1000 ms and then 4 ms for each of its seven keys, Enter
    // included. The post-increment gives cards 1001 to 1005 in turn.
    auto lvScanNext = [&](QWidget* pvInto) {
        FClock.Advance(1000);
        TypeInto(pvInto, QStringLiteral("[%1]\r").arg(1001 + lvScanned++));
    };
    // The fixture's responder is kept and called at the end, so a dialog that does appear is still
    // recorded and answered.
    auto lvAnswer = CustomDialogSettings().Responder;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        // While a dialog waits, the remaining scans go to whatever has the focus, as they would at
        // a door. Scans lost in this way leave their members without an entry.
        while (lvScanned < lvMembers) {
            lvScanNext(QApplication::focusWidget() ? QApplication::focusWidget() : &pvDialog);
        }
        return lvAnswer(pvDialog);
    };
    // Two seconds before the quarter. The first two scans take 1.028 s each, so the third tick
    // comes at 10:15:00.056 with three scans still to arrive.
    FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(10, 14, 58)));
    while (lvScanned < lvMembers) {
        FForm->ClockTimerTimer();
        lvScanNext(Shown<TgxListBox>("MembersListBox"));
    }
    TickAt(10, 30); // the stick is still missing at the next quarter

    EXPECT_TRUE(FDialogs.isEmpty()) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    for (int lvMember = 1; lvMember <= lvMembers; ++lvMember) {
        EXPECT_EQ(Entries(lvMember), 1) << "member " << lvMember;
    }
    auto* lvNotice = Shown<TgxPanel>("NoticePanel");
    EXPECT_TRUE(lvNotice->isVisible());
    EXPECT_TRUE(lvNotice->text().contains(QStringLiteral("Backups: cannot find a drive")))
        << lvNotice->text().toStdString();
    // The backup failed at both 10:15 and 10:30, yet the text appears once.
    EXPECT_EQ(lvNotice->text().count(QStringLiteral("cannot find a drive")), 1)
        << "a notice that comes again is shown once";
    EXPECT_EQ(Spoken().count(QStringLiteral("The backup memory stick is missing")), 1)
        << "and said once";
    // Quarters are counted from midnight: 10:30 is 10 x 4 + 2 = 42, and 41 is the quarter at
    // 10:15.
    EXPECT_TRUE(LogText().contains(QStringLiteral("QHour run 42 41")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("=== Backups: cannot find a drive")));

    QTest::mouseClick(lvNotice, Qt::LeftButton);
    EXPECT_FALSE(lvNotice->isVisible()) << "a click puts the notice away";
}

// The log cannot be written (here its folder is a file; a full disk is the
// same): the kiosk starts and takes scans, a lasting red line says why, and
// at a quarter-hour with room again logging starts by itself.
TEST_F(MainWindow, ALogThatCannotBeWrittenIsSaidAtTheDoorWhichGoesOn) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    // A plain file under the folder's name prevents the folder from being created, so no log can
    // be opened in it.
    QFile lvBlocker(Home() + QStringLiteral("Log Files"));
    ASSERT_TRUE(lvBlocker.open(QIODevice::WriteOnly));
    lvBlocker.close();
    ASSERT_NE(Boot(), nullptr) << "the kiosk starts without its log";
    FForm->ClockTimerTimer();
    auto* lvLine = Shown<TgxLabel>("LogWarningLabel");
    EXPECT_TRUE(lvLine->isVisible());
    EXPECT_TRUE(lvLine->text().startsWith(QStringLiteral("The log cannot be written")))
        << lvLine->text().toStdString();
    EXPECT_TRUE(FDialogs.isEmpty()) << qPrintable(FDialogs.join(QLatin1Char('\n')));
    Type(QStringLiteral("1001\r"));
    // The entry is read from the register, which must not depend on the log.
    EXPECT_EQ(Entries(1), 1) << "the scan is taken";

    // Frees the name, so that the folder can be made at the next quarter-hour.
    ASSERT_TRUE(QFile::remove(lvBlocker.fileName()));
    TickAt(10, 15);
    FForm->ClockTimerTimer();
    EXPECT_FALSE(lvLine->isVisible());
    EXPECT_TRUE(
        LogText().contains(QStringLiteral("Logging again after: The log cannot be written")));
}

// Below the wanted free space the door is told once a day, spoken and shown
// without a question, and the log has it at each check; with room again,
// nothing.
TEST_F(MainWindow, ARefusedPowerOffIsLoggedBeforeTheLogCloses) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    ASSERT_NE(Boot(), nullptr);
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    // The fake reports this text as the reason for its refusal, and the log must carry it word for
    // word.
    FFakes.PowerOff->RefusedBecause = QStringLiteral("Interactive authentication required.");
    FAnswers = {1};
    Click("ShutdownPanel");
    EXPECT_EQ(FFakes.Ended, 1) << "the program still ends";
    const QString lvLog = LogText();
    const qsizetype lvRefusal =
        lvLog.indexOf(QStringLiteral("power-off refused: Interactive authentication required."));
    // indexOf gives -1 when nothing is found, and -1 would pass the order check below, so the
    // refusal must be shown to exist first.
    ASSERT_GE(lvRefusal, 0);
    EXPECT_LT(lvRefusal, lvLog.indexOf(QStringLiteral("=== Closing...")));
}

TEST_F(MainWindow, ARegisterReadOnlyInPartSaysSoInTheWindowAndAtEachLogIn) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL},
                   {QStringLiteral("Bob"), QStringLiteral("Jones"), STATUS_FULL}});
    QFile lvFile(Home() + QStringLiteral("MembersData.dat"));
    ASSERT_TRUE(lvFile.open(QIODevice::ReadOnly));
    QByteArray lvBytes = lvFile.readAll();
    lvFile.close();
    // Cuts the file at one section heading: the sections before it still load, and the rest are
    // missing. This makes a register that is read only in part.
    lvBytes.truncate(lvBytes.indexOf(";HolidaysStart"));
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lvFile.write(lvBytes);
    lvFile.close();

    ASSERT_NE(Boot(), nullptr);
    EXPECT_TRUE(Shown<TgxLabel>("RegisterWarningLabel")->isVisible());
    EXPECT_EQ(Shown<TgxLabel>("RegisterWarningLabel")->text(), REGISTER_NOT_SAVED);

    FClock.Advance(6000);
    // The card is typed by hand at 4 ms a key, the same pace as the fixture's Type, with Enter
    // following the last digit at once.
    for (const QChar lvKey : QStringLiteral("1001")) {
        FClock.Advance(4);
        QTest::keyClicks(Shown<TgxListBox>("MembersListBox"), QString(lvKey));
    }
    QTest::keyClick(Shown<TgxListBox>("MembersListBox"), Qt::Key_Return);
    EXPECT_EQ(Shown<TgxPanel>("ScanStatusPanel")->text(), REGISTER_NOT_SAVED);
    EXPECT_EQ(ScanStatusColourShown(), NamedColour(clRed));
    ASSERT_TRUE(lvFile.open(QIODevice::ReadOnly));
    // Compared with the shortened bytes. Saving now would write the incomplete register over the
    // file, so the log-in must leave it untouched.
    EXPECT_EQ(lvFile.readAll(), lvBytes) << "the file is left as it was";
}

TEST_F(MainWindow, TheUserInputIndicatorFollowsTheWaitingDialogs) {
    WriteRegister({{QStringLiteral("Ann"), QStringLiteral("Smith"), STATUS_FULL}});
    ASSERT_NE(Boot(), nullptr);
    EXPECT_TRUE(Shown<TgxPanel>("UserInputPanel")->text().isEmpty());
    // The flag is set through a free function and not through the window, so the panel's text
    // shows that the window is told of the change.
    SetCountdownInUse(true);
    EXPECT_EQ(Shown<TgxPanel>("UserInputPanel")->text(), QStringLiteral("User Input"));
    // A click on the indicator clears the flag itself, and the text goes with it.
    Click("UserInputPanel");
    EXPECT_FALSE(GetCountdownInUse());
    EXPECT_TRUE(Shown<TgxPanel>("UserInputPanel")->text().isEmpty());

    // Goes through the kiosk's door object to the fake beeper, which records the pitch and length
    // asked for.
    FForm->Kiosk().Door().ErrorBeep();
    EXPECT_EQ(FFakes.Beep->Beeps, QStringList{QStringLiteral("500 Hz 100 ms")});
}

} // namespace
