#pragma once

#include "platform/AudioOutput.h"
#include "platform/Synthesizer.h"
#include "platform/VoiceLayer.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

// The two voices over a synthesizer and two audio outputs. One worker thread
// prepares every request in order (the synthesizer's state is global); the
// prepared sound comes back to the caller's thread, where each channel plays
// its own queue.
class TSpeechChannels final : public TVoiceLayer {
public:
    TSpeechChannels(std::unique_ptr<TSynthesizer> pvSynthesizer,
                    std::unique_ptr<TAudioOutput> pvMain, std::unique_ptr<TAudioOutput> pvAlert);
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

    void WorkerLoop(std::promise<QString>& pvStarted);
    void Deliver(const TJob& pvJob, const TAudio& pvAudio, const QString& pvError);
    void StartPlaying(TAudioOutput& pvOutput, bool& pvPlaying, const TAudio& pvAudio,
                      void (TSpeechChannels::*pvNext)(), const QString& pvVoice);
    void StartNextMain();
    void StartNextAlert();
    void ReleaseMain();
    void Log(const QString& pvText) const;

    std::unique_ptr<TSynthesizer> FSynthesizer;
    std::unique_ptr<TAudioOutput> FMain;
    std::unique_ptr<TAudioOutput> FAlert;
    std::function<void(const QString&, const QString&)> FLog;
    QObject FContext; // deliveries run on the thread that owns it

    std::thread FWorker;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<TJob> FJobs;
    bool FStopping = false;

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
