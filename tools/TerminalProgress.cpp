#include "tools/TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

TTerminalProgress::TTerminalProgress(qint64 pvAfterMs)
    : FTerminal(::isatty(STDERR_FILENO) == 1), FAfterMs(pvAfterMs) {
    bool lvSet = false;
    const int lvAfter = qEnvironmentVariableIntValue("TALLYBOARD_PROGRESS_AFTER_MS", &lvSet);
    if (lvSet) {
        FAfterMs = lvAfter;
    }
    FSince.start();
}

TTerminalProgress::~TTerminalProgress() {
    if (FShown) {
        std::fputs("\n", stderr);
    }
}

void TTerminalProgress::Show(const QString& pvText) {
    if (!FTerminal || FSince.elapsed() < FAfterMs) {
        return;
    }
    // Back to the line's start, the text, and the rest of the old line cleared.
    std::fprintf(stderr, "\r%s\033[K", qPrintable(pvText));
    std::fflush(stderr);
    FShown = true;
}
