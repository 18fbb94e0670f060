#include "library/gxTextFile.h"

#include "support/ErrorBox.h"

QString TgxTextFile::ReadLn() {
    ++uvLoadFromDiskLineNo;
    return FReader.ReadLine();
}

QString ReadLnWithComments(TgxTextFile& pvReadFile) {
    bool lvAfterComment = false;
    while (!pvReadFile.Eof()) {
        QString lvLine = pvReadFile.ReadLn();
        if (!lvLine.startsWith(COMMENT)) {
            return lvLine;
        }
        lvAfterComment = true;
    }
    return lvAfterComment ? END_OF_DATA : QString();
}

namespace {
QString LoadErrorText(const QString& pvHeading, const TgxTextFile& pvReadFile) {
    return pvHeading + QLatin1Char('\n') + pvReadFile.uvLoadFromDiskFilename +
           QStringLiteral("\n Line no: ") + QString::number(pvReadFile.uvLoadFromDiskLineNo) +
           QLatin1Char('\n') + LastSystemErrorText();
}
} // namespace

void DisplayVariantError(const TgxTextFile& pvReadFile) {
    ShowErrorBox(LoadErrorText(QStringLiteral("Error converting variant: "), pvReadFile));
}

void AbortUnexpectedEof(const TgxTextFile& pvReadFile) {
    ShowErrorBox(
        LoadErrorText(QStringLiteral("Unexpected EOF reading data, aborting: "), pvReadFile));
    throw EgxLoadAbort();
}
