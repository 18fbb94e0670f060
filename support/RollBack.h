#pragma once

#include <QString>

#include <mutex>

// Numbered copies of a file taken before it is overwritten: "MembersData.dat"
// gives Rollback/MembersData.bak1, .bak2, ... up to rbRollBackMaxFiles, after
// which the oldest copy is replaced.
struct TRollBackSettings {
    // Relative to the saved file's folder, unless it is an absolute folder
    // (a drive such as a memory stick), which is used unchanged.
    QString rbRollbackDirectory = QStringLiteral("Rollback");
    QString rbBackupExtension = QStringLiteral(".bak");
    int rbRollBackMaxFiles = 500;
};

TRollBackSettings& RollBackSettings();

// The folder of a file's numbered copies, ending in "/".
QString RollbackFolderFor(const QString& pvFilename);
// pvName is one of pvFilename's numbered copies ("MembersData.bak7").
bool IsRollbackCopyName(const QString& pvName, const QString& pvFilename);
QString GetNextRollbackFile(const QString& pvFilename, bool pvUseRollbackSubDir);
// Copies the file (when it exists) and answers the copy's name. Failures are
// shown as error popups; the caller's save goes on.
QString SaveRollbackFile(const QString& pvFilename, bool pvUseRollbackSubDir);

// Held while a copy in the rollback folder is made or replaced, so that the
// background compression of older copies never replaces a copy made since.
std::mutex& RollbackFolderLock();
