/*
 * Reads and writes text files line by line, and opens a file only after checking what kind it is.
 * The reader pulls blocks from its device into FBuffer, where FPos marks the first byte not yet
 * handed out; ReadLine finds a line end there, fills the buffer when none is found, and decodes
 * the bytes of that one line. The first line end seen settles in FLineEnds how later lines are
 * split. The writer's line methods add CR LF and pass through Write, which sends the bytes to
 * memory or to a device and remembers the first failure.
 */
#include "support/TextFile.h"

#include "support/ErrorBox.h"

#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
const char16_t CP1252_HIGH[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One byte gives one character, so the text has as many characters as there are bytes, and no
// input can fail.
QString DecodeWindows1252(const QByteArray& pvBytes) {
    QString lvText(pvBytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < pvBytes.size(); ++i) {
        const auto lvByte = static_cast<unsigned char>(pvBytes[i]);
        lvText[i] = (lvByte >= 0x80 && lvByte <= 0x9F) ? QChar(CP1252_HIGH[lvByte - 0x80])
                                                       : QChar(char16_t(lvByte));
    }
    return lvText;
}

bool IsAscii(const QByteArray& pvBytes) {
    for (const char lvChar : pvBytes) {
        if (static_cast<unsigned char>(lvChar) >= 0x80) {
            return false;
        }
    }
    return true;
}
} // namespace

QString DecodeTextLine(const QByteArray& pvBytes) {
    if (IsAscii(pvBytes)) {
        return QString::fromLatin1(pvBytes);
    }
    // Stateless makes a sequence cut off at the end of the line an error, instead of being held
    // back for a next call. The decoding runs when its result is stored in the QString, so
    // hasError has to be asked after that.
    QStringDecoder lvDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString lvText = lvDecoder.decode(pvBytes);
    if (lvDecoder.hasError()) {
        return DecodeWindows1252(pvBytes);
    }
    return lvText;
}

// Drops the bytes already handed out and appends one block to the rest. The unread bytes move to
// the front and FPos becomes 0, so an index into FBuffer taken before the call no longer fits;
// only lengths counted from FPos do. A read error (-1) counts as zero bytes and looks like the end
// of the file.
bool TextLineReader::FillBuffer() {
    constexpr qint64 BLOCK = 65536;
    FBuffer.remove(0, FPos);
    FPos = 0;
    const qsizetype lvOld = FBuffer.size();
    FBuffer.resize(lvOld + BLOCK);
    const qint64 lvRead = FDevice.read(FBuffer.data() + lvOld, BLOCK);
    FBuffer.resize(lvOld + qMax<qint64>(lvRead, 0));
    return lvRead > 0;
}

bool TextLineReader::AtEnd() {
    return FPos >= FBuffer.size() && !FillBuffer();
}

