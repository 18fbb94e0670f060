/*
 * Keeps a deadline for each stage and tells from any thread whether one has passed. Begin and End
 * bracket a request, Pause and Resume carry its deadline across an interruption, and Beat carries
 * it across a stall of the playing thread. Trouble reports a kept failure first and then the first
 * overdue stage. FMutex guards all the fields.
 */
#include "platform/SpeechHealth.h"

#include <algorithm>
#include <chrono>

namespace {
// Indexed by TSpeechStage, so the order must match the enum.
const char* const STAGE_NAMES[] = {"speech synthesis", "the main voice", "the alert voice"};
}

qint64 TSpeechHealth::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TSpeechHealth::Begin(TSpeechStage pvStage, qint64 pvExpectedMs) {
    std::lock_guard lvLock(FMutex);
    const qint64 lvNow = NowMs();
    const size_t i = size_t(pvStage);
    FStarted[i] = lvNow;
    FDeadline[i] = lvNow + pvExpectedMs + FMarginMs;
    FPausedAt[i] = 0;
    if (pvStage != TSpeechStage::Synthesis) {
        // Nothing beats while no voice plays; with the old time left here, the next Beat would
        // take that silence for a stall.
        FLastBeat = lvNow;
    }
}

void TSpeechHealth::End(TSpeechStage pvStage) {
    std::lock_guard lvLock(FMutex);
    FDeadline[size_t(pvStage)] = 0;
    FPausedAt[size_t(pvStage)] = 0;
}

void TSpeechHealth::Pause(TSpeechStage pvStage) {
    std::lock_guard lvLock(FMutex);
    const size_t i = size_t(pvStage);
    if (FDeadline[i] == 0) {
        return;
    }
    const qint64 lvNow = NowMs();
    // A deadline of 107000 paused at 103000 leaves 4000. Resumed at 110000 it becomes 114000, and
    // the start moves on by the same 7000, so the pause does not count in the time Trouble
    // reports.
    FTimeLeft[i] = std::max<qint64>(0, FDeadline[i] - lvNow);
    FPausedAt[i] = lvNow;
    FDeadline[i] = 0;
}

void TSpeechHealth::Resume(TSpeechStage pvStage) {
    std::lock_guard lvLock(FMutex);
    const size_t i = size_t(pvStage);
    if (FPausedAt[i] == 0) {
        return;
    }
    const qint64 lvNow = NowMs();
    FStarted[i] += lvNow - FPausedAt[i];
    FDeadline[i] = lvNow + FTimeLeft[i];
    FPausedAt[i] = 0;
}

void TSpeechHealth::Beat() {
    std::lock_guard lvLock(FMutex);
    const qint64 lvNow = NowMs();
    if (FLastBeat != 0 && lvNow - FLastBeat > STALL_MS) {
        // A gap of 3000 ms moves the running deadlines by 3000. Synthesis is left out because it
        // runs on the worker thread.
        const qint64 lvHeldUp = lvNow - FLastBeat;
        for (size_t i = 0; i < FDeadline.size(); ++i) {
            if (i != size_t(TSpeechStage::Synthesis) && FDeadline[i] != 0) {
                FDeadline[i] += lvHeldUp;
                FStarted[i] += lvHeldUp;
            }
        }
    }
    FLastBeat = lvNow;
}

void TSpeechHealth::Fail(const QString& pvWhat) {
    std::lock_guard lvLock(FMutex);
    if (FFailure.isEmpty()) {
        FFailure = pvWhat;
    }
}

void TSpeechHealth::Clear() {
    std::lock_guard lvLock(FMutex);
    // FStarted and FTimeLeft may keep old values, as they are read only for a stage with a
    // deadline or a pause.
    FDeadline = {};
    FPausedAt = {};
    FFailure.clear();
}

void TSpeechHealth::SetMarginMs(qint64 pvMarginMs) {
    std::lock_guard lvLock(FMutex);
    FMarginMs = pvMarginMs;
}

bool TSpeechHealth::Busy() const {
    std::lock_guard lvLock(FMutex);
    for (size_t i = 0; i < FDeadline.size(); ++i) {
        if (FDeadline[i] != 0 || FPausedAt[i] != 0) {
            return true;
        }
    }
    return false;
}

bool TSpeechHealth::PlayingThreadStalled(qint64 pvNow) const {
    // The caller must hold FMutex.
    return FLastBeat != 0 && pvNow - FLastBeat > STALL_MS;
}

QString TSpeechHealth::Trouble() const {
    std::lock_guard lvLock(FMutex);
    if (!FFailure.isEmpty()) {
        return FFailure;
    }
    const qint64 lvNow = NowMs();
    for (size_t i = 0; i < FDeadline.size(); ++i) {
        // A voice cannot be judged while the thread that plays it is held up.
        const bool lvJudged = i == size_t(TSpeechStage::Synthesis) || !PlayingThreadStalled(lvNow);
        if (FDeadline[i] != 0 && lvNow > FDeadline[i] && lvJudged) {
            return QStringLiteral("%1 has not finished a request after %2 ms")
                .arg(QString::fromLatin1(STAGE_NAMES[i]))
                .arg(lvNow - FStarted[i]);
        }
    }
    return QString();
}
