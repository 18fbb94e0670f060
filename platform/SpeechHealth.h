#pragma once

#include <QString>

#include <array>
#include <mutex>

// The stages a spoken request passes through after it is handed over.
enum class TSpeechStage { Synthesis, Main, Alert };

// Whether the voices are doing their work in time: each stage under way has
// a deadline (its expected length and a margin), and a failure to play is
// kept until the next restart. Read from any thread.
class TSpeechHealth {
public:
    void Begin(TSpeechStage pvStage, qint64 pvExpectedMs);
    void End(TSpeechStage pvStage);
    void Fail(const QString& pvWhat);
    void Clear();
    void SetMarginMs(qint64 pvMarginMs);
    // Something is being synthesized or played.
    bool Busy() const;
    // Empty while all is well; otherwise what went wrong.
    QString Trouble() const;

    static qint64 NowMs();

private:
    mutable std::mutex FMutex;
    std::array<qint64, 3> FStarted{};
    std::array<qint64, 3> FDeadline{}; // 0: that stage is idle
    QString FFailure;
    qint64 FMarginMs = 5000;
};
