/*
 * Scales design sizes to the screen's resolution and carries out a power-off request.
 * CloseDownWindows turns the layer's callback into a plain yes or no by running a local event loop
 * until the answer or the time limit comes.
 */
#include "support/WindowsInfo.h"

#include "platform/PowerOffLayer.h"
#include "support/LoggingLibrary.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

// The resolution is first rounded to a whole percentage of 96 dots per inch, then related to 125.
// At 144 that is 150 %, so 10 becomes 12.
int AdjustforWindowsScaling(int pvValue, double pvDotsPerInch) {
    const long lvScalingPercent = std::lround(pvDotsPerInch / 96.0 * 100.0);
    return int(std::lround(double(pvValue) * double(lvScalingPercent) / 125.0));
}

int AdjustforWindowsScaling(int pvValue) {
    // Without a GUI application or a screen, 96 dots per inch are assumed.
    const QScreen* lvScreen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr;
    return AdjustforWindowsScaling(pvValue, lvScreen ? lvScreen->logicalDotsPerInchX() : 96.0);
}

// Without EWX_POWEROFF nothing is requested and the result is false. Other events of the
// application are still handled during the wait.
bool CloseDownWindows(PowerOffLayer& pvLayer, int RebootParam, int pvWaitMs) {
    const QString lvCaller = QStringLiteral("CloseDownWindows");
    LoggingSystemEnterProc(lvCaller + QStringLiteral(", ") + QString::number(RebootParam));
    bool lvAnswered = false;
    bool lvAccepted = false;
    if ((RebootParam & EWX_POWEROFF) != 0) {
        QEventLoop lvWait;
        QString lvReason;
        pvLayer.RequestPowerOff([&](bool pvAccepted, const QString& pvReason) {
            lvAnswered = true;
            lvAccepted = pvAccepted;
            lvReason = pvReason;
            lvWait.quit();
        });
        // The answer may come during the request itself. Its quit then has no running loop to end,
        // and starting one now would wait out the whole time limit.
        if (!lvAnswered) {
            QTimer::singleShot(pvWaitMs, &lvWait, &QEventLoop::quit);
            lvWait.exec();
        }
        if (!lvAnswered) {
            LoggingSystemLogMessage(lvCaller,
                                    QStringLiteral("=== ERROR no answer to the power-off within "
                                                   "%1 s")
                                        .arg(pvWaitMs / 1000));
        } else if (!lvAccepted) {
            LoggingSystemLogMessage(lvCaller,
                                    QStringLiteral("=== ERROR power-off refused: ") + lvReason);
        }
    }
    LoggingSystemExitProc(lvCaller + QStringLiteral(", ") +
                          (lvAccepted ? QStringLiteral("accepted") : QStringLiteral("refused")));
    return lvAccepted;
}
