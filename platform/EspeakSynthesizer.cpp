/*
 * Turns text into 16-bit samples with espeak-ng. Initialize must succeed first: it starts the
 * library, registers CollectSamples and builds the voice lists, best match for the system language
 * first. Synthesize then sets voice, rate, pitch and volume, and espeak-ng calls CollectSamples
 * with batches of samples, which are appended to the audio being returned. The library's state is
 * shared by the whole process, so instances are not independent of each other.
 */
#include "platform/Synthesizer.h"

#include <QDir>
#include <QLocale>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

namespace {
// espeak-ng calls this during espeak_Synth. user_data is the pointer given to that call, here the
// Pcm buffer of the audio being made. pvCount counts samples, not bytes: 100 samples append 200
// bytes. A call without samples adds nothing, and returning 0 lets the synthesis go on.
int CollectSamples(short* pvSamples, int pvCount, espeak_EVENT* pvEvents) {
    if (pvSamples && pvCount > 0) {
        auto* lvBuffer = static_cast<QByteArray*>(pvEvents->user_data);
        lvBuffer->append(reinterpret_cast<const char*>(pvSamples),
                         qsizetype(pvCount) * qsizetype(sizeof(short)));
    }
    return 0;
}

// A voice's first language: the languages field is a priority byte and a
// name, repeated, ended by a zero byte.
QString FirstLanguage(const espeak_VOICE& pvVoice) {
    // The + 1 steps over the priority byte. Reading stops at the zero byte that ends the name, so
    // further languages of the voice are ignored.
    return pvVoice.languages ? QString::fromLatin1(pvVoice.languages + 1) : QString();
}

bool IsUsable(const espeak_VOICE& pvVoice) {
    const QString lvIdentifier = QString::fromLatin1(pvVoice.identifier);
    if (!lvIdentifier.startsWith(QLatin1String("mb/"))) {
        return true;
    }
    // An mbrola voice needs its database installed.
    const QString lvDatabase = lvIdentifier.mid(3).section(QLatin1Char('-'), 1, 1);
    // The database name is the second part between dashes: "mb/mb-us1-en" gives "us1", which must
    // exist as a folder.
    return QDir(QStringLiteral("/usr/share/mbrola/") + lvDatabase).exists();
}
} // namespace

// Returns indexes into pvLanguages, not the languages themselves. Rank 0 is the exact language, 1
// the same base language, 2 the rest, with case ignored. For "en-US" the list "de", "en-gb",
// "en-us" gives 2, 1, 0.
QList<int> EspeakSynthesizer::OrderVoices(const QStringList& pvLanguages,
                                          const QString& pvSystemLanguage) {
    const QString lvExact = pvSystemLanguage.toLower();
    const QString lvBase = lvExact.section(QLatin1Char('-'), 0, 0);
    auto lvRank = [&](const QString& pvLanguage) {
        const QString lvLanguage = pvLanguage.toLower();
        if (lvLanguage == lvExact) {
            return 0;
        }
        return lvLanguage.section(QLatin1Char('-'), 0, 0) == lvBase ? 1 : 2;
    };
    QList<int> lvOrder;
    for (int i = 0; i < pvLanguages.size(); ++i) {
        lvOrder.append(i);
    }
    // The sort must be stable, so that voices of equal rank keep the order they came in.
    std::stable_sort(lvOrder.begin(), lvOrder.end(), [&](int pvA, int pvB) {
        return lvRank(pvLanguages[pvA]) < lvRank(pvLanguages[pvB]);
    });
    return lvOrder;
}

namespace {
// espeak-ng is started once per process and never terminated: its terminate
// call can wait for ever on its own event thread.
int StartEspeakOnce() {
    static std::once_flag lvOnce;
    static int lvSampleRate = 0;
    // A failed start is remembered too: later calls return the same rate without trying again.
    std::call_once(lvOnce, [] {
        lvSampleRate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    });
    return lvSampleRate;
}
} // namespace

EspeakSynthesizer::~EspeakSynthesizer() = default;

bool EspeakSynthesizer::Initialize(QString& pvError) {
    FSampleRate = StartEspeakOnce();
    if (FSampleRate <= 0) {
        pvError = QStringLiteral("espeak-ng could not start: its voice data is missing");
        return false;
    }
    FInitialized = true;
    // In synchronous mode the samples go to this callback and not to a sound device, so it must be
    // set before the first espeak_Synth.
    espeak_SetSynthCallback(CollectSamples);

    QStringList lvIdentifiers;
    QStringList lvNames;
    QStringList lvLanguages;
    // The list ends with a null pointer. The three local lists grow together, so one index means
    // the same voice in each.
    for (const espeak_VOICE** lvVoice = espeak_ListVoices(nullptr); lvVoice && *lvVoice;
         ++lvVoice) {
        if (IsUsable(**lvVoice)) {
            lvIdentifiers.append(QString::fromLatin1((*lvVoice)->identifier));
            lvNames.append(QString::fromUtf8((*lvVoice)->name).replace(u'_', u' '));
            lvLanguages.append(FirstLanguage(**lvVoice));
        }
    }
    // Qt writes "en_US" where espeak-ng has "en-us"; OrderVoices takes care of the case. The "C"
    // locale names no language, so American English stands in.
    QString lvSystem = QLocale::system().name().replace(u'_', u'-');
    if (lvSystem == QLatin1String("C")) {
        lvSystem = QStringLiteral("en-us");
    }
    FIdentifiers.clear();
    FDescriptions.clear();
    // Both member lists are filled in the same order, because the voice index given to Synthesize
    // is a position in them.
    for (const int lvIndex : OrderVoices(lvLanguages, lvSystem)) {
        FIdentifiers.append(lvIdentifiers[lvIndex]);
        FDescriptions.append(lvNames[lvIndex] + QStringLiteral(" (") + lvLanguages[lvIndex] +
                             QLatin1Char(')'));
    }
    if (FIdentifiers.isEmpty()) {
        pvError = QStringLiteral("espeak-ng has no voices installed");
        return false;
    }
    return true;
}

TAudio EspeakSynthesizer::Synthesize(const TProsodyText& pvText, int pvVoiceIndex) {
    TAudio lvAudio;
    lvAudio.SampleRate = FSampleRate;
    // Blank text gives audio with a sample rate but no samples.
    if (!FInitialized || pvText.Text.trimmed().isEmpty()) {
        return lvAudio;
    }
    // espeak-ng keeps one global state, so voice and settings go with every request.
    const int lvVoice =
        (pvVoiceIndex >= 0 && pvVoiceIndex < FIdentifiers.size()) ? pvVoiceIndex : 0;
    espeak_SetVoiceByName(FIdentifiers[lvVoice].toLatin1().constData());
    espeak_SetParameter(espeakRATE, SpeechRateWordsPerMinute(pvText.Rate), 0);
    espeak_SetParameter(espeakPITCH, SpeechBasePitch(pvText.Pitch), 0);
    espeak_SetParameter(espeakVOLUME, SpeechVolume(pvText.Volume), 0);
    // Plain text: nothing the person typed is taken as markup. In synchronous
    // mode the call returns once every sample has been handed over.
    const QByteArray lvText = pvText.Text.toUtf8();
    // The size counts the closing zero byte as well. The last argument is what CollectSamples gets
    // back as user_data.
    espeak_Synth(lvText.constData(), size_t(lvText.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, &lvAudio.Pcm);
    return lvAudio;
}
