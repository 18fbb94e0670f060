#include "platform/SpeechChannels.h"
#include "fakes/FakeSpeech.h"

#include <gtest/gtest.h>

namespace {

class SpeechChannels : public ::testing::Test {
protected:
    SpeechChannels() {
        auto lvSynthesizer = std::make_unique<FakeSynthesizer>();
        auto lvMain = std::make_unique<FakeAudioOutput>(FEvents, QStringLiteral("main"));
        auto lvAlert = std::make_unique<FakeAudioOutput>(FEvents, QStringLiteral("alert"));
        FSynthesizer = lvSynthesizer.get();
        FMain = lvMain.get();
        FAlert = lvAlert.get();
        FChannels = std::make_unique<TSpeechChannels>(std::move(lvSynthesizer), std::move(lvMain),
                                                      std::move(lvAlert));
        FChannels->SetLogProcedure(
            [this](const QString&, const QString& pvText) { FLog.append(pvText); });
        QString lvError;
        EXPECT_TRUE(FChannels->Open(lvError)) << lvError.toStdString();
    }

    void Say(TVoiceCall pvCall, const QString& pvText) {
        QString lvError;
        ASSERT_TRUE(FChannels->Speak(pvCall, pvText, false, lvError));
    }
    bool WaitForEvents(int pvCount) {
        return WaitFor([&] { return FEvents.size() >= pvCount; });
    }

    QStringList FEvents;
    QStringList FLog;
    FakeSynthesizer* FSynthesizer = nullptr;
    FakeAudioOutput* FMain = nullptr;
    FakeAudioOutput* FAlert = nullptr;
    std::unique_ptr<TSpeechChannels> FChannels;
};

TEST_F(SpeechChannels, MainRequestsQueueInOrderInTheChosenVoice) {
    FChannels->SetMainVoice(1);
    Say(TVoiceCall::MainQueue, QStringLiteral("one"));
    Say(TVoiceCall::MainQueue,
        QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">two</RATE></PITCH>"));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_TRUE(FChannels->MainSpeaking());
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
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(FEvents, (QStringList{QStringLiteral("main plays long news@0"),
                                    QStringLiteral("main suspended"),
                                    QStringLiteral("alert plays Hello Ann@0")}));
    FAlert->Finish();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main resumed"));
    FMain->Finish();
    EXPECT_EQ(FEvents.last(), QStringLiteral("main plays after@0"));
}

TEST_F(SpeechChannels, AnInterruptionWhileIdleKeepsLaterMainRequestsWaiting) {
    Say(TVoiceCall::AlertInterrupt, QStringLiteral("Hello Ann"));
    ASSERT_TRUE(WaitForEvents(1));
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
    FMain->FailPlay = true;
    Say(TVoiceCall::MainQueue, QStringLiteral("nobody hears this"));
    ASSERT_TRUE(WaitFor([&] { return !FChannels->MainSpeaking(); }));
    EXPECT_TRUE(FEvents.isEmpty());
    ASSERT_EQ(FLog.size(), 1);
    EXPECT_TRUE(FLog[0].startsWith(QStringLiteral("=== ERROR main voice dropped a request")));
}

TEST_F(SpeechChannels, SoundsThatEndAtOnceDoNotStopTheQueue) {
    FMain->FinishAtOnce = true;
    Say(TVoiceCall::MainQueue, QStringLiteral("one"));
    ASSERT_TRUE(WaitForEvents(1));
    Say(TVoiceCall::MainQueue, QStringLiteral("two"));
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_FALSE(FChannels->MainSpeaking());
}

TEST(SpeechChannelsStart, AFailedStartIsReported) {
    QStringList lvEvents;
    auto lvSynthesizer = std::make_unique<FakeSynthesizer>();
    lvSynthesizer->FailStart = QStringLiteral("no voice data");
    TSpeechChannels lvChannels(std::move(lvSynthesizer),
                               std::make_unique<FakeAudioOutput>(lvEvents, QStringLiteral("m")),
                               std::make_unique<FakeAudioOutput>(lvEvents, QStringLiteral("a")));
    QString lvError;
    EXPECT_FALSE(lvChannels.Open(lvError));
    EXPECT_EQ(lvError, QStringLiteral("no voice data"));
    EXPECT_FALSE(lvChannels.Speak(TVoiceCall::MainQueue, QStringLiteral("x"), false, lvError));
}

} // namespace
