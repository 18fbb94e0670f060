// "Archive": old log-ins and their log-outs taken out of the register, after
// a dated copy of the whole register is saved beside it.
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "library/gxSpinButton.h"
#include "safety/Archive.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {
// Runs the archive dialog from the key check to the closing list of results, all in ArchiveClick.
// The number of years goes from the edit field into a local variable, and from there to the data
// desk, which plans, saves the copy and takes records out, in that order. Nothing is taken out
// unless saving the copy gave back a file name. One dialog serves twice, first with "Start" and
// "Cancel" and then with "Close", and once it is up every way out closes its lock and gives the
// focus back.
const QString CRLF = QStringLiteral("\r\n");

// The dialog's OK, as a button or, in countdown modes, as a panel.
void ShowOkAs(TCustomDialogForm* pvDialog, const QString& pvCaption, bool pvVisible) {
    // The caption goes on both controls, but only the one used by the current countdown option has
    // its visibility changed; the other is left as it was.
    pvDialog->OKButton->setText(pvCaption);
    pvDialog->OkButton2->setText(pvCaption);
    const bool lvPanels = CustomDialogSettings().CountdownOption != COUNTDOWN_NONE;
    (lvPanels ? static_cast<QWidget*>(pvDialog->OkButton2) : pvDialog->OKButton)
        ->setVisible(pvVisible);
}
} // namespace

