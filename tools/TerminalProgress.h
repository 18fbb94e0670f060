#pragma once

#include <QElapsedTimer>
#include <QString>

// A line of progress on standard error for work that takes more than a
// second, shown only when standard error is a terminal (never in a file or a
// pipe): rewritten in place, and ended with a new line when the work is done.
class TTerminalProgress {
public:
    // pvAfterMs: how long the work runs before the line appears
    // (TALLYBOARD_PROGRESS_AFTER_MS overrides it, for the tests).
    explicit TTerminalProgress(qint64 pvAfterMs = 1000);
    ~TTerminalProgress();
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;

    void Show(const QString& pvText);

private:
    bool FTerminal = false;
    bool FShown = false;
    qint64 FAfterMs = 1000;
    QElapsedTimer FSince;
};
