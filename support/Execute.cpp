/*
 * Starts an executable file through the shell layer or hands anything else to the desktop, logging
 * entry and exit around it.
 */
#include "support/Execute.h"

#include "platform/ShellLayer.h"
#include "support/ErrorBox.h"
#include "support/LoggingLibrary.h"

#include <QFileInfo>
#include <QProcess>

void ExecuteFileEx(ShellLayer& pvShell, const QString& pvProgram, const QString& pvParameters) {
    LoggingSystemEnterProc(QStringLiteral("ExecuteFileEx, ") + pvProgram + QLatin1Char(' ') +
                           pvParameters);
    const QFileInfo lvInfo(pvProgram);
    // A folder, a missing path or a file without execute permission goes to OpenDocument, which is
    // not given the parameters.
    const bool lvIsProgram = lvInfo.isFile() && lvInfo.isExecutable();
    QString lvError;
    const bool lvStarted =
        lvIsProgram ? pvShell.StartProgram(pvProgram, QProcess::splitCommand(pvParameters), lvError)
                    : pvShell.OpenDocument(pvProgram, lvError);
    if (!lvStarted) {
        ShowErrorBox(lvError);
    }
    LoggingSystemExitProc(QStringLiteral("ExecuteFileEx"));
}
