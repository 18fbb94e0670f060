/*
 * Keeps saves back while an editor is open and hands them over when it closes. The editor's name
 * doubles as the flag: Hold sets it, Held tests it and Release clears it. Release only returns the
 * waiting work, so its caller has to run it.
 */
#include "register/SaveHold.h"

#include "support/LoggingLibrary.h"

#include <algorithm>

namespace {
const QString CALLER = QStringLiteral("SaveHold");
} // namespace

// pvEditor must not be empty, or Held() would stay false.
void TSaveHold::Hold(const QString& pvEditor) {
    FEditor = pvEditor;
    LoggingSystemLogMessage(CALLER, QStringLiteral("saves held while ") + pvEditor +
                                        QStringLiteral(" is open"));
}

void TSaveHold::Defer(const QString& pvName, std::function<void()> pvRun) {
    const bool lvAlreadyWaiting =
        std::any_of(FWaiting.begin(), FWaiting.end(),
                    [&pvName](const TWaiting& pvWaiting) { return pvWaiting.Name == pvName; });
    LoggingSystemLogMessage(CALLER, pvName + QStringLiteral(" waits for ") + FEditor +
                                        (lvAlreadyWaiting ? QStringLiteral(" (already waiting)")
                                                          : QString()));
    // The first callable of a name is the one kept, so it should read its data when run, not when
    // deferred.
    if (!lvAlreadyWaiting) {
        FWaiting.push_back({pvName, std::move(pvRun)});
    }
}

void TSaveHold::RunOrDefer(const QString& pvName, std::function<void()> pvRun) {
    if (Held()) {
        Defer(pvName, std::move(pvRun));
    } else {
        pvRun();
    }
}

std::vector<TSaveHold::TWaiting> TSaveHold::Release() {
    if (Held()) {
        LoggingSystemLogMessage(CALLER, QStringLiteral("released by ") + FEditor +
                                            QStringLiteral(", waiting: ") +
                                            QString::number(FWaiting.size()));
    }
    // Cleared before the work is handed out, so that a save run afterwards finds Held() false and
    // does not defer itself again.
    FEditor.clear();
    std::vector<TWaiting> lvWaiting;
    lvWaiting.swap(FWaiting);
    return lvWaiting;
}

QStringList TSaveHold::WaitingNames() const {
    QStringList lvNames;
    for (const TWaiting& lvWaiting : FWaiting) {
        lvNames.append(lvWaiting.Name);
    }
    return lvNames;
}
