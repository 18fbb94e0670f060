/*
 * Builds a sine tone as 16-bit samples and plays it through an output of its own. A new beep cuts
 * off one still sounding, and a failure to play is ignored, so the caller just hears nothing.
 */
#include "platform/BeepLayer.h"

#include "platform/AudioOutput.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {
constexpr double TONE_AMPLITUDE = 0.3 * 32767;
}

TAudio ToneAudio(int pvHertz, int pvMilliseconds) {
    TAudio lvAudio;
    const int lvSamples = lvAudio.SampleRate * pvMilliseconds / 1000;
    // Two bytes a sample: at a rate of 16000, 100 ms gives 1600 samples and 3200 bytes.
    lvAudio.Pcm.resize(qsizetype(lvSamples) * 2);
    for (int i = 0; i < lvSamples; ++i) {
        const double lvPhase = 2.0 * std::numbers::pi * pvHertz * i / lvAudio.SampleRate;
        const auto lvSample = qint16(std::lround(TONE_AMPLITUDE * std::sin(lvPhase)));
        qToLittleEndian(lvSample, lvAudio.Pcm.data() + qsizetype(i) * 2);
    }
    return lvAudio;
}

AudioBeep::AudioBeep(std::unique_ptr<TAudioOutput> pvOutput) : FOutput(std::move(pvOutput)) {}

AudioBeep::~AudioBeep() = default;

void AudioBeep::Beep(int pvHertz, int pvMilliseconds) {
    FOutput->Stop();
    QString lvError;
    FOutput->Play(
        ToneAudio(pvHertz, pvMilliseconds), [] {}, lvError);
}
