#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

// Text files are written in UTF-8 with CR LF line ends. Readers take UTF-8 and
// fall back to Windows-1252 for a line that is not valid UTF-8, so files
// brought over from the old Windows kiosk load unchanged.

QString DecodeTextLine(const QByteArray& pvBytes);

// Opens pvFilename for reading when it is a plain file; a FIFO, a device or
// a folder is refused at once (a FIFO would wait for a writer for ever).
// False with the reason.
bool OpenPlainFile(QFile& pvFile, const QString& pvFilename, QString& pvError);

// The text on one line: line breaks become spaces.
QString WithoutLineBreaks(const QString& pvText);

// The longest line a reader takes; a longer one marks the file as broken.
inline constexpr qsizetype TEXT_LINE_LIMIT = 1024 * 1024;

// Reads the device in large blocks of its own: a device's line reading can
// go a byte at a time. A line ends at CR LF, LF or a lone CR, as the file's
// first line ends: in a file of CR LF or LF lines a lone CR is text.
class TextLineReader {
public:
    explicit TextLineReader(QIODevice& pvDevice) : FDevice(pvDevice) {}
    // The next line without its line end; an empty text at the end of the file.
    // A line over TEXT_LINE_LIMIT bytes reads as empty and sets LineTooLong;
    // the reader then stands at the end of the file.
    QString ReadLine();
    bool AtEnd();
    bool LineTooLong() const { return FTooLong; }

private:
    bool FillBuffer();

    QIODevice& FDevice;
    QByteArray FBuffer;
    qsizetype FPos = 0;
    bool FTooLong = false;
    enum class TLineEnds { NotYetSeen, LineFeed, Any };
    TLineEnds FLineEnds = TLineEnds::NotYetSeen;
};

class TextLineWriter {
public:
    explicit TextLineWriter(QIODevice& pvDevice) : FDevice(&pvDevice) {}
    // Appends straight to pvBytes: the fastest way to build a large text.
    explicit TextLineWriter(QByteArray& pvBytes) : FBytes(&pvBytes) {}
    void WriteLine(const QString& pvLine);
    // A line of bytes as they stand (ASCII or UTF-8).
    void WriteBytesLine(QByteArrayView pvLine);
    void WriteIntLine(int pvValue);
    // Fixed notation with pvDecimals decimals, right-aligned in pvWidth.
    void WriteFixedLine(double pvValue, int pvDecimals, int pvWidth);
    // False once a write has fallen short; later writes are skipped.
    bool Ok() const { return FOk; }
    QString ErrorString() const { return FError; }
    // The text written so far, when written into memory; else nothing.
    QByteArray* Buffer() const { return FBytes; }

private:
    void Write(QByteArrayView pvBytes);

    QIODevice* FDevice = nullptr;
    QByteArray* FBytes = nullptr;
    bool FOk = true;
    QString FError;
};
