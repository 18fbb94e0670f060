/*
 * Turns closed logs in a folder into gzip files one at a time, with the steps ordered so that a
 * plain log goes only after its compressed form is complete. CompressClosedLogs clears
 * half-written leftovers, picks the logs that IsClosed lets through and hands each to GzipFile,
 * which streams it through WriteCompressed into a ".part" file, renames that and then unlinks the
 * original. Errors travel up as text, empty for success, and are counted in the run's result, so
 * one bad log does not stop the rest. TLogCompressor runs the same pass through FRun.
 */
#include "safety/LogCompression.h"

#include "support/DateTime.h"
#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// Times here are counted in days, so an hour is 1/24.
constexpr double AN_HOUR = 1.0 / 24;
constexpr qint64 CHUNK_BYTES = 1 << 20;

// Streams the open plain file into the open temporary file, compressed, and
// flushes it to disk; answers what failed.
QString WriteCompressed(QFile& pvPlain, int pvPart) {
    // gzclose closes the descriptor it was given, so zlib gets a duplicate and pvPart stays open
    // for the fsync here and for the caller's dating and closing.
    gzFile lvOut = gzdopen(::dup(pvPart), "wb6");
    if (!lvOut) {
        return QStringLiteral("cannot start compressing");
    }
    QString lvError;
    while (lvError.isEmpty() && !pvPlain.atEnd()) {
        const QByteArray lvChunk = pvPlain.read(CHUNK_BYTES);
        if (lvChunk.isEmpty() && pvPlain.error() != QFileDevice::NoError) {
            lvError = QStringLiteral("cannot read: ") + pvPlain.errorString();
        } else if (gzwrite(lvOut, lvChunk.constData(), unsigned(lvChunk.size())) !=
                   int(lvChunk.size())) {
            lvError = QStringLiteral("cannot write: ") + LastSystemErrorText();
        }
    }
    // The last compressed bytes and the gzip trailer are written only by gzclose, so it must come
    // before the fsync, and its failure counts unless an earlier error already explains the
    // trouble.
    if (gzclose(lvOut) != Z_OK && lvError.isEmpty()) {
        lvError = QStringLiteral("cannot finish: ") + LastSystemErrorText();
    }
    if (lvError.isEmpty() && ::fsync(pvPart) != 0) {
        lvError = QStringLiteral("cannot flush: ") + LastSystemErrorText();
    }
    return lvError;
}

// A log of an earlier run, or this run's log of an earlier day.
bool IsClosed(const QFileInfo& pvLog, const QString& pvCurrentLog) {
    if (pvLog.absoluteFilePath() == QFileInfo(pvCurrentLog).absoluteFilePath()) {
        return false;
    }
    const bool lvLeftOpen = pvLog.fileName().contains(QLatin1String("Not Closed"));
    // A log with "Not Closed" in its name that was last written 20 minutes ago is left alone;
    // after 61 minutes it is taken. Other names need no waiting.
    return !lvLeftOpen || Now() - FromQDateTime(pvLog.lastModified()) > AN_HOUR;
}

} // namespace

QString GzipFile(const QString& pvPlain) {
    QFile lvPlain(pvPlain);
    if (!lvPlain.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read: ") + lvPlain.errorString();
    }
    struct stat lvPlainStat {};
    ::fstat(lvPlain.handle(), &lvPlainStat);
    const QByteArray lvGz = QFile::encodeName(pvPlain + QStringLiteral(".gz"));
    const QByteArray lvPart = lvGz + ".part";
    const int lvFd =
        ::open(lvPart.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
               PRIVATE_FILE_MODE);
    if (lvFd < 0) {
        return QStringLiteral("cannot create: ") + LastSystemErrorText();
    }
    ::fchmod(lvFd, PrivateModeLike(lvPlainStat.st_mode));
    QString lvError = WriteCompressed(lvPlain, lvFd);
    if (lvError.isEmpty()) {
        // Dated as the log was, so that its clean-up by age is unchanged.
        const timespec lvTimes[2] = {{0, UTIME_OMIT}, lvPlainStat.st_mtim};
        ::futimens(lvFd, lvTimes);
    }
    ::close(lvFd);
    // The rename swaps the finished file in as one step, replacing a ".gz" already there, so the
    // final name does not hold a half-written file.
    if (lvError.isEmpty() && ::rename(lvPart.constData(), lvGz.constData()) != 0) {
        lvError = QStringLiteral("cannot rename: ") + LastSystemErrorText();
    }
    if (!lvError.isEmpty()) {
        ::unlink(lvPart.constData());
        return lvError;
    }
    // The compressed name is on disk before the plain log goes.
    const int lvFolder = ::open(QFile::encodeName(QFileInfo(pvPlain).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lvFolder >= 0) {
        ::fsync(lvFolder);
        ::close(lvFolder);
    }
    ::unlink(QFile::encodeName(pvPlain).constData());
    return QString();
}

TCompressionRun CompressClosedLogs(const QString& pvFolder, const QString& pvCurrentLog,
                                   const std::atomic<bool>& pvStop) {
    TCompressionRun lvRun;
    const QDir lvFolder(pvFolder);
    // What a run stopped by a power cut left half written.
    for (const QFileInfo& lvStray :
         lvFolder.entryInfoList({QStringLiteral("*.log.gz.part")}, QDir::Files | QDir::Hidden)) {
        ::unlink(QFile::encodeName(lvStray.filePath()).constData());
    }
    for (const QFileInfo& lvLog :
         lvFolder.entryInfoList({QStringLiteral("*.log")}, QDir::Files | QDir::Hidden)) {
        // The stop flag is read between logs, so a log already begun is finished first.
        if (pvStop) {
            break;
        }
        if (!IsClosed(lvLog, pvCurrentLog)) {
            continue;
        }
        const QString lvError = GzipFile(lvLog.filePath());
        if (!lvError.isEmpty()) {
            ++lvRun.Failed;
            lvRun.LastFailure = lvLog.fileName() + QStringLiteral(": ") + lvError;
            continue;
        }
        ++lvRun.Compressed;
        lvRun.BytesBefore += lvLog.size();
        lvRun.BytesAfter += QFileInfo(lvLog.filePath() + QStringLiteral(".gz")).size();
    }
    return lvRun;
}

bool TLogCompressor::Start(const QString& pvFolder, const QString& pvCurrentLog) {
    return FRun.Start([pvFolder, pvCurrentLog](const std::atomic<bool>& pvStop) {
        return CompressClosedLogs(pvFolder, pvCurrentLog, pvStop);
    });
}
