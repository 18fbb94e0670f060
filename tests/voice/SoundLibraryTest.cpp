#include "voice/SoundLibrary.h"
#include "fakes/ErrorBoxRecorder.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeSpeech.h"
#include "fakes/FakeVoiceLayer.h"
#include "platform/SpeechChannels.h"
#include "support/DateTimeRoutines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

class SoundLibraryTest : public ::testing::Test {
protected:
    SoundLibraryTest() {
        auto lvLayer = std::make_unique<FakeVoiceLayer>();
        FLayer = lvLayer.get();
        FEngine = std::make_unique<TSoundLibrary>(std::move(lvLayer));
        FEngine->HomeDirectory = FHome.path();
        FEngine->WatchdogIntervalMs = 20;
        FEngine->SoundSetLogProcedure([this](const QString& pvCaller, const QString& pvText) {
            std::lock_guard lvLock(FLogMutex);
            FLog.append(pvCaller + QStringLiteral(": ") + pvText);
        });
        FEngine->OnSpeechError = [this](const QString& pvText) {
            FErrorBoxes.append(pvText);
            return FAnswers.takeFirst();
        };
    }

    // The watchdog logs into this fixture, so the engine goes first.
    ~SoundLibraryTest() override { FEngine.reset(); }

    static TSpeechInfo Speech(const QString& pvText, QChar pvBusyAction, int pvVolume = -1) {
        TSpeechInfo lvSpeech;
        lvSpeech.SpeechText = pvText;
        lvSpeech.BusyAction = pvBusyAction;
        lvSpeech.Volume = pvVolume;
        return lvSpeech;
    }
    QStringList Log() {
        std::lock_guard lvLock(FLogMutex);
        return FLog;
    }
    void MakeSoundFile(const QString& pvName) const {
        QFile lvFile(FHome.path() + QLatin1Char('/') + pvName);
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    }

    QTemporaryDir FHome;
    FakeClock FClock;
    ErrorBoxRecorder FBoxes;
    FakeVoiceLayer* FLayer = nullptr;
    std::unique_ptr<TSoundLibrary> FEngine;
    std::mutex FLogMutex;
    QStringList FLog;
    QStringList FErrorBoxes;
    QList<TSpeechErrorAnswer> FAnswers;
};

TEST_F(SoundLibraryTest, MarkupWrapsPitchOutsideRateOutsideVolume) {
    EXPECT_EQ(FEngine->SpeechMarkup(Speech(QStringLiteral("Hello"), u'Q', 80)),
              QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\"><VOLUME LEVEL=\"80\">Hello"
                             "</VOLUME></RATE></PITCH>"));
    EXPECT_EQ(FEngine->SpeechMarkup(Speech(QStringLiteral("Hello"), u'Q', -1)),
              QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Hello</RATE></PITCH>"));
    TSpeechInfo lvTuned = Speech(QStringLiteral("Hi"), u'Q', 0);
    lvTuned.Pitch = 2;
    lvTuned.Speed = -3;
    FEngine->uvOverallPitch = 1;
    FEngine->uvOverallSpeed = 1;
    EXPECT_EQ(FEngine->SpeechMarkup(lvTuned),
              QStringLiteral("<PITCH MIDDLE=\"3\"><RATE SPEED=\"-2\"><VOLUME LEVEL=\"0\">Hi"
                             "</VOLUME></RATE></PITCH>"));
}

TEST_F(SoundLibraryTest, BusyActionsChooseTheVoice) {
    FEngine->SoundCreate();
    const QString lvPlain =
        QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">%1</RATE></PITCH>");
    FEngine->Sound(Speech(QStringLiteral("queued"), u'Q'));
    FEngine->Sound(Speech(QStringLiteral("hello"), u'I'));
    FEngine->Sound(Speech(QStringLiteral("over"), u'O'));
    FEngine->Sound(Speech(QStringLiteral("idle drop"), u'D'));
    FLayer->MainBusy = true;
    FEngine->Sound(Speech(QStringLiteral("busy drop"), u'D'));
    EXPECT_EQ(FLayer->Calls,
              (QStringList{QStringLiteral("main ") + lvPlain.arg(QStringLiteral("queued")),
                           QStringLiteral("interrupt ") + lvPlain.arg(QStringLiteral("hello")),
                           QStringLiteral("overlay ") + lvPlain.arg(QStringLiteral("over")),
                           QStringLiteral("main ") + lvPlain.arg(QStringLiteral("idle drop"))}));
    const QStringList lvLog = Log();
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Sound: Interrupting")));
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Sound: Overlaying")));
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Sound: Discarding")));
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Entering proc: Sound, busy drop, TRUE")));
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Exiting proc: Sound, busy drop, TRUE")));
}

