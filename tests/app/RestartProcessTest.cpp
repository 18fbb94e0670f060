// The real program restarting itself: started on a home of its own without a
// display, asked to restart (SIGHUP, the same path as System Setup's restart),
// it ends after starting its successor, which takes the instance lock.
#include "register/MemberRegister.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The process id written in the lock file while some process holds the lock;
// 0 while nobody holds it.
qint64 LockHolder(const QString& pvLockFile) {
    const int lvFd = ::open(QFile::encodeName(pvLockFile).constData(), O_RDONLY | O_CLOEXEC);
    if (lvFd < 0) {
        return 0;
    }
    const bool lvHeld = ::flock(lvFd, LOCK_SH | LOCK_NB) != 0;
    if (!lvHeld) {
        ::flock(lvFd, LOCK_UN);
    }
    char lvText[32] = {};
    const ssize_t lvRead = ::pread(lvFd, lvText, sizeof lvText - 1, 0);
    ::close(lvFd);
    return lvHeld && lvRead > 0 ? QByteArray(lvText).trimmed().toLongLong() : 0;
}

// Waits up to pvMs for the condition.
template <typename Condition> bool WaitFor(int pvMs, Condition pvCondition) {
    QElapsedTimer lvTimer;
    lvTimer.start();
    while (!pvCondition()) {
        if (lvTimer.elapsed() > pvMs) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

TEST(RealRestart, TheRestartedKioskTakesTheLockOnTheSameHome) {
    QTemporaryDir lvHome;
    QTemporaryDir lvRuntime;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, lvHomeDir);
    lvRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Ann"));
    lvRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
    lvRegister.uvMembersBarCode.SetValue(1, 1001);
    ASSERT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
    QFile lvIni(lvHomeDir + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::WriteOnly));
    lvIni.write("[ShedDetails]\r\nShedName=Restart Shed\r\n[System]\r\nAutoLoadWithWindows=0\r\n"
                "[Backups]\r\nBackupNumberBackups=0\r\n");
    lvIni.close();

    QProcessEnvironment lvEnvironment = QProcessEnvironment::systemEnvironment();
    lvEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lvEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), lvRuntime.path());
    lvEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), lvRuntime.path());
    QProcess lvFirst;
    lvFirst.setProcessEnvironment(lvEnvironment);
    lvFirst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lvFirst.start(QStringLiteral(TALLYBOARD_EXECUTABLE), {QStringLiteral("--home"), lvHome.path()});
    ASSERT_TRUE(lvFirst.waitForStarted(10000));
    const QString lvLockFile = lvRuntime.path() + QStringLiteral("/Tallyboard.lock");
    const qint64 lvFirstPid = lvFirst.processId();
    ASSERT_TRUE(WaitFor(30000, [&] { return LockHolder(lvLockFile) == lvFirstPid; }))
        << "the first kiosk never took the lock";

    ::kill(pid_t(lvFirstPid), SIGHUP);
    ASSERT_TRUE(lvFirst.waitForFinished(30000)) << "the first kiosk did not end";
    EXPECT_EQ(lvFirst.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lvFirst.exitCode(), 0);

    qint64 lvSecondPid = 0;
    ASSERT_TRUE(WaitFor(30000, [&] {
        lvSecondPid = LockHolder(lvLockFile);
        return lvSecondPid != 0 && lvSecondPid != lvFirstPid;
    })) << "no second kiosk took the lock";
    EXPECT_EQ(::kill(pid_t(lvSecondPid), 0), 0);
    QFile lvCommandLine(QStringLiteral("/proc/%1/cmdline").arg(lvSecondPid));
    ASSERT_TRUE(lvCommandLine.open(QIODevice::ReadOnly));
    const QList<QByteArray> lvArguments = lvCommandLine.readAll().split('\0');
    EXPECT_EQ(lvArguments.value(1), QByteArray("/RESTART"));
    EXPECT_EQ(lvArguments.value(3), QFile::encodeName(lvHome.path()));

    QString lvLogs;
    for (const QFileInfo& lvLog :
         QDir(lvHomeDir + QStringLiteral("Log Files")).entryInfoList(QDir::Files)) {
        QFile lvFile(lvLog.filePath());
        if (lvFile.open(QIODevice::ReadOnly)) {
            lvLogs += QString::fromUtf8(lvFile.readAll());
        }
    }
    EXPECT_TRUE(lvLogs.contains(QStringLiteral("=== Restarting")));

    ::kill(pid_t(lvSecondPid), SIGTERM);
    EXPECT_TRUE(WaitFor(30000, [&] { return LockHolder(lvLockFile) == 0; }));
}

} // namespace
