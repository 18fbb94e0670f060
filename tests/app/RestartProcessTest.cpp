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

// A home of one member, its settings such that nothing else is started.
void WriteSmallHome(const QString& pvHomeDir) {
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    lvRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Ann"));
    lvRegister.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
    lvRegister.uvMembersBarCode.SetValue(1, 1001);
    ASSERT_TRUE(lvRegister.SaveToDisk(lvRegister.DataFilePath()));
    QFile lvIni(pvHomeDir + QStringLiteral("Tallyboard.ini"));
    ASSERT_TRUE(lvIni.open(QIODevice::WriteOnly));
    lvIni.write("[ShedDetails]\r\nShedName=Restart Shed\r\n[System]\r\nAutoLoadWithWindows=0\r\n"
                "[Backups]\r\nBackupNumberBackups=0\r\n");
}

// Every log file of the home, one text.
QString Logs(const QString& pvHomeDir) {
    QString lvLogs;
    for (const QFileInfo& lvLog :
         QDir(pvHomeDir + QStringLiteral("Log Files")).entryInfoList(QDir::Files)) {
        QFile lvFile(lvLog.filePath());
        if (lvFile.open(QIODevice::ReadOnly)) {
            lvLogs += QString::fromUtf8(lvFile.readAll());
        }
    }
    return lvLogs;
}

QProcessEnvironment KioskEnvironment(const QString& pvRuntime) {
    QProcessEnvironment lvEnvironment = QProcessEnvironment::systemEnvironment();
    lvEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lvEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), pvRuntime);
    lvEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), pvRuntime);
    return lvEnvironment;
}

TEST(RealRestart, TheRestartedKioskTakesTheLockOnTheSameHome) {
    QTemporaryDir lvHome;
    QTemporaryDir lvRuntime;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    ASSERT_NO_FATAL_FAILURE(WriteSmallHome(lvHomeDir));
    const QProcessEnvironment lvEnvironment = KioskEnvironment(lvRuntime.path());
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

    EXPECT_TRUE(Logs(lvHomeDir).contains(QStringLiteral("=== Restarting")));

    ::kill(pid_t(lvSecondPid), SIGTERM);
    EXPECT_TRUE(WaitFor(30000, [&] { return LockHolder(lvLockFile) == 0; }));
}

// SIGTERM, as systemd and a shutdown stop the kiosk, closes it as "File,
// Exit" does: it ends normally and its log is closed, so the next start
// does not take it for a crash.
TEST(RealStop, SigtermClosesTheKioskAsFileExitDoes) {
    QTemporaryDir lvHome;
    QTemporaryDir lvRuntime;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    ASSERT_NO_FATAL_FAILURE(WriteSmallHome(lvHomeDir));
    QProcess lvKiosk;
    lvKiosk.setProcessEnvironment(KioskEnvironment(lvRuntime.path()));
    lvKiosk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lvKiosk.start(QStringLiteral(TALLYBOARD_EXECUTABLE), {QStringLiteral("--home"), lvHome.path()});
    ASSERT_TRUE(lvKiosk.waitForStarted(10000));
    const QString lvLockFile = lvRuntime.path() + QStringLiteral("/Tallyboard.lock");
    ASSERT_TRUE(WaitFor(30000, [&] { return LockHolder(lvLockFile) == lvKiosk.processId(); }));

    ::kill(pid_t(lvKiosk.processId()), SIGTERM);
    ASSERT_TRUE(lvKiosk.waitForFinished(30000)) << "the kiosk did not end";
    EXPECT_EQ(lvKiosk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lvKiosk.exitCode(), 0);
    const QString lvLogs = Logs(lvHomeDir);
    EXPECT_TRUE(lvLogs.contains(QStringLiteral("stop asked for")));
    EXPECT_TRUE(lvLogs.contains(QStringLiteral("=== Logging System closing...")))
        << lvLogs.right(600).toStdString();
}

} // namespace
