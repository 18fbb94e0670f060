#include "platform/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput() {
    Stop();
}

bool QtAudioOutput::Play(const TAudio& pvAudio, std::function<void()> pvFinished,
                         QString& pvError) {
    Stop();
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
    auto* lvBuffer = new QBuffer(FSink.get());
    lvBuffer->setData(pvAudio.Pcm);
    lvBuffer->open(QIODevice::ReadOnly);
    FFinished = std::move(pvFinished);
    QObject::connect(FSink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State pvState) {
        if (pvState == QAudio::IdleState ||
            (pvState == QAudio::StoppedState && FSink && FSink->error() != QAudio::NoError)) {
            Finish();
        }
    });
    FSink->start(lvBuffer);
    if (FSink->error() != QAudio::NoError || FSink->state() == QAudio::StoppedState) {
        // Without a sound server the sink fails at once and says nothing more.
        pvError = QStringLiteral("the audio output could not be opened (error %1)")
                      .arg(int(FSink->error()));
        FFinished = nullptr;
        Stop();
        return false;
    }
    return true;
}

void QtAudioOutput::Finish() {
    std::function<void()> lvFinished = std::move(FFinished);
    FFinished = nullptr;
    if (FSink) {
        FSink->disconnect(this);
        // The sink may not be deleted inside its own signal.
        FSink.release()->deleteLater();
    }
    if (lvFinished) {
        lvFinished();
    }
}

void QtAudioOutput::Suspend() {
    if (FSink) {
        FSink->suspend();
    }
}

void QtAudioOutput::Resume() {
    if (FSink) {
        FSink->resume();
    }
}

void QtAudioOutput::Stop() {
    FFinished = nullptr;
    if (FSink) {
        FSink->disconnect(this);
        FSink->stop();
        FSink.reset();
    }
}
