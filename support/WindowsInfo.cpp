#include "support/WindowsInfo.h"

#include "platform/PowerOffLayer.h"
#include "support/LoggingLibrary.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

int AdjustforWindowsScaling(int pvValue, double pvDotsPerInch) {
    const long lvScalingPercent = std::lround(pvDotsPerInch / 96.0 * 100.0);
    return int(std::lround(double(pvValue) * double(lvScalingPercent) / 125.0));
}

int AdjustforWindowsScaling(int pvValue) {
    const QScreen* lvScreen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr;
    return AdjustforWindowsScaling(pvValue, lvScreen ? lvScreen->logicalDotsPerInchX() : 96.0);
}

bool CloseDownWindows(PowerOffLayer& pvLayer, int RebootParam) {
    LoggingSystemEnterProc(QStringLiteral("CloseDownWindows, ") + QString::number(RebootParam));
    const bool lvAccepted = (RebootParam & EWX_POWEROFF) != 0 && pvLayer.RequestPowerOff();
    LoggingSystemExitProc(QStringLiteral("CloseDownWindows, ") +
                          (lvAccepted ? QStringLiteral("accepted") : QStringLiteral("refused")));
    return lvAccepted;
}
