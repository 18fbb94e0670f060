#pragma once

#include <QByteArray>

#include <optional>

// Whole files compressed with zstd, as one frame that carries its size.

// The bytes begin with a zstd frame's magic number.
bool IsZstd(const QByteArray& pvStart);
QByteArray ZstdCompressed(const QByteArray& pvBytes, int pvLevel);
// Nothing when the bytes are not one whole frame (cut, damaged, too large).
std::optional<QByteArray> ZstdDecompressed(const QByteArray& pvCompressed);

// Compressed against a reference the reader also has (an earlier or later
// version of the same file): only the differences cost space.
QByteArray ZstdCompressedAgainst(const QByteArray& pvBytes, const QByteArray& pvReference,
                                 int pvLevel);
std::optional<QByteArray> ZstdDecompressedAgainst(const QByteArray& pvCompressed,
                                                  const QByteArray& pvReference);
