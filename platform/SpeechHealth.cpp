#include "platform/SpeechHealth.h"

#include <chrono>

namespace {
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
    FStarted[size_t(pvStage)] = lvNow;
    FDeadline[size_t(pvStage)] = lvNow + pvExpectedMs + FMarginMs;
}

void TSpeechHealth::End(TSpeechStage pvStage) {
    std::lock_guard lvLock(FMutex);
    FDeadline[size_t(pvStage)] = 0;
}

void TSpeechHealth::Fail(const QString& pvWhat) {
    std::lock_guard lvLock(FMutex);
    if (FFailure.isEmpty()) {
        FFailure = pvWhat;
    }
}

void TSpeechHealth::Clear() {
    std::lock_guard lvLock(FMutex);
    FDeadline = {};
    FFailure.clear();
}

void TSpeechHealth::SetMarginMs(qint64 pvMarginMs) {
    std::lock_guard lvLock(FMutex);
    FMarginMs = pvMarginMs;
}

bool TSpeechHealth::Busy() const {
    std::lock_guard lvLock(FMutex);
    for (const qint64 lvDeadline : FDeadline) {
        if (lvDeadline != 0) {
            return true;
        }
    }
    return false;
}

QString TSpeechHealth::Trouble() const {
    std::lock_guard lvLock(FMutex);
    if (!FFailure.isEmpty()) {
        return FFailure;
    }
    const qint64 lvNow = NowMs();
    for (size_t i = 0; i < FDeadline.size(); ++i) {
        if (FDeadline[i] != 0 && lvNow > FDeadline[i]) {
            return QStringLiteral("%1 has not finished a request after %2 ms")
                .arg(QString::fromLatin1(STAGE_NAMES[i]))
                .arg(lvNow - FStarted[i]);
        }
    }
    return QString();
}
