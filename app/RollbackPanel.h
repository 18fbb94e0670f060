#pragma once

#include "safety/RollbackFiles.h"

#include <QList>
#include <QWidget>

#include <functional>

class QListWidget;
class TgxButton;

// The list of saved copies of the register shown in place of the news, and
// "Live" to go back to the live register.
class TRollbackPanel final : public QWidget {
public:
    explicit TRollbackPanel(QWidget* pvParent);
    // The copies listed, newest first, and the first of them chosen.
    void ShowCopies(const QList<TRollbackFile>& pvCopies);

    std::function<void(const QString& pvPath)> OnChosen;
    std::function<void()> OnLive;

private:
    void Chosen();

    QListWidget* RollbackListBox;
    TgxButton* RollbackLiveButton;
};
