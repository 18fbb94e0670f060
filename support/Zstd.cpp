/*
 * Compresses and decompresses whole byte arrays with zstd, with or without a reference. The plain
 * functions call the Against ones with an empty reference, so both kinds share the same limits and
 * checks. The compressor stores the content size and a checksum in the frame, and the decompressor
 * depends on both: the size gives it the buffer to allocate, the checksum reveals damage.
 */
#include "support/Zstd.h"

#include <zstd.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace {
// A register ten times the ten-year one is still far below this.
constexpr unsigned long long LARGEST_CONTENT = 1ULL << 31;
// The largest window a reader accepts without being told (zstd's default).
constexpr int LARGEST_DEFAULT_WINDOW_LOG = 27;
} // namespace

bool IsZstd(const QByteArray& pvStart) {
    return pvStart.size() >= 4 && pvStart.startsWith(QByteArray::fromHex("28b52ffd"));
}

QByteArray ZstdCompressed(const QByteArray& pvBytes, int pvLevel) {
    return ZstdCompressedAgainst(pvBytes, QByteArray(), pvLevel);
}

std::optional<QByteArray> ZstdDecompressed(const QByteArray& pvCompressed) {
    return ZstdDecompressedAgainst(pvCompressed, QByteArray());
}

// An empty result means failure, since even empty input compresses to a frame with a header.
QByteArray ZstdCompressedAgainst(const QByteArray& pvBytes, const QByteArray& pvReference,
                                 int pvLevel) {
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> lvContext(ZSTD_createCCtx(),
                                                                        ZSTD_freeCCtx);
    if (!lvContext) {
        return QByteArray();
    }
    ZSTD_CCtx_setParameter(lvContext.get(), ZSTD_c_compressionLevel, pvLevel);
    // With the checksum, decompressing against the wrong reference is reported as an error instead
    // of giving wrong bytes.
    ZSTD_CCtx_setParameter(lvContext.get(), ZSTD_c_checksumFlag, 1);
    if (!pvReference.isEmpty()) {
        // The window reaches back over the whole reference, within what
        // any reader accepts by default.
        const int lvWindowLog = std::min(
            LARGEST_DEFAULT_WINDOW_LOG,
            std::max(20, int(std::bit_width(quint64(pvReference.size() + pvBytes.size())))));
        // Two arrays of 3,000,000 bytes add up to 6,000,000, which needs 23 bits, so the window is
        // 8 MiB. Small inputs get at least 1 MiB, and 128 MiB is the most.
        ZSTD_CCtx_setParameter(lvContext.get(), ZSTD_c_windowLog, lvWindowLog);
        ZSTD_CCtx_setParameter(lvContext.get(), ZSTD_c_enableLongDistanceMatching, 1);
        // The prefix is borrowed, not copied, and holds for one frame only; pvReference must stay
        // unchanged until ZSTD_compress2 returns.
        ZSTD_CCtx_refPrefix(lvContext.get(), pvReference.constData(), size_t(pvReference.size()));
    }
    // The bound is the worst case for this input, so the output can't run out of room; the spare
    // bytes are cut off at the end.
    QByteArray lvOut(qsizetype(ZSTD_compressBound(size_t(pvBytes.size()))), Qt::Uninitialized);
    const size_t lvSize = ZSTD_compress2(lvContext.get(), lvOut.data(), size_t(lvOut.size()),
                                         pvBytes.constData(), size_t(pvBytes.size()));
    if (ZSTD_isError(lvSize)) {
        return QByteArray();
    }
    lvOut.truncate(qsizetype(lvSize));
    return lvOut;
}

std::optional<QByteArray> ZstdDecompressedAgainst(const QByteArray& pvCompressed,
                                                  const QByteArray& pvReference) {
    // The size comes from the frame's header, so it is checked before memory is allocated for it.
    // The frame must also span all the bytes: a cut one gives an error code, which matches no real
    // length, and one with bytes after it gives a smaller number.
    const unsigned long long lvContent =
        ZSTD_getFrameContentSize(pvCompressed.constData(), size_t(pvCompressed.size()));
    if (lvContent == ZSTD_CONTENTSIZE_ERROR || lvContent == ZSTD_CONTENTSIZE_UNKNOWN ||
        lvContent > LARGEST_CONTENT ||
        ZSTD_findFrameCompressedSize(pvCompressed.constData(), size_t(pvCompressed.size())) !=
            size_t(pvCompressed.size())) {
        return std::nullopt;
    }
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> lvContext(ZSTD_createDCtx(),
                                                                        ZSTD_freeDCtx);
    if (!lvContext) {
        return std::nullopt;
    }
    // This must be the same reference the frame was compressed against.
    if (!pvReference.isEmpty()) {
        ZSTD_DCtx_refPrefix(lvContext.get(), pvReference.constData(), size_t(pvReference.size()));
    }
    QByteArray lvOut(qsizetype(lvContent), Qt::Uninitialized);
    const size_t lvSize = ZSTD_decompressDCtx(lvContext.get(), lvOut.data(), size_t(lvOut.size()),
                                              pvCompressed.constData(), size_t(pvCompressed.size()));
    if (ZSTD_isError(lvSize) || lvSize != lvContent) {
        return std::nullopt;
    }
    return lvOut;
}
