#pragma once

#include "support/BackgroundRun.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

// Older rollback copies of the register are compressed where they lie: the
// same name, the same date, the same bytes once read back (the register
// reads a compressed copy as it reads a plain one). The newest copies stay
// as they are, for the rollback view and rollback mode to read at once.
// Copies are compressed a batch at a time: the newest of the batch on its
// own, the others against it, which costs only what differs between them.
// Compression runs in the background, never in a scan.

inline constexpr int ROLLBACK_COPIES_KEPT_WHOLE = 10;
inline constexpr int ROLLBACK_COPIES_IN_A_BATCH = 10;

enum class TCopyCompression { Compressed, AlreadyCompressed, ChangedMeanwhile, Failed };

// A newer copy to compress against: its file name beside the copy, and its
// bytes as saved. No name: the copy is compressed on its own.
struct TCopyReference {
    QString Name;
    QByteArray Bytes;
};

// Compresses one copy; pvPlain, when given, receives the bytes it held.
// The copy is replaced only when it is still the file that was read;
// pvBeforeReplacing runs just before that check (tests make a new copy there).
TCopyCompression CompressRollbackCopy(const QString& pvPath, QString& pvReason,
                                      const TCopyReference& pvReference = {},
                                      QByteArray* pvPlain = nullptr,
                                      const std::function<void()>& pvBeforeReplacing = {});

struct TCompressionRun {
    int Compressed = 0;
    int Failed = 0;
    qint64 BytesBefore = 0;
    qint64 BytesAfter = 0;
    QString LastFailure;
};

// The plain copies of pvDataFile in pvFolder ("MembersData.bak1" ...) past
// the newest pvKeptWhole, once there are pvBatch of them, until pvStop is set.
TCompressionRun CompressOlderRollbackCopies(const QString& pvFolder, const QString& pvDataFile,
                                            int pvKeptWhole, int pvBatch,
                                            const std::atomic<bool>& pvStop);

// One background run at a time; a run still going when the kiosk closes is
// stopped between copies and waited for.
class TRollbackCompressor {
public:
    // Answers false when a run is still going.
    bool Start(const QString& pvFolder, const QString& pvDataFile,
               int pvKeptWhole = ROLLBACK_COPIES_KEPT_WHOLE);
    void Wait() { FRun.Wait(); }
    // What the last run that ended did; cleared by the asking.
    TCompressionRun TakeLastRun() { return FRun.TakeLastRun(); }

private:
    TBackgroundRun<TCompressionRun> FRun;
};
