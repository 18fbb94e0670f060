/*
 * Drives the speech engine with a fake voice layer and checks what it hands over, what it logs and
 * what it tells people when speech fails. A request goes in through Sound, is turned into markup
 * or a file path and arrives in the layer's list of calls, while log lines and notices come back
 * through callbacks. Tests that speak call SoundCreate first. The engine's watchdog runs on its
 * own thread, so the log is guarded by a mutex, and notices about trouble arrive only while
 * WaitFor runs the window thread. One test uses real speech channels over a fake synthesizer and
 * fake outputs.
 */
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
        // The engine takes ownership of the layer, so a plain pointer is kept to steer and inspect
        // it. It is valid only as long as FEngine lives.
        FLayer = lvLayer.get();
        FEngine = std::make_unique<TSoundLibrary>(std::move(lvLayer));
        FEngine->HomeDirectory = FHome.path();
        // Short enough that a wait of 100 ms covers about five rounds of the watchdog.
        FEngine->WatchdogIntervalMs = 20;
        FEngine->SoundSetLogProcedure([this](const QString& pvCaller, const QString& pvText) {
            std::lock_guard lvLock(FLogMutex);
            FLog.append(pvCaller + QStringLiteral(": ") + pvText);
        });
        FEngine->OnNotice = [this](const QString& pvText) { FNotices.append(pvText); };
    }

    // The watchdog logs into this fixture, so the engine goes first.
    ~SoundLibraryTest() override { FEngine.reset(); }

    // A volume of -1 means none was asked for, which is different from 0.
    static TSpeechInfo Speech(const QString& pvText, QChar pvBusyAction, int pvVolume = -1) {
        TSpeechInfo lvSpeech;
        lvSpeech.SpeechText = pvText;
        lvSpeech.BusyAction = pvBusyAction;
        lvSpeech.Volume = pvVolume;
        return lvSpeech;
    }
    // Returns a copy made under the lock, so a test can search it while the watchdog goes on
    // logging.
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
    // Declared before the mutex and the log, which would therefore be destroyed first if the
    // destructor did not reset the engine by hand.
    std::unique_ptr<TSoundLibrary> FEngine;
    std::mutex FLogMutex;
    QStringList FLog;
    QStringList FNotices;
};

TEST_F(SoundLibraryTest, MarkupWrapsPitchOutsideRateOutsideVolume) {
    EXPECT_EQ(FEngine->SpeechMarkup(Speech(QStringLiteral("Hello"), u'Q', 80)),
              QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\"><VOLUME LEVEL=\"80\">Hello"
                             "</VOLUME></RATE></PITCH>"));
    // With -1 the volume tag is left out altogether; with 0, as below, it is written, because
    // silence is a real level.
    EXPECT_EQ(FEngine->SpeechMarkup(Speech(QStringLiteral("Hello"), u'Q', -1)),
              QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Hello</RATE></PITCH>"));
    TSpeechInfo lvTuned = Speech(QStringLiteral("Hi"), u'Q', 0);
    lvTuned.Pitch = 2;
    lvTuned.Speed = -3;
    // The overall settings are added to those of the request: pitch 2 + 1 = 3, speed -3 + 1 = -2.
    // The volume has no such addition here.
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
    // The same action D is spoken while the main voice is idle and dropped while it is busy, so
    // only this flag separates the last two requests.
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
    // A dropped request is still logged on the way in and on the way out; the closing TRUE is its
    // UseSpeech.
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Entering proc: Sound, busy drop, TRUE")));
    EXPECT_TRUE(lvLog.contains(QStringLiteral("Exiting proc: Sound, busy drop, TRUE")));
}

TEST_F(SoundLibraryTest, DiscardSeesRequestsStillBeingPrepared) {
    // These three are declared before the engine because its factories write to them and its
    // outputs keep recording into the list until the engine is gone.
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

    // With the gate closed "first" is accepted but cannot finish being prepared, so no output is
    // playing yet. The next request must be dropped all the same, which a check of the output
    // alone would miss.
    lvGate->Close();
    lvEngine.Sound(Speech(QStringLiteral("first"), u'Q'));
    lvEngine.Sound(Speech(QStringLiteral("dropped while preparing"), u'D'));
    lvGate->Open();
    // Wait until "first" is really playing, so that the following request meets a speaking voice
    // and not one still preparing.
    ASSERT_TRUE(WaitFor([&] { return lvEvents.size() == 1; }));
    lvEngine.Sound(Speech(QStringLiteral("dropped while speaking"), u'D'));
    // Ends the playback. Nothing is pending or playing now, so the third D request is spoken.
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
    // Without an extension .wav is added: "chime" is found as chime.wav in the home folder.
    lvFile.FileName = QStringLiteral("chime");
    FEngine->Sound(lvFile);
    lvFile.FileName = QStringLiteral("missing.wav");
    FEngine->Sound(lvFile);
    EXPECT_EQ(FLayer->Calls, QStringList{QStringLiteral("main file ") + FHome.path() +
                                         QStringLiteral("/chime.wav")});
    // The missing file leaves no call to the layer, only its entry in the log, where FALSE marks a
    // request without speech.
    EXPECT_TRUE(Log().contains(QStringLiteral("Entering proc: Sound, missing.wav, FALSE")));
}

