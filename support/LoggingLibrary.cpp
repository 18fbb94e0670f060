/*
 * Writes time-stamped records to a log file and changes to a new file when a limit or a new day is
 * reached. Initialize opens the file, LogMessage passes through LogRecord and LogRecords to
 * WriteRecords, and Close ends the file and renames it. FOperative tells whether records are
 * taken; a failed write or open goes to Suspend, which keeps the reason until TryResume or
 * Initialize. uvCriticalSection guards the file, and gCurrentLogDescriptor gives the crash handler
 * the shared log's descriptor. The free functions at the end forward to the one shared log.
 */
#include "support/LoggingLibrary.h"

#include "support/ApplicationsConstants.h"
#include "support/DateTime.h"
#include "support/ErrorBox.h"
#include "support/PrivateFiles.h"
#include "support/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString INITIALISE_CALLER = QStringLiteral("LoggingSystemInitialise");
const QString COPY_CALLER = QStringLiteral("LoggingSystemCopyToLogFile");
// Close looks for the two equals signs and replaces what follows them, so they must stay in this
// text.
const QString NOT_CLOSED = QStringLiteral("== Not Closed");

// Pads the caller to 20 characters so the values line up; a longer name is not cut.
QString MessageText(const QString& pvCaller, const QString& pvValue) {
    return pvCaller.leftJustified(20, QLatin1Char(' ')) + QStringLiteral(" : ") + pvValue;
}

