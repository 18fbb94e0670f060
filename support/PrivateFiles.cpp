/*
 * Creates folders and works out file modes so that access stays with the owner and, where already
 * granted, the group.
 */
#include "support/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

mode_t PrivateModeLike(mode_t pvSource) {
    // Only the group's read and write bits are carried over: 0755 gives 0640, and 0700 gives 0600.
    return (pvSource & 0060) | PRIVATE_FILE_MODE;
}

bool MakePrivateFolder(const QString& pvFolder) {
    const QString lvFolder = QDir::cleanPath(QFileInfo(pvFolder).absoluteFilePath());
    if (QFileInfo(lvFolder).isDir()) {
        return true;
    }
    const QString lvParent = QFileInfo(lvFolder).path();
    // The root is its own parent, which ends the recursion.
    if (lvParent != lvFolder && !MakePrivateFolder(lvParent)) {
        return false;
    }
    const QByteArray lvPath = QFile::encodeName(lvFolder);
    if (::mkdir(lvPath.constData(), PRIVATE_FOLDER_MODE) != 0) {
        return QFileInfo(lvFolder).isDir(); // made meanwhile by another
    }
    // The umask may have taken bits the owner needs.
    ::chmod(lvPath.constData(), PRIVATE_FOLDER_MODE);
    return true;
}

bool CloseFolderToOthers(const QString& pvFolder) {
    const QByteArray lvPath = QFile::encodeName(pvFolder);
    struct stat lvFolder {};
    if (::stat(lvPath.constData(), &lvFolder) != 0 || !S_ISDIR(lvFolder.st_mode) ||
        (lvFolder.st_mode & 0007) == 0) {
        return false;
    }
    // The mask drops only the bits for others and keeps setgid and its like: 02755 becomes 02750.
    return ::chmod(lvPath.constData(), lvFolder.st_mode & 07770) == 0;
}

void KeepNewFilesPrivate() {
    ::umask(0077);
}
