#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A saved copy kept compressed, in one of two forms:
// - a zstd frame of its own;
// - "TBDZ1\n", the file name of a newer copy in the same folder, "\n", the
//   SHA-256 of that copy's bytes in hex, "\n", then a zstd frame compressed
//   against those bytes: only what differs between the two costs space.

bool IsCompressedCopy(const QByteArray& pvStart);
// The name of the copy a copy was compressed against, read from its first
// bytes (COPY_HEADER_MOST of them are enough); empty when it was not.
inline constexpr int COPY_HEADER_MOST = 512;
QString ReferenceNameOf(const QByteArray& pvStart);
QByteArray CompressedCopy(const QByteArray& pvBytes);
QByteArray CompressedCopyAgainst(const QByteArray& pvBytes, const QString& pvReferenceName,
                                 const QByteArray& pvReferenceBytes);
// The copy's bytes as they were saved; pvPath is where the copy lies, beside
// the copy it was compressed against. Nothing, with the reason, when the copy
// or its reference is damaged or gone.
std::optional<QByteArray> ExpandedCopy(const QString& pvPath, const QByteArray& pvStored,
                                       QString& pvReason);
// The same, with the reference's bytes given rather than read.
std::optional<QByteArray> ExpandedCopyWith(const QByteArray& pvStored,
                                           const QByteArray& pvReferenceBytes);
