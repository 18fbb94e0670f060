/*
 * Follows speech from marked-up text to samples: reading the markup, turning its settings into
 * espeak-ng's ranges, ordering voices, parsing wave files and synthesizing for real. The tests
 * without an engine compare exact values. The RealSpeech test uses an engine set up once for its
 * suite and measures length and loudness, because the exact samples depend on the installed voice
 * data. The last one joins the real synthesizer and outputs in TSpeechChannels and accepts either
 * outcome a machine can give, with or without sound.
 */
#include "fakes/FakeSpeech.h"
#include "platform/SpeechChannels.h"
#include "platform/SpeechMarkup.h"
#include "platform/Synthesizer.h"
#include "platform/WaveFile.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Root mean square of the 16-bit samples, two bytes each. Samples 3 and -4 give the root of 25 /
// 2, about 3.5. Audio without samples gives 0 instead of dividing by zero.
double Loudness(const TAudio& pvAudio) {
    const auto* lvSamples = reinterpret_cast<const qint16*>(pvAudio.Pcm.constData());
    const qsizetype lvCount = pvAudio.Pcm.size() / 2;
    double lvSum = 0.0;
    for (qsizetype i = 0; i < lvCount; ++i) {
        lvSum += double(lvSamples[i]) * lvSamples[i];
    }
    return lvCount ? std::sqrt(lvSum / double(lvCount)) : 0.0;
}

TEST(SpeechMarkup, TheEnginesMarkupBecomesSettings) {
    const TProsodyText lvFull = ParseSpeechMarkup(QStringLiteral(
        "<PITCH MIDDLE=\"-3\"><RATE SPEED=\"5\"><VOLUME LEVEL=\"20\">Hi & <b>bye</b></VOLUME>"
        "</RATE></PITCH>"));
    EXPECT_EQ(lvFull.Pitch, -3);
    EXPECT_EQ(lvFull.Rate, 5);
    EXPECT_EQ(lvFull.Volume, 20);
    EXPECT_EQ(lvFull.Text, QStringLiteral("Hi & <b>bye</b>")) << "the text itself stays as typed";

    // Each control character becomes one space: U+0001 gives the single one after Ann, while
    // U+202E, the carriage return and the line feed give the three before hello.
    EXPECT_EQ(
        ParseSpeechMarkup(QStringLiteral("<PITCH MIDDLE=\"0\"><RATE SPEED=\"0\">Ann\u0001Adams"
                                         "\u202E\r\nhello</RATE></PITCH>"))
            .Text,
        QStringLiteral("Ann Adams   hello"))
        << "a stored name's control characters never reach the synthesizer";

    const TProsodyText lvPlain = ParseSpeechMarkup(QStringLiteral("<RATE SPEED=\"0\">x"));
    EXPECT_EQ(lvPlain.Text, QStringLiteral("<RATE SPEED=\"0\">x")) << "unclosed markup is text";
    EXPECT_FALSE(lvPlain.Volume.has_value());

    // Three times 175 would be 525, so the top setting is capped at 450. The lowest one stops at
    // 80.
    EXPECT_EQ(SpeechRateWordsPerMinute(0), 175);
    EXPECT_EQ(SpeechRateWordsPerMinute(10), 450) << "three times faster, within espeak's limit";
    EXPECT_EQ(SpeechRateWordsPerMinute(-10), 80);
    EXPECT_EQ(SpeechBasePitch(0), 50);
    EXPECT_EQ(SpeechBasePitch(-10), 0);
    // Markup without a volume means full volume, and a level above 100 is cut to 100.
    EXPECT_EQ(SpeechVolume(std::nullopt), 100);
    EXPECT_EQ(SpeechVolume(150), 100);
}

TEST(SpeechVoices, SystemLanguageFirst) {
    const QStringList lvLanguages = {QStringLiteral("af"), QStringLiteral("en-gb"),
                                     QStringLiteral("de"), QStringLiteral("en-us"),
                                     QStringLiteral("en")};
    // The exact match comes first whatever its case, here index 3. Then follow the other voices of
    // the same language, 1 and 4, and then the rest, 0 and 2, each group in its old order.
    EXPECT_EQ(EspeakSynthesizer::OrderVoices(lvLanguages, QStringLiteral("en-US")),
              (QList<int>{3, 1, 4, 0, 2}));
    // There is no "de-de" in the list, so plain "de" leads by its language alone. The English
    // voices get no preference.
    EXPECT_EQ(EspeakSynthesizer::OrderVoices(lvLanguages, QStringLiteral("de-DE")),
              (QList<int>{2, 0, 1, 3, 4}));
}

