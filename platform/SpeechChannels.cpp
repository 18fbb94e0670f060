/*
 * Turns speech requests into sound in two steps on two threads. Speak queues a job; WorkerLoop
 * synthesizes it or reads its wave file and posts the result back through FContext; Deliver then
 * puts it in the main or the alert queue, from which StartNextMain and StartNextAlert play. The
 * worker's Mutex guards Jobs and Stopping, while the channels' queues and flags belong to the
 * caller's thread and have no lock. Open must succeed before Speak accepts anything, and
 * FContext's thread needs a running event loop for deliveries to arrive.
 */
#include "platform/SpeechChannels.h"

#include "platform/WaveFile.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {
// A generous bound on synthesis: espeak-ng takes about 0.1 ms a character.
constexpr qint64 SYNTHESIS_MS_PER_CHARACTER = 2;
constexpr int BEAT_EVERY_MS = 250;

// Two bytes a sample: 88200 bytes at 22050 Hz mono run at 44100 bytes a second and so last 2000
// ms. A zero rate or channel count gives 0 instead of a division by zero.
qint64 AudioLengthMs(const TAudio& pvAudio) {
    const qint64 lvBytesPerSecond = qint64(pvAudio.SampleRate) * pvAudio.Channels * 2;
    return lvBytesPerSecond > 0 ? pvAudio.Pcm.size() * 1000 / lvBytesPerSecond : 0;
}
} // namespace

// One worker thread and what it owns. A stuck worker is left behind with its
// own synthesizer; it delivers nothing once it is told to stop.
struct TSpeechChannels::TWorker {
    std::unique_ptr<TSynthesizer> Synthesizer;
    // Used only under Mutex with Stopping still false, because a worker left behind may outlive
    // the object this points to.
    TSpeechHealth* Health = nullptr;
    std::function<void(const TJob&, const TAudio&, const QString&)> Deliver;
    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<TJob> Jobs;
    bool Stopping = false;
    std::promise<QString> Started;
    // Lets StopWorker wait with a time limit, which joining the thread cannot do.
    std::promise<void> Exited;
    std::thread Thread;
};

TSpeechChannels::TSpeechChannels(TSynthesizerFactory pvNewSynthesizer, TOutputFactory pvNewOutput)
    : FNewSynthesizer(std::move(pvNewSynthesizer)), FNewOutput(std::move(pvNewOutput)),
      FMain(FNewOutput()), FAlert(FNewOutput()) {
    FBeat.setInterval(BEAT_EVERY_MS);
    QObject::connect(&FBeat, &QTimer::timeout, &FContext, [this] { BeatWhilePlaying(); });
}

std::unique_ptr<TSpeechChannels> TSpeechChannels::CreateReal() {
    return std::make_unique<TSpeechChannels>([] { return std::make_unique<EspeakSynthesizer>(); },
                                             [] { return std::make_unique<QtAudioOutput>(); });
}

TSpeechChannels::~TSpeechChannels() {
    StopWorker(2000);
    FMain->Stop();
    FAlert->Stop();
}

bool TSpeechChannels::Open(QString& pvError) {
    if (FOpen) {
        return true;
    }
    FOpen = StartWorker(pvError);
    return FOpen;
}

bool TSpeechChannels::StartWorker(QString& pvError) {
    auto lvWorker = std::make_shared<TWorker>();
    lvWorker->Synthesizer = FNewSynthesizer();
    lvWorker->Health = &FHealth;
    // Raised even if the start then fails, so deliveries still queued from an earlier worker no
    // longer match in Deliver.
    const quint64 lvNumber = ++FWorkerNumber;
    lvWorker->Deliver = [this, lvNumber](const TJob& pvJob, const TAudio& pvAudio,
                                         const QString& pvFailure) {
        // Called on the worker thread with its Mutex held. The call is queued and carries copies,
        // as the worker's own job and audio are gone by the time it runs.
        QMetaObject::invokeMethod(
            &FContext,
            [this, lvNumber, pvJob, pvAudio, pvFailure] {
                Deliver(lvNumber, pvJob, pvAudio, pvFailure);
            },
            Qt::QueuedConnection);
    };
    std::future<QString> lvStarted = lvWorker->Started.get_future();
    lvWorker->Thread = std::thread([lvWorker] { WorkerLoop(lvWorker); });
    pvError = lvStarted.get();
    if (!pvError.isEmpty()) {
        lvWorker->Thread.join();
        return false;
    }
    FVoices = lvWorker->Synthesizer->Voices(); // the worker no longer touches the list
    FWorker = lvWorker;
    return true;
}

