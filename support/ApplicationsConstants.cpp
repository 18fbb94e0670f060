/*
 * Decides whether this process is a development run from what Linux shows under /proc: the
 * executable's link and the tracer's process id.
 */
#include "support/ApplicationsConstants.h"

#include <QFile>
#include <QFileInfo>

#ifndef TALLYBOARD_DEVELOPMENT_PREFIX
#define TALLYBOARD_DEVELOPMENT_PREFIX ""
#endif

namespace {
bool UnderDebugger() {
    QFile lvStatus(QStringLiteral("/proc/self/status"));
    if (!lvStatus.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& lvLine : lvStatus.readAll().split('\n')) {
        if (lvLine.startsWith("TracerPid:")) {
            return lvLine.mid(10).trimmed() != "0";
        }
    }
    return false;
}
} // namespace

QString ExecutablePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool IsDevelopmentRun(const QString& pvExecutablePath, const QString& pvPrefix,
                      bool pvUnderDebugger) {
    // Every path starts with an empty prefix, so an empty one must be ruled out first.
    return pvUnderDebugger || (!pvPrefix.isEmpty() && pvExecutablePath.startsWith(pvPrefix));
}

bool DEVELOPMENT_RUN() {
    // Worked out once, at the first call: a debugger attached later changes nothing.
    static const bool lvDevelopmentRun = IsDevelopmentRun(
        ExecutablePath(), QStringLiteral(TALLYBOARD_DEVELOPMENT_PREFIX), UnderDebugger());
    return lvDevelopmentRun;
}
