#pragma once

#include "platform/AudioOutput.h"
#include "platform/SpeechHealth.h"
#include "platform/Synthesizer.h"
#include "platform/VoiceLayer.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

// The two voices over a synthesizer and two audio outputs. One worker thread
// prepares every request in order (the synthesizer's state is global); the
// prepared sound comes back to the caller's thread, where each channel plays
// its own queue. A restart leaves a stuck worker behind and starts afresh
// with a new synthesizer and new outputs.
class TSpeechChannels final : public TVoiceLayer {
public:
    using TSynthesizerFactory = std::function<std::unique_ptr<TSynthesizer>()>;
    using TOutputFactory = std::function<std::unique_ptr<TAudioOutput>()>;

    TSpeechChannels(TSynthesizerFactory pvNewSynthesizer, TOutputFactory pvNewOutput);
    // espeak-ng with Qt audio outputs.
    static std::unique_ptr<TSpeechChannels> CreateReal();
    ~TSpeechChannels() override;

    bool Open(QString& pvError) override;
    QStringList Voices() override { return FVoices; }
    void SetMainVoice(int pvVoiceIndex) override { FMainVoice = pvVoiceIndex; }
    bool Speak(TVoiceCall pvCall, const QString& pvTextOrFile, bool pvIsFile,
               QString& pvError) override;
    bool MainSpeaking() override;
    void PurgeMain() override;
    void SetLogProcedure(std::function<void(const QString&, const QString&)> pvLog) override {
        FLog = std::move(pvLog);
    }
    bool Busy() const override { return FHealth.Busy(); }
    QString Trouble() const override { return FHealth.Trouble(); }
    bool Restart(QString& pvError) override;

    // How long past its expected end a request may run before it counts as
    // stuck.
    void SetStuckMarginMs(qint64 pvMarginMs) { FHealth.SetMarginMs(pvMarginMs); }

private:
    struct TJob {
        TVoiceCall Call;
        QString Text;
        bool IsFile;
        int Voice;
        quint64 Generation;
    };
    struct TAlertItem {
        TVoiceCall Call;
        TAudio Audio;
    };
    struct TWorker;

    bool StartWorker(QString& pvError);
    void StopWorker(int pvWaitMs);
    static void WorkerLoop(const std::shared_ptr<TWorker>& pvWorker);
    void Deliver(quint64 pvWorker, const TJob& pvJob, const TAudio& pvAudio,
                 const QString& pvError);
    void StartPlaying(TAudioOutput& pvOutput, bool& pvPlaying, const TAudio& pvAudio,
                      void (TSpeechChannels::*pvNext)(), TSpeechStage pvStage);
    void StartNextMain();
    void StartNextAlert();
    void ReleaseMain();
    void BeatWhilePlaying();
    void Log(const QString& pvText) const;

    TSynthesizerFactory FNewSynthesizer;
    TOutputFactory FNewOutput;
    std::unique_ptr<TAudioOutput> FMain;
    std::unique_ptr<TAudioOutput> FAlert;
    std::function<void(const QString&, const QString&)> FLog;
    QObject FContext; // deliveries run on the thread that owns it
    TSpeechHealth FHealth;
    QTimer FBeat; // tells the health that this thread runs while a voice plays
    std::shared_ptr<TWorker> FWorker;
    quint64 FWorkerNumber = 0;

    // The caller's thread only.
    bool FOpen = false;
    QStringList FVoices;
    int FMainVoice = 0;
    int FMainInPreparation = 0;
    quint64 FMainGeneration = 0;
    std::deque<TAudio> FMainReady;
    std::deque<TAlertItem> FAlertReady;
    bool FMainPlaying = false;
    bool FAlertPlaying = false;
    bool FAlertInterrupts = false; // the alert playing now interrupts the main voice
    bool FMainHeld = false;        // an interrupting alert has the floor
};
