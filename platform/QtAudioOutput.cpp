#include "platform/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
// How often the sink is topped up, and how much it holds: what is already
// in the sink when a voice is cut off still sounds, so it is kept short.
constexpr int FEED_EVERY_MS = 10;
constexpr int BUFFER_MS = 120;
constexpr qint64 LONGEST_WAIT_PAST_END_US = 500000;
} // namespace

QtAudioOutput::QtAudioOutput() : FFeed(new QTimer(this)) {
    FFeed->setInterval(FEED_EVERY_MS);
    connect(FFeed, &QTimer::timeout, this, [this] { Feed(); });
}

QtAudioOutput::~QtAudioOutput() {
    Stop();
    Close();
}

bool QtAudioOutput::Open(const TAudio& pvAudio, QString& pvError) {
    if (FSink && FSampleRate == pvAudio.SampleRate && FChannels == pvAudio.Channels &&
        FSink->error() == QAudio::NoError && FSink->state() != QAudio::StoppedState) {
        return true;
    }
    Close();
    const QAudioDevice lvDevice = QMediaDevices::defaultAudioOutput();
    if (lvDevice.isNull()) {
        pvError = QStringLiteral("no audio output device");
        return false;
    }
    QAudioFormat lvFormat;
    lvFormat.setSampleRate(pvAudio.SampleRate);
    lvFormat.setChannelCount(pvAudio.Channels);
    lvFormat.setSampleFormat(QAudioFormat::Int16);
    FSink = std::make_unique<QAudioSink>(lvDevice, lvFormat);
    FSink->setBufferSize(lvFormat.bytesForDuration(BUFFER_MS * 1000));
    FDevice = FSink->start();
    if (!FDevice || FSink->error() != QAudio::NoError || FSink->state() == QAudio::StoppedState) {
        // Without a sound server the sink fails at once and says nothing more.
        pvError = QStringLiteral("the audio output could not be opened (error %1)")
                      .arg(int(FSink->error()));
        Close();
        return false;
    }
    FSampleRate = pvAudio.SampleRate;
    FChannels = pvAudio.Channels;
    return true;
}

void QtAudioOutput::Close() {
    FFeed->stop();
    FDevice = nullptr;
    if (FSink) {
        FSink->stop();
        FSink.reset();
    }
}

bool QtAudioOutput::Play(const TAudio& pvAudio, std::function<void()> pvFinished,
                         QString& pvError) {
    Stop();
    if (FSuspended) {
        Resume();
    }
    if (!Open(pvAudio, pvError)) {
        return false;
    }
    FPending = pvAudio.Pcm;
    FWritten = 0;
    FPlayFor = FSink->format().durationForBytes(FPending.size());
    FPlayedBefore = FSink->processedUSecs();
    FSinceStart.start();
    FSuspendedMs = 0;
    FFinished = std::move(pvFinished);
    FFeed->start();
    Feed();
    return true;
}

void QtAudioOutput::Feed() {
    if (!FSink || !FDevice || FSuspended) {
        return;
    }
    const qsizetype lvRoom = FSink->bytesFree();
    if (FWritten < FPending.size() && lvRoom > 0) {
        const qsizetype lvChunk = qMin(lvRoom, FPending.size() - FWritten);
        const qint64 lvDone = FDevice->write(FPending.constData() + FWritten, lvChunk);
        FWritten += qMax<qint64>(0, lvDone);
    }
    // Finished once every byte is written and the sink has played it out;
    // a sink that never says so does not hold the voice for long.
    const bool lvPlayedOut = FSink->processedUSecs() - FPlayedBefore >= FPlayFor ||
                             (FSinceStart.elapsed() - FSuspendedMs) * 1000 >
                                 FPlayFor + LONGEST_WAIT_PAST_END_US;
    if (FWritten >= FPending.size() && lvPlayedOut) {
        FFeed->stop();
        FPending.clear();
        FWritten = 0;
        std::function<void()> lvFinished = std::move(FFinished);
        FFinished = nullptr;
        if (lvFinished) {
            lvFinished();
        }
    }
}

void QtAudioOutput::Suspend() {
    if (!FSuspended) {
        FSinceSuspended.start();
    }
    FSuspended = true;
    if (FSink) {
        FSink->suspend();
    }
}

void QtAudioOutput::Resume() {
    if (FSuspended && FSinceSuspended.isValid()) {
        FSuspendedMs += FSinceSuspended.elapsed();
    }
    FSuspended = false;
    if (FSink) {
        FSink->resume();
    }
}

void QtAudioOutput::Stop() {
    // What is not written yet is dropped; the sink stays open.
    FFinished = nullptr;
    FFeed->stop();
    FPending.clear();
    FWritten = 0;
}
