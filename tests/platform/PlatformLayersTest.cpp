/*
 * Checks the layers between the program and Linux: powering off, starting programs, the
 * single-instance lock and the clock. Functions such as CloseDownWindows and CheckIfAlreadyRunning
 * take a layer object, so the same logic runs here over recording fakes and over the real classes.
 * The real layers get targets of the test's own, such as a private D-Bus daemon, temporary folders
 * and a separate lock file. Some tests change process-wide state, namely named bus connections, an
 * environment variable and the clock behind TheClock(), and put it back when they are done.
 */
#include "fakes/ErrorBoxRecorder.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePlatformLayers.h"
#include "platform/PowerOffLayer.h"
#include "platform/ShellLayer.h"
#include "platform/SingleInstanceLayer.h"
#include "support/Execute.h"
#include "support/WindowsInfo.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace {

TEST(PowerOff, CloseDownWindowsAsksOnlyForPowerOff) {
    RecordingPowerOff lvLayer;
    EXPECT_TRUE(CloseDownWindows(lvLayer, EWX_POWEROFF | EWX_FORCE));
    // Without EWX_POWEROFF the request is refused before it reaches the layer, so the count below
    // is still 1 from the first call.
    EXPECT_FALSE(CloseDownWindows(lvLayer, EWX_FORCE));
    EXPECT_EQ(lvLayer.Calls, 1);
    lvLayer.RefusedBecause = QStringLiteral("Access denied");
    EXPECT_FALSE(CloseDownWindows(lvLayer, EWX_POWEROFF | EWX_FORCE));
}

// A layer whose system never answers.
class SilentPowerOff final : public PowerOffLayer {
public:
    // The answer callback is dropped uncalled, so CloseDownWindows can only return through its own
    // time limit.
    void RequestPowerOff(TPowerOffAnswer) override {}
};

TEST(PowerOff, CloseDownWindowsWaitsForTheAnswerOnlySoLong) {
    SilentPowerOff lvLayer;
    QElapsedTimer lvTimer;
    lvTimer.start();
    EXPECT_FALSE(CloseDownWindows(lvLayer, EWX_POWEROFF, 200));
    // The limit given was 200 ms. The bound is far wider so that a busy machine does not fail the
    // test, yet it still catches a wait without end.
    EXPECT_LT(lvTimer.elapsed(), 5000);
}

TEST(PowerOff, LogindRequestIsTheNonInteractivePowerOffCall) {
    const QDBusMessage lvMessage = LogindPowerOff::PowerOffMessage();
    EXPECT_EQ(lvMessage.service(), QStringLiteral("org.freedesktop.login1"));
    EXPECT_EQ(lvMessage.path(), QStringLiteral("/org/freedesktop/login1"));
    EXPECT_EQ(lvMessage.interface(), QStringLiteral("org.freedesktop.login1.Manager"));
    EXPECT_EQ(lvMessage.member(), QStringLiteral("PowerOff"));
    ASSERT_EQ(lvMessage.arguments().size(), 1);
    // The one argument of logind's PowerOff says whether the user may be asked for authorization.
    // False makes a missing permission an immediate error instead of a password prompt.
    EXPECT_EQ(lvMessage.arguments().first(), QVariant(false));
}

TEST(PowerOff, RealLayerWithoutABusRefusesAtOnce) {
    // Never the system bus here: the test must not power anything off.
    LogindPowerOff lvLayer(QDBusConnection(QStringLiteral("no such bus")));
    QElapsedTimer lvTimer;
    lvTimer.start();
    bool lvAnswered = false;
    lvLayer.RequestPowerOff([&](bool pvAccepted, const QString& pvReason) {
        lvAnswered = true;
        EXPECT_FALSE(pvAccepted);
        EXPECT_TRUE(pvReason.startsWith(QStringLiteral("no system bus")));
    });
    // No event loop runs between the request and this check, so the layer has to call back from
    // within RequestPowerOff when it has no connection. This also keeps the captured locals valid.
    EXPECT_TRUE(lvAnswered);
    EXPECT_LT(lvTimer.elapsed(), 5000);
}

// Stands in for logind on a private bus: every call is refused.
class RefusingLogind final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& pvMessage, const QDBusConnection& pvBus) override {
        Calls.append(pvMessage.member());
        pvBus.send(
            pvMessage.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                       QStringLiteral("Not in a test")));
        // True tells Qt that the message has been dealt with. The error reply was sent by hand
        // above, and false would make Qt treat the call as unhandled.
        return true;
    }
    QStringList Calls;
};

