// The read-only rollback view: any saved copy of the register shown in place
// of the live one, and "Live" to come back.
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "safety/RollbackFiles.h"
#include "support/LoggingLibrary.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace {
const QString CALLER = QStringLiteral("RollbackButtonClick");
constexpr int PATH_ROLE = Qt::UserRole;
} // namespace

void TMainForm::BuildRollbackPanel(QBoxLayout* pvColumn) {
    RollbackPanel = new QWidget(this);
    RollbackPanel->setObjectName(QStringLiteral("RollbackPanel"));
    auto* lvLayout = new QVBoxLayout(RollbackPanel);
    lvLayout->addWidget(new QLabel(QStringLiteral("Rollback Files"), RollbackPanel));
    RollbackListBox = new QListWidget(RollbackPanel);
    RollbackListBox->setObjectName(QStringLiteral("RollbackListBox"));
    lvLayout->addWidget(RollbackListBox, 1);
    RollbackLiveButton = new TgxButton(QStringLiteral("Live"), RollbackPanel);
    RollbackLiveButton->setObjectName(QStringLiteral("RollbackLiveButton"));
    lvLayout->addWidget(RollbackLiveButton);
    connect(RollbackListBox, &QListWidget::itemClicked, this, [this] { RollbackListBoxClick(); });
    connect(RollbackLiveButton, &QPushButton::clicked, this, [this] { RollbackLiveButtonClick(); });
    RollbackPanel->hide();
    pvColumn->addWidget(RollbackPanel, 1);
}

void TMainForm::RollbackClick() {
    LoggingSystemEnterProc(CALLER);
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
    RollbackListBox->clear();
    for (const TRollbackFile& lvFile : lvFiles) {
        auto* lvItem = new QListWidgetItem(lvFile.Text, RollbackListBox);
        lvItem->setData(PATH_ROLE, lvFile.Path);
    }
    NewsPanel->hide();
    RollbackPanel->show();
    LowLevelEditMenu->setEnabled(false);
    RollbackMenu->setEnabled(false);
    RollbackListBox->setCurrentRow(0);
    RollbackListBoxClick();
}

void TMainForm::RollbackListBoxClick() {
    const QListWidgetItem* lvItem = RollbackListBox->currentItem();
    if (!lvItem) {
        return;
    }
    MembersListBox->setCurrentRow(0);
    FKiosk->Data().ShowSavedCopy(lvItem->data(PATH_ROLE).toString());
    MembersListBox->setCurrentRow(0);
    DisplayMember(-1);
}

void TMainForm::RollbackLiveButtonClick() {
    if (!FKiosk->Data().BackToLive()) {
        return;
    }
    RollbackPanel->hide();
    NewsPanel->show();
    LowLevelEditMenu->setEnabled(true);
    RollbackMenu->setEnabled(true);
    ReturnFocus();
}
