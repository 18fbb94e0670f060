#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// While the member editor or System Setup changes the register or the
// settings in place, their files must keep the last confirmed data. Work that
// would save them meanwhile (the quarter-hour's, or any other path's save)
// waits here, and runs once the dialog has ended.
class TSaveHold {
public:
    struct TWaiting {
        QString Name;
        std::function<void()> Run;
    };

    // pvEditor names the dialog in the log.
    void Hold(const QString& pvEditor);
    bool Held() const { return !FEditor.isEmpty(); }
    const QString& Editor() const { return FEditor; }
    // Keeps work for later, logged; work of a name already waiting is not
    // kept twice.
    void Defer(const QString& pvName, std::function<void()> pvRun);
    // Runs the work now, or keeps it while held.
    void RunOrDefer(const QString& pvName, std::function<void()> pvRun);
    // Ends the hold; answers the waiting work, oldest first.
    std::vector<TWaiting> Release();
    QStringList WaitingNames() const;

private:
    QString FEditor;
    std::vector<TWaiting> FWaiting;
};
