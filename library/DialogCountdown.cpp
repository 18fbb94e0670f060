/*
 * Works out what one second of a dialog's countdown does, and keeps one program-wide flag for a
 * dialog waiting on input. Tick advances only its own counter and returns the sound, progress and
 * restart or abort for its caller to carry out. The flag changes only while a handler is
 * installed.
 */
#include "library/DialogCountdown.h"

#include "library/gxCommon.h"

namespace {
struct TCountdownInUseState {
    bool InUse = false;
    std::function<void(bool)> Changed;
};

TCountdownInUseState& State() {
    static TCountdownInUseState lvState;
    return lvState;
}

const QString RESULTS = QStringLiteral("mrAbort OK=1 Cancel=2 Abort=3 Retry=4 Ignore=5 Yes=6 No=7");
} // namespace

TCountdownTick TDialogCountdown::Tick() {
    TCountdownTick lvTick;
    // Leaves the count untouched and stops the timer without Abort.
    if (CountdownMultiplier == -1) {
        lvTick.Restart = false;
        return lvTick;
    }
    ++CountdownCount;
    const int lvMax = Maximum();
    const QString lvCaller = QStringLiteral("CountDownTimerTimer");
    gxLog(lvCaller, QStringLiteral("Count: ") + QString::number(CountdownCount));
    gxLog(lvCaller, QStringLiteral("Maximum: ") + QString::number(lvMax));
    if (CountdownOption == COUNTDOWN_ABORT) {
        // Equality makes this sound once per run: a maximum of 90 gives tick 45, while 1 halves to
        // 0, which the count has already passed.
        if (CountdownCount == lvMax / 2) {
            lvTick.Sound = CountdownSoundWaiting;
        }
        if (CountdownCount >= lvMax) {
            lvTick.Sound = CountdownSoundTimedOut;
        }
        // A maximum of 0 ends at the first tick with an empty bar.
        lvTick.Progress = lvMax > 0 ? qRound((lvMax - CountdownCount) * 100.0 / lvMax) : 0;
        lvTick.Restart = CountdownCount < lvMax;
        lvTick.Abort = !lvTick.Restart;
    } else if (CountdownOption == COUNTDOWN_REMIND) {
        // A maximum under 5 reminds every second.
        const int lvEvery = qMax(1, lvMax / 5);
        // With a maximum of 90 this is ticks 18, 36, 54 and so on.
        if (CountdownCount % lvEvery == 0) {
            lvTick.Sound = CountdownSoundWaiting;
        }
    }
    gxLog(lvCaller,
          lvTick.Abort ? QStringLiteral("Maximum, aborting...") : QStringLiteral("Continuing"));
    gxLog(lvCaller, RESULTS);
    return lvTick;
}

bool GetCountdownInUse() {
    return State().InUse;
}

void SetCountdownInUse(bool pvSetToOn) {
    TCountdownInUseState& lvState = State();
    if (!lvState.Changed) {
        return;
    }
    // Set before the call, so a handler that reads the flag sees the new value.
    lvState.InUse = pvSetToOn;
    lvState.Changed(pvSetToOn);
    gxLog(QStringLiteral("SetCountdownInUse"),
          QStringLiteral("Set to: ") +
              (pvSetToOn ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
}

void SetCountdownChangedHandler(std::function<void(bool pvInUse)> pvHandler) {
    State().Changed = std::move(pvHandler);
    // Without a handler SetCountdownInUse returns early, so a flag left on here could not be
    // cleared.
    if (!State().Changed) {
        State().InUse = false;
    }
}
