#pragma once

#include <QString>

#include <functional>
#include <optional>

// How a dialog ended. A dialog of named buttons answers minus the number of
// the button instead (-1 for the first).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3, // the countdown ran out
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// Countdown modes of the dialogs.
inline constexpr int COUNTDOWN_NONE = 0;
inline constexpr int COUNTDOWN_REMIND = 1;
inline constexpr int COUNTDOWN_ABORT = 2;

// What one second of a dialog's countdown does.
struct TCountdownTick {
    std::optional<QString> Sound; // said now
    int Progress = 100;           // the progress bar, 100 = full time left
    bool Restart = true;          // the timer runs on
    bool Abort = false;           // the dialog ends with Abort
};

// The countdown of one waiting dialog: a waiting sound half way, a timed-out
// sound and Abort at the end (abort mode), or a reminder every fifth of the
// time and no end (remind mode). Hold starts it again from full.
struct TDialogCountdown {
    int CountdownOption = COUNTDOWN_NONE;
    int CountdownCount = 0;
    int CountdownMaximum = 90;
    int CountdownMultiplier = 1; // -1: no countdown for this dialog
    QString CountdownSoundWaiting;
    QString CountdownSoundTimedOut;

    int Maximum() const {
        return CountdownMultiplier > 0 ? CountdownMaximum * CountdownMultiplier : CountdownMaximum;
    }
    TCountdownTick Tick();
    void Hold() { CountdownCount = 0; }
};

// Whether a dialog is waiting for the person at the kiosk; scans are not
// processed meanwhile. The main window installs the handler that shows its
// "User Input" indicator; without a main window the flag does not change.
bool GetCountdownInUse();
void SetCountdownInUse(bool pvSetToOn);
void SetCountdownChangedHandler(std::function<void(bool pvInUse)> pvHandler);
