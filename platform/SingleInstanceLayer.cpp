/*
 * Lets one copy of the program run at a time by holding an exclusive flock on a small file.
 * DefaultLockFile picks the path, the constructor just stores it, and the first TryAcquire opens
 * the file and then polls for the lock. The open descriptor carries the lock, so it stays in FFd
 * until the destructor closes it. CheckIfAlreadyRunning turns the outcome into whether the program
 * may go on.
 */
#include "platform/SingleInstanceLayer.h"

#include "support/ErrorBox.h"
#include "support/LoggingLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FlockSingleInstance::FlockSingleInstance(const QString& pvLockFile) : FLockFile(pvLockFile) {}

FlockSingleInstance::~FlockSingleInstance() {
    if (FFd >= 0) {
        ::close(FFd);
    }
}

QString FlockSingleInstance::DefaultLockFile(const QString& pvHomeDir) {
    // Only a runtime folder that is this user's alone: in a shared folder
    // another user could put a file or a link at the lock's name first.
    const QString lvRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat lvFolder {};
    if (!lvRuntime.isEmpty() && ::stat(QFile::encodeName(lvRuntime).constData(), &lvFolder) == 0 &&
        S_ISDIR(lvFolder.st_mode) && lvFolder.st_uid == ::geteuid() &&
        (lvFolder.st_mode & 0077) == 0) {
        return lvRuntime + QStringLiteral("/Tallyboard.lock");
    }
    return QDir(pvHomeDir).filePath(QStringLiteral(".Tallyboard.lock"));
}

bool FlockSingleInstance::TryAcquire(int pvWaitMs) {
    if (FFd < 0) {
        // O_CLOEXEC keeps the descriptor out of programs started by exec; an inherited copy would
        // hold the lock after this process has ended.
        FFd = ::open(QFile::encodeName(FLockFile).constData(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat lvLock {};
        if (FFd >= 0 && (::fstat(FFd, &lvLock) != 0 || !S_ISREG(lvLock.st_mode))) {
            ::close(FFd);
            // Back at -1, so a later call opens the file afresh.
            FFd = -1;
        }
        if (FFd < 0) {
            return false;
        }
    }
    QElapsedTimer lvTimer;
    lvTimer.start();
    for (;;) {
        if (::flock(FFd, LOCK_EX | LOCK_NB) == 0) {
            WriteOwnPid();
            return true;
        }
        // Checked after the attempt, so a wait of 0 still tries once.
        if (lvTimer.elapsed() >= pvWaitMs) {
            return false;
        }
        QThread::msleep(20);
    }
}

void FlockSingleInstance::WriteOwnPid() {
    // Says which process holds the lock, for whoever looks.
    const QByteArray lvPid = QByteArray::number(qint64(::getpid())) + '\n';
    // Reached only with the lock held, so a waiting copy cannot overwrite the holder's id.
    // Emptying first keeps digits of a longer old id from staying behind a shorter one.
    if (::ftruncate(FFd, 0) == 0) {
        [[maybe_unused]] const ssize_t lvWritten =
            ::pwrite(FFd, lvPid.constData(), size_t(lvPid.size()), 0);
    }
}

bool CheckIfAlreadyRunning(TSingleInstanceLayer& pvLayer, const QStringList& pvArguments) {
    if (pvArguments.value(1) == QLatin1String("/RESTART")) {
        if (!pvLayer.TryAcquire(15000)) {
            LoggingSystemLogMessage(QStringLiteral("CheckIfAlreadyRunning"),
                                    QStringLiteral("old instance still running, carrying on"));
        }
        return true;
    }
    if (pvLayer.TryAcquire(100)) {
        return true;
    }
    ShowErrorBox(QStringLiteral("Program is already running!"));
    return false;
}
