// The two ways out: closing the window, and the end-of-day shut-down.
#include "app/MainForm.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QCloseEvent>
#include <QTimer>

namespace {
// Closes the program in two ways, each behind its own question. An ordinary close is asked about
// in closeEvent, while ShutdownPanelClick asks first, runs the end of day and then closes the
// window itself. FEnding links the two: it is set before close() is called, so closeEvent does not
// ask a second time.
constexpr double QUESTION_SCALE = 1.5;
const QString CRLF = QStringLiteral("\r\n");
} // namespace

void TMainForm::closeEvent(QCloseEvent* pvEvent) {
    // FEnding is tested first, so the question is not even shown during a shut-down. Ignoring the
    // event is what keeps the window open after a "No".
    if (!FEnding && !gxFormScreenCloseQuery()) {
        pvEvent->ignore();
        return;
    }
    TgxFormScreen::closeEvent(pvEvent);
}

void TMainForm::FormClose(QCloseEvent*) {
    gxFormScreenClose();
}

bool TMainForm::gxFormScreenCloseQuery() {
    ClearProgressiveSearch();
    // The scale is not tied to one dialog, so it is put back to 1.0 straight after the answer;
    // otherwise later dialogs would be drawn at 1.5 as well.
    SetDialogScale(QUESTION_SCALE);
    const bool lvYes = PopupAskYesNo(
        QStringLiteral("Exit Progam?"),
        QStringLiteral("{bIf you are closing for the end of a day, you should go through the "
                       "\"Shutdown\" command.") +
            CRLF + CRLF +
            QStringLiteral("Closing in this manner (using \"X\") should normally only used for a "
                           "temporary shutdown (e.g. to move the computer, or install an update)") +
            CRLF + QStringLiteral("Proceed?}b"),
        nullptr, FState.Settings.uvSoundAwaitingReply);
    SetDialogScale(1.0);
    return lvYes;
}

void TMainForm::gxFormScreenClose() {
    // The clock is stopped before the log is closed, because its tick asks the logging system for
    // its state.
    ClockTimer->stop();
    LoggingSystemClose(QStringLiteral("Logging System closing..."));
}

void TMainForm::ShutdownPanelClick() {
    ClearProgressiveSearch();
    if (!CheckForKeystrokeAccess(FState.Settings.uvKeysShutdown)) {
        return;
    }
    // The panel looks pressed while the question is open and during the end of day; both the
    // refusal and the finished run raise it again.
    ShutdownPanel->setFrameShadow(QFrame::Sunken);
    SetDialogScale(QUESTION_SCALE);
    const bool lvYes = PopupAskYesNo(
        QStringLiteral("CAUTION: Shutdown"),
        QStringLiteral("CAUTION: this will log every one out, close this program and shutdown "
                       "Windows") +
            CRLF + CRLF + QStringLiteral("Continue?"),
        nullptr, FState.Settings.uvSoundAwaitingReply);
    SetDialogScale(1.0);
    if (!lvYes) {
        ShutdownPanel->setFrameShadow(QFrame::Raised);
        return;
    }
    // Stopped after the "Yes" and before EndOfDay, so that no tick works on the kiosk while
    // everyone is being logged out.
    ClockTimer->stop();
    FKiosk->EndOfDay();
    ShutdownPanel->setFrameShadow(QFrame::Raised);
    FEnding = true;
    close();
    // EndProgram may be unset, and then closing the window is the last step here.
    if (FServices.EndProgram) {
        FServices.EndProgram();
    }
}
