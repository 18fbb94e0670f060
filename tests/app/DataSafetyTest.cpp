// The commands that look after the register: the import of a new
// installation, the comparison with a membership list, the rollback view and
// the archive, through the real window.
#include "app/DoorFixture.h"
#include "kiosk/QuarterHourCalls.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "library/gxSpinButton.h"
#include "support/CompressedCopy.h"
#include "support/DateTime.h"

#include <QAction>
#include <QDirIterator>

#include <functional>
#include <utility>

namespace {

// Calls back each time a widget is painted.
class TPaintWatch final : public QObject {
public:
    // The watch keeps a plain pointer and does not own the widget. The widget must outlive the
    // watch, because the destructor goes back to it to take the filter off.
    TPaintWatch(QWidget* pvWidget, std::function<void()> pvPainted)
        : FWidget(pvWidget), FPainted(std::move(pvPainted)) {
        FWidget->installEventFilter(this);
    }
    ~TPaintWatch() override { FWidget->removeEventFilter(this); }

protected:
    // An event filter runs before the widget handles the event, so the callback sees the state
    // that is about to be drawn. Returning false passes the paint on; with true the widget would
    // never be drawn.
    bool eventFilter(QObject*, QEvent* pvEvent) override {
        if (pvEvent->type() == QEvent::Paint) {
            FPainted();
        }
        return false;
    }

private:
    QWidget* FWidget;
    std::function<void()> FPainted;
};

// A file that cannot be opened gives the same empty array as an empty file. Two equal results
// therefore prove something only when the file is known to exist.
QByteArray FileBytes(const QString& pvPath) {
    QFile lvFile(pvPath);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
}

// Opening with WriteOnly empties an existing file first, so a shorter text leaves no tail of the
// old one. A failed ASSERT here returns from this helper only; the calling test runs on, marked as
// failed.
void WriteBytes(const QString& pvPath, const QByteArray& pvBytes) {
    QFile lvFile(pvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write(pvBytes);
}

// The time can be set only on an open file. ReadWrite opens it without emptying it, where
// WriteOnly would throw the copy's content away.
void SetMade(const QString& pvPath, const QDateTime& pvWhen) {
    QFile lvFile(pvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lvFile.setFileTime(pvWhen, QFileDevice::FileModificationTime));
}

// Recorded dialogs have the form caption, bar, heading. This is the whole record expected when a
// guarded command is chosen with no keys held.
const QString KEYS_NEEDED =
    QStringLiteral("Error|This command requires keystroke combination to access");

// A new installation's first start: the import is offered, the list taken,
// and the kiosk restarts on its new register. Which lists are taken is the
// data desk's rule, tested without a window.
class Import : public MainWindowFixture {};

// The file answer and the first-run flag are set before Boot, because the import is offered during
// the start itself. The events processed afterwards let work queued by the start finish before
// anything is checked.
TEST_F(Import, ANewInstallationTakesTheListAndRestarts) {
    const QString lvCsv = Home() + QStringLiteral("members.csv");
    // The row of empty fields is deliberate: it still takes a place in the register. Three lines
    // follow the heading line, so the count expected below is 3, not 2.
    WriteBytes(lvCsv, "Surname,Given,Card\r\nAdams,Ann,1001\r\n,,\r\nCole,Cal,1003\r\n");
    FFakes.FileAnswers = {lvCsv};
    FFirstRun = true;
    ASSERT_NE(Boot(), nullptr);
    QCoreApplication::processEvents();

    // Everything after the second bar is the file filter. If no file was asked for, value(0) gives
    // an empty string and the check fails without reading past the list's end.
    EXPECT_EQ(FFakes.FileChoices.value(0).section(QLatin1Char('|'), 2),
              QStringLiteral("CSV Files (*.csv)"));
    const QString lvData = Home() + QStringLiteral("MembersData.dat");
    // The first two dialogs are skipped here. From the third on, the text and the order must match
    // exactly, and an extra dialog at the end would fail too.
    EXPECT_EQ(FDialogs.mid(2),
              (QStringList{QStringLiteral("Information|Data import is finished"),
                           QStringLiteral("Information|Please read the manual page (man "
                                          "tallyboard) for more instructions"),
                           QStringLiteral("Information|Click \"OK\" below to restart the "
                                          "program")}));
    ASSERT_TRUE(QFile::exists(lvData));
    TSettings lvSettings;
    // A second register, loaded from the same home folder, shows what reached the disk and not
    // what the running window holds in memory.
    TMemberRegister lvSaved(lvSettings, Home());
    lvSaved.LoadFromDisk();
    EXPECT_EQ(lvSaved.MemberCount(), 3);
    // ASSERT stops the test here if nothing was started, since the next lines read element 0.
    ASSERT_EQ(FFakes.Shell->Started.size(), 1);
    // The restarted program must be given the home folder again, or it would not be tied to the
    // register just imported.
    EXPECT_TRUE(FFakes.Shell->Started[0].contains(QStringLiteral("|/RESTART|--home|")));
    EXPECT_TRUE(FFakes.Shell->Started[0].endsWith(QStringLiteral("|--first-setup")))
        << "System Setup follows the restart" << FFakes.Shell->Started[0].toStdString();
    EXPECT_EQ(FFakes.Ended, 1);
    EXPECT_TRUE(LogText().contains(QStringLiteral("Restarting")));
}

class DataSafety : public Door {
protected:
    // A saved copy chosen in the rollback view as a person clicks it.
    void ChooseCopy(int pvRow) {
        auto* lvList = Shown<QListWidget>("RollbackListBox");
        lvList->setCurrentRow(pvRow);
        // visualItemRect answers in the viewport's coordinates, so the click is sent to the
        // viewport and not to the list, whose frame would shift the point.
        QTest::mouseClick(lvList->viewport(), Qt::LeftButton, {},
                          lvList->visualItemRect(lvList->item(pvRow)).center());
    }
};

// Runs the command three times: without keys, to be refused; with Control and Shift, to compare;
// and once more, to be cancelled. The register file is compared byte for byte around the full run.
TEST_F(DataSafety, ASyncShowsWhoIsMissingOnEachSideAndChangesNothing) {
    const QString lvCsv = Home() + QStringLiteral("members.csv");
    // Ann is on both sides. Brown differs in case and first name but still pairs. Zeal is only in
    // the file, as its third data line; Bob and Cal, members 2 and 4, are only in the register.
    WriteBytes(lvCsv,
               "Surname,Given,Card\r\nAdams,Ann,1001\r\nBROWN,Beatrice,1003\r\nZeal,Zed,1009\r\n");
    FFakes.FileAnswers = {lvCsv};
    Choose("SyncCSVMenu");
    EXPECT_EQ(FDialogs, QStringList{KEYS_NEEDED});
    FDialogs.clear();

    // Control and Shift are enough for this command; the rollback and archive tests hold Insert as
    // well.
    FFakes.Keys->Control = true;
    FFakes.Keys->Shift = true;
    const QByteArray lvBefore = FileBytes(FState->Register.DataFilePath());
    QStringList lvLive;
    QStringList lvFile;
    // The fixture's own responder is kept and called at the end of the new one, so dialogs are
    // still recorded and answered as before while the lists are read out on the way.
    auto lvAnswer = CustomDialogSettings().Responder;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        for (const auto& [lvName, lvLines] :
             {std::pair{"LiveNotInFileList", &lvLive}, std::pair{"FileNotInLiveList", &lvFile}}) {
            // The responder runs for both dialogs of the command. The first question has no such
            // lists, findChild gives null there, and nothing is added.
            if (auto* lvList = pvDialog.findChild<TgxListBox*>(QString::fromLatin1(lvName))) {
                for (int i = 0; i < lvList->count(); ++i) {
                    lvLines->append(lvList->item(i)->text());
                }
            }
        }
        return lvAnswer(pvDialog);
    };
    // What the scan status panel showed while the list was read.
    TgxPanel* lvStatus = Shown<TgxPanel>("ScanStatusPanel");
    const QString lvStatusBefore = lvStatus->text();
    QStringList lvShown;
    // The panel has its old text back by the time the command returns, so progress can be seen
    // only from inside a paint. A text that was set but never painted would not be recorded.
    TPaintWatch lvWatch(lvStatus, [&] { lvShown.append(lvStatus->text()); });
    Choose("SyncCSVMenu");
    EXPECT_TRUE(lvShown.contains(QStringLiteral("Reading the list: 100%")))
        << lvShown.join(u'|').toStdString();
    EXPECT_EQ(lvStatus->text(), lvStatusBefore) << "and then what it said before";

    // The size is asserted first because both elements are read by index next.
    ASSERT_EQ(FDialogs.size(), 2);
    EXPECT_TRUE(FDialogs[0].startsWith(QStringLiteral("Sync Member Data|This will compare")));
    EXPECT_EQ(FDialogs[1], QStringLiteral("Sync Member Data|Sync results"));
    EXPECT_EQ(lvLive, (QStringList{QStringLiteral("2 Baker Bob"), QStringLiteral("4 Cole Cal")}))
        << "Bea Brown pairs with BROWN Beatrice by the last name";
    EXPECT_EQ(lvFile, QStringList{QStringLiteral("3 Zeal Zed")});
    EXPECT_EQ(FileBytes(FState->Register.DataFilePath()), lvBefore);

    FDialogs.clear();
    // The answer 2 is Cancel. One recorded dialog means that neither the comparison nor its
    // results followed.
    FAnswers = {2};
    Choose("SyncCSVMenu");
    EXPECT_EQ(FDialogs.size(), 1) << "Cancel ends it before the file is asked for";
}

// Bob's two scans leave three states: bak1 without an entry of his, bak2 with one, and the live
// file with two. The entry count therefore tells which of them is loaded at each step.
TEST_F(DataSafety, TheRollbackViewShowsSavedCopiesNewestFirstAndLiveReturns) {
    Type(QStringLiteral("1002\r")); // each save leaves the file before it in Rollback
    FClock.Advance(60000);
    Type(QStringLiteral("1002\r"));
    const QString lvFolder = Home() + QStringLiteral("Rollback/");
    // A copy in a subfolder must be listed too. It gets its own name, bak9, so that its row can be
    // told from bak1, whose content it shares.
    QDir().mkpath(lvFolder + QStringLiteral("old"));
    QFile::copy(lvFolder + QStringLiteral("MembersData.bak1"),
                lvFolder + QStringLiteral("old/MembersData.bak9"));
    // The dates reverse the order of saving: bak1 was written before bak2 but is now a day newer.
    // The list order expected below thus follows the file dates and not the order in which the
    // copies were made.
    SetMade(lvFolder + QStringLiteral("MembersData.bak1"),
            QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    SetMade(lvFolder + QStringLiteral("MembersData.bak2"),
            QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    SetMade(lvFolder + QStringLiteral("old/MembersData.bak9"),
            QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    EXPECT_FALSE(Shown<QAction>("RollbackMenu")->isEnabled())
        << "hidden from the door until asked for";

    // The first try, without keys, must be refused and leave the panel hidden. The second holds
    // three keys, which are let go at once so that the later clicks and scans run with none held.
    ChooseHidden("RollbackMenu");
    EXPECT_EQ(FDialogs, QStringList{KEYS_NEEDED});
    EXPECT_TRUE(Shown<QWidget>("RollbackPanel")->isHidden());
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = true;
    ChooseHidden("RollbackMenu");
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = false;

    ASSERT_EQ(Shown<QListWidget>("RollbackListBox")->count(), 3)
        << "the settings' own copies are not listed";
    EXPECT_TRUE(Shown<QListWidget>("RollbackListBox")
                    ->item(0)
                    ->text()
                    .startsWith(QStringLiteral("MembersData.bak1 ")));
    EXPECT_TRUE(Shown<QListWidget>("RollbackListBox")
                    ->item(1)
                    ->text()
                    .startsWith(QStringLiteral("MembersData.bak2 ")));
    EXPECT_TRUE(Shown<QListWidget>("RollbackListBox")
                    ->item(2)
                    ->text()
                    .startsWith(QStringLiteral("MembersData.bak9 ")));
    EXPECT_FALSE(Shown<QWidget>("RollbackPanel")->isHidden());
    EXPECT_TRUE(Shown<QWidget>("NewsPanel")->isHidden());
    EXPECT_FALSE(Shown<QAction>("LowLevelEditMenu")->isEnabled());
    // Opening the view loads the top row without a click. That is bak1, so Bob has 0 entries;
    // choosing row 1 next loads bak2 and gives 1.
    EXPECT_TRUE(FState->Register.InRollbackMode());
    EXPECT_EQ(Entries(2), 0) << "the newest copy is shown: the one before Bob came in";

    ChooseCopy(1);
    EXPECT_EQ(Entries(2), 1);

    // Taken before the scan, so that the comparison after it shows whether the refused scan
    // touched the live file.
    const QByteArray lvLive = FileBytes(Home() + QStringLiteral("MembersData.dat"));
    FClock.Advance(60000);
    Type(QStringLiteral("1003\r"));
    EXPECT_EQ(Entries(3), 0) << "a scan changes nothing in the rollback view";
    EXPECT_TRUE(LogText().contains(QStringLiteral("aborted, rollback mode")));
    EXPECT_EQ(Shown<TgxPanel>("ScanStatusPanel")->text(), ROLLBACK_SCAN_STATUS)
        << "said, not \"Ok\"";
    EXPECT_EQ(FileBytes(Home() + QStringLiteral("MembersData.dat")), lvLive);

    // Going live reads the live register again: Bob is back at 2 entries, and the panel and menus
    // return to their earlier state.
    Shown<TgxButton>("RollbackLiveButton")->click();
    EXPECT_FALSE(FState->Register.InRollbackMode());
    EXPECT_EQ(Entries(2), 2);
    EXPECT_TRUE(Shown<QWidget>("RollbackPanel")->isHidden());
    EXPECT_FALSE(Shown<QWidget>("NewsPanel")->isHidden());
    EXPECT_TRUE(Shown<QAction>("RollbackMenu")->isEnabled());
    EXPECT_TRUE(Shown<QAction>("LowLevelEditMenu")->isEnabled());
    FClock.Advance(60000);
    Type(QStringLiteral("1003\r"));
    // The scan refused in the rollback view was not kept for later; otherwise this count would be
    // 2.
    EXPECT_EQ(Entries(3), 1) << "live again";
}

TEST_F(DataSafety, OlderCopiesAreCompressedInTheBackgroundAndTheRollbackViewShowsThemAsTheyWere) {
    // With this many scans lvOlder comes to ROLLBACK_COPIES_IN_A_BATCH + 1, one more than a batch
    // holds. A job that ended after its first batch would leave a copy uncompressed and fail the
    // loop below.
    const int lvScans = ROLLBACK_COPIES_KEPT_WHOLE + ROLLBACK_COPIES_IN_A_BATCH + 1;
    const int lvOlder = lvScans - ROLLBACK_COPIES_KEPT_WHOLE;
    for (int i = 0; i < lvScans; ++i) {
        FClock.Advance(60000);
        Type(QStringLiteral("1002\r")); // copy k holds the k - 1 scans before it
    }
    const QString lvFolder = Home() + QStringLiteral("Rollback/");
    auto lvCopy = [&](int k) { return lvFolder + QStringLiteral("MembersData.bak%1").arg(k); };
    // The date and the newest copy's bytes are read before the compression starts, as they are
    // what the files are compared with afterwards.
    const QDateTime lvMade = QFileInfo(lvCopy(2)).lastModified();
    const QByteArray lvNewest = FileBytes(lvCopy(lvScans));

    StartCompressingOlderCopies(*FState);
    // The work runs in the background. Without this wait the files could be read before it is
    // done.
    FState->RollbackCompressor.Wait();
    for (int k = 1; k <= lvScans; ++k) {
        EXPECT_EQ(IsCompressedCopy(FileBytes(lvCopy(k))), k <= lvOlder)
            << "copy " << k << ": the older ones compressed, the newest as they were";
    }
    EXPECT_EQ(QFileInfo(lvCopy(2)).lastModified(), lvMade) << "a copy keeps its date";
    EXPECT_EQ(FileBytes(lvCopy(lvScans)), lvNewest);
    // The second start finds the older copies already compressed. The log is read only after this
    // run too has ended, and the number looked for is that of the first run.
    StartCompressingOlderCopies(*FState);
    FState->RollbackCompressor.Wait();
    EXPECT_TRUE(LogText().contains(QStringLiteral("%1 older copies compressed").arg(lvOlder)));

    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = true;
    ChooseHidden("RollbackMenu");
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = false;
    auto* lvList = Shown<QListWidget>("RollbackListBox");
    ASSERT_EQ(lvList->count(), lvScans) << "every copy listed under its own name";
    // With the newest on top, row r holds copy lvScans - r, so row lvScans - 2 is bak2. With 5
    // copies, for instance, it is row 3.
    ASSERT_TRUE(lvList->item(lvScans - 2)->text().startsWith(QStringLiteral("MembersData.bak2 ")));
    ChooseCopy(lvScans - 2);
    // Copy 2 was saved after one scan, so one entry shows that it was unpacked and read in full.
    // The live register, loaded again below, has all lvScans entries.
    EXPECT_EQ(Entries(2), 1) << "the compressed copy read as it was saved";
    EXPECT_FALSE(FState->Register.LoadAbandoned());
    Shown<TgxButton>("RollbackLiveButton")->click();
    EXPECT_EQ(Entries(2), lvScans);
}

// Opens the view with no copies at all, then with one cut in half. In both cases the register must
// be fit for use afterwards.
TEST_F(DataSafety, ACutCopyLookedAtDoesNotStopTheLiveRegisterSaving) {
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = true;
    ChooseHidden("RollbackMenu");
    EXPECT_EQ(FDialogs, QStringList{QStringLiteral(
                            "Information|There are no saved copies of the member data yet.")});
    EXPECT_TRUE(Shown<QWidget>("RollbackPanel")->isHidden()) << "nothing to show, nothing to leave";

    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = false;
    Type(QStringLiteral("1002\r"));
    const QString lvCopy = Home() + QStringLiteral("Rollback/MembersData.bak1");
    const QByteArray lvWhole = FileBytes(lvCopy);
    // Half of the bytes gives a copy that begins properly and breaks off, as after an interrupted
    // write.
    WriteBytes(lvCopy, lvWhole.left(lvWhole.size() / 2));
    FDialogs.clear();
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = true;
    ChooseHidden("RollbackMenu");
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = false;
    EXPECT_TRUE(FDialogs.last().contains(QStringLiteral("could not be read completely")))
        << qPrintable(FDialogs.join(QLatin1Char('\n')));
    Shown<TgxButton>("RollbackLiveButton")->click();
    FClock.Advance(60000);
    Type(QStringLiteral("1003\r"));
    // Read from the saved file: had the failed load of the copy left its mark on the register,
    // Bea's scan would not have reached the disk.
    EXPECT_EQ(SavedEntries(3), 1) << "the live register, read whole, saves again";
}

TEST_F(DataSafety, TheArchiveSavesACopyThenTakesOutOldRecords) {
    TMemberRegister& lvRegister = FState->Register;
    const TDateTime lvOld = FromQDateTime(QDateTime(QDate(2019, 3, 4), QTime(9, 0)));
    const TDateTime lvRecent = FromQDateTime(QDateTime(QDate(2026, 12, 7), QTime(9, 0)));
    // A log-in is stored as a positive time and a log-out as a negative one. Times count in days,
    // so 0.25 is six hours: one visit from 9:00 to 15:00 in 2019 and one in December 2026.
    const QList<double> lvHistory = {lvOld, -(lvOld + 0.25), lvRecent, -(lvRecent + 0.25)};
    for (int j = 1; j <= lvHistory.size(); ++j) {
        lvRegister.uvMembersTimes.SetValue(1, j, lvHistory.at(j - 1));
    }
    // Written out first, so that the four entries are in the file as well as in memory before the
    // archive is made.
    ASSERT_TRUE(lvRegister.SaveToDisk());
    // The folder is read anew on each call, so the same lambda serves before and after the archive
    // is written.
    const auto lvArchives = [this] {
        return QDir(Home()).entryList({QStringLiteral("MembersData Archive *.dat")}, QDir::Files);
    };

    ChooseHidden("ArchiveMenu");
    EXPECT_EQ(FDialogs, QStringList{KEYS_NEEDED});
    FDialogs.clear();
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = true;
    FAnswers = {2};
    ChooseHidden("ArchiveMenu");
    ASSERT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(
        FDialogs[0].startsWith(QStringLiteral("Archive Old Member Log in/out Data|This will "
                                              "delete any member logging in/out records")));
    EXPECT_TRUE(lvArchives().isEmpty()) << "Cancel leaves the files alone";
    EXPECT_EQ(Entries(1), 4);

    FAnswers = {1, 1};
    ChooseHidden("ArchiveMenu");
    // The list was not cleared after the cancelled try. Its one dialog and the two of this run
    // make 3.
    EXPECT_EQ(FDialogs.size(), 3) << "Start, then Close";
    // The name carries the moment of the fixture's clock, so exactly one name can be expected.
    ASSERT_EQ(lvArchives(),
              QStringList{QStringLiteral("MembersData Archive 10_07 Mon 14 Dec 2026.dat")});
    // The 2019 pair is gone and the 2026 pair stays, its log-out still the last entry. Whole
    // visits go, never half of one.
    EXPECT_EQ(Entries(1), 2);
    EXPECT_EQ(LastEntry(1), -(lvRecent + 0.25));
    EXPECT_EQ(SavedEntries(1), 2) << "saved at once";

    TSettings lvSettings;
    TMemberRegister lvCopy(lvSettings, Home());
    // Both name fields must point to the archive before loading, so that this register reads the
    // archive and not the live file in the same folder.
    lvCopy.uvMembersDataFilename = lvCopy.uvMembersDataFilenameINI = lvArchives().value(0);
    lvCopy.LoadFromDisk();
    EXPECT_EQ(lvCopy.uvMembersTimes.GetLength(1), 4) << "the copy holds everything";
}

// Keeping 0 years would take the whole history: asked first with its size;
// "No" changes nothing. The progress list sums up each member.
TEST_F(DataSafety, AnArchiveKeepingNoYearsAsksFirstAndListsAMemberALine) {
    TMemberRegister& lvRegister = FState->Register;
    const TDateTime lvRecent = FromQDateTime(QDateTime(QDate(2026, 12, 7), QTime(9, 0)));
    for (int j = 1; j <= 40; ++j) {
        // Odd j is a log-in, even j a log-out, and j / 2 is a whole-number division. j = 1 gives
        // lvRecent - 40, j = 2 gives -(lvRecent - 39), and j = 40 gives -(lvRecent - 20): 20
        // visits of a day each, the last ending at lvRecent - 20.
        lvRegister.uvMembersTimes.SetValue(1, j, (j % 2 ? 1 : -1) * (lvRecent - 40 + j / 2));
    }
    ASSERT_TRUE(lvRegister.SaveToDisk());
    FFakes.Keys->Control = FFakes.Keys->Shift = FFakes.Keys->Insert = true;
    QStringList lvProgress;
    auto lvAnswer = CustomDialogSettings().Responder;
    CustomDialogSettings().Responder = [&](TCustomDialogForm& pvDialog) {
        // Only a dialog with an enabled years field is filled in; the question box has none, and a
        // disabled field is left alone.
        if (auto* lvYears = pvDialog.findChild<TgxEdit*>(QStringLiteral("ArchiveYearsEdit"));
            lvYears && lvYears->isEnabled()) {
            lvYears->setText(QStringLiteral("0"));
            QRect lvSpin;
            for (QWidget* lvChild : pvDialog.findChildren<QWidget*>()) {
                if (dynamic_cast<TgxSpinButton*>(lvChild)) { // no Q_OBJECT of its own
                    lvSpin = lvChild->geometry();
                }
            }
            EXPECT_FALSE(lvSpin.isEmpty());
            // Overlap counts only for a button that is visible, but both must end within the
            // dialog's width.
            for (QWidget* lvStart : {static_cast<QWidget*>(pvDialog.OKButton),
                                     static_cast<QWidget*>(pvDialog.OkButton2)}) {
                EXPECT_FALSE(lvStart->isVisible() && lvStart->geometry().intersects(lvSpin))
                    << "\"Start\" leaves the spin button free";
                EXPECT_LE(lvStart->geometry().right(), pvDialog.width());
            }
        }
        if (auto* lvList = pvDialog.findChild<TgxListBox*>(QStringLiteral("ArchiveProgressList"))) {
            // Cleared for each dialog that has the list, so what remains at the end is the last
            // state shown and not a sum of several.
            lvProgress.clear();
            for (int i = 0; i < lvList->count(); ++i) {
                lvProgress.append(lvList->item(i)->text());
            }
        }
        return lvAnswer(pvDialog);
    };
    const QByteArray lvBefore = FileBytes(lvRegister.DataFilePath());
    // Start is accepted and the question declined. The file must keep its bytes and the register
    // its 40 entries.
    FAnswers = {mrOk, mrCancel};
    ChooseHidden("ArchiveMenu");
    ASSERT_EQ(FDialogs.size(), 2);
    EXPECT_TRUE(FDialogs[1].startsWith(QStringLiteral(
        "Archive everything?|Keeping 0 years deletes every log in/out record before now: 40 "
        "entries.")))
        << FDialogs[1].toStdString();
    EXPECT_EQ(FileBytes(lvRegister.DataFilePath()), lvBefore);
    EXPECT_EQ(Entries(1), 40);

    FDialogs.clear();
    FAnswers = {mrOk, mrOk, mrOk}; // Start, Yes, Close
    ChooseHidden("ArchiveMenu");
    EXPECT_EQ(FDialogs.size(), 3) << "Start, the question, then Close";
    EXPECT_EQ(SavedEntries(1), 0);
    // 40 entries are 20 pairs, and the last log-out was written as lvRecent - 20, which gives both
    // the number and the date in this line.
    EXPECT_EQ(lvProgress.filter(QStringLiteral("Ann")),
              QStringList{QStringLiteral("Member: Ann Adams: deleted 20 old log-ins, the last "
                                         "ending ") +
                          FormatDateTime(FState->Settings.uvDateTimeFormat, lvRecent - 20)});
    EXPECT_EQ(lvProgress.last(), QStringLiteral("Deleted 20 old log-ins in all."));
    // The same marker stands twice and arg fills both, so this is the line for the last member,
    // the end of the walk.
    EXPECT_TRUE(lvProgress.contains(
        QStringLiteral("Archiving: member %1 of %1").arg(FState->Register.MemberCount())))
        << "the walk over the members was shown: " << lvProgress.join(u'|').toStdString();
}

} // namespace
