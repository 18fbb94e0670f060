#include "support/Zstd.h"

#include <zstd.h>

namespace {
// A register ten times the ten-year one is still far below this.
constexpr unsigned long long LARGEST_CONTENT = 1ULL << 31;
} // namespace

bool IsZstd(const QByteArray& pvStart) {
    return pvStart.size() >= 4 && pvStart.startsWith(QByteArray::fromHex("28b52ffd"));
}

QByteArray ZstdCompressed(const QByteArray& pvBytes, int pvLevel) {
    QByteArray lvOut(qsizetype(ZSTD_compressBound(size_t(pvBytes.size()))), Qt::Uninitialized);
    const size_t lvSize = ZSTD_compress(lvOut.data(), size_t(lvOut.size()), pvBytes.constData(),
                                        size_t(pvBytes.size()), pvLevel);
    if (ZSTD_isError(lvSize)) {
        return QByteArray();
    }
    lvOut.truncate(qsizetype(lvSize));
    return lvOut;
}

std::optional<QByteArray> ZstdDecompressed(const QByteArray& pvCompressed) {
    const unsigned long long lvContent =
        ZSTD_getFrameContentSize(pvCompressed.constData(), size_t(pvCompressed.size()));
    if (lvContent == ZSTD_CONTENTSIZE_ERROR || lvContent == ZSTD_CONTENTSIZE_UNKNOWN ||
        lvContent > LARGEST_CONTENT ||
        ZSTD_findFrameCompressedSize(pvCompressed.constData(), size_t(pvCompressed.size())) !=
            size_t(pvCompressed.size())) {
        return std::nullopt;
    }
    QByteArray lvOut(qsizetype(lvContent), Qt::Uninitialized);
    const size_t lvSize = ZSTD_decompress(lvOut.data(), size_t(lvOut.size()),
                                          pvCompressed.constData(), size_t(pvCompressed.size()));
    if (ZSTD_isError(lvSize) || lvSize != lvContent) {
        return std::nullopt;
    }
    return lvOut;
}
