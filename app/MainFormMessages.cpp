// Member messages: delivered at log-in, left from the member panel, listed
// and withdrawn.
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "attendance/Messages.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

namespace {
// Lets the selected member leave a message for another, and lists the messages queued to or from
// that member. The list of sent messages can also withdraw one: while its dialog is open,
// uvShowMessagesListBox and FShownMessages are shared with the Delete handler, and row n of the
// box stands for entry n of FShownMessages. Both are reset as soon as the dialog has been
// answered. Each dialog is shown with ShowLockAndWait, and CloseLock is called only after the last
// use of its widgets.
const QString CRLF = QStringLiteral("\r\n");

// A list box of a message dialog, below the heading, across the dialog.
TgxListBox* MessageList(TCustomDialogForm* pvDialog, const QString& pvName) {
    // The dialog is the parent and deletes the list, so the returned pointer must not be used
    // after the dialog has gone.
    auto* lvList = new TgxListBox(pvDialog);
    lvList->setObjectName(pvName);
    lvList->setGeometry(DIALOG_MARGIN, pvDialog->TopOfUserArea + 10,
                        pvDialog->width() - 2 * DIALOG_MARGIN, AdjustforWindowsScaling(300));
    return lvList;
}
} // namespace

// The selected member is the sender; the recipient is picked in the dialog from a copy of the main
// list.
void TMainForm::LeaveMessageLabelClick() {
    const QString lvCaller = QStringLiteral("LeaveMessageLabelClick");
    LoggingSystemEnterProc(lvCaller);
    ClearProgressiveSearch();
    auto* lvDialog = new TCustomDialogForm(nullptr, 650);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->resize(lvDialog->width(), 600);
    lvDialog->setWindowTitle(QStringLiteral("Enter a message"));
    lvDialog->SetText(QStringLiteral("This will display your message (entered below) to the "
                                     "member selected below, the next time they log on. Once "
                                     "read, it will be automatically deleted"));
    const int lvTop = lvDialog->TopOfUserArea + 10;
    auto* lvLabel = new TgxLabel(QStringLiteral("Message: "), lvDialog);
    lvLabel->setObjectName(QStringLiteral("MessageLabel"));
    lvLabel->adjustSize();
    lvLabel->move(DIALOG_MARGIN, lvTop);
    // The edit box is given a pointer to this string in Setup, so the string has to stay in scope
    // for as long as the box is in use.
    QString lvText;
    auto* lvEdit = new TgxEdit(lvDialog);
    lvEdit->setObjectName(QStringLiteral("MessageEdit"));
    lvEdit->DoNotUseCaseConversion = true;
    const int lvEditLeft = lvLabel->geometry().right() + 10;
    // Fills the rest of the line up to 10 short of the dialog's edge. In a dialog 650 wide, a
    // label ending at 80 puts the box at 90 with a width of 550.
    lvEdit->setGeometry(lvEditLeft, lvTop - 2, lvDialog->width() - lvEditLeft - 10,
                        lvLabel->height() + 6);
    lvEdit->Setup(&lvText, GX_LONG_STRING);
    SetFieldOnWhite(lvEdit);
    auto* lvMembers = new TgxListBox(lvDialog);
    lvMembers->setObjectName(QStringLiteral("MembersList"));
    SetFieldOnWhite(lvMembers);
    lvMembers->setGeometry(DIALOG_MARGIN, lvTop + 30, lvDialog->width() - 2 * DIALOG_MARGIN, 300);
    // Every line is copied in order and none is skipped, so a row here is the same row in the main
    // list. Only the first field of the text is kept.
    for (int lvLine = 0; lvLine < MembersListBox->count(); ++lvLine) {
        lvMembers->addItem(MembersListBox->item(lvLine)->text().section(MEMBER_LIST_FIELD, 0, 0));
    }
    lvDialog->SetupCountdownTimer(FState.Settings.uvSoundAwaitingReply, QString(), 4);
    const int lvResult = lvDialog->ShowLockAndWait(false);
    // Read while the dialog still exists, before CloseLock.
    const int lvChosen = lvMembers->currentRow();
    if (lvResult == mrOk) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Index: ") + QString::number(lvChosen));
        // OK with no member picked gives -1, and no message is left.
        if (lvChosen >= 0) {
            // The box is closed before lvText is read, since the text arrives through the pointer
            // given to Setup.
            lvEdit->Close();
            // The row from the copy is looked up in the main list, which is why the two must match
            // line for line. The recipient comes first, then the sender.
            FKiosk->Members().LeaveMessage(GetMemberNumberFromList(*FListLines, lvChosen),
                                           SelectedMember(), lvText);
        }
    }
    lvDialog->CloseLock();
    DisplayMember(-1);
    LoggingSystemExitProc(lvCaller);
}

