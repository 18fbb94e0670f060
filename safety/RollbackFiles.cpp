/*
 * Walks the rollback folder and its subfolders, keeps the files whose names begin with the
 * register's base name, and returns their details sorted by last write time; no file is opened or
 * changed.
 */
#include "safety/RollbackFiles.h"

#include "support/RollBack.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

QList<TRollbackFile> RollbackFiles(const QString& pvHomeDir, const QString& pvDataFilename) {
    // The two parts are joined as they stand, so the separator must come from one of them.
    const QString lvFolder = pvHomeDir + RollBackSettings().rbRollbackDirectory;
    // Only the last suffix is dropped, so a register named MembersData.dat matches
    // MembersData.bak1.
    const QString lvBase = QFileInfo(pvDataFilename).completeBaseName();
    QList<TRollbackFile> lvFiles;
    QDirIterator lvWalk(lvFolder, QDir::Files, QDirIterator::Subdirectories);
    while (lvWalk.hasNext()) {
        const QFileInfo lvFile(lvWalk.next());
        if (!lvFile.fileName().startsWith(lvBase)) {
            continue;
        }
        const QDateTime lvMade = lvFile.lastModified();
        lvFiles.append({QDir(pvHomeDir).relativeFilePath(lvFile.filePath()),
                        lvFile.fileName() + QLatin1Char(' ') +
                            QLocale::system().toString(lvMade, QLocale::ShortFormat),
                        FromQDateTime(lvMade)});
    }
    // By the time itself, newest first.
    std::stable_sort(lvFiles.begin(), lvFiles.end(),
                     [](const TRollbackFile& a, const TRollbackFile& b) { return a.Made > b.Made; });
    return lvFiles;
}
