/*
 * Builds three dialogs over the kiosk's message queue. Each runs inside one call: the dialog is
 * made, filled, shown with ShowLockAndWait, read, then dismissed with CloseLock, so controls must
 * be read between those last two. The list of messages a member has sent can be changed while it
 * is open. For that time FFromList and FShownMessages hold the list box and the messages behind
 * its rows, and both are emptied before the dialog closes. Rows are matched to members and
 * messages by position alone.
 */
#include "app/MessageDialogs.h"

#include "attendance/Messages.h"
#include "kiosk/Kiosk.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

// A list box of a message dialog, below the heading, across the dialog.
TgxListBox* MessageList(TCustomDialogForm* pvDialog, const QString& pvName) {
    auto* lvList = new TgxListBox(pvDialog);
    lvList->setObjectName(pvName);
    lvList->setGeometry(DIALOG_MARGIN, pvDialog->TopOfUserArea + 10,
                        pvDialog->width() - 2 * DIALOG_MARGIN, AdjustforWindowsScaling(300));
    // A long message wraps within the list rather than running off its edge.
    lvList->setWordWrap(true);
    // The rows are laid out again when the list is resized, so the wrapping follows the new width.
    lvList->setResizeMode(QListView::Adjust);
    lvList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A wrapped message can be taller than the view. Scrolling by pixel lets all of it be read,
    // where scrolling by item would jump from one message to the next.
    lvList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return lvList;
}
} // namespace

// Queues a message from pvSender to the member picked in the list. The message goes out when the
// dialog ends with OK and a row is selected; with no row selected (-1) nothing is queued and the
// dialog closes as after a cancel.
void TMessageDialogs::LeaveMessage(int pvSender) {
    const QString lvCaller = QStringLiteral("LeaveMessageLabelClick");
    LoggingSystemEnterProc(lvCaller);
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
    // The edit is given a pointer to this local, so it must outlive the edit's use. It does, as
    // the function waits for the dialog before it goes on.
    QString lvText;
    auto* lvEdit = new TgxEdit(lvDialog);
    lvEdit->setObjectName(QStringLiteral("MessageEdit"));
    // The message keeps the capitals and small letters of its writer.
    lvEdit->DoNotUseCaseConversion = true;
    const int lvEditLeft = lvLabel->geometry().right() + 10;
    // The edit fills the rest of the line up to 10 pixels from the dialog's edge: in a dialog 650
    // wide, with the edit starting at 90, it is 550 wide.
    lvEdit->setGeometry(lvEditLeft, lvTop - 2, lvDialog->width() - lvEditLeft - 10,
                        lvLabel->height() + 6);
    lvEdit->Setup(&lvText, GX_LONG_STRING);
    SetFieldOnWhite(lvEdit);
    auto* lvMembers = new TgxListBox(lvDialog);
    lvMembers->setObjectName(QStringLiteral("MembersList"));
    SetFieldOnWhite(lvMembers);
    lvMembers->setGeometry(DIALOG_MARGIN, lvTop + 30, lvDialog->width() - 2 * DIALOG_MARGIN, 300);
    // These names must stand in the same order as FLines, since the row picked here is used below
    // as an index into FLines.
    lvMembers->addItems(FListNames());
    lvDialog->SetupCountdownTimer(FSettings.uvSoundAwaitingReply, QString(), 4);
    lvDialog->SetFirstField(lvEdit);
    const int lvResult = lvDialog->ShowLockAndWait(false);
    const int lvChosen = lvMembers->currentRow();
    if (lvResult == mrOk) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Index: ") + QString::number(lvChosen));
        if (lvChosen >= 0) {
            // Closing the edit brings the typed text into lvText, so it has to come before lvText
            // is passed on.
            lvEdit->Close();
            FKiosk.Members().LeaveMessage(GetMemberNumberFromList(FLines, lvChosen), pvSender,
                                          lvText);
        }
    }
    lvDialog->CloseLock();
    LoggingSystemExitProc(lvCaller);
}

