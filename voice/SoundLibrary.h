#pragma once

#include "library/gxSpeechInfo.h"
#include "platform/VoiceLayer.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TMediaVolumeLayer;

// The time of the last request as the watchdog compares it: days with day 1
// = 1 January of year 1, and milliseconds since midnight.
struct TTimeStamp {
    int Date = 0;
    int Time = 0;
};
TTimeStamp DateTimeToTimeStamp(double pvDateTime);

class TSoundLibrary;

// Checks every few seconds that no request has hung while being handed to
// the voices.
class TSoundCheckingThread {
public:
    TSoundCheckingThread(TSoundLibrary& pvLibrary, int pvIntervalMs);
    ~TSoundCheckingThread();
    void Stop();

private:
    void Execute();

    TSoundLibrary& FLibrary;
    const int FIntervalMs;
    bool FDoStop = false;
    std::mutex FStopMutex;
    std::condition_variable FWake;
    std::thread FThread;
};

// The speech engine: every request to speak or play a sound passes through
// here to the main voice (which queues) or the alert voice (which interrupts
// or plays over).
class TSoundLibrary {
public:
    explicit TSoundLibrary(std::unique_ptr<TVoiceLayer> pvLayer);
    ~TSoundLibrary();
    TSoundLibrary(const TSoundLibrary&) = delete;
    TSoundLibrary& operator=(const TSoundLibrary&) = delete;

    void SoundCreate();
    void SoundClose(bool pvForceClose);
    void Sound(const TSpeechInfo& pvSpeech);
    void Sound(const QString& pvString);
    void SoundClear();
    QStringList GetVoiceEngines();
    void SoundSetVoice(int pvVoiceIndex);
    void SoundSetLogProcedure(std::function<void(const QString&, const QString&)> pvValue);

    // The markup a spoken request is handed over with.
    QString SpeechMarkup(const TSpeechInfo& pvSpeech) const;
    // The file a request names: in the sound folder, ".wav" added when the
    // name has none; empty when there is no such file.
    QString SoundFilePath(const QString& pvFileName) const;

    std::atomic<bool> uvDoNotUseSpeech = false;
    bool uvSoundSetup = false;
    // Sound files of bare names are looked for here; empty means the home
    // directory.
    QString uvSoundDirectory;
    QString HomeDirectory;
    int uvOverallPitch = 0;
    int uvOverallSpeed = 0;

    // Speech trouble (a refused request, a voice the watchdog found stuck) is
    // told here on the window thread, and never waits for an answer: the
    // voices are started again, and after too many restarts speech goes off
    // for the rest of the run.
    std::function<void(const QString& pvText)> OnNotice;
    int AutomaticRestarts = 3;
    int WatchdogIntervalMs = 5000;

private:
    friend class TSoundCheckingThread;
    void Log(const QString& pvCaller, const QString& pvText) const;
    // Watchdog thread: has the trouble dealt with on the window thread, once
    // at a time.
    void ReportTrouble(const QString& pvReason, bool pvHandOver);
    // Restarts the voices, or switches speech off after too many restarts;
    // says so.
    void DealWithTrouble(const QString& pvReason);
    void Tell(const QString& pvText) const;
    void SetPlaying(bool pvPlaying);
    bool SpeakOnMain(const QString& pvText, bool pvIsFile);

    std::unique_ptr<TVoiceLayer> FLayer;
    std::function<void(const QString&, const QString&)> uvLogProcedure;
    mutable std::mutex uvCriticaSection;
    bool uvSoundPlaying = false;
    TTimeStamp uvLastSoundSent;
    std::atomic<bool> FDealing = false;
    int FRestarts = 0;
    QObject FContext; // the watchdog's trouble is dealt with on the thread that owns it
    std::unique_ptr<TSoundCheckingThread> uvSoundCheckingThread;
};

// The media player's volume, 0 to 1000.
class TMediaVolumeLayer {
public:
    virtual ~TMediaVolumeLayer() = default;
    virtual void SetVolume(int pvVolume) = 0;
};
void SoundSetVolume(TMediaVolumeLayer& MP, int Volume);
