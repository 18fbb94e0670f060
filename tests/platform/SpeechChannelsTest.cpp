/*
 * Drives the main and alert voices over a fake synthesizer and fake outputs that record what they
 * do as lines in FEvents. A request goes from Speak to the synthesizer, which works apart from the
 * test's thread, and its audio then goes to an output, so tests wait for events before they
 * compare the list. A sound normally lasts until the test calls Finish, and synthesis stalls while
 * the fake is closed, which lets a test arrange the moment it needs. Restart builds new fakes, and
 * FSynthesizer, FMain and FAlert then point to those.
 */
#include "platform/SpeechChannels.h"
#include "fakes/FakeSpeech.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class SpeechChannels : public ::testing::Test {
protected:
    SpeechChannels() {
        FChannels = std::make_unique<TSpeechChannels>(
            [this] {
                auto lvSynthesizer = std::make_unique<FakeSynthesizer>();
                // The channels own the synthesizer. The test keeps a plain pointer to steer it,
                // and this is overwritten when a restart calls the factory again.
                FSynthesizer = lvSynthesizer.get();
                return lvSynthesizer;
            },
            [this] {
                // Outputs are asked for in pairs, the main one first. The count goes on through a
                // restart: 0 and 1 are the first main and alert, 2 and 3 the next pair.
                const bool lvMain = FOutputs++ % 2 == 0;
                auto lvOutput = std::make_unique<FakeAudioOutput>(
                    FEvents, lvMain ? QStringLiteral("main") : QStringLiteral("alert"));
                (lvMain ? FMain : FAlert) = lvOutput.get();
                return lvOutput;
            });
        FChannels->SetLogProcedure(
            [this](const QString&, const QString& pvText) { FLog.append(pvText); });
        QString lvError;
        EXPECT_TRUE(FChannels->Open(lvError)) << lvError.toStdString();
    }
    ~SpeechChannels() override {
        // A test may end with the synthesizer still closed. Opening it here, before the members
        // are destroyed, releases a worker that would otherwise be held in it while the channels
        // shut down.
        if (FSynthesizer) {
            FSynthesizer->Open();
        }
    }

    // Success means no more than that the request was accepted. Whether and when it plays shows
    // later in FEvents.
    void Say(TVoiceCall pvCall, const QString& pvText) {
        QString lvError;
        ASSERT_TRUE(FChannels->Speak(pvCall, pvText, false, lvError));
    }
    // Waits for at least this many events. Tests that must rule out extra ones compare the whole
    // list afterwards.
    bool WaitForEvents(int pvCount) {
        return WaitFor([&] { return FEvents.size() >= pvCount; });
    }

    QStringList FEvents;
    QStringList FLog;
    int FOutputs = 0;
    FakeSynthesizer* FSynthesizer = nullptr;
    FakeAudioOutput* FMain = nullptr;
    FakeAudioOutput* FAlert = nullptr;
    // Declared last and so destroyed first, while the event list and the log that its outputs and
    // log procedure write to still exist.
    std::unique_ptr<TSpeechChannels> FChannels;
};

TEST_F(SpeechChannels, MainRequestsQueueInOrderInTheChosenVoice) {
    FChannels->SetMainVoice(1);
    Say(TVoiceCall::MainQueue, QStringLiteral("one"));
    // The markup is taken off before synthesis, so the event shows just "two". The number after
    // the @ is the voice, here the 1 set above.
    Say(TVoiceCall::MainQueue,
        QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">two</RATE></PITCH>"));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_TRUE(FChannels->MainSpeaking());
    // The second request does not start by itself. Only the end of the first sound lets it play.
    FMain->Finish();
    ASSERT_TRUE(WaitForEvents(2));
    FMain->Finish();
    EXPECT_EQ(FEvents, (QStringList{QStringLiteral("main plays one@1"),
                                    QStringLiteral("main plays two@1")}));
    EXPECT_FALSE(FChannels->MainSpeaking());
    EXPECT_EQ(FChannels->Voices(), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
}

