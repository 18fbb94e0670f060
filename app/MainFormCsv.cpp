// "Sync CSV": a new installation's register imported from a membership list
// (then the kiosk restarts), or the register compared with such a list.
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "safety/MemberCsv.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QFileInfo>

namespace {
// Reads a membership list from a chosen file and either fills a new register from it or shows the
// differences in both directions. SyncClick decides between the two once, by whether the
// register's data file exists, and that choice then governs the key check, the wording, the
// reading and the ending. Control runs from the explanation to the file choice and the reading,
// then to import and restart or to comparison and two result lists. An error in reading stops
// either path before the register is imported into or compared.
const QString CRLF = QStringLiteral("\r\n");

QString Paragraphs(const QStringList& pvLines) {
    QStringList lvParagraphs;
    for (const QString& lvLine : pvLines) {
        // Each line gets its own paragraph marks, so the dialog keeps the rules apart; an empty
        // list gives an empty string.
        lvParagraphs.append(DIALOG_PARA_START + lvLine + DIALOG_PARA_END);
    }
    return lvParagraphs.join(CRLF);
}

// Only the opening sentence depends on the mode. The rules are shared because both modes read the
// file through the same ReadMemberList call.
QString SyncHeading(bool pvImport) {
    const QString lvFirst =
        pvImport ? QStringLiteral("This will import member data from a CSV file (use \"Search\" "
                                  "below)") +
                       CRLF + CRLF
                 : QStringLiteral("This will compare member data from a CSV file (use \"Search\" "
                                  "below), to the current live data.") +
                       CRLF + CRLF; // the list of rules starts on a line of its own
    return lvFirst +
           Paragraphs({QStringLiteral("The first record in the CSV file is skipped (assumed to be "
                                      "a header)."),
                       QStringLiteral("Blank records are skipped."),
                       QStringLiteral("First field of a record is taken as member's last name."),
                       QStringLiteral("Second field of a record is taken as member's first name."),
                       QStringLiteral("Third field of a record is taken as member's bar code."),
                       QStringLiteral("Other fields are ignored.")});
}

TgxLabel* BoldLabel(const QString& pvText, QWidget* pvParent, int pvTop) {
    auto* lvLabel = new TgxLabel(pvText, pvParent);
    QFont lvFont = lvLabel->font();
    lvFont.setBold(true);
    lvLabel->setFont(lvFont);
    // Sized after the font is set, since bold text is wider and a size taken earlier could cut it
    // off. SyncClick uses the resulting geometry to widen the dialog and to place the lists.
    lvLabel->adjustSize();
    lvLabel->move(10, pvTop);
    return lvLabel;
}

TgxListBox* ResultList(const QString& pvName, const QStringList& pvLines, QWidget* pvParent,
                       int pvTop) {
    auto* lvList = new TgxListBox(pvParent);
    lvList->setObjectName(pvName);
    lvList->addItems(pvLines);
    // The width is taken from the parent at this moment and does not follow later changes, so the
    // dialog must have its final width before this is called.
    lvList->setGeometry(10, pvTop, pvParent->width() - 20, AdjustforWindowsScaling(200));
    return lvList;
}
} // namespace