TEST_F(SoundLibraryTest, DiscardSeesRequestsStillBeingPrepared) {
    QStringList lvEvents;
    FakeSynthesizer* lvGate = nullptr;
    FakeAudioOutput* lvMainOutput = nullptr;
    TSoundLibrary lvEngine(std::make_unique<TSpeechChannels>(
        [&lvGate] {
            auto lvSynthesizer = std::make_unique<FakeSynthesizer>();
            lvGate = lvSynthesizer.get();
            return lvSynthesizer;
        },
        [&lvEvents, &lvMainOutput] {
            auto lvOutput = std::make_unique<FakeAudioOutput>(
                lvEvents, lvMainOutput ? QStringLiteral("alert") : QStringLiteral("main"));
            if (!lvMainOutput) {
                lvMainOutput = lvOutput.get();
            }
            return lvOutput;
        }));
    lvEngine.SoundCreate();

    lvGate->Close();
    lvEngine.Sound(Speech(QStringLiteral("first"), u'Q'));
    lvEngine.Sound(Speech(QStringLiteral("dropped while preparing"), u'D'));
    lvGate->Open();
    ASSERT_TRUE(WaitFor([&] { return lvEvents.size() == 1; }));
    lvEngine.Sound(Speech(QStringLiteral("dropped while speaking"), u'D'));
    lvMainOutput->Finish();
    lvEngine.Sound(Speech(QStringLiteral("spoken when idle"), u'D'));
    ASSERT_TRUE(WaitFor([&] { return lvEvents.size() == 2; }));
    EXPECT_EQ(lvEvents, (QStringList{QStringLiteral("main plays first@0"),
                                     QStringLiteral("main plays spoken when idle@0")}));
}

TEST_F(SoundLibraryTest, SoundFilesAreLookedForInTheHomeFolder) {
    FEngine->SoundCreate();
    MakeSoundFile(QStringLiteral("chime.wav"));
    TSpeechInfo lvFile;
    lvFile.UseSpeech = false;
    lvFile.FileName = QStringLiteral("chime");
    FEngine->Sound(lvFile);
    lvFile.FileName = QStringLiteral("missing.wav");
    FEngine->Sound(lvFile);
    EXPECT_EQ(FLayer->Calls, QStringList{QStringLiteral("main file ") + FHome.path() +
                                         QStringLiteral("/chime.wav")});
    EXPECT_TRUE(Log().contains(QStringLiteral("Entering proc: Sound, missing.wav, FALSE")));
}

TEST_F(SoundLibraryTest, TheShortFormTrimsAndPrefersAFileOfThatName) {
    FEngine->SoundCreate();
    MakeSoundFile(QStringLiteral("Bell.wav"));
    FEngine->Sound(QStringLiteral("   "));
    EXPECT_TRUE(FLayer->Calls.isEmpty());
    EXPECT_EQ(Log().filter(QStringLiteral("proc: Sound,")),
              QStringList{QStringLiteral("Entering proc: Sound,    ")});
    FEngine->Sound(QStringLiteral("  Bell "));
    FEngine->Sound(QStringLiteral(" Good morning "));
    EXPECT_EQ(
        FLayer->Calls,
        (QStringList{QStringLiteral("main file ") + FHome.path() + QStringLiteral("/Bell.wav"),
                     QStringLiteral("main <PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Good morning"
                                    "</RATE></PITCH>")}));
}

TEST_F(SoundLibraryTest, RetryThenIgnoreSwitchesSpeechOffForGood) {
    FEngine->SoundCreate();
    FLayer->Failures = 2;
    FAnswers = {TSpeechErrorAnswer::Retry, TSpeechErrorAnswer::Ignore};
    FEngine->Sound(Speech(QStringLiteral("broken"), u'Q'));
    ASSERT_EQ(FErrorBoxes.size(), 2);
    EXPECT_EQ(FErrorBoxes[0],
              QStringLiteral("An error was encountered using Speech: the voice is gone\n"
                             "Abort will abort the program\nRetry will retry the speech\n"
                             "Ignore will switch speech support off and continue"));
    EXPECT_TRUE(Log().contains(QStringLiteral(
        "Sound: === ERROR An error was encountered using Speech: the voice is gone")));
    EXPECT_TRUE(FEngine->uvDoNotUseSpeech);
    const qsizetype lvBefore = Log().size();

    FEngine->Sound(Speech(QStringLiteral("later"), u'Q'));
    FEngine->Sound(QStringLiteral("later too"));
    FEngine->SoundClear();
    EXPECT_TRUE(FLayer->Calls.isEmpty());
    EXPECT_TRUE(FEngine->GetVoiceEngines().isEmpty());
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(Log().mid(lvBefore).filter(QStringLiteral("Playing...")).isEmpty())
        << "the watchdog stays quiet";
}

TEST_F(SoundLibraryTest, RetrySpeaksTheSameRequestAgain) {
    FEngine->SoundCreate();
    FLayer->Failures = 1;
    FAnswers = {TSpeechErrorAnswer::Retry};
    FEngine->Sound(Speech(QStringLiteral("again"), u'Q'));
    EXPECT_EQ(FLayer->Calls.size(), 1);
    EXPECT_FALSE(FEngine->uvDoNotUseSpeech);
}