TEST(WaveFile, PcmFilesOfEightAndSixteenBits) {
    // Builds a mono file at 8000 Hz with a header of 44 bytes. The length field after RIFF stays
    // zero, so ParseWave has to manage without it.
    auto lvWave = [](quint16 pvBits, const QByteArray& pvData) {
        // The length is given because the literal contains zero bytes, at which it would otherwise
        // be cut.
        QByteArray lvBytes("RIFF\0\0\0\0WAVEfmt ", 16);
        auto lvPut32 = [&](quint32 pvValue) {
            char lvRaw[4];
            qToLittleEndian(pvValue, lvRaw);
            lvBytes.append(lvRaw, 4);
        };
        auto lvPut16 = [&](quint16 pvValue) {
            char lvRaw[2];
            qToLittleEndian(pvValue, lvRaw);
            lvBytes.append(lvRaw, 2);
        };
        lvPut32(16);
        lvPut16(1);
        lvPut16(1);
        lvPut32(8000);
        lvPut32(8000 * pvBits / 8);
        lvPut16(pvBits / 8);
        lvPut16(pvBits);
        lvBytes.append("data", 4);
        lvPut32(quint32(pvData.size()));
        lvBytes.append(pvData);
        return lvBytes;
    };
    TAudio lvAudio;
    QString lvError;
    ASSERT_TRUE(ParseWave(lvWave(16, QByteArray("\x01\x02\x03\x04", 4)), lvAudio, lvError));
    EXPECT_EQ(lvAudio.SampleRate, 8000);
    EXPECT_EQ(lvAudio.Pcm, QByteArray("\x01\x02\x03\x04", 4));
    // Eight-bit samples are unsigned with silence at 0x80. So 0x80 becomes 0, and 0xff becomes 127
    // times 256, or 0x7f00, stored low byte first.
    ASSERT_TRUE(ParseWave(lvWave(8, QByteArray("\x80\xff", 2)), lvAudio, lvError));
    EXPECT_EQ(lvAudio.Pcm, QByteArray("\x00\x00\x00\x7f", 4));
    EXPECT_FALSE(ParseWave(QByteArray("RIFF....WAVE"), lvAudio, lvError));
    EXPECT_FALSE(ParseWave(lvWave(24, QByteArray(6, '\0')), lvAudio, lvError));
    // The full file has 44 + 8 = 52 bytes. Cut to 50, it holds two bytes less than its data chunk
    // announces and is refused.
    EXPECT_FALSE(ParseWave(lvWave(16, QByteArray(8, '\0')).left(50), lvAudio, lvError));
}

// espeak-ng itself, synthesizing into memory.
class RealSpeech : public ::testing::Test {
protected:
    // One engine serves the whole suite, since espeak-ng keeps its state per process and loading
    // its data takes time.
    static void SetUpTestSuite() {
        FSynthesizer = new EspeakSynthesizer();
        QString lvError;
        FStarted = FSynthesizer->Initialize(lvError);
        ASSERT_TRUE(FStarted) << lvError.toStdString();
    }
    static void TearDownTestSuite() { delete FSynthesizer; }

    static TAudio Say(const QString& pvText, int pvRate, std::optional<int> pvVolume) {
        TProsodyText lvText;
        lvText.Text = pvText;
        lvText.Rate = pvRate;
        lvText.Volume = pvVolume;
        return FSynthesizer->Synthesize(lvText, 0);
    }

    static inline EspeakSynthesizer* FSynthesizer = nullptr;
    static inline bool FStarted = false;
};

TEST_F(RealSpeech, SynthesizesAudibleSpeechThatFollowsVolumeAndRate) {
    const QString lvText = QStringLiteral("Good morning Ann, welcome to the workshop");
    const TAudio lvNormal = Say(lvText, 0, 100);
    EXPECT_EQ(lvNormal.SampleRate, 22050);
    // Bytes are halved to samples and divided by the rate: 88200 bytes at 22050 Hz would be two
    // seconds. The bounds are wide because the voice sets the exact length.
    const double lvSeconds = double(lvNormal.Pcm.size()) / 2 / lvNormal.SampleRate;
    EXPECT_GT(lvSeconds, 1.0);
    EXPECT_LT(lvSeconds, 6.0);

    const TAudio lvQuiet = Say(lvText, 0, 20);
    EXPECT_LT(Loudness(lvQuiet), Loudness(lvNormal) * 0.5);
    EXPECT_GT(Loudness(lvQuiet), 0.0);

    const TAudio lvFast = Say(lvText, 6, 100);
    // Faster speech is shorter, so with the same text and sample rate fewer bytes mean a higher
    // rate.
    EXPECT_LT(lvFast.Pcm.size(), lvNormal.Pcm.size() * 3 / 4);

    EXPECT_TRUE(Say(QStringLiteral("  "), 0, 100).Pcm.isEmpty());
    EXPECT_FALSE(FSynthesizer->Voices().isEmpty());
    EXPECT_TRUE(FSynthesizer->Voices().first().contains(QStringLiteral("en")))
        << FSynthesizer->Voices().first().toStdString();
}

} // namespace

namespace {

// The real voices end every request one way or the other: played to the end
// where there is a sound server, reported as trouble where there is none.
// Never silent and never stuck.
TEST(RealSpeechChannels, ARequestIsPlayedOrReportedNeverLost) {
    auto lvChannels = TSpeechChannels::CreateReal();
    QString lvError;
    if (!lvChannels->Open(lvError)) {
        GTEST_SKIP() << "espeak-ng did not start here: " << lvError.toStdString();
    }
    ASSERT_TRUE(lvChannels->Speak(TVoiceCall::MainQueue, QStringLiteral("Hello"), false, lvError));
    // Either outcome ends the wait. The assertion fails only if the voice is still speaking after
    // 20 seconds and no trouble has been reported.
    ASSERT_TRUE(WaitFor(
        [&] { return !lvChannels->MainSpeaking() || !lvChannels->Trouble().isEmpty(); }, 20000));
    if (!lvChannels->Trouble().isEmpty()) {
        // The one trouble accepted here is an output that would not open. A synthesis or a voice
        // that got stuck has another text and fails the test.
        EXPECT_TRUE(lvChannels->Trouble().contains(QStringLiteral("could not be opened")))
            << lvChannels->Trouble().toStdString();
        ASSERT_TRUE(lvChannels->Restart(lvError)) << lvError.toStdString();
        EXPECT_TRUE(lvChannels->Trouble().isEmpty());
    }
}

} // namespace
