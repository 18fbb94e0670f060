// The day's coordinator and first-aid officer: the boxes on the member panel
// and the captions on the top bar, as the kiosk's check leaves them.
#include "app/MainForm.h"
#include "app/MemberPanel.h"
#include "attendance/Officers.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"

#include <QSignalBlocker>

void TMainForm::ShowOfficers(const TOfficerCheck& pvCheck) {
    const bool lvFirstAidUsed = FState.Settings.uvUseFirstAid;
    FirstAidLabel->setVisible(lvFirstAidUsed);
    FirstAidImage->setVisible(lvFirstAidUsed);
    CoordinatorLabel->setText(pvCheck.CoordinatorCaption);
    FirstAidLabel->setText(pvCheck.FirstAidCaption);
    MemberPanel->FirstAidCheckBox->setVisible(lvFirstAidUsed);
    // The panel's boxes and badges show who holds the roles now.
    const int lvShown = SelectedMember();
    const TOfficers& lvOfficers = FState.Officers;
    MemberPanel->TickRoles(lvShown != 0 && lvOfficers.Coordinator == lvShown,
                           lvFirstAidUsed && lvShown != 0 && lvOfficers.FirstAid == lvShown);
    MemberPanel->ShowRoleBadges();
}

void TMainForm::CoordinatorCheckBoxClick(QCheckBox* pvBox) {
    ClearProgressiveSearch();
    const int lvMember = SelectedMember();
    if (lvMember < 1) {
        return;
    }
    const TRole lvRole =
        pvBox == MemberPanel->CoordinatorCheckBox ? TRole::Coordinator : TRole::FirstAid;
    TMemberDesk& lvDesk = FKiosk->Members();
    const TDeskQuestion lvQuestion = lvDesk.AskRole(lvRole, lvMember);
    if (PopupAskYesNo(lvQuestion.Caption, lvQuestion.Text, nullptr, lvQuestion.AwaitingSpeech)) {
        const TDeskOutcome lvOutcome = lvDesk.ChangeRole(lvRole, lvMember);
        if (!lvOutcome.Error.isEmpty()) {
            PopupError(InertMarkup(lvOutcome.Error), nullptr, FState.Settings.uvSoundAwaitingReply);
        }
    }
    // The box shows the role as it is, whatever the click made of it.
    DisplayMember(lvMember);
    ReturnFocus();
}
