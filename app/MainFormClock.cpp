// The main window's one-second clock.
#include "app/MainForm.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "platform/Clock.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

#include <QTimer>

namespace {
// The tick never runs inside itself: its timer is stopped for the length of
// the tick and started again however the tick ends.
class TTickGuard {
public:
    // A tick or start-up task may show dialogs or handle events; with the timer stopped, no second
    // tick can come in meanwhile.
    explicit TTickGuard(QTimer* pvTimer) : FTimer(pvTimer) { FTimer->stop(); }
    // start() begins a whole new interval, so the time spent working is added to the gap: with a
    // one-second interval and 400 ms of work, ticks begin 1.4 s apart.
    ~TTickGuard() { FTimer->start(); }
    // A copy would start the timer when it went out of scope, while the first guard still needed
    // it stopped.
    TTickGuard(const TTickGuard&) = delete;
    TTickGuard& operator=(const TTickGuard&) = delete;

private:
    QTimer* FTimer;
};
} // namespace

void TMainForm::StartClock() {
    ClockTimer->start();
}

void TMainForm::StartupTasksOnceShown() {
    // A delay of zero puts the work off until control is back in the event loop. With this window
    // as context, Qt drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        TTickGuard lvGuard(ClockTimer);
        FKiosk->Housekeeping();
    });
}

void TMainForm::ClockTimerTimer() {
    TTickGuard lvGuard(ClockTimer);
    const TSettings& lvSettings = FState.Settings;
    const TDateTime lvNow = Now();
    TimeLabel->setText(FormatDateTime(lvSettings.uvDateTimeFormat, lvNow));

    const qint64 lvTicks = TheClock().TickCountMs();
    const bool lvGoOn = FKiosk->ClockTick();
    const QString lvLogProblem = TheLoggingSystem().SuspendedReason();
    // The label is touched only when the reason changes, not on each tick; an empty reason hides
    // it.
    if (LogWarningLabel->text() != lvLogProblem) {
        LogWarningLabel->setText(lvLogProblem);
        LogWarningLabel->setVisible(!lvLogProblem.isEmpty());
    }

    // Counting from 0, the thirtieth tick makes the counter 30, does this work and sets it back to
    // 0. It comes before the lvGoOn test, so it is done even when ClockTick returned false.
    if (++FState.uvSecondCounter > 29) {
        FState.uvSecondCounter = 0;
        SetupUserInputPanel();
        CheckAndCloseUserDialogs();
    }

    if (!lvGoOn) {
        return;
    }
    const int lvDuration = lvSettings.uvMembersLargeImageDurn;
    // A duration of 0 turns the automatic shrinking off, and a time of 0 means there is nothing to
    // shrink. The time is cleared first, so the next tick does not shrink again.
    if (lvDuration != 0 && FState.uvMembersLargeImageTime != 0 &&
        lvTicks - FState.uvMembersLargeImageTime > lvDuration) {
        FState.uvMembersLargeImageTime = 0;
        ShrinkMemberImage();
    }
}
