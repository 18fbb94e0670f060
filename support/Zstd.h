#pragma once

#include <QByteArray>

#include <optional>

// Whole files compressed with zstd, as one frame that carries its size.

// The bytes begin with a zstd frame's magic number.
bool IsZstd(const QByteArray& pvStart);
QByteArray ZstdCompressed(const QByteArray& pvBytes, int pvLevel);
// Nothing when the bytes are not one whole frame (cut, damaged, too large).
std::optional<QByteArray> ZstdDecompressed(const QByteArray& pvCompressed);
