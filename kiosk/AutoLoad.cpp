/*
 * Turns the setting, the kind of run and the executable's name into one call, where an empty path
 * stands for no entry.
 */
#include "kiosk/AutoLoad.h"

#include "support/StartupRoutines.h"

#include <QDir>
#include <QFileInfo>

void SetToAutoLoad(bool uvAutoLoadWithWindows, const QString& pvExecutablePath,
                   const QString& pvHomeDir, bool pvDevelopmentRun) {
    const QFileInfo lvExecutable(pvExecutablePath);
    const QString lvDescription = lvExecutable.completeBaseName();
    // Case does not matter, but an extension does: "TallyBoard" matches and "tallyboard.bin" does
    // not.
    const bool lvStart = !pvDevelopmentRun && uvAutoLoadWithWindows &&
                         lvExecutable.fileName().toUpper() == QLatin1String("TALLYBOARD");
    const QString lvHome = QDir(pvHomeDir).absolutePath();
    SetProgramToAutoStart(lvDescription, lvStart ? lvExecutable.absoluteFilePath() : QString(),
                          QStringLiteral("--home ") + AutostartQuotedArgument(lvHome));
}
