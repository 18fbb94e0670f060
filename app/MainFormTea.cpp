// Pre-paid tea money: the "Set up Tea Money" popup; the door closes a period
// that ran out.
#include "kiosk/Door.h"
#include "app/MainForm.h"
#include "kiosk/KioskState.h"
#include "attendance/TeaMoney.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxSpinButton.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"
#include "voice/PlaySound.h"

namespace {
const QString CALLER = QStringLiteral("SetupPrePaidTeaMoney");
} // namespace

void TMainForm::SetupPrePaidTeaLabelClick() {
    if (const int lvMember = SelectedMember()) {
        SetupPrePaidTeaMoney(lvMember, TEA_SETUP);
    }
}

void TMainForm::ExtendPrePaidTeaLabelClick() {
    if (const int lvMember = SelectedMember()) {
        SetupPrePaidTeaMoney(lvMember, TEA_EXTEND);
    }
}

void TMainForm::SetupPrePaidTeaMoney(int pvMember, QChar pvOption) {
    if (pvOption == TEA_CLOSE) {
        FDoor->ClosePrePaidTeaMoney(pvMember);
        return;
    }
    LoggingSystemLogMessage(CALLER, QString::number(pvMember) + QStringLiteral(", ") + pvOption);
    ClearProgressiveSearch();
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(CALLER, QStringLiteral("aborted, rollback mode"));
        return;
    }
    auto lvSay = [&](const QString& pvText) {
        PlaySound(FState.Voices(), pvText, pvMember, SPEECH_BUSY_QUEUE);
    };
    const QString lvName = lvRegister.FullName(pvMember);
    lvSay(lvSettings.uvSoundSetupTeaMoney + QLatin1Char(' ') + lvName);
    auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(QStringLiteral("Set up Tea Money"));
    lvDialog->SetText(TeaSetupText(lvRegister, pvMember, pvOption));
    auto* lvLabel = new TgxLabel(QStringLiteral("Number of DAYS: "), lvDialog);
    lvLabel->setFont(font());
    lvLabel->adjustSize();
    lvLabel->move(DIALOG_MARGIN, lvDialog->TopOfUserArea + 30);
    int lvDays = 0;
    auto* lvEdit = new TgxEdit(lvDialog);
    lvEdit->setObjectName(QStringLiteral("TeaDaysEdit"));
    lvEdit->setGeometry(lvLabel->geometry().right() + 6, lvLabel->y() - 2,
                        AdjustforWindowsScaling(40), lvLabel->height() + 4);
    lvEdit->Setup(&lvDays, GX_INTEGER_NUMBER);
    auto* lvSpin = new TgxSpinButton(lvDialog);
    lvSpin->SetFocusControl(lvEdit);
    lvDialog->SetupCountdownTimer(lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName,
                                  lvSettings.uvSoundAwaitingTimedOut + QLatin1Char(' ') + lvName,
                                  1);
    const bool lvConfirmed = RunDialog(lvDialog) == mrOk;
    if (lvConfirmed) {
        lvEdit->Close();
    }
    const TTeaSetupOutcome lvOutcome =
        ApplyTeaSetup(lvRegister, lvSettings, pvMember, pvOption, lvConfirmed, lvDays,
                      lvRegister.uvTeaMoneyExpiredToday.GetValue(pvMember), Now());
    for (const QString& lvLine : lvOutcome.Logged) {
        LoggingSystemLogMessage(CALLER, lvLine);
    }
    if (!lvOutcome.Popup.isEmpty()) {
        PopupOk(lvOutcome.Popup, nullptr,
                lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName);
    }
    for (const QString& lvText : lvOutcome.Said) {
        lvSay(lvText);
    }
    if (!lvOutcome.SaveAndShow) {
        return;
    }
    lvRegister.SaveToDisk();
    LoggingSystemCopyToLogFile(lvRegister.DataFilePath());
    DisplayMember(pvMember);
    DisplayMembersList(SORT_AGAIN);
}
