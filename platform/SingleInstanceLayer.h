#pragma once

#include <QString>
#include <QStringList>

// Keeps a second copy of the kiosk from running.
class TSingleInstanceLayer {
public:
    virtual ~TSingleInstanceLayer() = default;
    // Takes the instance lock, waiting up to pvWaitMs for another holder to
    // let go; the lock is held for the life of the layer.
    virtual bool TryAcquire(int pvWaitMs) = 0;
};

// An flock on a lock file held open; the kernel frees it when the process
// ends, however it ends. The holder writes its process id into the file.
class FlockSingleInstance final : public TSingleInstanceLayer {
public:
    explicit FlockSingleInstance(const QString& pvLockFile);
    ~FlockSingleInstance() override;
    bool TryAcquire(int pvWaitMs) override;
    // "Tallyboard.lock" in the user's runtime folder when it is the user's
    // alone, else ".Tallyboard.lock" in the home; never through a link.
    static QString DefaultLockFile(const QString& pvHomeDir);

private:
    void WriteOwnPid();

    QString FLockFile;
    int FFd = -1;
};

// With "/RESTART" the program was started by itself while the old instance
// is still ending: it waits up to 15 s for the lock and carries on either
// way. Otherwise a held lock shows "Program is already running!" and the
// answer is false: the program ends.
bool CheckIfAlreadyRunning(TSingleInstanceLayer& pvLayer, const QStringList& pvArguments);