void TSpeechChannels::StopWorker(int pvWaitMs) {
    if (!FWorker) {
        return;
    }
    std::future<void> lvExited = FWorker->Exited.get_future();
    {
        // Once this lock is released the worker neither touches the health nor delivers. Setting
        // the flag under it also means that a worker about to wait cannot miss the wake-up.
        std::lock_guard lvLock(FWorker->Mutex);
        FWorker->Stopping = true;
    }
    FWorker->Wake.notify_all();
    if (lvExited.wait_for(std::chrono::milliseconds(pvWaitMs)) == std::future_status::ready) {
        FWorker->Thread.join();
    } else {
        // Stuck inside the synthesizer: it keeps what it owns and ends, if
        // ever, without a word to us.
        Log(QStringLiteral("=== ERROR the speech worker did not stop; left behind"));
        // The thread's own shared pointer keeps the TWorker alive after the reset below.
        FWorker->Thread.detach();
    }
    FWorker.reset();
}

void TSpeechChannels::WorkerLoop(const std::shared_ptr<TWorker>& pvWorker) {
    TWorker& W = *pvWorker;
    QString lvError;
    if (!W.Synthesizer->Initialize(lvError)) {
        // Each way out of the initialization must set Started, or StartWorker would wait forever.
        W.Started.set_value(lvError.isEmpty() ? QStringLiteral("speech did not start") : lvError);
        W.Exited.set_value();
        return;
    }
    W.Started.set_value(QString());

    for (;;) {
        TJob lvJob;
        {
            std::unique_lock lvLock(W.Mutex);
            W.Wake.wait(lvLock, [&W] { return W.Stopping || !W.Jobs.empty(); });
            if (W.Stopping) {
                break;
            }
            lvJob = W.Jobs.front();
            W.Jobs.pop_front();
            W.Health->Begin(TSpeechStage::Synthesis,
                            lvJob.Text.size() * SYNTHESIS_MS_PER_CHARACTER);
        }
        // Prepared without the lock, so Speak, PurgeMain and StopWorker need not wait for the
        // synthesizer to get at the queue.
        TAudio lvAudio;
        QString lvFailure;
        if (lvJob.IsFile) {
            ReadWaveFile(lvJob.Text, lvAudio, lvFailure);
        } else {
            lvAudio = W.Synthesizer->Synthesize(ParseSpeechMarkup(lvJob.Text), lvJob.Voice);
        }
        std::lock_guard lvLock(W.Mutex);
        if (W.Stopping) {
            break; // left behind: the health and the deliveries belong to another
        }
        W.Health->End(TSpeechStage::Synthesis);
        W.Deliver(lvJob, lvAudio, lvFailure);
    }
    W.Exited.set_value();
}

// The old worker is stopped first so that it cannot touch the health after Clear. The count of
// requests in preparation may go straight to 0: Deliver turns away the results of an older worker
// before it counts down.
bool TSpeechChannels::Restart(QString& pvError) {
    Log(QStringLiteral("Restarting the speech worker and its audio outputs"));
    StopWorker(200);
    FMain->Stop();
    FAlert->Stop();
    FMain = FNewOutput();
    FAlert = FNewOutput();
    FMainReady.clear();
    FAlertReady.clear();
    FMainPlaying = FAlertPlaying = FAlertInterrupts = FMainHeld = false;
    FMainInPreparation = 0;
    ++FMainGeneration;
    FHealth.Clear();
    FOpen = StartWorker(pvError);
    return FOpen;
}

bool TSpeechChannels::Speak(TVoiceCall pvCall, const QString& pvTextOrFile, bool pvIsFile,
                            QString& pvError) {
    if (!FOpen || !FWorker) {
        pvError = QStringLiteral("speech is not running");
        return false;
    }
    const bool lvMain = pvCall == TVoiceCall::MainQueue;
    {
        std::lock_guard lvLock(FWorker->Mutex);
        FWorker->Jobs.push_back(
            TJob{pvCall, pvTextOrFile, pvIsFile, lvMain ? FMainVoice : 0, FMainGeneration});
    }
    // Raised after the job is queued, yet Deliver cannot count down first, since it waits for this
    // thread's event loop.
    FMainInPreparation += lvMain ? 1 : 0;
    FWorker->Wake.notify_one();
    return true;
}

void TSpeechChannels::Deliver(quint64 pvWorker, const TJob& pvJob, const TAudio& pvAudio,
                              const QString& pvError) {
    if (pvWorker != FWorkerNumber) {
        return; // from a worker left behind
    }
    const bool lvMain = pvJob.Call == TVoiceCall::MainQueue;
    if (lvMain) {
        // Counted down before the generation check, because PurgeMain subtracts only the jobs it
        // removes from the queue itself.
        --FMainInPreparation;
        if (pvJob.Generation != FMainGeneration) {
            return; // purged while it was being prepared
        }
    }
    if (!pvError.isEmpty()) {
        Log(QStringLiteral("=== ERROR ") + pvError);
        return;
    }
    if (pvAudio.Pcm.isEmpty()) {
        return;
    }
    if (lvMain) {
        FMainReady.push_back(pvAudio);
        StartNextMain();
    } else {
        FAlertReady.push_back(TAlertItem{pvJob.Call, pvAudio});
        StartNextAlert();
    }
}

