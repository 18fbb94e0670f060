#pragma once

#include "platform/AudioOutput.h"
#include "platform/Synthesizer.h"
#include "platform/VoiceLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <mutex>

// Runs the event loop until pvDone holds or pvTimeoutMs passes.
template <typename Done> bool WaitFor(Done pvDone, int pvTimeoutMs = 5000) {
    QElapsedTimer lvTimer;
    lvTimer.start();
    while (!pvDone()) {
        if (lvTimer.elapsed() > pvTimeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// "Synthesizes" a text into its own bytes, so outputs show which text plays.
// While the gate is closed it holds the worker inside the request.
class FakeSynthesizer final : public TSynthesizer {
public:
    bool Initialize(QString& pvError) override {
        pvError = FailStart;
        return FailStart.isEmpty();
    }
    QStringList Voices() const override { return {QStringLiteral("One"), QStringLiteral("Two")}; }
    TAudio Synthesize(const TProsodyText& pvText, int pvVoiceIndex) override {
        std::unique_lock lvLock(FMutex);
        FGate.wait(lvLock, [this] { return FOpen; });
        TAudio lvAudio;
        lvAudio.Pcm = (pvText.Text + QLatin1Char('@') + QString::number(pvVoiceIndex)).toUtf8();
        return lvAudio;
    }
    void Close() {
        std::lock_guard lvLock(FMutex);
        FOpen = false;
    }
    void Open() {
        {
            std::lock_guard lvLock(FMutex);
            FOpen = true;
        }
        FGate.notify_all();
    }

    QString FailStart;

private:
    std::mutex FMutex;
    std::condition_variable FGate;
    bool FOpen = true;
};

// Records what a channel is asked to do; the test says when a sound ends.
class FakeAudioOutput final : public TAudioOutput {
public:
    explicit FakeAudioOutput(QStringList& pvEvents, const QString& pvName)
        : FEvents(pvEvents), FName(pvName) {}
    bool Play(const TAudio& pvAudio, std::function<void()> pvFinished, QString& pvError) override {
        if (FailPlay) {
            pvError = QStringLiteral("no sound server");
            return false;
        }
        FEvents.append(FName + QStringLiteral(" plays ") + QString::fromUtf8(pvAudio.Pcm));
        if (FinishAtOnce) {
            pvFinished();
            return true;
        }
        FFinished = std::move(pvFinished);
        return true;
    }
    void Suspend() override { FEvents.append(FName + QStringLiteral(" suspended")); }
    void Resume() override { FEvents.append(FName + QStringLiteral(" resumed")); }
    void Stop() override {
        if (FFinished) {
            FEvents.append(FName + QStringLiteral(" stopped"));
        }
        FFinished = nullptr;
    }
    bool Playing() const { return bool(FFinished); }
    // The sound playing now comes to its end.
    void Finish() {
        auto lvFinished = std::move(FFinished);
        FFinished = nullptr;
        if (lvFinished) {
            lvFinished();
        }
    }

    bool FailPlay = false;
    bool FinishAtOnce = false; // the sound ends before Play returns

private:
    QStringList& FEvents;
    QString FName;
    std::function<void()> FFinished;
};
