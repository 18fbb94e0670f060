/*
 * Reads a RIFF wave file into 16-bit samples for playing. ReadWaveFile loads the whole file and
 * ParseWave walks its chunks: the format chunk gives channels, rate and sample width, and the
 * first data chunk after it ends the walk with the sound. pvAudio may be partly filled when the
 * answer is false.
 */
#include "platform/WaveFile.h"

#include <QFile>
#include <QtEndian>

namespace {
quint32 Read32(const QByteArray& pvBytes, qsizetype pvAt) {
    return qFromLittleEndian<quint32>(pvBytes.constData() + pvAt);
}
quint16 Read16(const QByteArray& pvBytes, qsizetype pvAt) {
    return qFromLittleEndian<quint16>(pvBytes.constData() + pvAt);
}
} // namespace

bool ParseWave(const QByteArray& pvBytes, TAudio& pvAudio, QString& pvError) {
    if (pvBytes.size() < 12 || !pvBytes.startsWith("RIFF") || pvBytes.mid(8, 4) != "WAVE") {
        pvError = QStringLiteral("not a wave file");
        return false;
    }
    int lvBits = 0;
    bool lvHaveFormat = false;
    for (qsizetype lvAt = 12; lvAt + 8 <= pvBytes.size();) {
        const QByteArray lvId = pvBytes.mid(lvAt, 4);
        const qsizetype lvSize = Read32(pvBytes, lvAt + 4);
        const qsizetype lvBody = lvAt + 8;
        if (lvSize > pvBytes.size() - lvBody) {
            pvError = QStringLiteral("the wave file is cut short");
            return false;
        }
        // 16 bytes cover the last field read below, two bytes at offset 14.
        if (lvId == "fmt " && lvSize >= 16) {
            if (Read16(pvBytes, lvBody) != 1) {
                pvError = QStringLiteral("only plain PCM wave files can be played");
                return false;
            }
            pvAudio.Channels = Read16(pvBytes, lvBody + 2);
            pvAudio.SampleRate = int(Read32(pvBytes, lvBody + 4));
            lvBits = Read16(pvBytes, lvBody + 14);
            lvHaveFormat = true;
        } else if (lvId == "data" && lvHaveFormat) {
            // A data chunk met before the format is skipped, as its sample width is not yet known.
            const QByteArray lvData = pvBytes.mid(lvBody, lvSize);
            if (lvBits == 16) {
                pvAudio.Pcm = lvData;
            } else if (lvBits == 8) {
                pvAudio.Pcm.resize(lvData.size() * 2);
                auto* lvOut = reinterpret_cast<qint16*>(pvAudio.Pcm.data());
                for (qsizetype i = 0; i < lvData.size(); ++i) {
                    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and
                    // 255 becomes 32512.
                    lvOut[i] = qint16((int(quint8(lvData[i])) - 128) * 256);
                }
            } else {
                pvError = QStringLiteral("%1-bit wave files cannot be played").arg(lvBits);
                return false;
            }
            return pvAudio.Channels > 0 && pvAudio.SampleRate > 0;
        }
        // Chunks start at even offsets: one at 36 with 5 bytes has its body at 44 and a pad byte
        // at 49, so the next starts at 50.
        lvAt = lvBody + lvSize + (lvSize % 2);
    }
    pvError = QStringLiteral("the wave file has no sound in it");
    return false;
}

bool ReadWaveFile(const QString& pvFilename, TAudio& pvAudio, QString& pvError) {
    QFile lvFile(pvFilename);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        pvError = pvFilename + QStringLiteral(": ") + lvFile.errorString();
        return false;
    }
    return ParseWave(lvFile.readAll(), pvAudio, pvError);
}
