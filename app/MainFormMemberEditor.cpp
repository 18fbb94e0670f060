// "Add New Member" and "Low Level Edit" from the main window: the editor runs
// with every member listed, and the list and panel are drawn again after it.
#include "app/MainForm.h"
#include "app/MemberEditorSession.h"
#include "kiosk/KioskState.h"
#include "library/gxListBox.h"

#include <QCheckBox>

void TMainForm::LowLevelEditClick(bool pvNewMember) {
    ClearProgressiveSearch();
    const TSettings& lvSettings = FState.Settings;
    if (!CheckForKeystrokeAccess(pvNewMember ? lvSettings.uvKeysAddNewMember
                                             : lvSettings.uvKeysLowLevelEdit)) {
        return;
    }
    const bool lvHideUnfinancial = HideUnfinancialCheckBox->isChecked();
    if (lvHideUnfinancial) {
        HideUnfinancialCheckBox->setChecked(false);
        DisplayMembersList(SORT_AGAIN);
    }
    TMemberEditorSession lvSession(FState, FServices, *FKiosk, *MembersListBox, [this](int m) {
        SelectMember(m);
        DisplayMembersList(SORT_AGAIN);
        DisplayMember(-1);
    });
    const int lvNewMember = lvSession.Run(pvNewMember, font());
    HideUnfinancialCheckBox->setChecked(lvHideUnfinancial);
    DisplayMembersList(SORT_AGAIN);
    if (lvNewMember != 0) {
        SelectMember(lvNewMember);
    }
    DisplayMember(-1);
    DisplayTotals();
    ReturnFocus();
}
