/*
 * Starts programs and opens files through Qt, giving a readable reason in pvError on failure.
 */
#include "platform/ShellLayer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool LinuxShell::StartProgram(const QString& pvProgram, const QStringList& pvArguments,
                              QString& pvError) {
    QProcess lvProcess;
    lvProcess.setProgram(pvProgram);
    lvProcess.setArguments(pvArguments);
    // Detached, so the program lives on after lvProcess is destroyed. Only a failed start is
    // reported, not how the program ends.
    if (!lvProcess.startDetached()) {
        pvError = pvProgram + QStringLiteral(": ") + lvProcess.errorString();
        return false;
    }
    return true;
}

bool LinuxShell::OpenDocument(const QString& pvFilename, QString& pvError) {
    // Checked first because openUrl returns only true or false and could not tell a missing file
    // from one without a program.
    if (!QFileInfo::exists(pvFilename)) {
        pvError = pvFilename + QStringLiteral(": No such file or directory");
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pvFilename))) {
        pvError = pvFilename + QStringLiteral(": no program opens this file");
        return false;
    }
    return true;
}