// The callback keeps a reference to pvPlaying, so it must be a member flag, as both callers pass;
// a local would be gone when the sound ends.
void TSpeechChannels::StartPlaying(TAudioOutput& pvOutput, bool& pvPlaying, const TAudio& pvAudio,
                                   void (TSpeechChannels::*pvNext)(), TSpeechStage pvStage) {
    // Marked first: an output may finish before Play returns.
    pvPlaying = true;
    FHealth.Begin(pvStage, AudioLengthMs(pvAudio));
    if (!FBeat.isActive()) {
        FBeat.start();
    }
    QString lvError;
    const bool lvStarted = pvOutput.Play(
        pvAudio,
        [this, &pvPlaying, pvNext, pvStage] {
            pvPlaying = false;
            FHealth.End(pvStage);
            (this->*pvNext)();
        },
        lvError);
    if (!lvStarted) {
        pvPlaying = false;
        FHealth.End(pvStage);
        const QString lvVoice =
            pvStage == TSpeechStage::Main ? QStringLiteral("main") : QStringLiteral("alert");
        Log(QStringLiteral("=== ERROR ") + lvVoice + QStringLiteral(" voice dropped a request: ") +
            lvError);
        FHealth.Fail(QStringLiteral("the ") + lvVoice +
                     QStringLiteral(" voice's audio output could not be opened: ") + lvError);
    }
}

void TSpeechChannels::StartNextMain() {
    while (!FMainPlaying && !FMainHeld && !FMainReady.empty()) {
        const TAudio lvAudio = FMainReady.front();
        FMainReady.pop_front();
        StartPlaying(*FMain, FMainPlaying, lvAudio, &TSpeechChannels::StartNextMain,
                     TSpeechStage::Main);
    }
}

// With two interrupting alerts and an overlay queued, the first suspends the main voice, the
// second finds FMainHeld set and leaves it suspended, and the third clears FAlertInterrupts, so
// the main voice resumes while the overlay plays. An alert that arrives during another waits its
// turn, whatever its kind.
void TSpeechChannels::StartNextAlert() {
    while (!FAlertPlaying && !FAlertReady.empty()) {
        const TAlertItem lvItem = FAlertReady.front();
        FAlertReady.pop_front();
        FAlertInterrupts = lvItem.Call == TVoiceCall::AlertInterrupt;
        if (FAlertInterrupts && !FMainHeld) {
            // Set even when the main voice is silent, so that StartNextMain starts nothing new
            // until ReleaseMain.
            FMainHeld = true;
            if (FMainPlaying) {
                FMain->Suspend();
                FHealth.Pause(TSpeechStage::Main);
            }
        }
        StartPlaying(*FAlert, FAlertPlaying, lvItem.Audio, &TSpeechChannels::StartNextAlert,
                     TSpeechStage::Alert);
    }
    // The main voice goes on once no interrupting alert is playing.
    if (!FAlertPlaying || !FAlertInterrupts) {
        ReleaseMain();
    }
}

void TSpeechChannels::ReleaseMain() {
    if (!FMainHeld) {
        return;
    }
    // Cleared first, as StartNextMain does nothing while it is set.
    FMainHeld = false;
    if (FMainPlaying) {
        FMain->Resume();
        FHealth.Resume(TSpeechStage::Main);
    }
    StartNextMain();
}

void TSpeechChannels::BeatWhilePlaying() {
    FHealth.Beat();
    if (!FMainPlaying && !FAlertPlaying) {
        FBeat.stop();
    }
}

bool TSpeechChannels::MainSpeaking() {
    return FMainInPreparation > 0 || !FMainReady.empty() || FMainPlaying;
}

// Main requests can be in the worker's queue, in its hands or ready to play. With one in its hands
// and two queued, the count falls from 3 to 1 here; the last one carries the old generation, so
// Deliver drops it and brings the count to 0. Until then MainSpeaking stays true. Alerts are left
// alone.
void TSpeechChannels::PurgeMain() {
    if (FWorker) {
        std::lock_guard lvLock(FWorker->Mutex);
        const auto lvRemoved = std::erase_if(
            FWorker->Jobs, [](const TJob& pvJob) { return pvJob.Call == TVoiceCall::MainQueue; });
        FMainInPreparation -= int(lvRemoved);
    }
    ++FMainGeneration;
    FMainReady.clear();
    if (FMainPlaying) {
        FMain->Stop();
        FMainPlaying = false;
        FHealth.End(TSpeechStage::Main);
    }
}

void TSpeechChannels::Log(const QString& pvText) const {
    if (FLog) {
        FLog(QStringLiteral("SpeechChannels"), pvText);
    }
}
