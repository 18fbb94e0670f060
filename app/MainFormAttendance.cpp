// What the window shows for logging in and out: the red line of a register
// that is not being saved, and the missed log-out's time picker.
#include "app/MainForm.h"
#include "kiosk/Door.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxDateTimePick.h"

void TMainForm::ShowRegisterWarning() {
    RegisterWarningLabel->setVisible(FState.Register.LoadAbandoned());
}

bool TMainForm::AskMissedLogOutTime(TMissedLogOutQuestion& pvQuestion) {
    auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
    lvDialog->SetIcon(DIALOG_ICON_ERROR);
    lvDialog->setWindowTitle(QStringLiteral("Did Not Log Out"));
    lvDialog->SetText(pvQuestion.Text);
    double lvLogOut = pvQuestion.LogOut;
    auto* lvPicker = new TgxDateTimePick(lvDialog);
    lvPicker->setObjectName(QStringLiteral("LogOutTimePick"));
    lvPicker->SetUseTimes(true);
    lvPicker->SetUseDates(false);
    lvPicker->Setup(&lvLogOut, GX_REAL_NUMBER);
    lvPicker->SetPosition(DIALOG_MARGIN, lvDialog->TopOfUserArea);
    lvDialog->SetupCountdownTimer(pvQuestion.AwaitingSpeech, pvQuestion.TimedOutSpeech, 1);
    if (RunDialog(lvDialog) != mrOk) {
        return false;
    }
    pvQuestion.LogOut = lvLogOut;
    return true;
}