TEST_F(SoundLibraryTest, TheShortFormTrimsAndPrefersAFileOfThatName) {
    FEngine->SoundCreate();
    MakeSoundFile(QStringLiteral("Bell.wav"));
    FEngine->Sound(QStringLiteral("   "));
    EXPECT_TRUE(FLayer->Calls.isEmpty());
    // The log shows the text before trimming, hence four spaces after the comma: one from the
    // message and three from the request. There is no exit line, since blank text returns early.
    EXPECT_EQ(Log().filter(QStringLiteral("proc: Sound,")),
              QStringList{QStringLiteral("Entering proc: Sound,    ")});
    // Trimmed to "Bell", for which Bell.wav exists, so the file is played. "Good morning" has no
    // such file and is spoken without its outer spaces.
    FEngine->Sound(QStringLiteral("  Bell "));
    FEngine->Sound(QStringLiteral(" Good morning "));
    EXPECT_EQ(
        FLayer->Calls,
        (QStringList{QStringLiteral("main file ") + FHome.path() + QStringLiteral("/Bell.wav"),
                     QStringLiteral("main <PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Good morning"
                                    "</RATE></PITCH>")}));
}

// A refused request starts the voices afresh and is spoken there; the door
// is told once, and nobody is asked anything.
TEST_F(SoundLibraryTest, ARefusedRequestRestartsTheVoicesAndIsSpokenThere) {
    FEngine->SoundCreate();
    // One refusal only: the first hand-over fails and leaves no entry in Calls, then the repeat
    // after the restart succeeds. The text is therefore not lost.
    FLayer->Failures = 1;
    FEngine->Sound(Speech(QStringLiteral("again"), u'Q'));
    EXPECT_EQ(FLayer->Calls,
              (QStringList{QStringLiteral("restart"),
                           QStringLiteral("main <PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">again"
                                          "</RATE></PITCH>")}));
    EXPECT_EQ(FNotices, QStringList{QStringLiteral("An error was encountered using Speech: the "
                                                   "voice is gone. The voices were started again.")});
    EXPECT_TRUE(Log().contains(QStringLiteral(
        "Sound: === ERROR An error was encountered using Speech: the voice is gone")));
    EXPECT_FALSE(FEngine->uvDoNotUseSpeech);
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());
}

// Trouble that keeps coming back restarts the voices a few times (the door
// told the first time), then switches speech off for the run and says so.
// After that nothing reaches the voices and the watchdog stays quiet.
TEST_F(SoundLibraryTest, TroubleRestartsTheVoicesThenSwitchesSpeechOffWithoutAsking) {
    FEngine->SoundCreate();
    const QString lvTrouble =
        QStringLiteral("the main voice has not finished a request after 9000 ms");
    // One round more than the restarts allowed: three rounds restart the voices and the fourth
    // switches speech off.
    for (int lvTime = 1; lvTime <= FEngine->AutomaticRestarts + 1; ++lvTime) {
        SCOPED_TRACE(lvTime);
        FLayer->SetTrouble(lvTrouble);
        // Each round has to be dealt with before the next trouble is set, or two could be taken as
        // one. A restart clears the trouble, while the last round shows only in the flag.
        ASSERT_TRUE(WaitFor([&] { return FLayer->Trouble().isEmpty() || FEngine->uvDoNotUseSpeech; }));
    }
    // The condition is never true, so this is a plain pause that gives the watchdog time for a
    // further restart, which would then show in the calls.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(FLayer->Calls, (QStringList{QStringLiteral("restart"), QStringLiteral("restart"),
                                          QStringLiteral("restart"), QStringLiteral("purge")}));
    const QString lvSaid = QStringLiteral("An error was encountered using Speech: ") + lvTrouble;
    // Four troubles, two notices: the second and third restart happen without a word.
    EXPECT_EQ(FNotices,
              (QStringList{lvSaid + QStringLiteral(". The voices were started again."),
                           lvSaid + QStringLiteral(". Speech is switched off until the kiosk is "
                                                   "restarted.")}));
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());
    FLayer->SetTrouble(QString());
    FLayer->Calls.clear();
    // Marks the end of the log so far, because the watchdog did write its lines while speech was
    // still on.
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

