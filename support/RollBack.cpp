#include "support/RollBack.h"

#include "support/CompressedCopy.h"
#include "support/DateTimeRoutines.h"
#include "support/ErrorBox.h"
#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"
#include "support/PrivateFiles.h"
#include "support/Zstd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TRollBackSettings& RollBackSettings() {
    static TRollBackSettings lvSettings;
    return lvSettings;
}

std::mutex& RollbackFolderLock() {
    static std::mutex lvLock;
    return lvLock;
}

QString RollbackFolderFor(const QString& pvFilename) {
    const QString& lvFolder = RollBackSettings().rbRollbackDirectory;
    QString lvPath = QDir::isAbsolutePath(lvFolder)
                         ? lvFolder
                         : QFileInfo(pvFilename).absolutePath() + QLatin1Char('/') + lvFolder;
    if (!lvPath.endsWith(QLatin1Char('/'))) {
        lvPath += QLatin1Char('/');
    }
    return lvPath;
}

namespace {

QByteArray FirstBytes(const QString& pvPath, int pvCount) {
    QFile lvFile(pvPath);
    return lvFile.open(QIODevice::ReadOnly) ? lvFile.read(pvCount) : QByteArray();
}

// The copies that other copies in the folder were compressed against: while
// one is needed it is never the copy replaced. Read only when a compressed
// copy is next in line, so a plain save reads no headers.
class TReferencesInUse {
public:
    explicit TReferencesInUse(const QStringList& pvCopies) : FCopies(pvCopies) {}
    bool Holds(const QString& pvCopy) {
        // Only a copy compressed on its own is ever compressed against: a
        // plain one or one compressed against another is free to go, and
        // the headers are read only when such a copy is next in line.
        if (!IsZstd(FirstBytes(pvCopy, 4))) {
            return false;
        }
        if (!FRead) {
            FRead = true;
            for (const QString& lvCopy : FCopies) {
                const QString lvName = ReferenceNameOf(FirstBytes(lvCopy, COPY_HEADER_MOST));
                if (!lvName.isEmpty()) {
                    FNames.insert(lvName);
                }
            }
        }
        return FNames.contains(QFileInfo(pvCopy).fileName());
    }

private:
    const QStringList& FCopies;
    QSet<QString> FNames;
    bool FRead = false;
};

// Said once a run: a name the copies cannot take is met at every save.
void SayNotAPlainFile(const QString& pvPath) {
    static QSet<QString> lvSaid;
    static std::mutex lvLock;
    const std::lock_guard lvHeld(lvLock);
    if (!lvSaid.contains(pvPath)) {
        lvSaid.insert(pvPath);
        LoggingSystemLogMessage(QStringLiteral("GetNextRollbackFile"),
                                pvPath + QStringLiteral(" is not a plain file: its number is "
                                                        "skipped"));
    }
}

} // namespace

