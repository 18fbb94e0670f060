/*
 * Runs a callback on the Qt event loop when a chosen signal arrives. The handler finds the
 * signal's pipe in gPipes by number and writes a byte; the notifier then wakes Readable, which
 * drains the pipe and calls back. Pipes stay open for the life of the process and are used again
 * by later watches.
 */
#include "platform/SignalWatch.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// One pipe a signal, written by its handler.
std::array<std::array<int, 2>, NSIG> gPipes = [] {
    std::array<std::array<int, 2>, NSIG> lvPipes{};
    for (auto& lvPipe : lvPipes) {
        // -1 marks a pipe not made yet, as 0 is a valid descriptor.
        lvPipe = {-1, -1};
    }
    return lvPipes;
}();

void OnSignal(int pvSignal) {
    const char lvByte = 1;
    // Only async-signal-safe calls here; a full pipe already says enough.
    [[maybe_unused]] const ssize_t lvWritten = ::write(gPipes[size_t(pvSignal)][1], &lvByte, 1);
}
} // namespace

TSignalWatch::TSignalWatch(int pvSignal, std::function<void()> pvOnSignal)
    : FSignal(pvSignal), FOnSignal(std::move(pvOnSignal)) {
    std::array<int, 2>& lvPipe = gPipes[size_t(FSignal)];
    if (lvPipe[0] < 0 && ::pipe2(lvPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    FNotifier = new QSocketNotifier(lvPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] { Readable(); });
    struct sigaction lvAction {};
    lvAction.sa_handler = OnSignal;
    sigemptyset(&lvAction.sa_mask);
    lvAction.sa_flags = SA_RESTART;
    sigaction(FSignal, &lvAction, nullptr);
}

TSignalWatch::~TSignalWatch() {
    // Puts back the signal's default action, which for many signals ends the process.
    std::signal(FSignal, SIG_DFL);
}

void TSignalWatch::Readable() {
    char lvBytes[16];
    while (::read(gPipes[size_t(FSignal)][0], lvBytes, sizeof lvBytes) > 0) {
    }
    if (FOnSignal) {
        FOnSignal();
    }
}
