/*
 * Reads data files line by line and reports what goes wrong. A value of the wrong kind is counted
 * and the load continues, with ConversionErrorSummary giving one message for them all. An overlong
 * line or an early end of file instead shows a box and throws EgxLoadAbort.
 */
#include "library/gxTextFile.h"

#include "support/ErrorBox.h"

namespace {
QString LoadErrorText(const QString& pvHeading, const TgxTextFile& pvReadFile,
                      const QString& pvDetail) {
    return pvHeading + QLatin1Char('\n') + pvReadFile.uvLoadFromDiskFilename +
           QStringLiteral("\n Line no: ") + QString::number(pvReadFile.uvLoadFromDiskLineNo) +
           QLatin1Char('\n') + pvDetail;
}

// The line as an error box shows it: quoted, and cut when it is long.
QString QuotedLine(const QString& pvLine) {
    constexpr qsizetype SHOWN = 60;
    // A line of exactly 60 characters is shown whole; from 61 on, dots mark the cut.
    return QLatin1Char('"') + pvLine.left(SHOWN) +
           (pvLine.size() > SHOWN ? QStringLiteral("...") : QString()) + QLatin1Char('"');
}
} // namespace

QString TgxTextFile::ReadLn() {
    // Counted before reading, so an error box names the line that failed.
    ++uvLoadFromDiskLineNo;
    FLastLine = FReader.ReadLine();
    if (FReader.LineTooLong()) {
        ShowErrorBox(LoadErrorText(
            QStringLiteral("Line too long reading data, aborting: "), *this,
            QStringLiteral("The line is longer than %1 bytes.").arg(TEXT_LINE_LIMIT)));
        throw EgxLoadAbort();
    }
    return FLastLine;
}

QString ReadLnWithComments(TgxTextFile& pvReadFile) {
    bool lvAfterComment = false;
    while (!pvReadFile.Eof()) {
        QString lvLine = pvReadFile.ReadLn();
        // Only the first character counts; a semicolon after a leading blank is data.
        if (!lvLine.startsWith(COMMENT)) {
            return lvLine;
        }
        lvAfterComment = true;
    }
    // A file ending in a comment line thus closes an array as if the end mark stood there.
    return lvAfterComment ? END_OF_DATA : QString();
}

void DisplayVariantError(TgxTextFile& pvReadFile) {
    pvReadFile.NoteConversionError();
}

// Uses the last line read and its number, so it must be called before the next ReadLn.
void TgxTextFile::NoteConversionError() {
    constexpr int LINES_SHOWN = 3;
    if (++FConversionErrors <= LINES_SHOWN) {
        FFirstErrors.append(QStringLiteral(" line %1: ").arg(uvLoadFromDiskLineNo) +
                            QuotedLine(FLastLine));
    }
}

QString TgxTextFile::ConversionErrorSummary() const {
    if (FConversionErrors == 0) {
        return QString();
    }
    // With 5 errors the text says "5 values", lists the first 3 lines and ends with "...".
    return QStringLiteral("Error converting variant: %1 value%2 could not be read\n")
               .arg(FConversionErrors)
               .arg(FConversionErrors == 1 ? QString() : QStringLiteral("s")) +
           uvLoadFromDiskFilename + QLatin1Char('\n') + FFirstErrors.join(QLatin1Char('\n')) +
           (FConversionErrors > FFirstErrors.size() ? QStringLiteral("\n ...") : QString());
}

void AbortUnexpectedEof(const TgxTextFile& pvReadFile) {
    ShowErrorBox(
        LoadErrorText(QStringLiteral("Unexpected EOF reading data, aborting: "), pvReadFile,
                      QStringLiteral("The file ends before the end mark \"##_##\" of an array.")));
    throw EgxLoadAbort();
}
