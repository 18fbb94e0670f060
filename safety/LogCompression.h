#pragma once

#include "safety/RollbackCompression.h"

#include <QString>

#include <atomic>

// Closed log files are gzip-compressed where they lie ("….log" becomes
// "….log.gz", dated as the log was), so that zless and zgrep read them as
// they read the system's own rotated logs. The log being written is never
// touched; a log that was not closed (its program stopped) counts as closed
// once nothing has written to it for an hour.

// Writes pvPlain + ".gz" (through a temporary name, flushed to disk) and
// removes pvPlain; answers why not, empty when done.
QString GzipFile(const QString& pvPlain);

TCompressionRun CompressClosedLogs(const QString& pvFolder, const QString& pvCurrentLog,
                                   const std::atomic<bool>& pvStop);

// One background run at a time, as the rollback copies have.
class TLogCompressor {
public:
    bool Start(const QString& pvFolder, const QString& pvCurrentLog);
    void Wait() { FRun.Wait(); }
    TCompressionRun TakeLastRun() { return FRun.TakeLastRun(); }

private:
    TBackgroundRun<TCompressionRun> FRun;
};
