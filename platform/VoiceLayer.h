#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How a request reaches the two voices: the main voice queues; the alert
// voice either interrupts the main voice (which resumes after it) or plays
// over it.
enum class TVoiceCall { MainQueue, AlertInterrupt, AlertOverlay };

// The speech platform as the speech engine sees it.
class TVoiceLayer {
public:
    virtual ~TVoiceLayer() = default;
    virtual bool Open(QString& pvError) = 0;
    // Descriptions of the installed voices, in the order voices are chosen by.
    virtual QStringList Voices() = 0;
    virtual void SetMainVoice(int pvVoiceIndex) = 0;
    // Hands over marked-up text to speak, or a sound file to play. Returns at
    // once; false with a reason when the platform refuses the request.
    virtual bool Speak(TVoiceCall pvCall, const QString& pvTextOrFile, bool pvIsFile,
                       QString& pvError) = 0;
    // True while the main voice has anything to say, including requests
    // still being prepared.
    virtual bool MainSpeaking() = 0;
    // Empties the main voice's queue and stops what it is saying.
    virtual void PurgeMain() = 0;
    // Failures found after a request was handed over are reported here.
    virtual void SetLogProcedure(std::function<void(const QString&, const QString&)> pvLog) = 0;
    // Any thread: a request is being prepared or played.
    virtual bool Busy() const = 0;
    // Any thread: empty while the voices do their work in time; otherwise
    // what is wrong (a request stuck long past its expected end, an output
    // that could not be opened).
    virtual QString Trouble() const = 0;
    // Leaves what is stuck behind and starts the voices afresh; what was
    // waiting to be said is dropped.
    virtual bool Restart(QString& pvError) = 0;
};
