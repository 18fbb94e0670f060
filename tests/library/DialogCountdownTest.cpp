/*
 * Tests a countdown that is advanced one tick at a time, each tick reporting the progress, a sound
 * if one is due, and whether to go on or abort. RunCountdown plays the part of the timer, and
 * AbortCountdown builds the countdowns in abort mode, which the remind test then switches over.
 * The last test covers a separate flag, shared by the whole program, that tells a handler when a
 * countdown is in use.
 */
#include "library/DialogCountdown.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Ticks until the countdown stops or pvTicks have passed; records the tick
// number of every sound.
QStringList RunCountdown(TDialogCountdown& pvCountdown, int pvTicks, bool* pvAborted = nullptr,
                         int pvHoldAt = -1) {
    QStringList lvSounds;
    for (int lvSecond = 1; lvSecond <= pvTicks; ++lvSecond) {
        // Hold comes before the tick of the same second, so that tick is already the first of the
        // new run. The default of -1 matches no second, as they count from 1.
        if (lvSecond == pvHoldAt) {
            pvCountdown.Hold();
        }
        const TCountdownTick lvTick = pvCountdown.Tick();
        if (lvTick.Sound) {
            lvSounds.append(QStringLiteral("%1:%2").arg(lvSecond).arg(*lvTick.Sound));
        }
        // pvAborted is written only when a tick asks for no restart. If pvTicks run out first, the
        // caller's value stays as it was.
        if (!lvTick.Restart) {
            if (pvAborted) {
                *pvAborted = lvTick.Abort;
            }
            break;
        }
    }
    return lvSounds;
}

TDialogCountdown AbortCountdown(int pvMax, int pvMultiplier) {
    TDialogCountdown lvCountdown;
    lvCountdown.CountdownOption = COUNTDOWN_ABORT;
    lvCountdown.CountdownMaximum = pvMax;
    lvCountdown.CountdownMultiplier = pvMultiplier;
    lvCountdown.CountdownSoundWaiting = QStringLiteral("Awaiting reply");
    lvCountdown.CountdownSoundTimedOut = QStringLiteral("No reply");
    return lvCountdown;
}

TEST(DialogCountdown, AbortModeSpeaksHalfWayAndEndsWithAbort) {
    TDialogCountdown lvCountdown = AbortCountdown(55, 2);
    bool lvAborted = false;
    // Two rounds of 55 ticks make 110: the waiting sound ends the first round and the timed-out
    // sound comes with the abort.
    EXPECT_EQ(RunCountdown(lvCountdown, 500, &lvAborted),
              (QStringList{QStringLiteral("55:Awaiting reply"), QStringLiteral("110:No reply")}));
    EXPECT_TRUE(lvAborted);
}

TEST(DialogCountdown, HoldStartsTheFullTimeAgain) {
    TDialogCountdown lvCountdown = AbortCountdown(55, 2);
    bool lvAborted = false;
    // Tick 100 is the first of a fresh 110, so the waiting sound falls on 100 + 54 = 154 and the
    // end on 100 + 109 = 209.
    EXPECT_EQ(RunCountdown(lvCountdown, 500, &lvAborted, 100),
              (QStringList{QStringLiteral("55:Awaiting reply"),
                           QStringLiteral("154:Awaiting reply"), QStringLiteral("209:No reply")}));
    EXPECT_TRUE(lvAborted);
}

TEST(DialogCountdown, ProgressShrinksAndMultiplierMinusOneNeverEnds) {
    TDialogCountdown lvCountdown = AbortCountdown(10, 1);
    EXPECT_EQ(lvCountdown.Tick().Progress, 90);
    EXPECT_EQ(lvCountdown.Tick().Progress, 80);

    TDialogCountdown lvForever = AbortCountdown(10, -1);
    for (int i = 0; i < 50; ++i) {
        const TCountdownTick lvTick = lvForever.Tick();
        ASSERT_FALSE(lvTick.Abort);
        ASSERT_FALSE(lvTick.Sound.has_value());
    }
    EXPECT_EQ(lvForever.CountdownCount, 0);

    TDialogCountdown lvZero = AbortCountdown(0, 1);
    const TCountdownTick lvFirst = lvZero.Tick();
    EXPECT_TRUE(lvFirst.Abort) << "a maximum of 0 ends at once";
    EXPECT_EQ(lvFirst.Progress, 0);
}

TEST(DialogCountdown, RemindModeNeverEnds) {
    TDialogCountdown lvCountdown = AbortCountdown(50, 1);
    lvCountdown.CountdownOption = COUNTDOWN_REMIND;
    // A maximum of 50 gives a reminder every 10 ticks, so 35 ticks hold three.
    EXPECT_EQ(RunCountdown(lvCountdown, 35),
              (QStringList{QStringLiteral("10:Awaiting reply"), QStringLiteral("20:Awaiting reply"),
                           QStringLiteral("30:Awaiting reply")}));
    TDialogCountdown lvShort = AbortCountdown(3, 1);
    lvShort.CountdownOption = COUNTDOWN_REMIND;
    EXPECT_EQ(RunCountdown(lvShort, 2).size(), 2) << "under 5 seconds it reminds every second";
}

TEST(CountdownInUse, ChangesOnlyWithAMainWindowAndTellsIt) {
    SetCountdownInUse(true);
    EXPECT_FALSE(GetCountdownInUse()) << "no main window";
    QList<bool> lvNotices;
    SetCountdownChangedHandler([&](bool pvInUse) { lvNotices.append(pvInUse); });
    SetCountdownInUse(true);
    EXPECT_TRUE(GetCountdownInUse());
    SetCountdownInUse(false);
    EXPECT_FALSE(GetCountdownInUse());
    EXPECT_EQ(lvNotices, (QList<bool>{true, false}));
    // The handler refers to the local lvNotices, so it must be taken out before that list goes
    // away.
    SetCountdownChangedHandler({});
}

} // namespace
