// The read-only rollback view: any saved copy of the register shown in place
// of the live one, and "Live" to come back.
#include "app/MainForm.h"
#include "app/RollbackPanel.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"

#include <QAction>
#include <QBoxLayout>

void TMainForm::BuildRollbackPanel(QBoxLayout* pvColumn) {
    RollbackPanel = new TRollbackPanel(this);
    RollbackPanel->OnChosen = [this](const QString& pvPath) {
        MembersListBox->setCurrentRow(0);
        FKiosk->Data().ShowSavedCopy(pvPath);
        MembersListBox->setCurrentRow(0);
        DisplayMember(-1);
    };
    RollbackPanel->OnLive = [this] {
        if (!FKiosk->Data().BackToLive()) {
            return;
        }
        RollbackPanel->hide();
        NewsPanel->show();
        LowLevelEditMenu->setEnabled(true);
        RollbackMenu->setEnabled(true);
        ReturnFocus();
    };
    pvColumn->addWidget(RollbackPanel, 1);
}

void TMainForm::RollbackClick() {
    LoggingSystemEnterProc(QStringLiteral("RollbackButtonClick"));
    if (!CheckForKeystrokeAccess(FState.Settings.uvKeysRollback)) {
        ReturnFocus();
        return;
    }
    const QList<TRollbackFile> lvFiles = FKiosk->Data().SavedCopies();
    if (lvFiles.isEmpty()) {
        // An empty view could not be left: "Live" acts only on a copy shown.
        PopupOk(QStringLiteral("There are no saved copies of the member data yet."), nullptr,
                FState.Settings.uvSoundAwaitingReply);
        ReturnFocus();
        return;
    }
    NewsPanel->hide();
    LowLevelEditMenu->setEnabled(false);
    RollbackMenu->setEnabled(false);
    RollbackPanel->ShowCopies(lvFiles);
}