TEST_F(SoundLibraryTest, VoicesAreListedAndChosen) {
    FEngine->SoundCreate();
    EXPECT_EQ(FEngine->GetVoiceEngines(),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // Voices are counted from 0, so #1 is the second in the list, and SoundSetVoice takes the same
    // number.
    EXPECT_TRUE(Log().contains(QStringLiteral("GetVoiceEngines: Voice #1 Beta")));
    FEngine->SoundSetVoice(1);
    FEngine->SoundClear();
    EXPECT_EQ(FLayer->Calls, (QStringList{QStringLiteral("voice 1"), QStringLiteral("purge")}));
}

TEST_F(SoundLibraryTest, AFailedSetUpSwitchesSpeechOffForTheRun) {
    FLayer->FailOpen = QStringLiteral("no voice data");
    FEngine->SoundCreate();
    EXPECT_TRUE(FEngine->uvDoNotUseSpeech);
    // The set-up counts as done even though it failed; uvDoNotUseSpeech is what keeps later
    // requests from the voices.
    EXPECT_TRUE(FEngine->uvSoundSetup);
    // The box shows a fixed text, not the layer's own reason. A failure at set-up is shown in a
    // box, unlike trouble later on, which goes to OnNotice.
    EXPECT_EQ(FBoxes.Boxes,
              QStringList{QStringLiteral("Error setting up speech - is SAPI 5 installed?")});
    FEngine->Sound(QStringLiteral("nothing"));
    EXPECT_TRUE(FLayer->Calls.isEmpty());
}

TEST_F(SoundLibraryTest, TheWatchdogTellsOfAHandOverThatHangs) {
    FEngine->SoundCreate();
    FLayer->Block = true;
    // Sound does not return while the layer blocks, so it needs a thread of its own; the test
    // thread has to stay free to act as the window thread.
    std::thread lvCaller([this] { FEngine->Sound(Speech(QStringLiteral("stuck"), u'Q')); });
    // The clock may move only once the request is inside the layer. Earlier, the six seconds could
    // pass before the hand-over began and would not count towards it.
    ASSERT_TRUE(WaitFor([&] { return FLayer->IsBlocked(); }));
    FClock.Advance(6000);
    // The trouble is dealt with on the window thread, which the test runs here.
    const bool lvTold = WaitFor([&] { return !FNotices.isEmpty(); });
    // Release and join come before the check of lvTold, because leaving the test with a joinable
    // std::thread would end the whole program.
    FLayer->Release();
    lvCaller.join();
    ASSERT_TRUE(lvTold);
    EXPECT_TRUE(FNotices.first().startsWith(
        QStringLiteral("An error was encountered using Speech: The Tolvane sound system is not "
                       "responding")));
    const QStringList lvLog = Log();
    EXPECT_TRUE(lvLog.contains(QStringLiteral("SoundCheckingThread.Execute: Playing...")));
    // Only the start of the figure is compared, so the digits after the 6 may vary.
    EXPECT_FALSE(lvLog.filter(QStringLiteral("SoundCheckingThread.Execute: Diff: 6")).isEmpty());

    FEngine->SoundClose(true);
    // Counted after SoundClose has returned. A watchdog still running would add lines during the
    // pause of about five intervals.
    const int lvRecords = int(Log().size());
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(Log().size(), lvRecords) << "closing stops the watchdog";
}

TEST(TimeStamps, DaysFromTheFirstOfJanuaryOfYearOne) {
    const TTimeStamp lvStamp = DateTimeToTimeStamp(EncodeDateTime(2026, 12, 14, 9, 5, 7, 250));
    // 14 December 2026 is day 46370 counted from 30 December 1899, which itself is day 693594
    // counted from 1 January of year 1 as day 1. The sum is 739964.
    EXPECT_EQ(lvStamp.Date, 693594 + 46370);
    // Milliseconds since midnight: 9:05 is 545 minutes, with 7 seconds 32707 seconds, and with 250
    // ms 32707250.
    EXPECT_EQ(lvStamp.Time, ((9 * 60 + 5) * 60 + 7) * 1000 + 250);
    EXPECT_EQ(DateTimeToTimeStamp(0.0).Date, 693594);
}

} // namespace
