#include "app/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

QString ChooseFileWithDialog(const TFileChoice& pvChoice) {
    QWidget* lvParent = QApplication::activeWindow();
    const QFileDialog::Options lvOptions = QFileDialog::DontUseNativeDialog;
    if (pvChoice.Folder) {
        return QFileDialog::getExistingDirectory(lvParent, pvChoice.Caption, pvChoice.StartFolder,
                                                 lvOptions | QFileDialog::ShowDirsOnly);
    }
    return QFileDialog::getOpenFileName(lvParent, pvChoice.Caption, pvChoice.StartFolder,
                                        pvChoice.Filter, nullptr, lvOptions);
}
