/*
 * Turns the setting, the file name and the run mode into one auto-start request, in which an empty
 * path asks for no entry.
 */
#include "app/AutoLoad.h"

#include "support/StartupRoutines.h"

#include <QFileInfo>

void SetToAutoLoad(bool uvAutoLoadWithWindows, const QString& pvExecutablePath,
                   bool pvDevelopmentRun) {
    const QFileInfo lvExecutable(pvExecutablePath);
    const QString lvDescription = lvExecutable.completeBaseName();
    // The whole file name is compared, ignoring case: "Tallyboard" matches, "tallyboard-old" does
    // not.
    const bool lvStart = !pvDevelopmentRun && uvAutoLoadWithWindows &&
                         lvExecutable.fileName().toUpper() == QLatin1String("TALLYBOARD");
    SetProgramToAutoStart(lvDescription, lvStart ? lvExecutable.absoluteFilePath() : QString(),
                          QString());
}
