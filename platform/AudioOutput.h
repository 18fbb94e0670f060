#pragma once

#include "platform/Synthesizer.h"

#include <QObject>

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
class QtAudioOutput final : public QObject, public TAudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;
    bool Play(const TAudio& pvAudio, std::function<void()> pvFinished, QString& pvError) override;
    void Suspend() override;
    void Resume() override;
    void Stop() override;

private:
    void Finish();

    // The sink owns the buffer it reads from, so both go together.
    std::unique_ptr<QAudioSink> FSink;
    std::function<void()> FFinished;
};