void TMainForm::ShowMessagesToLabelClick() {
    const int lvMember = SelectedMember();
    // Tested before the procedure is entered in the log, so the enter and exit entries stay in
    // pairs.
    if (lvMember < 1) {
        return;
    }
    const QString lvCaller = QStringLiteral("ShowMessagesToLabelClick");
    LoggingSystemEnterProc(lvCaller);
    ClearProgressiveSearch();
    auto* lvDialog = new TCustomDialogForm(nullptr, 450);
    lvDialog->SetIcon(DIALOG_ICON_INFO);
    lvDialog->setWindowTitle(QStringLiteral("Queued Messages To"));
    lvDialog->SetText(QStringLiteral("List of messages sent to me"));
    TgxListBox* lvList = MessageList(lvDialog, QStringLiteral("MessagesListBox"));
    const TMemberRegister& lvRegister = FState.Register;
    for (const TMemberMessage& lvMessage : FKiosk->Members().MessagesTo(lvMember)) {
        lvList->addItem(QStringLiteral("From: ") + lvRegister.FullName(lvMessage.Sender) +
                        QStringLiteral(" : ") + lvMessage.Text);
    }
    lvDialog->SetupCountdownTimer(FState.Settings.uvSoundAwaitingReply, QString(), 2);
    lvDialog->CancelButton->hide();
    lvDialog->ShowLockAndWait(false);
    lvDialog->CloseLock();
    LoggingSystemExitProc(lvCaller);
}

void TMainForm::ShowMessagesFromLabelClick() {
    const int lvMember = SelectedMember();
    if (lvMember < 1) {
        return;
    }
    const QString lvCaller = QStringLiteral("ShowMessagesFromLabelClick");
    LoggingSystemEnterProc(lvCaller);
    ClearProgressiveSearch();
    auto* lvDialog = new TCustomDialogForm(nullptr, 450);
    lvDialog->SetIcon(DIALOG_ICON_INFO);
    lvDialog->setWindowTitle(QStringLiteral("Queued Messages From"));
    lvDialog->SetText(QStringLiteral("List of messages queued from: ") +
                      InertMarkup(FState.Register.FullName(lvMember)));
    // Must be set before FillMessagesFromList, which uses it without a test, and before the Delete
    // button can be clicked.
    uvShowMessagesListBox = MessageList(lvDialog, QStringLiteral("ShowNessageListBox"));
    FillMessagesFromList(lvMember);
    auto* lvDelete = new TgxButton(QStringLiteral("Delete"), lvDialog);
    lvDelete->setObjectName(QStringLiteral("DeleteButton"));
    lvDelete->move(lvDialog->width() - lvDelete->width() - DIALOG_MARGIN,
                   uvShowMessagesListBox->geometry().bottom() + 10);
    connect(lvDelete, &QPushButton::clicked, this, [this] { DeleteMessageClick(); });
    lvDialog->SetupCountdownTimer(FState.Settings.uvSoundAwaitingReply,
                                  FState.Settings.uvSoundAwaitingTimedOut, 3);
    lvDialog->CancelButton->hide();
    lvDialog->ShowLockAndWait(false);
    // Cleared before CloseLock, so that DeleteMessageClick finds null and not a list box that has
    // gone with its dialog.
    uvShowMessagesListBox = nullptr;
    FShownMessages.clear();
    lvDialog->CloseLock();
    DisplayMember(-1);
    LoggingSystemExitProc(lvCaller);
}

// The open list shows the queue as it is now: after a withdrawal it is filled
// again, so no line ever points at another message's place.
void TMainForm::FillMessagesFromList(int pvMember) {
    const TMemberRegister& lvRegister = FState.Register;
    uvShowMessagesListBox->clear();
    FShownMessages.clear();
    // Box and list are emptied and filled together, with one line per message in the same order.
    // That is what lets DeleteMessageClick use a row as an index.
    FShownMessages = FKiosk->Members().MessagesFrom(pvMember);
    for (const TMemberMessage& lvMessage : std::as_const(FShownMessages)) {
        uvShowMessagesListBox->addItem(QStringLiteral("To: ") +
                                       lvRegister.FullName(lvMessage.Recipient) +
                                       QStringLiteral(" : ") + lvMessage.Text);
    }
}

void TMainForm::DeleteMessageClick() {
    if (!uvShowMessagesListBox) {
        return;
    }
    const int lvLine = uvShowMessagesListBox->currentRow();
    // Covers an empty list and a click with nothing selected, where the row is -1.
    if (lvLine < 0 || lvLine >= FShownMessages.size()) {
        return;
    }
    // A copy, not a reference: FShownMessages is emptied when the list is filled again, and the
    // sender is still needed for that call.
    const TMemberMessage lvMessage = FShownMessages.at(lvLine);
    const int lvAnswer = PopupAskButtons(QStringLiteral("Delete queued message"),
                                         QStringLiteral("Delete message to ") +
                                             InertMarkup(FState.Register.FullName(lvMessage.Recipient)),
                                         QStringLiteral("Yes,No"), nullptr);
    // -1 is the answer taken as Yes; any other leaves the message queued.
    if (lvAnswer != -1) {
        return;
    }
    FKiosk->Members().WithdrawMessage(lvMessage);
    // Tested a second time because the messages dialog may have ended while the question was open,
    // which sets the pointer to null.
    if (uvShowMessagesListBox) {
        FillMessagesFromList(lvMessage.Sender);
    }
}
