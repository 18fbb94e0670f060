// The file chooser only chooses: the dialog a person meets offers no new
// folder, no rename and no delete.
#include "app/FileChooser.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(FileChooser, TheDialogRenamesDeletesAndMakesNothing) {
    QTemporaryDir lvFolder;
    // Runs the same checks with the last field of the request false and then true, so neither kind
    // of choice escapes them.
    for (const bool lvFolderWanted : {false, true}) {
        bool lvSeen = false;
        // The timer is armed before the chooser is called because that call blocks in the modal
        // dialog's own event loop. The callback fires inside that loop, inspects the open dialog
        // and rejects it, which lets the call return.
        QTimer::singleShot(200, [&] {
            auto* lvDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lvDialog, nullptr);
            lvSeen = true;
            EXPECT_TRUE(lvDialog->testOption(QFileDialog::ReadOnly));
            auto* lvNewFolder = lvDialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
            ASSERT_NE(lvNewFolder, nullptr);
            EXPECT_FALSE(lvNewFolder->isEnabled());
            for (QAction* lvAction : lvDialog->findChildren<QAction*>()) {
                // The ampersand marks a keyboard mnemonic in Qt, so "&Delete" is compared as
                // "Delete".
                const QString lvText = lvAction->text().remove(QLatin1Char('&'));
                if (lvText == QStringLiteral("Rename") || lvText == QStringLiteral("Delete")) {
                    EXPECT_FALSE(lvAction->isEnabled()) << lvText.toStdString();
                }
            }
            auto* lvModel = lvDialog->findChild<QFileSystemModel*>();
            ASSERT_NE(lvModel, nullptr);
            EXPECT_TRUE(lvModel->isReadOnly());
            lvDialog->reject();
        });
        EXPECT_EQ(ChooseFileWithDialog({QStringLiteral("Photo"), lvFolder.path(), QString(), lvFolderWanted}),
                  QString());
        // Without this, a callback that never reached the dialog would go unnoticed.
        EXPECT_TRUE(lvSeen);
    }
}

} // namespace
