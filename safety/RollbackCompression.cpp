/*
 * Replaces older rollback copies with compressed ones without a moment when a copy is missing.
 * CompressOlderRollbackCopies sorts the copies by date, skips the newest and those already
 * compressed, and passes the rest one by one to CompressRollbackCopy, which reads, compresses,
 * checks and writes beside the original before renaming over it. The folder lock is held only for
 * the last check and the rename, so the TFileMark taken at the start must still match by then. The
 * first copy's plain bytes are carried along as the reference for all later ones.
 */
#include "safety/RollbackCompression.h"

#include "support/CompressedCopy.h"
#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"
#include "support/RollBack.h"
#include "support/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString PART_MADE_SUFFIX = QStringLiteral(".compressing");

// Marks one state of a copy: another file renamed into its place has a different inode, and a
// rewrite in place moves the time, which is compared to the nanosecond.
struct TFileMark {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
};

bool SameFile(const TFileMark& a, const struct stat& b) {
    return a.Device == b.st_dev && a.Inode == b.st_ino && a.Modified.tv_sec == b.st_mtim.tv_sec &&
           a.Modified.tv_nsec == b.st_mtim.tv_nsec;
}

bool ReadWhole(int pvFile, QByteArray& pvBytes, qint64 pvSize) {
    pvBytes.resize(pvSize);
    qint64 lvDone = 0;
    while (lvDone < pvSize) {
        // read may hand over fewer bytes than asked, so the loop goes on from lvDone; an end of
        // file before pvSize, as when the file has shrunk, counts as failure.
        const ssize_t n = read(pvFile, pvBytes.data() + lvDone, size_t(pvSize - lvDone));
        if (n <= 0) {
            return false;
        }
        lvDone += n;
    }
    return true;
}

// The part-made file sits beside the copy under a name no rollback list
// takes for a copy.
QString PartMadeName(const QString& pvPath) {
    const QFileInfo lvCopy(pvPath);
    return lvCopy.absolutePath() + QStringLiteral("/.") + lvCopy.fileName() + PART_MADE_SUFFIX;
}
} // namespace

