// The member panel and the commands on it.
#include "app/MainForm.h"
#include "app/MemberPanel.h"
#include "attendance/Attendance.h"
#include "attendance/Officers.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QListWidget>
#include <QScrollBar>

namespace {
// Draws the member panel and runs the commands on it: speaking a caption, logging in or out,
// correcting a missed log-out, and two listings of log records. The current row of the main list
// says which member is meant, so SelectMember moves the row and DisplayMember(-1) then draws the
// panel for it. Log-ins, log-outs and speech are passed to the kiosk. The two listings follow one
// pattern: fill a dialog, start its countdown, run it, then call ReturnFocus.
const QString CRLF = QStringLiteral("\r\n");
}

// Only moves the row; a caller that wants the panel to follow calls DisplayMember(-1) afterwards.
// A negative index, for a member who is not listed, leaves no row current.
void TMainForm::SelectMember(int pvMember) {
    const int lvIndex = GetListNumberFromMemberNumber(*FListLines, pvMember);
    MembersListBox->setCurrentRow(lvIndex);
    LoggingSystemLogMessage(QStringLiteral("SelectMember"),
                            QStringLiteral("Index set to ") + QString::number(lvIndex));
}

// A negative number stands for the member on the current row. A positive one is shown whether or
// not that member is in the list.
void TMainForm::DisplayMember(int pvMember) {
    const QString lvCaller = QStringLiteral("DisplayMember");
    if (pvMember < 0) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("-1, so use default, from member list"));
        // With no current row, the first one is made current but the panel stays hidden for this
        // call.
        if (MembersListBox->currentRow() < 0) {
            LoggingSystemLogMessage(lvCaller,
                                    QStringLiteral("Member list index negative, set to zero"));
            MembersListBox->setCurrentRow(0);
            MemberPanel->hide();
            return;
        }
        pvMember = GetMemberNumberFromList(*FListLines, MembersListBox->currentRow());
    }
    // Member numbers run from 1 to MemberCount(). The test covers both a number passed in and one
    // read from the list.
    if (pvMember < 1 || pvMember > FState.Register.MemberCount()) {
        MemberPanel->hide();
        return;
    }
    MemberPanel->Show(DescribeMember(FState.Register, FState.Settings, FState.Officers,
                                     FState.uvVoiceEngines, FState.uvHomeDir, pvMember,
                                     WholeDay(Date())));
    // Done after Show, so that labels it creates are included. Only the point size is replaced,
    // which keeps each label's weight and family.
    for (TgxLabel* lvLabel : MemberPanel->findChildren<TgxLabel*>()) {
        QFont lvFont = lvLabel->font();
        lvFont.setPointSizeF(font().pointSizeF());
        lvLabel->setFont(lvFont);
    }
    FirstAidLabel->setText(GetTotalFirstAidLoggedIn(FState.Register, FirstAidLabel->text()));
    ShowHolidays();
}

void TMainForm::SoundLabelClick(const QString& pvCaption) {
    const int lvMember = GetMemberNumberFromList(*FListLines, MembersListBox->currentRow());
    if (lvMember > 0) {
        FKiosk->Say(pvCaption, lvMember);
    }
}

void TMainForm::LogInButtonClick() {
    // The second argument is the direction: true logs in, and the log-out handler passes false.
    FKiosk->LogInOrOutByButton(SelectedMember(), true);
    ReturnFocus();
}

void TMainForm::LogOutButtonClick() {
    FKiosk->LogInOrOutByButton(SelectedMember(), false);
    ReturnFocus();
}

void TMainForm::DidNotLogOutButtonClick() {
    FKiosk->CorrectMissedLogOut(SelectedMember());
    ReturnFocus();
}