bool IsRollbackCopyName(const QString& pvName, const QString& pvFilename) {
    const QString lvPrefix =
        QFileInfo(pvFilename).completeBaseName() + RollBackSettings().rbBackupExtension;
    return pvName.size() > lvPrefix.size() && pvName.startsWith(lvPrefix) &&
           std::all_of(pvName.begin() + lvPrefix.size(), pvName.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString GetNextRollbackFile(const QString& pvFilename, bool pvUseRollbackSubDir) {
    LoggingSystemEnterProc(QStringLiteral("GetNextRollbackFile"));
    const TRollBackSettings& lvSettings = RollBackSettings();
    const QFileInfo lvSource(pvFilename);
    QString lvBase = pvUseRollbackSubDir ? RollbackFolderFor(pvFilename)
                                         : lvSource.absolutePath() + QLatin1Char('/');
    lvBase += lvSource.completeBaseName() + lvSettings.rbBackupExtension;

    // The folder's names are read once: a kiosk keeps hundreds of copies,
    // and asking after each name in turn cost every scan a thousand calls.
    // A name held by a folder, a pipe or a link is neither free nor a copy.
    const QFileInfo lvBaseInfo(lvBase);
    QSet<QString> lvTaken;
    QSet<QString> lvNotPlain;
    for (const QFileInfo& lvEntry :
         QDir(lvBaseInfo.absolutePath())
             .entryInfoList({lvBaseInfo.fileName() + QLatin1Char('*')},
                            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDir::NoSort)) {
        lvTaken.insert(lvEntry.fileName());
        if (lvEntry.isSymLink() || !lvEntry.isFile()) {
            lvNotPlain.insert(lvEntry.fileName());
        }
    }
    QString lvAnswer;
    QStringList lvCopies;
    for (int n = 1; n <= lvSettings.rbRollBackMaxFiles && lvAnswer.isEmpty(); ++n) {
        const QString lvName = lvBaseInfo.fileName() + QString::number(n);
        if (lvNotPlain.contains(lvName)) {
            SayNotAPlainFile(lvBase + QString::number(n));
        } else if (!lvTaken.contains(lvName)) {
            lvAnswer = lvBase + QString::number(n);
        } else {
            lvCopies.append(lvBase + QString::number(n));
        }
    }
    if (lvAnswer.isEmpty()) {
        // The oldest copy goes. Copies dated after now were made before the
        // clock was set back: the oldest of those goes first, so that what is
        // saved meanwhile (dated earlier than all of them) is kept.
        const QDateTime lvNow = ToQDateTime(Now());
        QList<std::pair<QDateTime, QString>> lvByAge;
        for (const QString& lvCopy : lvCopies) {
            lvByAge.append({QFileInfo(lvCopy).lastModified(), lvCopy});
        }
        const bool lvClockSetBack =
            std::any_of(lvByAge.begin(), lvByAge.end(),
                        [&](const auto& pvCopy) { return pvCopy.first > lvNow; });
        std::stable_sort(lvByAge.begin(), lvByAge.end(), [&](const auto& a, const auto& b) {
            if (lvClockSetBack && (a.first > lvNow) != (b.first > lvNow)) {
                return a.first > lvNow;
            }
            return a.first < b.first;
        });
        TReferencesInUse lvReferences(lvCopies);
        for (const auto& [lvModified, lvCopy] : lvByAge) {
            if (!lvReferences.Holds(lvCopy)) {
                lvAnswer = lvCopy;
                break;
            }
        }
        if (lvAnswer.isEmpty()) {
            lvAnswer = lvByAge.isEmpty() ? lvBase + QStringLiteral("1") : lvByAge.first().second;
        }
    }
    LoggingSystemExitProc(QStringLiteral("GetNextRollbackFile,") + lvAnswer);
    return lvAnswer;
}

namespace {

// A copy kept by a link holds the old register's pages in the page cache;
// every later save then has to find fresh pages for its whole write, which
// made a save ten times slower than the disk needs. The copy is only read
// back by a rollback, so its pages are let go at once.
void ForgetCachedPages(const QByteArray& pvPath) {
    const int lvFile = ::open(pvPath.constData(), O_RDONLY | O_CLOEXEC);
    if (lvFile >= 0) {
        ::posix_fadvise(lvFile, 0, 0, POSIX_FADV_DONTNEED);
        ::close(lvFile);
    }
}

// Makes the copy; answers what went wrong, empty when nothing did. Popups
// are left to the caller, outside the folder's lock: a popup turns the
// event loop, which may save again.
QString MakeRollbackCopy(const QString& pvFilename, const QString& pvTarget) {
    const QString lvFolderPath = QFileInfo(pvTarget).absolutePath();
    if (!MakePrivateFolder(lvFolderPath)) {
        return QStringLiteral("Unable to create directory: ") + lvFolderPath;
    }
    QString lvError;
    if (QFile::exists(pvTarget) && !QFile::remove(pvTarget)) {
        lvError = QStringLiteral("Unable to delete old Rollback file: ") + pvTarget;
    }
    if (!QFile::exists(pvFilename)) {
        return lvError;
    }
    // The saved files are replaced by a rename, never written over in place,
    // so the old file stays whole under a second name: a link costs nothing
    // where a copy of the register costs its whole size. Across file systems
    // (a stick) it is copied.
    const QByteArray lvFrom = QFile::encodeName(pvFilename);
    const QByteArray lvTo = QFile::encodeName(pvTarget);
    const bool lvLinked =
        linkat(AT_FDCWD, lvFrom.constData(), AT_FDCWD, lvTo.constData(), AT_SYMLINK_FOLLOW) == 0;
    const QString lvNoLink = lvLinked ? QString() : LastSystemErrorText();
    if (!lvLinked && !QFile::copy(pvFilename, pvTarget)) {
        return QStringLiteral("Unable to copy Rollback file: ") + pvFilename +
               QStringLiteral(" to ") + pvTarget;
    }
    if (lvLinked) {
        ForgetCachedPages(lvTo);
    } else if (struct stat lvSource{}; ::stat(lvFrom.constData(), &lvSource) == 0) {
        ::chmod(lvTo.constData(), PrivateModeLike(lvSource.st_mode));
    }
    // The copy is dated when it was made, which the oldest-copy rule relies on.
    const qint64 lvMs = ToQDateTime(Now()).toMSecsSinceEpoch();
    const timespec lvTimes[2] = {{0, UTIME_OMIT},
                                 {time_t(lvMs / 1000), long(lvMs % 1000) * 1000000L}};
    utimensat(AT_FDCWD, lvTo.constData(), lvTimes, 0);
    LoggingSystemLogMessage(QStringLiteral("SaveRollbackFile"),
                            lvLinked ? QStringLiteral("linked")
                                     : QStringLiteral("copied (no link: ") + lvNoLink +
                                           QLatin1Char(')'));
    return lvError;
}
} // namespace

QString SaveRollbackFile(const QString& pvFilename, bool pvUseRollbackSubDir) {
    LoggingSystemEnterProc(QStringLiteral("SaveRollbackFile"));
    QString lvTarget;
    QString lvError;
    {
        const std::lock_guard lvFolder(RollbackFolderLock());
        lvTarget = GetNextRollbackFile(pvFilename, pvUseRollbackSubDir);
        lvError = MakeRollbackCopy(pvFilename, lvTarget);
    }
    if (!lvError.isEmpty()) {
        PopupError(lvError);
    }
    LoggingSystemExitProc(QStringLiteral("SaveRollbackFile,") + lvTarget);
    return lvTarget;
}
