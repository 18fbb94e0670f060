/*
 * Covers the keys that grant access and the error beep. The combination check is a plain function
 * over a key state, so a fake state can drive it, while the Qt key state is fed with real key
 * events. The beep is tested in two halves: the samples of the generated tone, and the way
 * AudioBeep hands tones to its output. A fake output records the order of starts and stops, and
 * the real one shows that a beep returns at once.
 */
#include "attendance/KeystrokeAccess.h"
#include "fakes/FakeKioskServices.h"
#include "fakes/FakeSpeech.h"
#include "platform/AudioOutput.h"
#include "platform/BeepLayer.h"
#include "platform/KeyStateLayer.h"

#include <QLineEdit>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

TEST(KeyCombination, CtrlFirstThenShiftOrInsert) {
    const struct {
        const char* Keys;
        bool Control, Shift, Insert, Granted;
    } CASES[] = {
        {"CS", true, true, false, true},   {"CS", true, false, false, false},
        {"CS", false, true, false, false}, {"CI", true, true, false, false},
        {"CI", true, false, true, true},   {"C", true, true, true, true},
        {"C", true, false, false, true},   {"S", false, true, false, false},
        {"I", true, true, true, false},    {"CSI", true, false, true, true},
        {"CSI", true, true, false, false}, {"", true, true, true, false},
    };
    for (const auto& lvCase : CASES) {
        FakeKeyState lvKeys;
        lvKeys.Control = lvCase.Control;
        lvKeys.Shift = lvCase.Shift;
        lvKeys.Insert = lvCase.Insert;
        EXPECT_EQ(KeystrokeCombinationHeld(QString::fromLatin1(lvCase.Keys), lvKeys),
                  lvCase.Granted)
            << lvCase.Keys << " " << lvCase.Control << lvCase.Shift << lvCase.Insert;
    }
}

TEST(QtKeyStateLayer, InsertIsHeldFromItsPressToItsReleaseOrUntilTheKioskLosesTheKeyboard) {
    // The line edit has no link to this object, so the key state must pick up key events sent to
    // other widgets.
    QtKeyState lvKeys;
    QLineEdit lvTarget;
    EXPECT_FALSE(lvKeys.InsertDown());
    QTest::keyPress(&lvTarget, Qt::Key_Insert);
    EXPECT_TRUE(lvKeys.InsertDown());
    QTest::keyRelease(&lvTarget, Qt::Key_Insert);
    EXPECT_FALSE(lvKeys.InsertDown());
    QTest::keyPress(&lvTarget, Qt::Key_Insert);
    // After the application loses the keyboard, the release of Insert may go to another program.
    // Without this reset the key would count as held until it was pressed and released again.
    QEvent lvDeactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &lvDeactivate);
    EXPECT_FALSE(lvKeys.InsertDown());
    EXPECT_FALSE(lvKeys.ControlDown());
}

TEST(ErrorBeep, AToneOfTheAskedPitchAndLength) {
    const TAudio lvTone = ToneAudio(500, 100);
    // 2205 samples in 100 ms is a rate of 22050 per second, with two bytes per sample.
    ASSERT_EQ(lvTone.Pcm.size(), 2205 * 2);
    int lvPeak = 0;
    int lvRisingZeroCrossings = 0;
    qint16 lvLast = 0;
    for (qsizetype i = 0; i < lvTone.Pcm.size(); i += 2) {
        const qint16 lvSample = qFromLittleEndian<qint16>(lvTone.Pcm.constData() + i);
        lvPeak = qMax(lvPeak, qAbs(int(lvSample)));
        // A cycle goes from negative to non-negative once, so 500 Hz for 0.1 seconds gives about
        // 50. The start from 0 is not counted, which is why the check allows a difference of one.
        lvRisingZeroCrossings += lvLast < 0 && lvSample >= 0 ? 1 : 0;
        lvLast = lvSample;
    }
    // A cycle is about 44.1 samples long, so samples need not fall exactly on the crest; hence the
    // tolerance.
    EXPECT_NEAR(lvPeak, 9830, 50);
    EXPECT_NEAR(lvRisingZeroCrossings, 50, 1) << "500 Hz for a tenth of a second";
}

TEST(ErrorBeep, PlaysThroughItsOutputAndEndsAnyBeepStillSounding) {
    QStringList lvEvents;
    auto lvOutput = std::make_unique<FakeAudioOutput>(lvEvents, QStringLiteral("beep"));
    // The plain pointer is taken before ownership moves to lvBeep, and it is valid only as long as
    // lvBeep keeps the output.
    FakeAudioOutput* lvFake = lvOutput.get();
    AudioBeep lvBeep(std::move(lvOutput));
    lvBeep.Beep(500, 100);
    lvBeep.Beep(500, 100);
    // The stop stands in the middle of the three events, so the first tone ends before the second
    // begins.
    ASSERT_EQ(lvEvents.size(), 3);
    EXPECT_EQ(lvEvents.at(1), QStringLiteral("beep stopped"));
    EXPECT_TRUE(lvFake->Playing());
}

TEST(ErrorBeep, TheRealAudioOutputNeverHoldsTheKioskUp) {
    // With or without a sound device a beep only starts the tone; a second
    // one cuts the first short.
    AudioBeep lvBeep(std::make_unique<QtAudioOutput>());
    lvBeep.Beep(500, 100);
    lvBeep.Beep(500, 100);
    // Lets anything the two beeps have queued run while lvBeep still exists.
    QCoreApplication::processEvents();
}

} // namespace
