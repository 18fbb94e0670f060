/*
 * Writes and reads the two stored forms of a saved copy, telling them apart by their first bytes.
 * Reading goes through Expand, which unpacks a frame of its own directly; for the other form it
 * parses the header, loads the named reference from the same folder, expands that too if it is
 * compressed, and checks its hash before decompressing. Each failure there sets a reason and
 * returns nothing. ExpandedCopyWith skips the file reading and takes the reference's bytes from
 * its caller.
 */
#include "support/CompressedCopy.h"

#include "support/Zstd.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {
const QByteArray AGAINST_MAGIC = QByteArrayLiteral("TBDZ1\n");
// Fast, and the differences between two copies cost next to nothing.
constexpr int LEVEL = 3;
// A reference is compressed on its own, so one step is all a reader takes;
// a little more is allowed, never a loop.
constexpr int DEEPEST_REFERENCE = 4;

struct TAgainst {
    QString ReferenceName;
    QByteArray ReferenceHash;
    QByteArray Frame;
};

// Splits the header at its two newlines. The frame is not checked here, so the first bytes of a
// file are enough to learn the reference's name.
std::optional<TAgainst> ParseAgainst(const QByteArray& pvStored) {
    if (!pvStored.startsWith(AGAINST_MAGIC)) {
        return std::nullopt;
    }
    const qsizetype lvNameEnd = pvStored.indexOf('\n', AGAINST_MAGIC.size());
    // A missing first newline carries through as -1, so one test covers both.
    const qsizetype lvHashEnd = lvNameEnd < 0 ? -1 : pvStored.indexOf('\n', lvNameEnd + 1);
    if (lvHashEnd < 0) {
        return std::nullopt;
    }
    TAgainst lvAgainst;
    lvAgainst.ReferenceName =
        QFile::decodeName(pvStored.mid(AGAINST_MAGIC.size(), lvNameEnd - AGAINST_MAGIC.size()));
    lvAgainst.ReferenceHash =
        QByteArray::fromHex(pvStored.mid(lvNameEnd + 1, lvHashEnd - lvNameEnd - 1));
    lvAgainst.Frame = pvStored.mid(lvHashEnd + 1);
    // Only a plain name: the reference lies beside the copy, nowhere else.
    if (lvAgainst.ReferenceName.isEmpty() || lvAgainst.ReferenceName.contains(QLatin1Char('/')) ||
        lvAgainst.ReferenceName.startsWith(QLatin1Char('.'))) {
        return std::nullopt;
    }
    return lvAgainst;
}

QByteArray Sha256(const QByteArray& pvBytes) {
    return QCryptographicHash::hash(pvBytes, QCryptographicHash::Sha256);
}

std::optional<QByteArray> Expand(const QString& pvPath, const QByteArray& pvStored,
                                 QString& pvReason, int pvDepth) {
    if (IsZstd(pvStored.left(4))) {
        std::optional<QByteArray> lvBytes = ZstdDecompressed(pvStored);
        if (!lvBytes) {
            pvReason = pvPath + QStringLiteral(": the compressed copy is damaged");
        }
        return lvBytes;
    }
    const std::optional<TAgainst> lvAgainst = ParseAgainst(pvStored);
    if (!lvAgainst) {
        pvReason = pvPath + QStringLiteral(": the compressed copy is damaged");
        return std::nullopt;
    }
    const QString lvReferencePath =
        QFileInfo(pvPath).absolutePath() + QLatin1Char('/') + lvAgainst->ReferenceName;
    QFile lvReference(lvReferencePath);
    // The copy asked for is at depth 0, so a chain may hold at most four references. The limit
    // also ends a chain that leads back to itself.
    if (pvDepth >= DEEPEST_REFERENCE || !lvReference.open(QIODevice::ReadOnly)) {
        pvReason = pvPath + QStringLiteral(": the copy it was compressed against is gone: ") +
                   lvReferencePath;
        return std::nullopt;
    }
    QByteArray lvReferenceBytes = lvReference.readAll();
    if (IsCompressedCopy(lvReferenceBytes)) {
        std::optional<QByteArray> lvExpanded =
            Expand(lvReferencePath, lvReferenceBytes, pvReason, pvDepth + 1);
        // A failure deeper down has already set the reason, naming the file where it went wrong.
        if (!lvExpanded) {
            return std::nullopt;
        }
        lvReferenceBytes = std::move(*lvExpanded);
    }
    // The hash covers the reference's expanded bytes, so the reference may itself be compressed
    // later without breaking copies made against it, while a change to its contents is caught
    // here.
    if (Sha256(lvReferenceBytes) != lvAgainst->ReferenceHash) {
        pvReason = pvPath + QStringLiteral(": the copy it was compressed against has changed: ") +
                   lvReferencePath;
        return std::nullopt;
    }
    std::optional<QByteArray> lvBytes = ZstdDecompressedAgainst(lvAgainst->Frame, lvReferenceBytes);
    if (!lvBytes) {
        pvReason = pvPath + QStringLiteral(": the compressed copy is damaged");
    }
    return lvBytes;
}
} // namespace

bool IsCompressedCopy(const QByteArray& pvStart) {
    return IsZstd(pvStart.left(4)) || pvStart.startsWith(AGAINST_MAGIC);
}

QString ReferenceNameOf(const QByteArray& pvStart) {
    const std::optional<TAgainst> lvAgainst = ParseAgainst(pvStart);
    return lvAgainst ? lvAgainst->ReferenceName : QString();
}

QByteArray CompressedCopy(const QByteArray& pvBytes) {
    return ZstdCompressed(pvBytes, LEVEL);
}

QByteArray CompressedCopyAgainst(const QByteArray& pvBytes, const QString& pvReferenceName,
                                 const QByteArray& pvReferenceBytes) {
    const QByteArray lvFrame = ZstdCompressedAgainst(pvBytes, pvReferenceBytes, LEVEL);
    // An empty frame counts as a failure; a header with no frame behind it must not pass for a
    // copy.
    if (lvFrame.isEmpty()) {
        return QByteArray();
    }
    // A newline ends the name, so the name must not contain one; ParseAgainst also refuses a name
    // with a slash or a leading dot.
    return AGAINST_MAGIC + QFile::encodeName(pvReferenceName) + '\n' +
           Sha256(pvReferenceBytes).toHex() + '\n' + lvFrame;
}

std::optional<QByteArray> ExpandedCopy(const QString& pvPath, const QByteArray& pvStored,
                                       QString& pvReason) {
    return Expand(pvPath, pvStored, pvReason, 0);
}

std::optional<QByteArray> ExpandedCopyWith(const QByteArray& pvStored,
                                           const QByteArray& pvReferenceBytes) {
    // A frame of its own needs no reference, so the bytes given are ignored.
    if (IsZstd(pvStored.left(4))) {
        return ZstdDecompressed(pvStored);
    }
    const std::optional<TAgainst> lvAgainst = ParseAgainst(pvStored);
    if (!lvAgainst || Sha256(pvReferenceBytes) != lvAgainst->ReferenceHash) {
        return std::nullopt;
    }
    return ZstdDecompressedAgainst(lvAgainst->Frame, pvReferenceBytes);
}