TEST_F(SoundLibraryTest, VoicesAreListedAndChosen) {
    FEngine->SoundCreate();
    EXPECT_EQ(FEngine->GetVoiceEngines(),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_TRUE(Log().contains(QStringLiteral("GetVoiceEngines: Voice #1 Beta")));
    FEngine->SoundSetVoice(1);
    FEngine->SoundClear();
    EXPECT_EQ(FLayer->Calls, (QStringList{QStringLiteral("voice 1"), QStringLiteral("purge")}));
}

TEST_F(SoundLibraryTest, AFailedSetUpSwitchesSpeechOffForTheRun) {
    FLayer->FailOpen = QStringLiteral("no voice data");
    FEngine->SoundCreate();
    EXPECT_TRUE(FEngine->uvDoNotUseSpeech);
    EXPECT_TRUE(FEngine->uvSoundSetup);
    EXPECT_EQ(FBoxes.Boxes,
              QStringList{QStringLiteral("Error setting up speech - is SAPI 5 installed?")});
    FEngine->Sound(QStringLiteral("nothing"));
    EXPECT_TRUE(FLayer->Calls.isEmpty());
}

TEST_F(SoundLibraryTest, TheWatchdogWarnsOfAHandOverThatHangs) {
    FEngine->SoundCreate();
    FAnswers = {TSpeechErrorAnswer::Retry};
    FLayer->Block = true;
    std::thread lvCaller([this] { FEngine->Sound(Speech(QStringLiteral("stuck"), u'Q')); });
    ASSERT_TRUE(WaitFor([&] { return FLayer->IsBlocked(); }));
    FClock.Advance(6000);
    // The question waits for the window thread, which the test runs here.
    const bool lvAsked = WaitFor([&] { return !FErrorBoxes.isEmpty(); });
    FLayer->Release();
    lvCaller.join();
    ASSERT_TRUE(lvAsked);
    EXPECT_TRUE(FErrorBoxes.first().startsWith(
        QStringLiteral("An error was encountered using Speech: The Tolvane sound system is not "
                       "responding")));
    const QStringList lvLog = Log();
    EXPECT_TRUE(lvLog.contains(QStringLiteral("SoundCheckingThread.Execute: Playing...")));
    EXPECT_FALSE(lvLog.filter(QStringLiteral("SoundCheckingThread.Execute: Diff: 6")).isEmpty());

    FEngine->SoundClose(true);
    const int lvRecords = int(Log().size());
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(Log().size(), lvRecords) << "closing stops the watchdog";
}

TEST_F(SoundLibraryTest, TroubleInTheVoicesIsAskedOnceAndAnsweredThere) {
    const struct {
        TSpeechErrorAnswer Answer;
        const char* LayerCalls;
        bool SpeechOff;
    } CASES[] = {
        {TSpeechErrorAnswer::Retry, "restart", false},
        {TSpeechErrorAnswer::Ignore, "purge", true},
    };
    for (const auto& lvCase : CASES) {
        FEngine->SoundCreate();
        FEngine->uvDoNotUseSpeech = false;
        FErrorBoxes.clear();
        FLayer->Calls.clear();
        FAnswers = {lvCase.Answer};
        FLayer->SetTrouble(
            QStringLiteral("speech synthesis has not finished a request after 9000 ms"));
        ASSERT_TRUE(WaitFor([&] { return !FErrorBoxes.isEmpty(); }));
        WaitFor([] { return false; }, 100);
        EXPECT_EQ(FErrorBoxes.size(), 1) << "asked once, not at every look";
        EXPECT_EQ(FErrorBoxes.first(),
                  QStringLiteral("An error was encountered using Speech: speech synthesis has not "
                                 "finished a request after 9000 ms\nAbort will abort the program\n"
                                 "Retry will retry the speech\nIgnore will switch speech support "
                                 "off and continue"));
        EXPECT_EQ(FLayer->Calls, QStringList{QString::fromLatin1(lvCase.LayerCalls)});
        EXPECT_EQ(bool(FEngine->uvDoNotUseSpeech), lvCase.SpeechOff);
        FLayer->SetTrouble(QString());
        FEngine->SoundClose(true);
    }
}

TEST_F(SoundLibraryTest, AbortFromTheQuestionEndsTheProgram) {
    int lvEnded = 0;
    FEngine->OnAbort = [&lvEnded] { ++lvEnded; };
    FEngine->SoundCreate();
    FAnswers = {TSpeechErrorAnswer::Abort};
    FLayer->SetTrouble(QStringLiteral("the main voice's audio output could not be opened"));
    ASSERT_TRUE(WaitFor([&] { return lvEnded == 1; }));
}

TEST(TimeStamps, DaysFromTheFirstOfJanuaryOfYearOne) {
    const TTimeStamp lvStamp = DateTimeToTimeStamp(EncodeDateTime(2026, 12, 14, 9, 5, 7, 250));
    EXPECT_EQ(lvStamp.Date, 693594 + 46370);
    EXPECT_EQ(lvStamp.Time, ((9 * 60 + 5) * 60 + 7) * 1000 + 250);
    EXPECT_EQ(DateTimeToTimeStamp(0.0).Date, 693594);
}

} // namespace
