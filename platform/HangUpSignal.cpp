/*
 * Turns SIGHUP into a callback run from the Qt event loop. OnSignal writes to gPipe, the notifier
 * wakes on its read end, and Readable calls back. The pipe belongs to the process and is not
 * closed with the object, so a later instance uses it again.
 */
#include "platform/HangUpSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int gPipe[2] = {-1, -1};

void OnSignal(int) {
    const char lvByte = 1;
    // Only async-signal-safe calls here; a full pipe already says enough.
    [[maybe_unused]] const ssize_t lvWritten = ::write(gPipe[1], &lvByte, 1);
}
} // namespace

THangUpSignal::THangUpSignal(std::function<void()> pvOnHangUp) : FOnHangUp(std::move(pvOnHangUp)) {
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    // The handler is installed only after the pipe exists, since it writes there.
    FNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] { Readable(); });
    struct sigaction lvAction {};
    lvAction.sa_handler = OnSignal;
    sigemptyset(&lvAction.sa_mask);
    lvAction.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &lvAction, nullptr);
}

THangUpSignal::~THangUpSignal() {
    std::signal(SIGHUP, SIG_DFL);
}

void THangUpSignal::Readable() {
    char lvBytes[16];
    // Drains the pipe first, so signals that arrived close together give one callback. The
    // non-blocking read ends the loop once it is empty.
    while (::read(gPipe[0], lvBytes, sizeof lvBytes) > 0) {
    }
    if (FOnHangUp) {
        FOnHangUp();
    }
}
