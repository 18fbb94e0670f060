#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGHUP asks the kiosk to restart, as System Setup's restart does, so that
// an administrator can apply settings edited by hand ("kill -HUP <pid>").
// The signal handler only writes a byte to a pipe; the callback runs on the
// window thread.
class THangUpSignal final : public QObject {
public:
    explicit THangUpSignal(std::function<void()> pvOnHangUp);
    ~THangUpSignal() override;
    THangUpSignal(const THangUpSignal&) = delete;
    THangUpSignal& operator=(const THangUpSignal&) = delete;

private:
    void Readable();

    std::function<void()> FOnHangUp;
    QSocketNotifier* FNotifier = nullptr;
};
