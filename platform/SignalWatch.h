#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// A signal from outside turned into a call on the window thread: SIGHUP
// asks the kiosk to restart, as System Setup's restart does (an
// administrator applying settings edited by hand with "kill -HUP <pid>");
// SIGTERM, as systemd and a shutdown send it, asks it to close as
// "File, Exit" does. The signal handler only writes a byte to the signal's
// pipe.
class TSignalWatch final : public QObject {
public:
    TSignalWatch(int pvSignal, std::function<void()> pvOnSignal);
    ~TSignalWatch() override;
    TSignalWatch(const TSignalWatch&) = delete;
    TSignalWatch& operator=(const TSignalWatch&) = delete;

private:
    void Readable();

    int FSignal;
    std::function<void()> FOnSignal;
    QSocketNotifier* FNotifier = nullptr;
};
