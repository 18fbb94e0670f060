/*
 * Lists rollback files and reports the user's choice through two callbacks, opening and loading
 * nothing itself. ShowCopies fills the list, shows the panel and reports the first file at once;
 * later clicks report theirs through the same Chosen. Hiding the panel again is left to its owner.
 */
#include "app/RollbackPanel.h"

#include "library/gxControls.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Each row carries its file's path under this role, apart from the text shown.
constexpr int PATH_ROLE = Qt::UserRole;
}

TRollbackPanel::TRollbackPanel(QWidget* pvParent)
    : QWidget(pvParent), RollbackListBox(new QListWidget(this)),
      RollbackLiveButton(new TgxButton(QStringLiteral("Live"), this)) {
    setObjectName(QStringLiteral("RollbackPanel"));
    auto* lvLayout = new QVBoxLayout(this);
    lvLayout->addWidget(new QLabel(QStringLiteral("Rollback Files"), this));
    RollbackListBox->setObjectName(QStringLiteral("RollbackListBox"));
    lvLayout->addWidget(RollbackListBox, 1);
    RollbackLiveButton->setObjectName(QStringLiteral("RollbackLiveButton"));
    lvLayout->addWidget(RollbackLiveButton);
    connect(RollbackListBox, &QListWidget::itemClicked, this, [this] { Chosen(); });
    connect(RollbackLiveButton, &QPushButton::clicked, this, [this] {
        if (OnLive) {
            OnLive();
        }
    });
    hide();
}

void TRollbackPanel::ShowCopies(const QList<TRollbackFile>& pvCopies) {
    RollbackListBox->clear();
    for (const TRollbackFile& lvFile : pvCopies) {
        auto* lvItem = new QListWidgetItem(lvFile.Text, RollbackListBox);
        lvItem->setData(PATH_ROLE, lvFile.Path);
    }
    show();
    RollbackListBox->setCurrentRow(0);
    // Selecting a row from code sends no itemClicked, so the choice is reported by hand. With no
    // copies there is no current item, and Chosen does nothing.
    Chosen();
}

void TRollbackPanel::Chosen() {
    const QListWidgetItem* lvItem = RollbackListBox->currentItem();
    if (lvItem && OnChosen) {
        OnChosen(lvItem->data(PATH_ROLE).toString());
    }
}