void TMainForm::ArchiveClick() {
    const QString lvCaller = QStringLiteral("ArchiveButtonClick");
    LoggingSystemEnterProc(lvCaller);
    TSettings& lvSettings = FState.Settings;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysArchive)) {
        ReturnFocus();
        return;
    }
    ClearProgressiveSearch();
    auto* lvDialog = new TCustomDialogForm(nullptr, AdjustforWindowsScaling(450));
    lvDialog->setWindowTitle(QStringLiteral("Archive Old Member Log in/out Data"));
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->SetText(QStringLiteral("This will delete any member logging in/out records older "
                                     "than the duration entered.") +
                      CRLF +
                      QStringLiteral("A backup copy of all of the member data will be done "
                                     "beforehand."));
    const int lvTop = lvDialog->TopOfUserArea + 10;
    auto* lvLabel = new TgxLabel(QStringLiteral("Delete older than (years):"), lvDialog);
    lvLabel->adjustSize();
    lvLabel->move(10, lvTop + 3);
    int lvYears = 5;
    auto* lvEdit = new TgxEdit(lvDialog);
    lvEdit->setObjectName(QStringLiteral("ArchiveYearsEdit"));
    lvEdit->setGeometry(lvLabel->geometry().right() + 8, lvTop, AdjustforWindowsScaling(45),
                        lvEdit->sizeHint().height());
    // The field is given the address of lvYears, so that variable has to outlive the use of the
    // field. It starts at 5.
    lvEdit->Setup(&lvYears, GX_INTEGER_NUMBER);
    auto* lvSpin = new TgxSpinButton(lvDialog);
    lvSpin->SetFocusControl(lvEdit);
    auto* lvProgress = new TgxListBox(lvDialog);
    lvProgress->setObjectName(QStringLiteral("ArchiveProgressList"));
    lvProgress->setGeometry(10, lvEdit->geometry().bottom() + 10, lvDialog->width() - 20,
                            AdjustforWindowsScaling(200));
    lvDialog->SetupCountdownTimer(QString(), QString(), -1);
    ShowOkAs(lvDialog, QStringLiteral("Start"), true);
    lvDialog->PositionButtonsAndSize();
    // "Start" stands level with the years, away from "Cancel", clear of the
    // spin button.
    for (QWidget* lvStart :
         {static_cast<QWidget*>(lvDialog->OKButton), static_cast<QWidget*>(lvDialog->OkButton2)}) {
        // "Start" goes against the right edge unless the spin button is in the way, and then it
        // gives up width. In a dialog 450 wide, a button of 100 goes to 340; if the spin button
        // ends at 350, it goes to 360 and is cut to 450 - 360 - 10 = 80.
        const int lvLeft =
            std::max(lvSpin->geometry().right() + 10, lvDialog->width() - lvStart->width() - 10);
        lvStart->setGeometry(lvLeft, lvTop,
                             std::min(lvStart->width(), lvDialog->width() - lvLeft - 10),
                             lvStart->height());
    }
    lvDialog->ShowAndLockRest();
    // The dialog is needed again after this wait, so CloseLock is left to the ways out below and
    // is not called straight after the answer.
    if (lvDialog->ShowLockAndWait(true) != mrOk) {
        lvDialog->CloseLock();
        ReturnFocus();
        return;
    }
    // The field is closed before lvYears is read, since PlanArchive works from the variable and
    // not from the field's text.
    lvEdit->Close();
    TDataDesk& lvDesk = FKiosk->Data();
    const TDataDesk::TArchivePlan lvPlan = lvDesk.PlanArchive(lvYears);
    // The extra question, worded by the plan, is asked only when the plan takes everything. "No"
    // leaves here, before a copy is made or a record is taken out.
    if (lvPlan.TakesEverything &&
        !PopupAskYesNo(QStringLiteral("Archive everything?"), lvPlan.Question, nullptr,
                       lvSettings.uvSoundAwaitingReply)) {
        lvDialog->CloseLock();
        ReturnFocus();
        return;
    }
    // lvYears is used a second time by TakeOutOldRecords, so the input is locked to keep it at the
    // value the plan and the question were based on.
    lvEdit->setEnabled(false);
    lvSpin->setEnabled(false);
    ShowOkAs(lvDialog, QStringLiteral("Start"), false);
    lvDialog->CancelButton->hide();
    lvDialog->CancelButton2->hide();

    lvProgress->AddItemAndScroll(QStringLiteral("Creating a backup file..."));
    // Lets the line above be painted before the save holds up the event loop. "Start" and "Cancel"
    // are already hidden, so neither can be clicked while events are handled here.
    QCoreApplication::processEvents();
    const QString lvBackup = lvDesk.SaveArchiveCopy();
    // An empty name means that no copy was saved; the records are then left alone and the other
    // branch says so.
    if (!lvBackup.isEmpty()) {
        lvProgress->AddItemAndScroll(QStringLiteral("Saved backup file:"));
        lvProgress->AddItemAndScroll(QStringLiteral("To ") + lvBackup);
        // The walk over the members shows on a line of its own, redrawn now
        // and then without turning the event loop: nothing else may touch the
        // register while it changes.
        lvProgress->AddItemAndScroll(QStringLiteral("Archiving..."));
        // The line just added is the last row. Its item is kept so that the callback can rewrite
        // that one line instead of adding a line for each member.
        QListWidgetItem* lvWalk = lvProgress->item(lvProgress->count() - 1);
        QElapsedTimer lvSinceShown;
        lvSinceShown.start();
        const QStringList lvLines = lvDesk.TakeOutOldRecords(lvYears, [&](int pvDone, int pvAll) {
            // Redraws at most about every 50 ms, so the display does not slow the walk: 1000
            // members at 1 ms each give some 20 redraws, not 1000. The last member is shown
            // whatever the time, so the count ends at "1000 of 1000".
            if (pvDone == pvAll || lvSinceShown.elapsed() >= 50) {
                lvWalk->setText(
                    QStringLiteral("Archiving: member %1 of %2").arg(pvDone).arg(pvAll));
                // repaint() draws at once, whereas update() would wait for the event loop, which
                // does not run during the walk.
                lvProgress->repaint();
                lvSinceShown.restart();
            }
        });
        lvProgress->addItems(lvLines);
        lvProgress->scrollToBottom();
    } else {
        lvProgress->AddItemAndScroll(
            QStringLiteral("The backup file could not be saved: nothing was deleted."));
    }
    // "Close" takes the place of "Cancel".
    ShowOkAs(lvDialog, QStringLiteral("Close"), true);
    // A hidden widget keeps its geometry, so the positions of the "Cancel" controls can still be
    // read here.
    lvDialog->OKButton->move(lvDialog->CancelButton->pos());
    lvDialog->OkButton2->move(lvDialog->CancelButton2->pos());
    // The answer is not looked at: the work is over and both outcomes just close the dialog.
    lvDialog->ShowLockAndWait(true);
    lvDialog->CloseLock();
    ReturnFocus();
}