TEST_F(SpeechChannels, AnInterruptionHoldsTheMainVoiceUntilItEnds) {
    Say(TVoiceCall::MainQueue, QStringLiteral("long news"));
    ASSERT_TRUE(WaitForEvents(1));
    Say(TVoiceCall::AlertInterrupt, QStringLiteral("Hello Ann"));
    Say(TVoiceCall::MainQueue, QStringLiteral("after"));
    ASSERT_TRUE(WaitForEvents(3));
    // A condition that is never true makes WaitFor a plain pause. It gives "after" 100 ms to be
    // prepared and to start wrongly, so the list below proves that it was held back.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(FEvents, (QStringList{QStringLiteral("main plays long news@0"),
                                    QStringLiteral("main suspended"),
                                    QStringLiteral("alert plays Hello Ann@0")}));
    // Finish acts before it returns: the main voice is resumed within the call, so the event can
    // be read without waiting.
    FAlert->Finish();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main resumed"));
    FMain->Finish();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main plays after@0"));
}

// At a queue at the door each greeting interrupts the main voice, for far
// longer than the main voice's margin: a voice held by interruptions, and what
// waits behind it, is not stuck. Once it goes on it has what was left of its
// time, and a voice that then never ends is trouble after all.
TEST_F(SpeechChannels, AVoiceHeldByInterruptionsIsNotTrouble) {
    FChannels->SetStuckMarginMs(100);
    Say(TVoiceCall::MainQueue, QStringLiteral("long news"));
    Say(TVoiceCall::MainQueue, QStringLiteral("tea money"));
    ASSERT_TRUE(WaitForEvents(1));
    // Six greetings of at least 50 ms each hold the main voice for 300 ms or more, three times its
    // margin of 100 ms. Counting that time against it would report trouble during the loop.
    for (int i = 0; i < 6; ++i) {
        Say(TVoiceCall::AlertInterrupt, QStringLiteral("Hello %1").arg(i));
        ASSERT_TRUE(WaitFor([&] { return FAlert->Playing(); }));
        WaitFor([] { return false; }, 50);
        EXPECT_EQ(FChannels->Trouble(), QString()) << "greeting " << i;
        FAlert->Finish();
    }
    EXPECT_EQ(FEvents.last(), QStringLiteral("main resumed"));
    // The main voice runs again but the test does not finish it, so the rest of its time runs out.
    ASSERT_TRUE(WaitFor([&] { return !FChannels->Trouble().isEmpty(); }));
    EXPECT_TRUE(FChannels->Trouble().startsWith(QStringLiteral("the main voice has not finished")))
        << FChannels->Trouble().toStdString();
    // A late end still counts. The queue moves on to the next request, and once that has ended too
    // the trouble is gone.
    FMain->Finish();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main plays tea money@0"));
    FMain->Finish();
    EXPECT_TRUE(FChannels->Trouble().isEmpty());
}

// While the thread that plays the voices is held up (a long save, a report)
// nothing can finish, and that is not the voice's fault: the time it was held
// up is added to every deadline.
TEST(SpeechHealth, TimeTheVoicesThreadWasHeldUpIsNotCountedAgainstAVoice) {
    TSpeechHealth lvHealth;
    lvHealth.SetMarginMs(50);
    lvHealth.Begin(TSpeechStage::Main, 0);
    // Sleeping without a Beat looks like a blocked thread. The sleep is longer than the margin of
    // 50 ms, so a deadline taken from the clock alone would have passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(TSpeechHealth::STALL_MS + 100));
    EXPECT_EQ(lvHealth.Trouble(), QString()) << "not judged while held up";
    lvHealth.Beat();
    EXPECT_EQ(lvHealth.Trouble(), QString()) << "the time held up is not counted";
    EXPECT_TRUE(WaitFor(
        [&] {
            // Beating at every check shows that the thread is alive, so the time now counts
            // against the voice and the margin can run out.
            lvHealth.Beat();
            return !lvHealth.Trouble().isEmpty();
        },
        1000))
        << "a voice that then does not end in its time is trouble";
    lvHealth.End(TSpeechStage::Main);
    EXPECT_FALSE(lvHealth.Busy());
}

