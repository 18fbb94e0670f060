// Pre-paid tea money: the "Set up Tea Money" popup; the door closes a period
// that ran out.
#include "app/MainForm.h"
#include "attendance/TeaMoney.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxSpinButton.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

// Asks how many days of pre-paid tea money a member gets and passes the answer to the member desk.
// The two label handlers act when a member is selected and differ in the option they pass on. Both
// lead to SetupPrePaidTeaMoney, where AskTea supplies the question and SetUpTea settles it.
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
    // Closing needs no question, so it goes straight to the door and leaves the search as it is.
    if (pvOption == TEA_CLOSE) {
        FKiosk->Door().ClosePrePaidTeaMoney(pvMember);
        return;
    }
    ClearProgressiveSearch();
    TMemberDesk& lvDesk = FKiosk->Members();
    const std::optional<TDeskQuestion> lvQuestion = lvDesk.AskTea(pvMember, pvOption);
    // Without a question there is nothing to ask, so no dialog is made.
    if (!lvQuestion) {
        return;
    }
    auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(lvQuestion->Caption);
    lvDialog->SetText(lvQuestion->Text);
    auto* lvLabel = new TgxLabel(QStringLiteral("Number of DAYS: "), lvDialog);
    lvLabel->setFont(font());
    lvLabel->adjustSize();
    lvLabel->move(DIALOG_MARGIN, lvDialog->TopOfUserArea + 30);
    int lvDays = 0;
    auto* lvEdit = new TgxEdit(lvDialog);
    lvEdit->setObjectName(QStringLiteral("TeaDaysEdit"));
    lvEdit->setGeometry(lvLabel->geometry().right() + 6, lvLabel->y() - 2,
                        AdjustforWindowsScaling(40), lvLabel->height() + 4);
    lvEdit->FitDigits(5);
    lvEdit->Setup(&lvDays, GX_INTEGER_NUMBER);
    auto* lvSpin = new TgxSpinButton(lvDialog);
    lvSpin->SetFocusControl(lvEdit);
    lvDialog->SetupCountdownTimer(lvQuestion->AwaitingSpeech, lvQuestion->TimedOutSpeech, 1);
    const bool lvConfirmed = RunDialog(lvDialog) == mrOk;
    // Without OK the edit isn't closed and lvDays stays 0, whatever was typed.
    if (lvConfirmed) {
        lvEdit->Close();
    }
    // Told of a cancel as well, through lvConfirmed; an empty Popup means there is nothing to
    // show.
    const TDeskOutcome lvOutcome = lvDesk.SetUpTea(pvMember, pvOption, lvConfirmed, lvDays);
    if (!lvOutcome.Popup.isEmpty()) {
        PopupOk(lvOutcome.Popup, nullptr, lvOutcome.PopupSpeech);
    }
}