void TMainForm::SyncClick() {
    const QString lvCaller = QStringLiteral("SyncClick");
    LoggingSystemEnterProc(lvCaller);
    ClearProgressiveSearch();
    TSettings& lvSettings = FState.Settings;
    const bool lvImport = !QFileInfo::exists(FState.Register.DataFilePath());
    // The key check is made only when a register file exists; for an import the && stops at its
    // first operand.
    if (!lvImport && !CheckForKeystrokeAccess(lvSettings.uvKeysSyncCSV)) {
        return;
    }
    const QString lvCaption =
        lvImport ? QStringLiteral("Import Member Data") : QStringLiteral("Sync Member Data");
    auto* lvAsk = new TCustomDialogForm(nullptr, AdjustforWindowsScaling(650));
    lvAsk->SetIcon(DIALOG_ICON_INFO);
    lvAsk->setWindowTitle(lvCaption);
    lvAsk->SetupCountdownTimer(QString(), QString(), -1);
    lvAsk->SetText(SyncHeading(lvImport));
    lvAsk->OKButton->setText(QStringLiteral("Search"));
    lvAsk->OkButton2->setText(QStringLiteral("Search"));
    const int lvAnswer = lvAsk->ShowLockAndWait(false);
    // The dialog is closed and the focus returned before the answer is tested, so both outcomes
    // leave the window in the same state and the file chooser does not open over a locked dialog.
    lvAsk->CloseLock();
    ReturnFocus();
    if (lvAnswer != mrOk) {
        return;
    }
    const QString lvFilename =
        FServices.ChooseFile({QStringLiteral("Member list"), FState.uvHomeDir,
                              QStringLiteral("CSV Files (*.csv)"), false});
    // An empty name means that no file was chosen, and nothing has been changed by then.
    if (lvFilename.isEmpty()) {
        return;
    }
    TDataDesk& lvDesk = FKiosk->Data();
    // How much of the list is read shows in the scan status panel, redrawn
    // without turning the event loop.
    const QString lvStatusBefore = ScanStatusPanel->text();
    const TCsvRead lvRead = lvDesk.ReadMemberList(lvFilename, lvImport, [this](int pvPercent) {
        ShowScanText(QStringLiteral("Reading the list: %1%").arg(pvPercent));
        ScanStatusPanel->repaint();
    });
    // The panel's earlier text comes back before the error test, so a failed reading does not
    // leave a percentage standing there.
    ShowScanText(lvStatusBefore);
    if (!lvRead.Error.isEmpty()) {
        // Dialog texts can carry markup, and a file name or error text might contain the same
        // characters, so both go through InertMarkup before they are shown.
        PopupError(InertMarkup(lvFilename + CRLF + lvRead.Error), nullptr,
                   lvSettings.uvSoundAwaitingReply);
        ReturnFocus();
        return;
    }

    if (lvImport) {
        // The closing messages and the restart follow only an import that returned true.
        if (!lvDesk.ImportMemberList(lvRead.Members)) {
            return;
        }
        PopupOk(QStringLiteral("Data import is finished"), nullptr, QString());
        PopupOk(
            QStringLiteral("Please read the manual page (man tallyboard) for more instructions"),
            nullptr, QString());
        PopupOk(QStringLiteral("Click \"OK\" below to restart the program"), nullptr, QString());
        // A new installation goes on to its System Setup after the restart.
        RestartKiosk(FState.uvFirstRunEver);
        return;
    }

    const TSyncLists lvLists = lvDesk.CompareWithMemberList(lvRead.Members);
    auto* lvResults = new TCustomDialogForm(nullptr, AdjustforWindowsScaling(300));
    lvResults->SetIcon(DIALOG_ICON_INFO);
    lvResults->setWindowTitle(lvCaption);
    lvResults->SetText(QStringLiteral("Sync results"));
    lvResults->SetupCountdownTimer(QString(), QString(), -1);
    TgxLabel* lvLiveLabel = BoldLabel(QStringLiteral("Current live data not found in CSV file:"),
                                      lvResults, lvResults->TopOfUserArea + 10);
    // Its top is 0 for now: it belongs under the first list, which cannot be laid out until the
    // dialog's width is known, and that width depends on this label too.
    TgxLabel* lvFileLabel =
        BoldLabel(QStringLiteral("CSV file data not found in live data:"), lvResults, 0);
    // Wide enough for the bold labels, whatever the font.
    const int lvWidest = qMax(lvLiveLabel->width(), lvFileLabel->width()) + 20;
    lvResults->resize(qMax(lvResults->width(), lvWidest), lvResults->height());
    const TgxListBox* lvLive =
        ResultList(QStringLiteral("LiveNotInFileList"), lvLists.LiveNotInFile, lvResults,
                   lvLiveLabel->geometry().bottom() + 10);
    // The second heading can be placed only now, under the finished first list. The gap of 30,
    // against 10 between a heading and its list, shows which list it goes with.
    lvFileLabel->move(10, lvLive->geometry().bottom() + 30);
    ResultList(QStringLiteral("FileNotInLiveList"), lvLists.FileNotInLive, lvResults,
               lvFileLabel->geometry().bottom() + 10);
    // There is nothing to decide about the results, so only the OK control is left and the answer
    // is not read.
    lvResults->CancelButton->hide();
    lvResults->CancelButton2->hide();
    lvResults->ShowLockAndWait(false);
    lvResults->CloseLock();
    ReturnFocus();
}