TEST_F(SpeechChannels, AnInterruptionWhileIdleKeepsLaterMainRequestsWaiting) {
    Say(TVoiceCall::AlertInterrupt, QStringLiteral("Hello Ann"));
    ASSERT_TRUE(WaitForEvents(1));
    // The main voice has nothing to suspend here, yet the interruption still holds it: the request
    // waits until the alert ends.
    Say(TVoiceCall::MainQueue, QStringLiteral("queued"));
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(FEvents, QStringList{QStringLiteral("alert plays Hello Ann@0")});
    FAlert->Finish();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main plays queued@0"));
}

TEST_F(SpeechChannels, AnOverlayPlaysAtTheSameTime) {
    Say(TVoiceCall::MainQueue, QStringLiteral("news"));
    Say(TVoiceCall::AlertOverlay, QStringLiteral("ding"));
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(FEvents, (QStringList{QStringLiteral("main plays news@0"),
                                    QStringLiteral("alert plays ding@0")}));
    EXPECT_TRUE(FMain->Playing());
}

TEST_F(SpeechChannels, SpeakingIncludesRequestsStillBeingPrepared) {
    // A closed synthesizer keeps the request in preparation. No output is playing yet, but callers
    // must already see the main voice as speaking.
    FSynthesizer->Close();
    Say(TVoiceCall::MainQueue, QStringLiteral("slow"));
    EXPECT_TRUE(FChannels->MainSpeaking());
    FSynthesizer->Open();
    ASSERT_TRUE(WaitForEvents(1));
    FMain->Finish();
    EXPECT_FALSE(FChannels->MainSpeaking());
}

TEST_F(SpeechChannels, PurgeEmptiesTheQueueAndStopsTheMainVoice) {
    FSynthesizer->Close();
    Say(TVoiceCall::MainQueue, QStringLiteral("in preparation"));
    Say(TVoiceCall::MainQueue, QStringLiteral("waiting"));
    // The first request may already be with the synthesizer and cannot be taken back. Its result
    // has to be thrown away when it arrives, which shows in "fresh" being the first event.
    FChannels->PurgeMain();
    FSynthesizer->Open();
    Say(TVoiceCall::MainQueue, QStringLiteral("fresh"));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(FEvents, QStringList{QStringLiteral("main plays fresh@0")});
    FChannels->PurgeMain();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main stopped"));
    EXPECT_FALSE(FChannels->MainSpeaking());
}

TEST_F(SpeechChannels, WithoutSoundRequestsAreDroppedAndLogged) {
    // Open succeeded in the fixture, so the failure comes when the sound is to be played. No event
    // will follow, which is why the test waits for MainSpeaking to turn false.
    FMain->FailPlay = true;
    Say(TVoiceCall::MainQueue, QStringLiteral("nobody hears this"));
    ASSERT_TRUE(WaitFor([&] { return !FChannels->MainSpeaking(); }));
    EXPECT_TRUE(FEvents.isEmpty());
    ASSERT_EQ(FLog.size(), 1);
    EXPECT_TRUE(FLog[0].startsWith(QStringLiteral("=== ERROR main voice dropped a request")));
}

TEST_F(SpeechChannels, SoundsThatEndAtOnceDoNotStopTheQueue) {
    // The sound is over as soon as it starts, without a call to Finish. The second request shows
    // that such an early end does not leave the channel marked as playing.
    FMain->FinishAtOnce = true;
    Say(TVoiceCall::MainQueue, QStringLiteral("one"));
    ASSERT_TRUE(WaitForEvents(1));
    Say(TVoiceCall::MainQueue, QStringLiteral("two"));
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_FALSE(FChannels->MainSpeaking());
}

