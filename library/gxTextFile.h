#pragma once

#include "support/TextFile.h"

#include <QString>
#include <QStringList>

#include <exception>

// The line that ends an array, and each row of a 2-D array, in the text form.
inline const QString END_OF_DATA = QStringLiteral("##_##");
// A line whose first character is this is a comment.
inline constexpr QChar COMMENT = u';';

// An open data file that arrays read themselves from, one after another. It
// carries the file name and the count of lines read, which every load error
// names.
class TgxTextFile {
public:
    TgxTextFile(QIODevice& pvDevice, const QString& pvFilename)
        : uvLoadFromDiskFilename(pvFilename), FReader(pvDevice) {}

    // The next line; a line over the reader's limit shows the load error and
    // ends the load with EgxLoadAbort.
    QString ReadLn();
    bool Eof() { return FReader.AtEnd(); }
    const QString& LastLine() const { return FLastLine; }

    // A value of the last line read that is not of its array's kind: counted,
    // the first few kept with their line numbers, so that a damaged file
    // gives one message, not one box a value.
    void NoteConversionError();
    int ConversionErrors() const { return FConversionErrors; }
    // "Error converting variant: ..." with the count and the first lines;
    // empty when every value was read.
    QString ConversionErrorSummary() const;

    QString uvLoadFromDiskFilename;
    int uvLoadFromDiskLineNo = 0;

private:
    TextLineReader FReader;
    QString FLastLine;
    int FConversionErrors = 0;
    QStringList FFirstErrors;
};

// Ends the caller's whole load after its error box has been shown. The
// caller catches it and closes the file.
class EgxLoadAbort final : public std::exception {
public:
    const char* what() const noexcept override { return "load abandoned"; }
};

// The next line that is not a comment. The end of the file right after a
// comment line reads as END_OF_DATA; otherwise the end reads as an empty text.
QString ReadLnWithComments(TgxTextFile& pvReadFile);

// Notes a value that could not be converted; the load goes on.
void DisplayVariantError(TgxTextFile& pvReadFile);
// The end-of-file box, then EgxLoadAbort.
[[noreturn]] void AbortUnexpectedEof(const TgxTextFile& pvReadFile);