TCopyCompression CompressRollbackCopy(const QString& pvPath, QString& pvReason,
                                      const TCopyReference& pvReference, QByteArray* pvPlain,
                                      const std::function<void()>& pvBeforeReplacing) {
    const QByteArray lvPath = QFile::encodeName(pvPath);
    const int lvCopy = open(lvPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat lvInfo {};
    if (lvCopy < 0 || fstat(lvCopy, &lvInfo) != 0 || !S_ISREG(lvInfo.st_mode)) {
        pvReason = pvPath + QStringLiteral(": ") + LastSystemErrorText();
        if (lvCopy >= 0) {
            close(lvCopy);
        }
        return TCopyCompression::Failed;
    }
    // Taken before the bytes are read, so that a change during reading also shows in the later
    // comparison.
    const TFileMark lvMark{lvInfo.st_dev, lvInfo.st_ino, lvInfo.st_mtim};
    QByteArray lvBytes;
    const bool lvRead = ReadWhole(lvCopy, lvBytes, lvInfo.st_size);
    close(lvCopy);
    if (!lvRead) {
        pvReason = pvPath + QStringLiteral(": cannot be read");
        return TCopyCompression::Failed;
    }
    if (IsCompressedCopy(lvBytes.left(8))) {
        return TCopyCompression::AlreadyCompressed;
    }
    const QByteArray lvCompressed =
        pvReference.Name.isEmpty()
            ? CompressedCopy(lvBytes)
            : CompressedCopyAgainst(lvBytes, pvReference.Name, pvReference.Bytes);
    // Read back before the plain copy goes.
    if (lvCompressed.isEmpty() || ExpandedCopyWith(lvCompressed, pvReference.Bytes) != lvBytes) {
        pvReason = pvPath + QStringLiteral(": compression did not read back");
        return TCopyCompression::Failed;
    }
    const QByteArray lvPartMade = QFile::encodeName(PartMadeName(pvPath));
    // O_EXCL refuses a name that exists, so a leftover from an interrupted run has to go first.
    unlink(lvPartMade.constData());
    const int lvOut = open(lvPartMade.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PRIVATE_FILE_MODE);
    if (lvOut < 0) {
        pvReason = QFile::decodeName(lvPartMade) + QStringLiteral(": ") + LastSystemErrorText();
        return TCopyCompression::Failed;
    }
    fchmod(lvOut, PrivateModeLike(lvInfo.st_mode));
    SafeSaveFileOps lvOps;
    const bool lvWritten = WriteAndFlush(lvOut, lvCompressed, lvOps).isEmpty();
    // The copy keeps the date it was made: the oldest-copy rule reads it.
    const timespec lvTimes[2] = {lvInfo.st_atim, lvInfo.st_mtim};
    futimens(lvOut, lvTimes);
    close(lvOut);
    if (!lvWritten) {
        pvReason = QFile::decodeName(lvPartMade) + QStringLiteral(": ") + LastSystemErrorText();
        unlink(lvPartMade.constData());
        return TCopyCompression::Failed;
    }
    if (pvBeforeReplacing) {
        pvBeforeReplacing();
    }
    // Compressing is slow, so the lock is taken only now; from here to the rename, code that takes
    // the same lock cannot move or replace the copy.
    const std::lock_guard lvFolder(RollbackFolderLock());
    struct stat lvNow {};
    // lstat looks at the name itself, so a symbolic link put in the copy's place is seen as a
    // change too.
    if (lstat(lvPath.constData(), &lvNow) != 0 || !SameFile(lvMark, lvNow)) {
        unlink(lvPartMade.constData());
        return TCopyCompression::ChangedMeanwhile;
    }
    if (rename(lvPartMade.constData(), lvPath.constData()) != 0) {
        pvReason = pvPath + QStringLiteral(": ") + LastSystemErrorText();
        unlink(lvPartMade.constData());
        return TCopyCompression::Failed;
    }
    // Handed out only on success: the file no longer holds these bytes plain, and the caller may
    // need them as a reference for other copies.
    if (pvPlain) {
        *pvPlain = std::move(lvBytes);
    }
    return TCopyCompression::Compressed;
}

TCompressionRun CompressOlderRollbackCopies(const QString& pvFolder, const QString& pvDataFile,
                                            int pvKeptWhole, int pvBatch,
                                            const std::atomic<bool>& pvStop) {
    TCompressionRun lvRun;
    const QDir lvFolder(pvFolder);
    // What a run cut short left behind.
    for (const QString& lvLeft : lvFolder.entryList({QStringLiteral(".*") + PART_MADE_SUFFIX},
                                                    QDir::Files | QDir::Hidden)) {
        QFile::remove(lvFolder.filePath(lvLeft));
    }
    QFileInfoList lvCopies;
    for (const QFileInfo& lvFile : lvFolder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (IsRollbackCopyName(lvFile.fileName(), pvDataFile)) {
            lvCopies.append(lvFile);
        }
    }
    // Newest first; the copies past the ones kept whole that are still plain.
    std::stable_sort(lvCopies.begin(), lvCopies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    QFileInfoList lvWaiting;
    // With 12 copies and 5 kept whole, places 5 to 11 are looked at; a copy that cannot be opened
    // is left out.
    for (qsizetype i = pvKeptWhole; i < lvCopies.size(); ++i) {
        QFile lvCopy(lvCopies.at(i).filePath());
        if (lvCopy.open(QIODevice::ReadOnly) && !IsCompressedCopy(lvCopy.read(8))) {
            lvWaiting.append(lvCopies.at(i));
        }
    }
    // A short queue waits for a later run: with a batch of 4 and 3 waiting, nothing is done. The
    // larger the batch, the more copies share one reference.
    if (lvWaiting.isEmpty() || lvWaiting.size() < pvBatch) {
        return lvRun;
    }
    // The newest waiting copy is compressed on its own and the older ones
    // against it: it is replaced after them (the oldest copy goes first), so
    // none is ever left without it.
    TCopyReference lvReference;
    for (const QFileInfo& lvCopy : lvWaiting) {
        if (pvStop) {
            break;
        }
        const bool lvFirst = lvReference.Name.isEmpty();
        QString lvReason;
        QByteArray lvPlain;
        const TCopyCompression lvDone =
            CompressRollbackCopy(lvCopy.filePath(), lvReason, lvReference, &lvPlain);
        // A copy that changed meanwhile or was already compressed counts as neither done nor
        // failed.
        if (lvDone == TCopyCompression::Compressed) {
            ++lvRun.Compressed;
            lvRun.BytesBefore += lvCopy.size();
            lvRun.BytesAfter += QFileInfo(lvCopy.filePath()).size();
        } else if (lvDone == TCopyCompression::Failed) {
            ++lvRun.Failed;
            lvRun.LastFailure = lvReason;
        }
        if (lvFirst) {
            if (lvDone != TCopyCompression::Compressed) {
                break; // nothing to compress the others against: next time
            }
            // Set once and kept, so each later copy depends on this one alone and not on a chain;
            // a later failure leaves it in use.
            lvReference = {lvCopy.fileName(), std::move(lvPlain)};
        }
    }
    return lvRun;
}

bool TRollbackCompressor::Start(const QString& pvFolder, const QString& pvDataFile,
                                int pvKeptWhole) {
    // The arguments are captured by value, because the references passed in may be gone while the
    // run still works.
    return FRun.Start([pvFolder, pvDataFile, pvKeptWhole](const std::atomic<bool>& pvStop) {
        return CompressOlderRollbackCopies(pvFolder, pvDataFile, pvKeptWhole,
                                           ROLLBACK_COPIES_IN_A_BATCH, pvStop);
    });
}