TEST_F(SpeechChannels, ASynthesisThatHangsIsTroubleAndARestartSpeaksAgain) {
    FChannels->SetStuckMarginMs(30);
    // Kept because Restart points FSynthesizer to a new object. The hung one has to outlive the
    // restart, since its worker is still inside it, and it is released at the end of the test.
    FakeSynthesizer* lvStuck = FSynthesizer;
    lvStuck->Close();
    Say(TVoiceCall::MainQueue, QStringLiteral("hangs"));
    ASSERT_TRUE(WaitFor([&] { return FChannels->Busy(); }));
    ASSERT_TRUE(WaitFor([&] { return !FChannels->Trouble().isEmpty(); }));
    EXPECT_TRUE(FChannels->Trouble().startsWith(
        QStringLiteral("speech synthesis has not finished a request after")));

    QString lvError;
    ASSERT_TRUE(FChannels->Restart(lvError)) << lvError.toStdString();
    EXPECT_NE(FSynthesizer, lvStuck) << "a fresh synthesizer";
    EXPECT_TRUE(FChannels->Trouble().isEmpty());
    EXPECT_FALSE(FChannels->MainSpeaking()) << "what was waiting is dropped";
    Say(TVoiceCall::MainQueue, QStringLiteral("after the restart"));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(FEvents, QStringList{QStringLiteral("main plays after the restart@0")});
    lvStuck->Open(); // the worker left behind ends and says nothing
    // Gives the released worker time to deliver its stale result. The count staying at 1 proves
    // that it was discarded.
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(FEvents.size(), 1);
}

TEST_F(SpeechChannels, AnOutputThatFailsToOpenOrNeverEndsIsTrouble) {
    FChannels->SetStuckMarginMs(30);
    FMain->FailPlay = true;
    Say(TVoiceCall::MainQueue, QStringLiteral("nobody hears this"));
    ASSERT_TRUE(WaitFor([&] { return !FChannels->Trouble().isEmpty(); }));
    EXPECT_EQ(FChannels->Trouble(),
              QStringLiteral("the main voice's audio output could not be opened: no sound server"));

    QString lvError;
    ASSERT_TRUE(FChannels->Restart(lvError));
    EXPECT_FALSE(FMain->FailPlay) << "a fresh output";
    // Nothing finishes this sound, so the alert voice overruns its time. The shortened margin
    // still applies after the restart.
    Say(TVoiceCall::AlertOverlay, QStringLiteral("never ends"));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_TRUE(FChannels->Busy());
    ASSERT_TRUE(WaitFor([&] { return !FChannels->Trouble().isEmpty(); }));
    EXPECT_TRUE(
        FChannels->Trouble().startsWith(QStringLiteral("the alert voice has not finished")));
    FAlert->Finish();
    EXPECT_TRUE(FChannels->Trouble().isEmpty());
    EXPECT_FALSE(FChannels->Busy());
}

TEST(SpeechChannelsStart, AFailedStartIsReported) {
    QStringList lvEvents;
    TSpeechChannels lvChannels(
        [] {
            auto lvSynthesizer = std::make_unique<FakeSynthesizer>();
            lvSynthesizer->FailStart = QStringLiteral("no voice data");
            return lvSynthesizer;
        },
        [&lvEvents] { return std::make_unique<FakeAudioOutput>(lvEvents, QStringLiteral("m")); });
    QString lvError;
    EXPECT_FALSE(lvChannels.Open(lvError));
    EXPECT_EQ(lvError, QStringLiteral("no voice data"));
    // After a failed Open a request is refused at once, not queued for a synthesizer that never
    // started.
    EXPECT_FALSE(lvChannels.Speak(TVoiceCall::MainQueue, QStringLiteral("x"), false, lvError));
}

} // namespace
