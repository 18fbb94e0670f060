#include "platform/SpeechChannels.h"

#include "platform/WaveFile.h"

TSpeechChannels::TSpeechChannels(std::unique_ptr<TSynthesizer> pvSynthesizer,
                                 std::unique_ptr<TAudioOutput> pvMain,
                                 std::unique_ptr<TAudioOutput> pvAlert)
    : FSynthesizer(std::move(pvSynthesizer)), FMain(std::move(pvMain)), FAlert(std::move(pvAlert)) {
}

std::unique_ptr<TSpeechChannels> TSpeechChannels::CreateReal() {
    return std::make_unique<TSpeechChannels>(std::make_unique<EspeakSynthesizer>(),
                                             std::make_unique<QtAudioOutput>(),
                                             std::make_unique<QtAudioOutput>());
}

TSpeechChannels::~TSpeechChannels() {
    {
        std::lock_guard lvLock(FMutex);
        FStopping = true;
    }
    FWake.notify_all();
    if (FWorker.joinable()) {
        FWorker.join();
    }
    FMain->Stop();
    FAlert->Stop();
}

bool TSpeechChannels::Open(QString& pvError) {
    if (FOpen) {
        return true;
    }
    std::promise<QString> lvStarted;
    std::future<QString> lvResult = lvStarted.get_future();
    FWorker = std::thread([this, &lvStarted] { WorkerLoop(lvStarted); });
    pvError = lvResult.get();
    if (!pvError.isEmpty()) {
        FWorker.join();
        return false;
    }
    FOpen = true;
    return true;
}

void TSpeechChannels::WorkerLoop(std::promise<QString>& pvStarted) {
    QString lvError;
    if (!FSynthesizer->Initialize(lvError)) {
        pvStarted.set_value(lvError.isEmpty() ? QStringLiteral("speech did not start") : lvError);
        return;
    }
    FVoices = FSynthesizer->Voices(); // read by the caller only after the promise is kept
    pvStarted.set_value(QString());

    for (;;) {
        TJob lvJob;
        {
            std::unique_lock lvLock(FMutex);
            FWake.wait(lvLock, [this] { return FStopping || !FJobs.empty(); });
            if (FStopping) {
                return;
            }
            lvJob = FJobs.front();
            FJobs.pop_front();
        }
        TAudio lvAudio;
        QString lvFailure;
        if (lvJob.IsFile) {
            ReadWaveFile(lvJob.Text, lvAudio, lvFailure);
        } else {
            lvAudio = FSynthesizer->Synthesize(ParseSpeechMarkup(lvJob.Text), lvJob.Voice);
        }
        QMetaObject::invokeMethod(
            &FContext, [this, lvJob, lvAudio, lvFailure] { Deliver(lvJob, lvAudio, lvFailure); },
            Qt::QueuedConnection);
    }
}

bool TSpeechChannels::Speak(TVoiceCall pvCall, const QString& pvTextOrFile, bool pvIsFile,
                            QString& pvError) {
    if (!FOpen) {
        pvError = QStringLiteral("speech is not running");
        return false;
    }
    const bool lvMain = pvCall == TVoiceCall::MainQueue;
    {
        std::lock_guard lvLock(FMutex);
        FJobs.push_back(
            TJob{pvCall, pvTextOrFile, pvIsFile, lvMain ? FMainVoice : 0, FMainGeneration});
    }
    FMainInPreparation += lvMain ? 1 : 0;
    FWake.notify_one();
    return true;
}

void TSpeechChannels::Deliver(const TJob& pvJob, const TAudio& pvAudio, const QString& pvError) {
    const bool lvMain = pvJob.Call == TVoiceCall::MainQueue;
    if (lvMain) {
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

void TSpeechChannels::StartPlaying(TAudioOutput& pvOutput, bool& pvPlaying, const TAudio& pvAudio,
                                   void (TSpeechChannels::*pvNext)(), const QString& pvVoice) {
    // Marked first: an output may finish before Play returns.
    pvPlaying = true;
    QString lvError;
    const bool lvStarted = pvOutput.Play(
        pvAudio,
        [this, &pvPlaying, pvNext] {
            pvPlaying = false;
            (this->*pvNext)();
        },
        lvError);
    if (!lvStarted) {
        pvPlaying = false;
        Log(QStringLiteral("=== ERROR ") + pvVoice + QStringLiteral(" voice dropped a request: ") +
            lvError);
    }
}

void TSpeechChannels::StartNextMain() {
    while (!FMainPlaying && !FMainHeld && !FMainReady.empty()) {
        const TAudio lvAudio = FMainReady.front();
        FMainReady.pop_front();
        StartPlaying(*FMain, FMainPlaying, lvAudio, &TSpeechChannels::StartNextMain,
                     QStringLiteral("main"));
    }
}

void TSpeechChannels::StartNextAlert() {
    while (!FAlertPlaying && !FAlertReady.empty()) {
        const TAlertItem lvItem = FAlertReady.front();
        FAlertReady.pop_front();
        FAlertInterrupts = lvItem.Call == TVoiceCall::AlertInterrupt;
        if (FAlertInterrupts && !FMainHeld) {
            FMainHeld = true;
            if (FMainPlaying) {
                FMain->Suspend();
            }
        }
        StartPlaying(*FAlert, FAlertPlaying, lvItem.Audio, &TSpeechChannels::StartNextAlert,
                     QStringLiteral("alert"));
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
    FMainHeld = false;
    if (FMainPlaying) {
        FMain->Resume();
    }
    StartNextMain();
}

bool TSpeechChannels::MainSpeaking() {
    return FMainInPreparation > 0 || !FMainReady.empty() || FMainPlaying;
}

void TSpeechChannels::PurgeMain() {
    {
        std::lock_guard lvLock(FMutex);
        const auto lvRemoved = std::erase_if(
            FJobs, [](const TJob& pvJob) { return pvJob.Call == TVoiceCall::MainQueue; });
        FMainInPreparation -= int(lvRemoved);
    }
    ++FMainGeneration;
    FMainReady.clear();
    if (FMainPlaying) {
        FMain->Stop();
        FMainPlaying = false;
    }
}

void TSpeechChannels::Log(const QString& pvText) const {
    if (FLog) {
        FLog(QStringLiteral("SpeechChannels"), pvText);
    }
}