TEST(PowerOff, RealLayerReportsTheRefusalOfTheService) {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon on this machine";
    }
    QProcess lvDaemon;
    // --nofork keeps the daemon as the direct child of lvDaemon, so that kill() below ends it.
    // --print-address writes the address of the new bus to its output, which is how the test
    // learns where to connect.
    lvDaemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address")});
    ASSERT_TRUE(lvDaemon.waitForReadyRead(10000));
    const QString lvAddress = QString::fromUtf8(lvDaemon.readLine()).trimmed();
    {
        // The inner scope destroys the connection objects before disconnectFromBus is called,
        // because Qt keeps a connection open while any object still refers to it.
        QDBusConnection lvService =
            QDBusConnection::connectToBus(lvAddress, QStringLiteral("logind"));
        ASSERT_TRUE(lvService.isConnected());
        RefusingLogind lvLogind;
        ASSERT_TRUE(
            lvService.registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), &lvLogind));
        // The name is claimed after the object is registered, so a caller that finds the service
        // also finds its object.
        ASSERT_TRUE(lvService.registerService(QStringLiteral("org.freedesktop.login1")));

        // The connection name differs from "logind", so this is a second connection to the same
        // daemon and the call really travels over the bus.
        LogindPowerOff lvLayer(QDBusConnection::connectToBus(lvAddress, QStringLiteral("kiosk")));
        EXPECT_FALSE(CloseDownWindows(lvLayer, EWX_POWEROFF | EWX_FORCE, 10000));
        // Exactly one entry shows that the call arrived and was not repeated after the refusal.
        EXPECT_EQ(lvLogind.Calls, QStringList{QStringLiteral("PowerOff")});
        lvService.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kiosk"));
    lvDaemon.kill();
    lvDaemon.waitForFinished();
}

TEST(Shell, ProgramsStartWithTheirParametersAndDocumentsOpen) {
    ErrorBoxRecorder lvBoxes;
    RecordingShell lvShell;
    // The parameters come as one string and are split as on a command line: the quotes keep "two
    // words" together and are removed. The recorder joins the program and its parameters with
    // bars.
    ExecuteFileEx(lvShell, QStringLiteral("/bin/sh"), QStringLiteral("/RESTART \"two words\""));
    EXPECT_EQ(lvShell.Started, QStringList{QStringLiteral("/bin/sh|/RESTART|two words")});
    ExecuteFileEx(lvShell, QStringLiteral("/tmp/Members.csv"), QString());
    EXPECT_EQ(lvShell.Opened, QStringList{QStringLiteral("/tmp/Members.csv")});
    // This is the whole list, so the program started first put up no box. Only the document that
    // could not be opened did, and the box names it.
    EXPECT_EQ(lvBoxes.Boxes, QStringList{QStringLiteral("cannot open /tmp/Members.csv")});
}

TEST(Shell, RealShellStartsAProgramAndReportsFailures) {
    QTemporaryDir lvFolder;
    const QString lvMarker = lvFolder.path() + QStringLiteral("/started");
    LinuxShell lvShell;
    QString lvError;
    // With sh -c, the first argument after the script becomes $0. The path is thus handed over as
    // an argument of its own and needs no escaping inside the script.
    ASSERT_TRUE(lvShell.StartProgram(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("touch \"$0\""), lvMarker},
        lvError));
    // StartProgram can return before the shell has run touch, so the marker is polled for, at most
    // 100 times 20 ms, or about two seconds.
    for (int i = 0; i < 100 && !QFile::exists(lvMarker); ++i) {
        QThread::msleep(20);
    }
    EXPECT_TRUE(QFile::exists(lvMarker));

    EXPECT_FALSE(lvShell.StartProgram(lvFolder.path() + QStringLiteral("/missing"), {}, lvError));
    EXPECT_FALSE(lvError.isEmpty());
    EXPECT_FALSE(lvShell.OpenDocument(lvFolder.path() + QStringLiteral("/none.pdf"), lvError));
    EXPECT_TRUE(lvError.contains(QStringLiteral("No such file")));
}

