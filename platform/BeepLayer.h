#pragma once

#include "platform/Synthesizer.h"

#include <memory>

class TAudioOutput;

// A pure tone of pvHertz for pvMilliseconds, ready to play.
TAudio ToneAudio(int pvHertz, int pvMilliseconds);

// The error sound.
class TBeepLayer {
public:
    virtual ~TBeepLayer() = default;
    virtual void Beep(int pvHertz, int pvMilliseconds) = 0;
};

// Plays the tone through an audio output of its own; with no sound device
// there is nothing to hear and nothing waits.
class AudioBeep final : public TBeepLayer {
public:
    explicit AudioBeep(std::unique_ptr<TAudioOutput> pvOutput);
    ~AudioBeep() override;
    void Beep(int pvHertz, int pvMilliseconds) override;

private:
    std::unique_ptr<TAudioOutput> FOutput;
};