// Gives pvFrom the name pvBase + pvExtension, or pvBase + " 2" + pvExtension
// and so on when that is taken: a closed log never replaces another one.
// pvNewName is the last name tried; errno tells why a rename failed.
bool RenameWithoutReplacing(const QString& pvFrom, const QString& pvBase,
                            const QString& pvExtension, QString& pvNewName) {
    const QByteArray lvFrom = QFile::encodeName(pvFrom);
    // The plain name is tried first, then " 2" up to " 999".
    for (int lvCounter = 1; lvCounter < 1000; ++lvCounter) {
        pvNewName = pvBase + (lvCounter == 1 ? QString() : QStringLiteral(" %1").arg(lvCounter)) +
                    pvExtension;
        const QByteArray lvTo = QFile::encodeName(pvNewName);
        // The kernel checks and renames in one step, so no other process can take the name in
        // between.
        if (::renameat2(AT_FDCWD, lvFrom.constData(), AT_FDCWD, lvTo.constData(),
                        RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A filesystem without the no-replace rename: a hard link fails
            // the same way when the name is taken.
            if (::link(lvFrom.constData(), lvTo.constData()) == 0) {
                ::unlink(lvFrom.constData());
                return true;
            }
        }
        // Just a taken name is worth another number; any other error would come back for each
        // name. After a failed link this is the link's errno.
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void MakeWritable(const QString& pvFilename) {
    // Adds the owner's write permission and leaves the other permissions as they are.
    QFile::setPermissions(pvFilename, QFile::permissions(pvFilename) | QFileDevice::WriteOwner);
}
} // namespace

TLoggingSystem::TLoggingSystem() = default;

TLoggingSystem::~TLoggingSystem() {
    // No closing record and no rename here: a log that was never closed through Close keeps its
    // "Not Closed" name.
    uvLoggingFile.close();
}

QString TLoggingSystem::Stamp(bool pvColons) const {
    return GetFilenameDateString(LoggingSystemUseSeconds, LoggingSystemUseMSeconds, pvColons,
                                 Now());
}

QString TLoggingSystem::AutomaticFilename() const {
    QString lvName = LoggingSystemFilename1;
    if (!LoggingSystemFilename2.isEmpty()) {
        lvName += QLatin1Char(' ') + LoggingSystemFilename2;
    }
    // Stamp is asked for no colons because the text becomes part of a file name.
    return lvName + QStringLiteral(" Opened ") + Stamp(false) + NOT_CLOSED + LoggingSystemFilename3;
}

void TLoggingSystem::Suspend(const QString& pvWhat) {
    // Saved first, since taking the lock and closing the file may change errno.
    const int lvErrno = errno;
    // Initialize and WriteRecords already hold this lock when they call, so it has to be one that
    // the same thread can take again.
    std::lock_guard lvLock(uvCriticalSection);
    FOperative = false;
    if (this == &TheLoggingSystem()) {
        // Withdrawn before the file closes, so a crash handler does not write to a descriptor
        // number that may by then belong to another file.
        gCurrentLogDescriptor = -1;
    }
    uvLoggingFile.close();
    // A text here is also the mark of a suspended log: TryResume acts only when it is not empty.
    FSuspended = lvErrno == ENOSPC
                     ? QStringLiteral("The log cannot be written: the disk is full. Sign-ins are "
                                      "still saved.")
                     : QStringLiteral("The log cannot be written (") + pvWhat +
                           QStringLiteral(": ") + SystemErrorText(lvErrno) +
                           QStringLiteral("). Sign-ins are still saved.");
}

QString TLoggingSystem::SuspendedReason() const {
    std::lock_guard lvLock(uvCriticalSection);
    return FSuspended;
}

bool TLoggingSystem::TryResume() {
    std::lock_guard lvLock(uvCriticalSection);
    if (FSuspended.isEmpty()) {
        // Nothing was suspended: the answer is true for a running log and false for one that is
        // closed or was not opened.
        return FOperative;
    }
    // Copied because Initialize clears the reason.
    const QString lvWhy = FSuspended;
    // The name last given to Initialize is used again; when that was empty, a new automatic name
    // is made.
    Initialize(FResumeName);
    if (FOperative) {
        LogMessage(INITIALISE_CALLER, QStringLiteral("Logging again after: ") + lvWhy);
    }
    return FOperative;
}

void TLoggingSystem::Initialize(const QString& pvLogFilename) {
    std::lock_guard lvLock(uvCriticalSection);
    FOperative = false;
    // A file still open is shut without a closing record or rename; callers who want those call
    // Close first.
    uvLoggingFile.close();
    FResumeName = pvLogFilename;
    FSuspended.clear();
    if (LoggingSystemDirectory.isEmpty()) {
        LoggingSystemDirectory =
            QFileInfo(ExecutablePath()).absolutePath() + QLatin1Char('/') + DIRECTORY_LOGFILE;
    }
    const QString lvName = pvLogFilename.isEmpty() ? AutomaticFilename() : pvLogFilename;
    // Only an automatically named log changes files for a new day or for its size; the record
    // limit holds for both kinds.
    FAutomaticName = pvLogFilename.isEmpty();
    // WriteRecords compares this day with the current one to notice midnight.
    FOpenedDay = WholeDay(Now());
    uvLoggingFileName =
        QDir::isAbsolutePath(lvName) ? lvName : LoggingSystemDirectory + QLatin1Char('/') + lvName;

    // Asked before the open, which would create the file. The answer selects appending or a new
    // file, the header and the wording of the first record.
    const bool lvExists = QFileInfo::exists(uvLoggingFileName);
    if (lvExists) {
        MakeWritable(uvLoggingFileName);
    }
    const QString lvFolder = QFileInfo(uvLoggingFileName).absolutePath();
    if (!MakePrivateFolder(lvFolder)) {
        Suspend(QStringLiteral("cannot make the folder ") + lvFolder);
        return;
    }
    uvLoggingFile.setFileName(uvLoggingFileName);
    // Unbuffered, so a record reaches the system at once: a failure shows at its own write, and
    // what the crash handler writes to the descriptor comes after it.
    const QIODevice::OpenMode lvMode = QIODevice::WriteOnly | QIODevice::Unbuffered |
                                       (lvExists ? QIODevice::Append : QIODevice::Truncate);
    if (!uvLoggingFile.open(lvMode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        Suspend(QStringLiteral("cannot open ") + uvLoggingFileName);
        return;
    }

    uvRecordsLogged = 0;
    // The header goes only into a new file; an appended one is taken to start with its own.
    const bool lvHeaderWritten = lvExists || WriteRaw(uvHeaderString, true);
    const QString lvOpening =
        QStringLiteral("=== Log file ") +
        (lvExists ? QStringLiteral("appended ") : QStringLiteral("created ")) + Stamp(true);
    if (!lvHeaderWritten || !WriteRaw(lvOpening, true)) {
        Suspend(QStringLiteral("cannot write ") + uvLoggingFileName);
        return;
    }
    uvRecordsLogged = 1;

    // Set only after the first lines were written, and before the LogMessage calls below, which
    // would otherwise be dropped.
    FOperative = true;
    // Another TLoggingSystem object must not redirect the crash handler to its own file.
    if (this == &TheLoggingSystem()) {
        gCurrentLogDescriptor = uvLoggingFile.handle();
    }
    LogMessage(INITIALISE_CALLER,
               QStringLiteral("Logging system operative: logging to ") + uvLoggingFileName);
    LogMessage(INITIALISE_CALLER, QStringLiteral("Logging setup."));
    // arguments() needs an application object, and value(1) gives an empty text when there is no
    // argument.
    const QString lvArgument =
        QCoreApplication::instance() ? QCoreApplication::arguments().value(1) : QString();
    LogMessage(INITIALISE_CALLER, QStringLiteral("Running executable: ") + ExecutablePath() +
                                      QLatin1Char(' ') + lvArgument);
}

// Takes no lock and does not look at FOperative, so that Initialize and Close can write while
// records are refused. The caller holds the lock.
bool TLoggingSystem::WriteRaw(const QString& pvText, bool pvUseCR) {
    QByteArray lvBytes = pvText.toUtf8();
    if (pvUseCR) {
        lvBytes.append("\r\n", 2);
    }
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // write.
    errno = 0;
    return uvLoggingFile.write(lvBytes) == lvBytes.size();
}

void TLoggingSystem::LogRecord(const QString& pvLogData, bool pvUseCR) {
    LogRecords({pvLogData}, pvUseCR);
}

void TLoggingSystem::LogRecords(const QStringList& pvLogData, bool pvUseCR) {
    if (pvLogData.isEmpty()) {
        return;
    }
    // The first look is without the lock, so the usual case does not wait here; WriteRecords looks
    // again under the lock before it writes.
    if (!FOperative) {
        // Asked again under the lock: a rotation on another thread holds it
        // until the new file is open, and this record then goes there.
        std::lock_guard lvLock(uvCriticalSection);
        if (!FOperative) {
            return;
        }
    }
    // One time stamp and one write for the lot.
    const QString lvStamp = Stamp(true) + QStringLiteral("--");
    const QString lvLineEnd = pvUseCR ? QStringLiteral("\r\n") : QString();
    QString lvText;
    for (const QString& lvData : pvLogData) {
        lvText += lvStamp + lvData + lvLineEnd;
    }
    WriteRecords(lvText.toUtf8(), pvLogData.size());
}

// Writes finished bytes in one call and then decides whether the file is full or out of date.
// pvCount is what the bytes add to the record count, so a copied file counts by its lines.
void TLoggingSystem::WriteRecords(const QByteArray& pvText, qint64 pvCount) {
    // The reason is only noted under the lock; the change of file follows once the block has
    // ended.
    QString lvRotate;
    {
        std::lock_guard lvLock(uvCriticalSection);
        if (!FOperative) {
            return;
        }
        errno = 0;
        if (uvLoggingFile.write(pvText) != pvText.size()) {
            if (errno == 0) {
                errno = ENOSPC; // a short write: the file system took part of it
            }
            // Suspend takes its text from errno, so nothing may come between the failed write and
            // this call.
            Suspend(QStringLiteral("cannot write ") + uvLoggingFileName);
        } else {
            uvRecordsLogged += pvCount;
            // A limit of 1000 or less counts as none. The opening records of a new file pass
            // through here too, so a limit of 3 would change files without end.
            if (LoggingSystemMaxRecordsPerFile > 1000 &&
                uvRecordsLogged >= LoggingSystemMaxRecordsPerFile) {
                // Tested before FCopying, so this limit can end a file even in the middle of a
                // copy.
                lvRotate = QStringLiteral("Maximum records per log file reached, closing...");
            } else if (FCopying) {
                // the next record after the copy starts the new file
            } else if (FAutomaticName && WholeDay(Now()) != FOpenedDay) {
                // Tested after the write, so the first record past midnight is still the last one
                // of the old day's file.
                lvRotate = QStringLiteral("A new day, closing...");
            } else if (FAutomaticName && LoggingSystemMaxFileBytes > 0 &&
                       uvLoggingFile.size() >= LoggingSystemMaxFileBytes) {
                lvRotate = QStringLiteral("Maximum log file size reached, closing...");
            }
        }
    }
    if (!lvRotate.isEmpty()) {
        CloseAndReopenLogFile(lvRotate);
    }
}

void TLoggingSystem::CloseAndReopenLogFile(const QString& pvWhy) {
    // Held over both steps, so a record from another thread waits in LogRecords and goes to the
    // new file.
    std::lock_guard lvLock(uvCriticalSection);
    Close(pvWhy);
    // The empty name means an automatic one, even when the file just closed had a name given by
    // the caller.
    Initialize(QString());
}

void TLoggingSystem::Close(const QString& pvLogMessage) {
    std::lock_guard lvLock(uvCriticalSection);
    // A second Close, or one on a suspended log, does nothing: no record, no rename.
    if (!FOperative) {
        return;
    }
    const bool lvWritten = WriteRaw(QStringLiteral("=== ") + pvLogMessage, true) &&
                           WriteRaw(QStringLiteral("=== Log file closed ") + Stamp(true), true);
    // Taken at once, because closing the file may change errno. It is shown only when a write
    // failed.
    const QString lvError = LastSystemErrorText();
    FOperative = false;
    if (this == &TheLoggingSystem()) {
        gCurrentLogDescriptor = -1;
    }
    uvLoggingFile.close();
    if (!lvWritten) {
        ShowErrorBox(QStringLiteral("Error closing log file \n") + uvLoggingFileName +
                     QLatin1Char('\n') + lvError);
    }

    const QFileInfo lvInfo(uvLoggingFileName);
    const QString lvName = lvInfo.fileName();
    // A name the caller chose without the marker stays as it is.
    if (!lvName.contains(QLatin1String("=="))) {
        return;
    }
    // Keeps the name up to the space after the last equals sign: "A Opened T1== Not Closed.log"
    // becomes "A Opened T1== Closed T2.log".
    const QString lvBase = lvInfo.absolutePath() + QLatin1Char('/') +
                           lvName.left(lvName.lastIndexOf(u'=') + 2) + QStringLiteral("Closed ") +
                           Stamp(false);
    QString lvNewName;
    if (!RenameWithoutReplacing(uvLoggingFileName, lvBase, QStringLiteral(".log"), lvNewName)) {
        ShowErrorBox(QStringLiteral("Error renaming temp log file: ") + uvLoggingFileName +
                     QStringLiteral(" to ") + lvNewName + QLatin1Char('\n') +
                     LastSystemErrorText());
        return;
    }
    // GetFilename gives the closed file's new name from here on, so callers can still find it.
    uvLoggingFileName = lvNewName;
}

void TLoggingSystem::LogMessage(const QString& pvCaller, const QString& pvValue) {
    LogRecord(MessageText(pvCaller, pvValue));
}

// The number follows a comma without a space: "Count" and 5 are logged as "Count,5".
void TLoggingSystem::LogMessage(const QString& pvCaller, const QString& pvValue, qint64 pvNumber) {
    LogMessage(pvCaller, pvValue + QLatin1Char(',') + QString::number(pvNumber));
}

void TLoggingSystem::LogMessage(const QString& pvCaller, quint64 pvNumber) {
    LogMessage(pvCaller, QString::number(pvNumber));
}

void TLoggingSystem::EnterProc(const QString& pvCaller) {
    LogMessage(QStringLiteral("Enter proc"), pvCaller);
}

void TLoggingSystem::ExitProc(const QString& pvCaller) {
    LogMessage(QStringLiteral("Exit proc"), pvCaller);
}

void TLoggingSystem::CopyToLogFile(const QString& pvFilename) {
    // A missing file is an ordinary record; one that exists but cannot be opened is shown in the
    // error box.
    if (!QFileInfo::exists(pvFilename)) {
        LogMessage(COPY_CALLER, QStringLiteral("Missing File: ") + pvFilename);
        return;
    }
    QFile lvFile(pvFilename);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Error opening file to copy to logs: ") + pvFilename +
                     QLatin1Char(' ') + LastSystemErrorText());
        return;
    }
    const QByteArray lvBytes = lvFile.readAll();
    lvFile.close();
    const QFileInfo lvInfo(pvFilename);
    // The hash stays 0 until the contents are hashed below. The log's own name is part of the
    // record because a new log file needs a full copy again.
    TLastCopy lvThis{lvInfo.absoluteFilePath(),
                     GetFilename(),
                     lvInfo.size(),
                     lvInfo.lastModified(),
                     0,
                     Stamp(true)};
    // The same file as last copied into this log file: said in one record.
    if (lvThis.Path == FLastCopy.Path && lvThis.LogFile == FLastCopy.LogFile &&
        lvThis.Size == FLastCopy.Size && lvThis.Modified == FLastCopy.Modified) {
        // Size and time can stay the same while the contents change, so equal bytes are confirmed
        // by hash before the copy is left out.
        lvThis.Hash = qHashBits(lvBytes.constData(), size_t(lvBytes.size()));
        if (lvThis.Hash == FLastCopy.Hash) {
            LogMessage(COPY_CALLER, QStringLiteral("unchanged since ") + FLastCopy.When +
                                        QStringLiteral(": ") + pvFilename);
            return;
        }
    } else {
        // Not needed for this copy, but the next call compares with it.
        lvThis.Hash = qHashBits(lvBytes.constData(), size_t(lvBytes.size()));
    }
    // The file's lines as they stand, between two records: one time stamp
    // and one prefix for the lot. Prefixing each of a large register's
    // million lines made every copy seven times the register's size.
    qint64 lvLines = qMax<qint64>(1, lvBytes.count('\n'));
    if (!lvBytes.isEmpty() && !lvBytes.endsWith('\n')) {
        ++lvLines;
    }
    // Holds back a change of file for a new day or for size until the copy is complete.
    FCopying = true;
    LogMessage(COPY_CALLER, QStringLiteral("StartOfFile ") + pvFilename + QStringLiteral(", ") +
                                QString::number(lvLines) + QStringLiteral(" lines follow"));
    // A last line without an end gets one, so that the EndOfFile record starts on its own line; an
    // empty file is written as one blank line.
    if (lvBytes.isEmpty() || lvBytes.endsWith('\n')) {
        WriteRecords(lvBytes.isEmpty() ? QByteArray("\r\n") : lvBytes, lvLines);
    } else {
        WriteRecords(lvBytes + "\r\n", lvLines);
    }
    LogMessage(COPY_CALLER, QStringLiteral("EndOfFile"));
    // Asked again because the record limit may have changed the file during the copy. The next
    // call must compare with the log in use now.
    lvThis.LogFile = GetFilename();
    FLastCopy = lvThis;
    // Cleared before the exit record, so that this record can set off a change of file that was
    // held back.
    FCopying = false;
    ExitProc(COPY_CALLER + QStringLiteral(", ") + QString::number(lvLines));
}

void TLoggingSystem::Cleanup(const QString& pvDirectory, int pvOldZipFileDays,
                             int pvOldLogFileDays) {
    // Without a folder, the one of the current log is cleaned.
    const QString lvFolder =
        pvDirectory.isEmpty() ? QFileInfo(GetFilename()).absolutePath() : pvDirectory;
    const TDateTime lvNow = Now();
    auto lvDeleteOld = [&](const QString& pvPattern, int pvDays, bool pvClearReadOnly) {
        const QFileInfoList lvEntries =
            QDir(lvFolder).entryInfoList({pvPattern}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& lvEntry : lvEntries) {
            // Ages are compared with their fraction: at a limit of 30, a file 30.0 days old stays
            // and one of 30.5 days goes.
            if (lvNow - FromQDateTime(lvEntry.lastModified()) <= pvDays) {
                continue;
            }
            if (pvClearReadOnly) {
                MakeWritable(lvEntry.filePath());
            }
            if (::unlink(QFile::encodeName(lvEntry.filePath()).constData()) != 0) {
                // A failure is shown and the loop goes on with the next file.
                ShowErrorBox(QStringLiteral("Error deleting: ") + lvEntry.filePath() +
                             QStringLiteral(" - ") + LastSystemErrorText());
            }
        }
    };
    lvDeleteOld(QStringLiteral("*.zip"), pvOldZipFileDays, false);
    lvDeleteOld(QStringLiteral("*.log"), pvOldLogFileDays, true);
    // "*.log" does not match a name ending in ".log.gz", so compressed logs need their own pass,
    // with the same age limit.
    lvDeleteOld(QStringLiteral("*.log.gz"), pvOldLogFileDays, false);
}

QString TLoggingSystem::GetFilename() const {
    return uvLoggingFileName;
}

int TLoggingSystem::FileDescriptor() const {
    // The file object is asked only while the log is running; -1 stands for no log, as in
    // gCurrentLogDescriptor.
    return FOperative ? uvLoggingFile.handle() : -1;
}

TLoggingSystem& TheLoggingSystem() {
    // Made at the first call, so code that runs during static initialisation can already log.
    static TLoggingSystem lvLog;
    return lvLog;
}

void LoggingSystemInitialize(const QString& pvLogFilename) {
    TheLoggingSystem().Initialize(pvLogFilename);
}

void LoggingSystemClose(const QString& pvLogMessage) {
    TheLoggingSystem().Close(pvLogMessage);
}

void LoggingSystemLogMessage(const QString& pvCaller, const QString& pvValue) {
    TheLoggingSystem().LogMessage(pvCaller, pvValue);
}

void LoggingSystemLogMessage(const QString& pvCaller, const QString& pvValue, qint64 pvNumber) {
    TheLoggingSystem().LogMessage(pvCaller, pvValue, pvNumber);
}

void LoggingSystemLogMessage(const QString& pvCaller, quint64 pvNumber) {
    TheLoggingSystem().LogMessage(pvCaller, pvNumber);
}

void LoggingSystemEnterProc(const QString& pvCaller) {
    TheLoggingSystem().EnterProc(pvCaller);
}

void LoggingSystemExitProc(const QString& pvCaller) {
    TheLoggingSystem().ExitProc(pvCaller);
}

void LoggingSystemCopyToLogFile(const QString& pvFilename) {
    TheLoggingSystem().CopyToLogFile(pvFilename);
}

void LoggingSystemCleanup(const QString& pvDirectory, int pvOldZipFileDays, int pvOldLogFileDays) {
    TheLoggingSystem().Cleanup(pvDirectory, pvOldZipFileDays, pvOldLogFileDays);
}

QString LoggingSystemGetFilename() {
    return TheLoggingSystem().GetFilename();
}

QString LoggingSystemCreateLogTime(bool pvIncludeDate, bool pvIncludeMSecs) {
    // With both flags the pattern is "dd/mm/yyyy hh:nn:ss.zzz", with neither "hh:nn:ss". The log's
    // own settings for seconds and milliseconds play no part.
    return FormatDateTime(QStringLiteral("%1hh:nn:ss%2")
                              .arg(pvIncludeDate ? QStringLiteral("dd/mm/yyyy ") : QString(),
                                   pvIncludeMSecs ? QStringLiteral(".zzz") : QString()),
                          Now());
}
