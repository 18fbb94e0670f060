#pragma once

#include "platform/SpeechMarkup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Sound ready to play: signed 16-bit samples.
struct TAudio {
    QByteArray Pcm;
    int SampleRate = 22050;
    int Channels = 1;
};

// Turns text into samples. Every call comes from the one speech worker thread.
class TSynthesizer {
public:
    virtual ~TSynthesizer() = default;
    virtual bool Initialize(QString& pvError) = 0;
    virtual QStringList Voices() const = 0;
    // pvVoiceIndex indexes Voices(); anything else uses the first voice.
    virtual TAudio Synthesize(const TProsodyText& pvText, int pvVoiceIndex) = 0;
};

// espeak-ng in synchronous mode, 22,050 Hz mono. Its voices are listed with
// the system language's voices first, without mbrola voices that are not
// installed.
class EspeakSynthesizer final : public TSynthesizer {
public:
    ~EspeakSynthesizer() override;
    bool Initialize(QString& pvError) override;
    QStringList Voices() const override { return FDescriptions; }
    TAudio Synthesize(const TProsodyText& pvText, int pvVoiceIndex) override;

    // The voice order: exact language first, then the same base language,
    // then the rest, each in the given order. Languages are "en-gb" style.
    static QList<int> OrderVoices(const QStringList& pvLanguages, const QString& pvSystemLanguage);

private:
    bool FInitialized = false;
    int FSampleRate = 22050;
    QStringList FIdentifiers;
    QStringList FDescriptions;
};
