/*
 * Saves a file by writing a temporary one beside it and renaming that over the old name, and
 * clears away temporary files left behind. The order is fixed: set the mode, write, flush, close,
 * rename, then flush the folder. Each step must succeed before the next, and one that fails before
 * the rename removes the temporary file. The writes and flushes go through a replaceable
 * operations object, while the other system calls are made directly.
 */
#include "support/SafeSave.h"

#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SafeSaveResult Failure(const QString& pvStep, const QString& pvFilename, int pvErrno) {
    return {false, pvStep + QStringLiteral(" ") + pvFilename + QStringLiteral(": ") +
                       SystemErrorText(pvErrno)};
}

// The new file is private, open to the group only where the old one was.
void CopyMode(int pvFd, const QByteArray& pvOldPath) {
    // This runs before any contents are written, so the data is never in a file with a wider mode.
    // With no old file to copy from, the mode is 0600.
    struct stat lvOld {};
    ::fchmod(pvFd, ::stat(pvOldPath.constData(), &lvOld) == 0 ? PrivateModeLike(lvOld.st_mode)
                                                              : PRIVATE_FILE_MODE);
}

int SyncFolder(const QByteArray& pvFolder, SafeSaveFileOps& pvOps) {
    const int lvFd = ::open(pvFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lvFd < 0) {
        return -1;
    }
    const int lvResult = pvOps.FsyncFolder(lvFd);
    // close may change errno, and the caller reads it to tell why the flush failed.
    const int lvErrno = errno;
    ::close(lvFd);
    errno = lvErrno;
    return lvResult;
}

// The file a save replaces: a symbolic link's final target, so that the link
// itself is kept.
QString FileToReplace(const QString& pvFilename) {
    const QFileInfo lvInfo(pvFilename);
    if (!lvInfo.isSymLink()) {
        return pvFilename;
    }
    const QString lvTarget = lvInfo.canonicalFilePath();
    // The canonical path is empty when the link's target does not exist. The link's own target is
    // used then, so the save creates the file the link points to.
    return lvTarget.isEmpty() ? lvInfo.symLinkTarget() : lvTarget;
}
} // namespace

QString WriteAndFlush(int pvFd, const QByteArray& pvContents, SafeSaveFileOps& pvOps) {
    const char* lvData = pvContents.constData();
    size_t lvLeft = size_t(pvContents.size());
    while (lvLeft > 0) {
        // Cleared so that a write of zero bytes can be told from one that left an error, without a
        // stale value from an earlier call.
        errno = 0;
        const ssize_t lvWritten = pvOps.Write(pvFd, lvData, lvLeft);
        if (lvWritten < 0 && errno == EINTR) {
            continue;
        }
        if (lvWritten <= 0) {
            if (lvWritten == 0 && errno == 0) {
                // Zero bytes written with no error given is reported as a full disk, since trying
                // again could loop forever.
                errno = ENOSPC;
            }
            return QStringLiteral("Unable to write");
        }
        // A write may take only part of the data: if 4 of 10 bytes went out, the next round starts
        // at the fifth with 6 left.
        lvData += lvWritten;
        lvLeft -= size_t(lvWritten);
    }
    if (pvOps.Fsync(pvFd) != 0) {
        return QStringLiteral("Unable to flush to disk");
    }
    return QString();
}

ssize_t SafeSaveFileOps::Write(int pvFd, const char* pvData, size_t pvSize) {
    return ::write(pvFd, pvData, pvSize);
}

int SafeSaveFileOps::Fsync(int pvFd) {
    return ::fsync(pvFd);
}

int SafeSaveFileOps::FsyncFolder(int pvFd) {
    return ::fsync(pvFd);
}

SafeSaveResult SafeSaveFile(const QString& pvFilename, const QByteArray& pvContents) {
    SafeSaveFileOps lvOps;
    return SafeSaveFile(pvFilename, pvContents, lvOps);
}

SafeSaveResult SafeSaveFile(const QString& pvFilename, const QByteArray& pvContents,
                            SafeSaveFileOps& pvOps) {
    const QString lvFilename = FileToReplace(pvFilename);
    const QByteArray lvPath = QFile::encodeName(lvFilename);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp puts the real name into this buffer in place of the X's, and later steps use it
    // from here.
    QByteArray lvTemplate =
        QFile::encodeName(lvFilename + SAFE_SAVE_TEMP_MARK + QStringLiteral("XXXXXX"));
    const int lvFd = ::mkostemp(lvTemplate.data(), O_CLOEXEC);
    if (lvFd < 0) {
        return Failure(QStringLiteral("Unable to create a file beside"), pvFilename, errno);
    }
    // For failures while the descriptor is still open. errno is taken first, because close and
    // unlink may overwrite it. Once close has been called the steps below clean up by themselves,
    // as a second close could hit a descriptor opened since by another thread.
    auto lvAbandon = [&](const QString& pvStep) {
        const int lvErrno = errno;
        ::close(lvFd);
        ::unlink(lvTemplate.constData());
        return Failure(pvStep, pvFilename, lvErrno);
    };

    CopyMode(lvFd, lvPath);
    if (const QString lvStep = WriteAndFlush(lvFd, pvContents, pvOps); !lvStep.isEmpty()) {
        return lvAbandon(lvStep);
    }
    // Some file systems report a failed write only at close, so this is checked before the old
    // file is replaced.
    if (::close(lvFd) != 0) {
        const int lvErrno = errno;
        ::unlink(lvTemplate.constData());
        return Failure(QStringLiteral("Unable to close"), pvFilename, lvErrno);
    }
    if (::rename(lvTemplate.constData(), lvPath.constData()) != 0) {
        const int lvErrno = errno;
        ::unlink(lvTemplate.constData());
        return Failure(QStringLiteral("Unable to replace"), pvFilename, lvErrno);
    }
    // Until the folder is on disk a power cut can undo the rename.
    if (SyncFolder(QFile::encodeName(QFileInfo(lvFilename).absolutePath()), pvOps) != 0) {
        return Failure(QStringLiteral("Unable to flush to disk the folder of"), pvFilename, errno);
    }
    return {true, QString()};
}

int RemoveStraySafeSaveFiles(const QString& pvFolder) {
    int lvRemoved = 0;
    // Hidden files are included because a file whose name starts with a dot has a temporary name
    // that does too. The mark also matches a save still under way, so call this when none is
    // running in the folder.
    const QFileInfoList lvEntries = QDir(pvFolder).entryInfoList(
        {QStringLiteral("*") + SAFE_SAVE_TEMP_MARK + QStringLiteral("*")},
        QDir::Files | QDir::Hidden);
    for (const QFileInfo& lvEntry : lvEntries) {
        if (QFile::remove(lvEntry.filePath())) {
            ++lvRemoved;
        }
    }
    return lvRemoved;
}

QString LinkOnDriveRefused(const QString& pvPath) {
    return pvPath + QStringLiteral(" is a link; backups never follow links on a drive");
}
