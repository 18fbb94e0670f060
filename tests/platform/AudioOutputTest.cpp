// The real audio output: greetings cut off by the next scan, hundreds of
// times, never abort the kiosk, and a sound left alone plays out and says so.
// It needs a sound server (a null sink is enough); without one it is skipped.
#include "platform/AudioOutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TAudio Tone(int pvMs) {
    TAudio lvTone;
    const int lvSamples = lvTone.SampleRate * pvMs / 1000;
    lvTone.Pcm.resize(2 * lvSamples);
    for (int i = 0; i < lvSamples; ++i) {
        const auto lvSample = qint16(8000 * std::sin(2 * M_PI * 440 * i / lvTone.SampleRate));
        qToLittleEndian(lvSample, lvTone.Pcm.data() + 2 * i);
    }
    return lvTone;
}

void TurnEvents(int pvMs) {
    QElapsedTimer lvFor;
    lvFor.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (lvFor.elapsed() < pvMs);
}

TEST(RealAudioOutput, GreetingsCutOffHundredsOfTimesNeverAbortAndALastOnePlaysOut) {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        GTEST_SKIP() << "no sound server: Qt has no audio output to play to";
    }
    QtAudioOutput lvOutput;
    const TAudio lvGreeting = Tone(60);
    QString lvError;
    // The next scan comes at once, after a little sound, as it ends, or after.
    const int WAITS_MS[] = {0, 0, 5, 20, 55, 60, 65, 90};
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(lvOutput.Play(lvGreeting, [] {}, lvError)) << lvError.toStdString();
        TurnEvents(WAITS_MS[i % 8]);
    }
    bool lvFinished = false;
    ASSERT_TRUE(lvOutput.Play(Tone(200), [&] { lvFinished = true; }, lvError));
    QElapsedTimer lvWaited;
    lvWaited.start();
    while (!lvFinished && lvWaited.elapsed() < 3000) {
        TurnEvents(10);
    }
    EXPECT_TRUE(lvFinished);
    EXPECT_GE(lvWaited.elapsed(), 150) << "it played out, not ended at once";
}

} // namespace
