#pragma once

#include <QString>

#include <array>
#include <mutex>

// The stages a spoken request passes through after it is handed over.
enum class TSpeechStage { Synthesis, Main, Alert };

// Whether the voices are doing their work in time: each stage under way has
// a deadline (its expected length and a margin), and a failure to play is
// kept until the next restart. Only a voice that the audio device holds up
// counts: a voice paused while another interrupts it has no deadline, and
// time in which the thread that plays the voices could not run (it beats
// regularly while a voice plays) is added to every deadline. Read from any
// thread.
class TSpeechHealth {
public:
    void Begin(TSpeechStage pvStage, qint64 pvExpectedMs);
    void End(TSpeechStage pvStage);
    // The stage waits (its voice is interrupted) and then goes on with what
    // was left of its time.
    void Pause(TSpeechStage pvStage);
    void Resume(TSpeechStage pvStage);
    // The playing thread is running: called every fraction of a second while
    // anything plays.
    void Beat();
    void Fail(const QString& pvWhat);
    void Clear();
    void SetMarginMs(qint64 pvMarginMs);
    // Something is being synthesized or played.
    bool Busy() const;
    // Empty while all is well; otherwise what went wrong.
    QString Trouble() const;

    static qint64 NowMs();
    // A gap between beats longer than this means the playing thread was held
    // up, not the voice.
    static constexpr qint64 STALL_MS = 1000;

private:
    bool PlayingThreadStalled(qint64 pvNow) const;

    mutable std::mutex FMutex;
    std::array<qint64, 3> FStarted{};
    std::array<qint64, 3> FDeadline{};  // 0: that stage is idle or paused
    std::array<qint64, 3> FPausedAt{};  // 0: that stage is not paused
    std::array<qint64, 3> FTimeLeft{};  // of a paused stage
    qint64 FLastBeat = 0;
    QString FFailure;
    qint64 FMarginMs = 5000;
};