void TMainForm::LogHistoryButtonClick() {
    const int lvMember = GetMemberNumberFromList(*FListLines, MembersListBox->currentRow());
    if (lvMember < 1) {
        return;
    }
    ClearProgressiveSearch();
    const TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const QString lvName = lvRegister.uvMembersFirstNames.GetValue(lvMember) + QLatin1Char(' ') +
                           lvRegister.uvMembersLastNames.GetValue(lvMember);
    // The lines and the three counts are taken together, so the figures in the heading belong to
    // the lines shown below them.
    const TLogHistory lvHistory = LogHistoryLines(lvRegister, lvSettings, lvMember);

    auto* lvDialog = new TCustomDialogForm(nullptr, AdjustforWindowsScaling(400));
    lvDialog->SetIcon(DIALOG_ICON_INFO);
    lvDialog->setWindowTitle(QStringLiteral("Log In/Out History"));
    lvDialog->CancelButton->hide();
    lvDialog->CancelButton2->hide();
    // InertMarkup is applied to the name for the dialog text only; the countdown strings further
    // down use the plain name.
    lvDialog->SetText(QStringLiteral("Log in and out history for: ") + InertMarkup(lvName) + CRLF +
                      QStringLiteral("No. Log Ins: ") + QString::number(lvHistory.LogIns) + CRLF +
                      QStringLiteral("No. Log Outs: ") + QString::number(lvHistory.LogOuts) + CRLF +
                      QStringLiteral("No. Days: ") + QString::number(lvHistory.Days) + CRLF);
    auto* lvList = new TgxListBox(lvDialog);
    lvList->setObjectName(QStringLiteral("LogHistoryList"));
    lvList->setFont(font());
    lvList->addItems(lvHistory.Lines);
    // The dialog widens to the longest line, so the method column shows whole.
    const int lvListWidth =
        qMax(lvDialog->width() - 2 * DIALOG_MARGIN,
             lvList->sizeHintForColumn(0) + lvList->verticalScrollBar()->sizeHint().width() +
                 2 * lvList->frameWidth() + 8);
    // The dialog can grow here but not shrink. With a margin of 10 and a width of 400, the list
    // gets at least 380 and the width stays 400. If the longest line needs 526 in all, the dialog
    // becomes 546 wide.
    lvDialog->resize(lvListWidth + 2 * DIALOG_MARGIN, lvDialog->height());
    lvList->setGeometry(DIALOG_MARGIN, lvDialog->TopOfUserArea, lvListWidth,
                        AdjustforWindowsScaling(300));
    // Selects the last line, which also scrolls it into view. An empty history gives -1, meaning
    // no selection.
    lvList->setCurrentRow(int(lvHistory.Lines.size()) - 1);
    lvDialog->SetupCountdownTimer(lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName,
                                  lvSettings.uvSoundAwaitingTimedOut + QLatin1Char(' ') + lvName,
                                  1);
    RunDialog(lvDialog);
    ReturnFocus();
}

void TMainForm::ValidateInOutMenuClick() {
    const TSettings& lvSettings = FState.Settings;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysValidateInOut)) {
        return;
    }
    auto* lvDialog = new TCustomDialogForm(nullptr, AdjustforWindowsScaling(600));
    lvDialog->SetIcon(DIALOG_ICON_ERROR);
    lvDialog->setWindowTitle(QStringLiteral("Validate member log in/out records"));
    lvDialog->CancelButton->hide();
    lvDialog->CancelButton2->hide();
    lvDialog->SetText(QStringLiteral("Member time records are stored as negative=log out time and "
                                     "positive=log in time") +
                      CRLF + QStringLiteral("Times should always be in positive-negative pairs"));
    auto* lvList = new TgxListBox(lvDialog);
    lvList->setObjectName(QStringLiteral("ValidateList"));
    // The height is worked out from a fixed lower edge, so a taller heading shortens the list.
    // Without scaling and with a user area starting at 120, it is 650 - 120 - 80 = 450, which ends
    // the list at 570.
    lvList->setGeometry(
        DIALOG_MARGIN, lvDialog->TopOfUserArea, lvDialog->width() - 2 * DIALOG_MARGIN,
        AdjustforWindowsScaling(650) - lvDialog->TopOfUserArea - AdjustforWindowsScaling(80));
    // The nil date goes along with the register, as it does for the totals bar.
    lvList->addItems(ValidateInOutLines(FState.Register, lvSettings.uvNILDate));
    lvDialog->SetupCountdownTimer(lvSettings.uvSoundAwaitingReply,
                                  lvSettings.uvSoundAwaitingTimedOut, 1);
    RunDialog(lvDialog);
    ReturnFocus();
}