// Each character is replaced on its own, so a CR LF becomes two spaces.
QString WithoutLineBreaks(const QString& pvText) {
    QString lvLine = pvText;
    return lvLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString TextLineReader::ReadLine() {
    // Once a line was too long, each further call gives an empty text too; only LineTooLong tells
    // this from a blank line.
    if (FTooLong) {
        return QString();
    }
    // The first line end at or after pvFrom, or -1: an LF, or a CR too
    // unless the file's lines end in LF.
    auto lvLineEnd = [this](qsizetype pvFrom) {
        for (qsizetype i = pvFrom; i < FBuffer.size(); ++i) {
            const char lvChar = FBuffer.at(i);
            if (lvChar == '\n' || (lvChar == '\r' && FLineEnds != TLineEnds::LineFeed)) {
                return i;
            }
        }
        return qsizetype(-1);
    };
    qsizetype lvEnd = lvLineEnd(FPos);
    while (lvEnd < 0) {
        // Kept as a distance from FPos because FillBuffer moves the data. With FPos 100 and 1100
        // bytes in the buffer, 1000 are scanned; after the fill they lie at the front and the
        // search goes on at index 1000, without scanning them again.
        const qsizetype lvScanned = FBuffer.size() - FPos;
        // Checked before each fill, so a file without line ends can't grow the buffer far past the
        // limit.
        if (lvScanned > TEXT_LINE_LIMIT) {
            FTooLong = true;
            FBuffer.clear();
            FPos = 0;
            FDevice.seek(FDevice.size());
            return QString();
        }
        if (!FillBuffer()) {
            break;
        }
        lvEnd = lvLineEnd(FPos + lvScanned);
    }
    const qsizetype lvLength = (lvEnd < 0 ? FBuffer.size() : lvEnd) - FPos;
    // The line end may lie in the very block that took the line over the limit, which the check in
    // the loop doesn't see.
    if (lvLength > TEXT_LINE_LIMIT) {
        FTooLong = true;
        FBuffer.clear();
        FPos = 0;
        FDevice.seek(FDevice.size());
        return QString();
    }
    // The last line may lack a line end; it then takes all that is left.
    qsizetype lvNext = lvEnd < 0 ? FBuffer.size() : lvEnd + 1;
    qsizetype lvText = lvLength;
    if (lvEnd >= 0 && FBuffer.at(lvEnd) == '\r') {
        // CR LF is one line end, even when the LF is still to be read.
        if (lvNext == FBuffer.size()) {
            const qsizetype lvKeep = lvNext - FPos;
            FillBuffer();
            lvNext = lvKeep; // FillBuffer moved the line to the front
            lvEnd = lvKeep - 1;
        }
        const bool lvCrLf = lvNext < FBuffer.size() && FBuffer.at(lvNext) == '\n';
        if (lvCrLf) {
            ++lvNext;
        }
        // A first line ending in CR LF counts as LineFeed, since from then on searching for the LF
        // alone finds its lines.
        if (FLineEnds == TLineEnds::NotYetSeen) {
            FLineEnds = lvCrLf ? TLineEnds::LineFeed : TLineEnds::Any;
        }
    } else if (lvEnd >= 0) {
        if (FLineEnds == TLineEnds::NotYetSeen) {
            FLineEnds = TLineEnds::LineFeed;
        }
        // The CR of a CR LF end; one before it is the line's own.
        if (FLineEnds == TLineEnds::LineFeed && lvText > 0 &&
            FBuffer.at(FPos + lvText - 1) == '\r') {
            --lvText;
        }
    }
    // fromRawData borrows the bytes from FBuffer without a copy, so the decoding must be finished
    // before the buffer changes.
    const QString lvLine =
        DecodeTextLine(QByteArray::fromRawData(FBuffer.constData() + FPos, lvText));
    FPos = lvNext;
    return lvLine;
}

// The constructors set either FBytes or FDevice, and that choice picks the target here. A device
// that takes fewer bytes than given counts as failed.
void TextLineWriter::Write(QByteArrayView pvBytes) {
    if (!FOk) {
        return;
    }
    if (FBytes) {
        FBytes->append(pvBytes);
    } else if (FDevice->write(pvBytes.data(), pvBytes.size()) != pvBytes.size()) {
        FOk = false;
        FError = FDevice->errorString();
    }
}

void TextLineWriter::WriteLine(const QString& pvLine) {
    QByteArray lvBytes = pvLine.toUtf8();
    lvBytes.append("\r\n", 2);
    Write(lvBytes);
}

void TextLineWriter::WriteBytesLine(QByteArrayView pvLine) {
    // Short lines for memory are put together on the stack, which spares an allocation per line.
    // At most 63 bytes and the line end make 65, within the 66 of the array.
    if (FBytes && pvLine.size() < 64) {
        char lvLine[66];
        std::memcpy(lvLine, pvLine.data(), std::size_t(pvLine.size()));
        lvLine[pvLine.size()] = '\r';
        lvLine[pvLine.size() + 1] = '\n';
        Write(QByteArrayView(lvLine, pvLine.size() + 2));
        return;
    }
    QByteArray lvBytes(pvLine.data(), pvLine.size());
    lvBytes.append("\r\n", 2);
    Write(lvBytes);
}

void TextLineWriter::WriteIntLine(int pvValue) {
    char lvText[16];
    // Two bytes are held back for the line end. The longest int, -2147483648, takes 11 characters
    // of the 14 left.
    char* lvEnd = std::to_chars(lvText, lvText + sizeof lvText - 2, pvValue).ptr;
    *lvEnd++ = '\r';
    *lvEnd++ = '\n';
    Write(QByteArrayView(lvText, lvEnd - lvText));
}

// 12.5 with 2 decimals in width 8 gives "12.50" after three spaces. A number wider than its field
// gets no padding and keeps all its digits.
void TextLineWriter::WriteFixedLine(double pvValue, int pvDecimals, int pvWidth) {
    char lvText[400];
    const auto lvResult = std::to_chars(lvText, lvText + sizeof lvText, pvValue,
                                        std::chars_format::fixed, pvDecimals);
    // Very many decimals can overrun the 400 characters; QString then builds the line with no
    // fixed limit.
    if (lvResult.ec != std::errc()) {
        WriteLine(QString::number(pvValue, 'f', pvDecimals).rightJustified(pvWidth, u' '));
        return;
    }
    const qsizetype lvLength = lvResult.ptr - lvText;
    char lvLine[448];
    // Padding stops at 40 spaces, so the longest line is 40 + 400 + 2 = 442 bytes and fits the 448
    // of lvLine.
    const qsizetype lvPad = qBound(qsizetype(0), qsizetype(pvWidth) - lvLength, qsizetype(40));
    std::memset(lvLine, ' ', std::size_t(lvPad));
    std::memcpy(lvLine + lvPad, lvText, std::size_t(lvLength));
    lvLine[lvPad + lvLength] = '\r';
    lvLine[lvPad + lvLength + 1] = '\n';
    Write(QByteArrayView(lvLine, lvPad + lvLength + 2));
}

bool OpenPlainFile(QFile& pvFile, const QString& pvFilename, QString& pvError) {
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int lvFd = ::open(QFile::encodeName(pvFilename).constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (lvFd < 0) {
        pvError = QStringLiteral("Cannot read ") + pvFilename + QStringLiteral(": ") +
                  LastSystemErrorText();
        return false;
    }
    struct stat lvInfo {};
    // The open descriptor is examined, not the name, so the file checked is the very one that will
    // be read, even if the name is given to another file meanwhile.
    if (::fstat(lvFd, &lvInfo) != 0 || !S_ISREG(lvInfo.st_mode)) {
        ::close(lvFd);
        pvError = pvFilename + QStringLiteral(" is not a plain file");
        return false;
    }
    ::fcntl(lvFd, F_SETFL, ::fcntl(lvFd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle pvFile owns the descriptor from here on; only when this open fails must
    // it be closed by hand.
    if (!pvFile.open(lvFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(lvFd);
        pvError = QStringLiteral("Cannot read ") + pvFilename + QStringLiteral(": ") +
                  pvFile.errorString();
        return false;
    }
    return true;
}