TEST(SingleInstance, ASecondInstanceIsRefusedButARestartWaitsAndGoesOn) {
    ErrorBoxRecorder lvBoxes;
    QTemporaryDir lvFolder;
    const QString lvLock = lvFolder.path() + QStringLiteral("/Tallyboard.lock");
    // Held by pointer so that the thread below can destroy it, and with it give up the lock, while
    // the restarted instance is already waiting.
    auto lvFirst = std::make_unique<FlockSingleInstance>(lvLock);
    ASSERT_TRUE(CheckIfAlreadyRunning(*lvFirst, {QStringLiteral("tallyboard")}));

    FlockSingleInstance lvSecond(lvLock);
    // lvFirst holds the lock in this same process, and a second object on the same path is refused
    // all the same. That lets one process play both instances.
    EXPECT_FALSE(CheckIfAlreadyRunning(lvSecond, {QStringLiteral("tallyboard")}));
    EXPECT_EQ(lvBoxes.Boxes, QStringList{QStringLiteral("Program is already running!")});

    // The old instance ends a moment after starting the new one.
    std::thread lvEnding([&] {
        QThread::msleep(200);
        lvFirst.reset();
    });
    FlockSingleInstance lvRestarted(lvLock);
    // /RESTART makes the check wait for the lock instead of giving up at once. The lock is still
    // held when the wait begins and comes free after about 200 ms.
    EXPECT_TRUE(CheckIfAlreadyRunning(lvRestarted,
                                      {QStringLiteral("tallyboard"), QStringLiteral("/RESTART")}));
    lvEnding.join();
    EXPECT_EQ(lvBoxes.Boxes.size(), 1) << "no box for a restart";
    FlockSingleInstance lvThird(lvLock);
    EXPECT_FALSE(lvThird.TryAcquire(0)) << "the restarted instance holds the lock";
}

// The lock is in the runtime folder only when that is the user's alone, else
// in the home; never in a shared folder, and never opened through a link.
TEST(SingleInstance, TheLockIsNeverInASharedFolderNorOpenedThroughALink) {
    QTemporaryDir lvHome;
    QTemporaryDir lvRuntime;
    // Whether the variable was set is kept apart from its value, because qgetenv returns an empty
    // array both for an unset and for an empty variable.
    const bool lvWasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray lvWas = qgetenv("XDG_RUNTIME_DIR");
    const QString lvInHome = lvHome.path() + QStringLiteral("/.Tallyboard.lock");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(FlockSingleInstance::DefaultLockFile(lvHome.path()), lvInHome);
    // QTemporaryDir creates its folder with access for the owner alone, so this one qualifies as a
    // private runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lvRuntime.path()));
    EXPECT_EQ(FlockSingleInstance::DefaultLockFile(lvHome.path()),
              lvRuntime.path() + QStringLiteral("/Tallyboard.lock"));
    ::chmod(QFile::encodeName(lvRuntime.path()).constData(), 01777);
    // Mode 01777 is that of /tmp: everyone may write, and the sticky bit does not make the folder
    // count as private. The choice falls back to the home.
    EXPECT_EQ(FlockSingleInstance::DefaultLockFile(lvHome.path()), lvInHome) << "a shared folder";
    if (lvWasSet) {
        qputenv("XDG_RUNTIME_DIR", lvWas);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
    }

    QFile lvRegister(lvHome.path() + QStringLiteral("/MembersData.dat"));
    ASSERT_TRUE(lvRegister.open(QIODevice::WriteOnly));
    lvRegister.write("the register\r\n");
    lvRegister.close();
    // The lock's path now leads to a file with content worth keeping. The refusal alone would not
    // show that the target was left untouched, so its bytes are compared afterwards.
    ASSERT_TRUE(QFile::link(lvRegister.fileName(), lvInHome));
    FlockSingleInstance lvLinked(lvInHome);
    EXPECT_FALSE(lvLinked.TryAcquire(0));
    ASSERT_TRUE(lvRegister.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvRegister.readAll(), QByteArray("the register\r\n"));
}

TEST(ClockLayer, SystemClockCountsFromBootAndTestsCanSetIt) {
    const qint64 lvTicks = TheClock().TickCountMs();
    EXPECT_GT(lvTicks, 0);
    {
        // While lvFake lives, TheClock() answers from it. Its destructor brings the system clock
        // back, hence the scope.
        FakeClock lvFake(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        EXPECT_EQ(TheClock().LocalNow(), QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        lvFake.Advance(20);
        // The fake starts at 1000000 ticks, so advancing it by 20 gives 1000020.
        EXPECT_EQ(TheClock().TickCountMs(), 1000020);
    }
    EXPECT_GE(TheClock().TickCountMs(), lvTicks) << "the system clock is back";
}

} // namespace