// Lists what waits for pvMember, for reading alone: no row can be acted on, and Cancel is hidden
// because there is nothing to cancel.
void TMessageDialogs::ShowMessagesTo(int pvMember) {
    const QString lvCaller = QStringLiteral("ShowMessagesToLabelClick");
    LoggingSystemEnterProc(lvCaller);
    auto* lvDialog = new TCustomDialogForm(nullptr, 450);
    lvDialog->SetIcon(DIALOG_ICON_INFO);
    lvDialog->setWindowTitle(QStringLiteral("Queued Messages To"));
    lvDialog->SetText(QStringLiteral("List of messages sent to me"));
    TgxListBox* lvList = MessageList(lvDialog, QStringLiteral("MessagesListBox"));
    const TMemberRegister& lvRegister = FKiosk.Register();
    for (const TMemberMessage& lvMessage : FKiosk.Members().MessagesTo(pvMember)) {
        lvList->addItem(QStringLiteral("From: ") + lvRegister.FullName(lvMessage.Sender) +
                        QStringLiteral(" : ") + lvMessage.Text);
    }
    lvDialog->SetupCountdownTimer(FSettings.uvSoundAwaitingReply, QString(), 2);
    lvDialog->CancelButton->hide();
    lvDialog->ShowLockAndWait(false);
    lvDialog->CloseLock();
    LoggingSystemExitProc(lvCaller);
}

void TMessageDialogs::ShowMessagesFrom(int pvMember) {
    const QString lvCaller = QStringLiteral("ShowMessagesFromLabelClick");
    LoggingSystemEnterProc(lvCaller);
    auto* lvDialog = new TCustomDialogForm(nullptr, 450);
    lvDialog->SetIcon(DIALOG_ICON_INFO);
    lvDialog->setWindowTitle(QStringLiteral("Queued Messages From"));
    lvDialog->SetText(QStringLiteral("List of messages queued from: ") +
                      InertMarkup(FKiosk.Register().FullName(pvMember)));
    // FFromList has to be set before FillMessagesFrom, which clears and fills it without a null
    // check.
    FFromList = MessageList(lvDialog, QStringLiteral("ShowNessageListBox"));
    FillMessagesFrom(pvMember);
    auto* lvDelete = new TgxButton(QStringLiteral("Delete"), lvDialog);
    lvDelete->setObjectName(QStringLiteral("DeleteButton"));
    lvDelete->move(lvDialog->width() - lvDelete->width() - DIALOG_MARGIN,
                   FFromList->geometry().bottom() + 10);
    // The dialog is the context of the connection, so the connection ends with the dialog.
    QObject::connect(lvDelete, &QPushButton::clicked, lvDialog, [this] { WithdrawChosen(); });
    lvDialog->SetupCountdownTimer(FSettings.uvSoundAwaitingReply, FSettings.uvSoundAwaitingTimedOut,
                                  3);
    lvDialog->CancelButton->hide();
    lvDialog->ShowLockAndWait(false);
    // From here WithdrawChosen returns at its first test, and no pointer to a list of a closed
    // dialog is kept.
    FFromList = nullptr;
    FShownMessages.clear();
    lvDialog->CloseLock();
    LoggingSystemExitProc(lvCaller);
}

// The open list shows the queue as it is now: after a withdrawal it is filled
// again, so no line ever points at another message's place.
void TMessageDialogs::FillMessagesFrom(int pvMember) {
    const TMemberRegister& lvRegister = FKiosk.Register();
    FFromList->clear();
    // The messages are kept in the order of the rows added below, so row 2 of the list is
    // FShownMessages.at(2). WithdrawChosen depends on this.
    FShownMessages = FKiosk.Members().MessagesFrom(pvMember);
    for (const TMemberMessage& lvMessage : std::as_const(FShownMessages)) {
        FFromList->addItem(QStringLiteral("To: ") + lvRegister.FullName(lvMessage.Recipient) +
                           QStringLiteral(" : ") + lvMessage.Text);
    }
}

void TMessageDialogs::WithdrawChosen() {
    if (!FFromList) {
        return;
    }
    const int lvLine = FFromList->currentRow();
    // With three messages, rows 0 to 2 pass. No selection gives -1 and is turned away here.
    if (lvLine < 0 || lvLine >= FShownMessages.size()) {
        return;
    }
    // A copy, not a reference: FillMessagesFrom replaces FShownMessages, and the sender is still
    // needed for that call.
    const TMemberMessage lvMessage = FShownMessages.at(lvLine);
    const int lvAnswer =
        PopupAskButtons(QStringLiteral("Delete queued message"),
                        QStringLiteral("Delete message to ") +
                            InertMarkup(FKiosk.Register().FullName(lvMessage.Recipient)),
                        QStringLiteral("Yes,No"), nullptr);
    // The first button, Yes, answers -1; any other answer leaves the message in the queue.
    if (lvAnswer != -1) {
        return;
    }
    FKiosk.Members().WithdrawMessage(lvMessage);
    // Tested again because the question was open in between, and the list may have gone by then.
    if (FFromList) {
        FillMessagesFrom(lvMessage.Sender);
    }
}
