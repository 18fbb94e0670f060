// How fast espeak-ng turns text into speech, and how long a request waits
// before its first sample reaches the main voice's output.
#include "platform/SpeechChannels.h"

#include "BenchApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

const QString SENTENCE = QStringLiteral("Good morning Ann, welcome to the workshop");
const QString PARAGRAPH = QStringLiteral(
    "News for today. The lathe in the back room has a new chuck, so please ask the "
    "coordinator before you use it. Tea money is due at the end of the month, and the "
    "barbecue is on Saturday from eleven o'clock. Bring a plate to share and your own chair.");

// The synthesizer is made and initialized before the loop, so its start-up is not part of the
// rate. The seconds of speech add up over all passes, and the counter divides the sum by the time
// they took.
void BM_SynthesisRate(benchmark::State& pvState, const QString& pvText) {
    EspeakSynthesizer lvSynthesizer;
    QString lvError;
    if (!lvSynthesizer.Initialize(lvError)) {
        pvState.SkipWithError(qPrintable(lvError));
        return;
    }
    TProsodyText lvText;
    lvText.Text = pvText;
    double lvSpeechSeconds = 0.0;
    for (auto _ : pvState) {
        const TAudio lvAudio = lvSynthesizer.Synthesize(lvText, 0);
        // Counts two bytes a sample and one channel: 44,100 bytes at 22,050 samples a second are 1
        // second of speech.
        lvSpeechSeconds += double(lvAudio.Pcm.size()) / 2 / lvAudio.SampleRate;
    }
    // Seconds of speech made per second of work.
    pvState.counters["speech_s_per_s"] =
        benchmark::Counter(lvSpeechSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SynthesisRate, sentence, SENTENCE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesisRate, paragraph, PARAGRAPH)->Unit(benchmark::kMillisecond);

// An output that only notes when its first sound arrives.
class FirstSampleOutput final : public TAudioOutput {
public:
    // Reports the sound as finished before it returns, so the length of the speech never adds to
    // the measured wait. The samples themselves are ignored.
    bool Play(const TAudio&, std::function<void()> pvFinished, QString&) override {
        Arrived = true;
        pvFinished();
        return true;
    }
    void Suspend() override {}
    void Resume() override {}
    void Stop() override {}
    bool Arrived = false;
};

void BM_RequestToFirstSample(benchmark::State& pvState, const QString& pvText) {
    // Prepared sound comes back through the event loop.
    BenchApplication();
    // Points to the first output the factory below makes, which is taken to be the main voice's.
    // The channels receive the ownership, so the pointer is good only while they live.
    FirstSampleOutput* lvMain = nullptr;
    TSpeechChannels lvChannels([] { return std::make_unique<EspeakSynthesizer>(); },
                               [&lvMain] {
                                   auto lvOutput = std::make_unique<FirstSampleOutput>();
                                   if (!lvMain) {
                                       lvMain = lvOutput.get();
                                   }
                                   return lvOutput;
                               });
    QString lvError;
    if (!lvChannels.Open(lvError)) {
        pvState.SkipWithError(qPrintable(lvError));
        return;
    }
    for (auto _ : pvState) {
        // Must be cleared before the request: left true from the last pass, it would end the wait
        // at once and nothing would be measured.
        lvMain->Arrived = false;
        lvChannels.Speak(TVoiceCall::MainQueue, pvText, false, lvError);
        while (!lvMain->Arrived) {
            // Handles what is pending and returns without sleeping, so the wait is a busy loop and
            // no sleep blurs the measured time.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
}
BENCHMARK_CAPTURE(BM_RequestToFirstSample, sentence, SENTENCE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequestToFirstSample, paragraph, PARAGRAPH)->Unit(benchmark::kMillisecond);

} // namespace
