#pragma once

#include "platform/Synthesizer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QAudioSink;

// One channel's audio output. Plays one piece of sound at a time and says
// when it has finished.
class TAudioOutput {
public:
    virtual ~TAudioOutput() = default;
    // Starts playing; false with a reason when the sound cannot be played at
    // all (no sound server, no device), in which case pvFinished is not called.
    virtual bool Play(const TAudio& pvAudio, std::function<void()> pvFinished,
                      QString& pvError) = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Stops at once; the finished call is not made.
    virtual void Stop() = 0;
};

// Plays through Qt Multimedia's audio sink to the default output device.
// The sink is opened once and kept open: sound is written into it as it has
// room, and stopping drops what is not written yet. Closing or deleting a
// sink while sound server calls are queued for it aborted the kiosk, so a
// sink is closed only when the format changes and when the output goes.
class QtAudioOutput final : public QObject, public TAudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;
    bool Play(const TAudio& pvAudio, std::function<void()> pvFinished, QString& pvError) override;
    void Suspend() override;
    void Resume() override;
    void Stop() override;

private:
    bool Open(const TAudio& pvAudio, QString& pvError);
    void Close();
    void Feed();

    std::unique_ptr<QAudioSink> FSink;
    QIODevice* FDevice = nullptr; // the sink's own, written to
    int FSampleRate = 0;
    int FChannels = 0;
    QByteArray FPending;
    qsizetype FWritten = 0;
    qint64 FPlayFor = 0;      // microseconds of sound in FPending
    qint64 FPlayedBefore = 0; // the sink's count when it began
    QElapsedTimer FSinceStart;
    QElapsedTimer FSinceSuspended;
    qint64 FSuspendedMs = 0; // of the time since the start, spent suspended
    bool FSuspended = false;
    std::function<void()> FFinished;
    QTimer* FFeed;
};
