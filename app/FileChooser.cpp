#include "app/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

QString ChooseFileWithDialog(const TFileChoice& pvChoice) {
    QWidget* lvParent = QApplication::activeWindow();
    // Only to choose: renaming or deleting from here (the kiosk's home
    // itself) was a way around the keys that guard the settings.
    const QFileDialog::Options lvOptions = QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly;
    if (pvChoice.Folder) {
        return QFileDialog::getExistingDirectory(lvParent, pvChoice.Caption, pvChoice.StartFolder,
                                                 lvOptions | QFileDialog::ShowDirsOnly);
    }
    return QFileDialog::getOpenFileName(lvParent, pvChoice.Caption, pvChoice.StartFolder,
                                        pvChoice.Filter, nullptr, lvOptions);
}
