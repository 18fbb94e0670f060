// System Setup from the main window, and the restart it offers; a restart
// or a stop asked for from outside.
#include "app/MainForm.h"
#include "app/SystemSetupDialog.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "support/ApplicationsConstants.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QApplication>
#include <QTimer>

namespace {
// Opens System Setup and carries out restarts and stops, whether chosen in the dialog or asked for
// from outside. Requests from outside go through WhenNoDialogWaits, which checks every second and
// acts once no dialog or popup is open; a restart chosen in System Setup goes ahead at once.
// RestartKiosk starts the new process before it ends this one, so a failed start leaves the kiosk
// running.
const QString CRLF = QStringLiteral("\r\n");
} // namespace

void TMainForm::SystemSetupClick() {
    SystemSetup(true);
}

// With pvRequireAccess false the key combination is not asked for. The restart comes last because
// it closes this window when it succeeds.
void TMainForm::SystemSetup(bool pvRequireAccess) {
    ClearProgressiveSearch();
    if (pvRequireAccess && !CheckForKeystrokeAccess(FState.Settings.uvKeysSystemSetup)) {
        return;
    }
    const bool lvRestart = TSystemSetupDialog(FState, FServices).Run();
    ReturnFocus();
    if (lvRestart) {
        RestartKiosk();
    }
}

void TMainForm::RequestRestart() {
    LoggingSystemLogMessage(QStringLiteral("RestartKiosk"),
                            QStringLiteral("restart asked for; waits for open dialogs"));
    // A stop outranks a restart. A restart asked for after a stop is ignored, and a stop asked for
    // after a restart replaces it in WhenNoDialogWaits.
    if (!FStopAsked) {
        WhenNoDialogWaits([this] { RestartKiosk(); });
    }
}

void TMainForm::RequestStop() {
    LoggingSystemLogMessage(QStringLiteral("StopKiosk"),
                            QStringLiteral("stop asked for; waits for open dialogs"));
    FStopAsked = true;
    WhenNoDialogWaits([this] {
        // As "File, Exit", without its question: everything is saved as it
        // changes, and the log is closed as the window goes.
        FEnding = true;
        close();
        if (FServices.EndProgram) {
            FServices.EndProgram();
        }
    });
}

// Keeps one pending action at most: a new call discards the timer of the one before, along with
// its action. Even with no dialog open, the action waits for the first tick, a second later.
void TMainForm::WhenNoDialogWaits(std::function<void()> pvThen) {
    if (FEndTimer) {
        FEndTimer->stop();
        FEndTimer->deleteLater();
    }
    FEndTimer = new QTimer(this);
    FEndTimer->setInterval(1000);
    connect(FEndTimer, &QTimer::timeout, this, [this, pvThen] {
        if (NothingWaitingForAnswer()) {
            // Stopped before the action runs, so that it happens once. Otherwise a restart that
            // failed would be tried again on later ticks.
            FEndTimer->stop();
            pvThen();
        }
    });
    FEndTimer->start();
}

bool TMainForm::NothingWaitingForAnswer() const {
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        return false;
    }
    // Custom dialogs are looked for by type as well, because one may be visible without being
    // modal to Qt.
    for (QWidget* lvWindow : QApplication::topLevelWidgets()) {
        if (dynamic_cast<TCustomDialogForm*>(lvWindow) && lvWindow->isVisible()) {
            return false;
        }
    }
    return true;
}

void TMainForm::RestartKiosk(bool pvFirstSetup) {
    const QString lvCaller = QStringLiteral("RestartKiosk");
    QString lvHome = FState.uvHomeDir;
    // A trailing slash is dropped, but a lone "/" is kept: "/data/kiosk/" becomes "/data/kiosk".
    if (lvHome.endsWith(QLatin1Char('/')) && lvHome.size() > 1) {
        lvHome.chop(1);
    }
    const QString lvProgram = ExecutablePath();
    QStringList lvArguments = {QStringLiteral("/RESTART"), QStringLiteral("--home"), lvHome};
    if (FState.uvKioskMode) {
        lvArguments.append(QStringLiteral("--kiosk"));
    }
    if (pvFirstSetup) {
        lvArguments.append(QStringLiteral("--first-setup"));
    }
    LoggingSystemLogMessage(lvCaller, QStringLiteral("starting ") + lvProgram + QLatin1Char(' ') +
                                          lvArguments.join(QLatin1Char(' ')));
    QString lvError;
    // Nothing of this process has been shut down yet, so on failure the clock and the log simply
    // carry on.
    if (!FServices.Shell->StartProgram(lvProgram, lvArguments, lvError)) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("=== ERROR ") + lvError);
        PopupError(QStringLiteral("The kiosk could not restart itself:") + CRLF + lvError + CRLF +
                       QStringLiteral("The new settings take effect at the next start."),
                   nullptr, FState.Settings.uvSoundAwaitingReply);
        return;
    }
    ClockTimer->stop();
    LoggingSystemClose(QStringLiteral("Restarting"));
    FEnding = true;
    close();
    if (FServices.EndProgram) {
        FServices.EndProgram();
    }
}
