#pragma once

#include "library/gxTextFile.h"
#include "support/TextFile.h"

#include <QBuffer>
#include <QStringList>

// Runs pvSave against an in-memory file and answers the lines it wrote.
template <typename Save> QStringList SavedLines(Save pvSave) {
    QBuffer lvBuffer;
    lvBuffer.open(QIODevice::WriteOnly);
    TextLineWriter lvWriter(lvBuffer);
    pvSave(lvWriter);
    QString lvText = QString::fromUtf8(lvBuffer.data());
    if (lvText.endsWith(QStringLiteral("\r\n"))) {
        lvText.chop(2);
    }
    return lvText.split(QStringLiteral("\r\n"));
}

// An in-memory data file holding pvLines, each ended by CR LF.
class DataFile {
public:
    explicit DataFile(const QStringList& pvLines, bool pvEndLastLine = true) {
        QString lvText = pvLines.join(QStringLiteral("\r\n"));
        if (pvEndLastLine && !pvLines.isEmpty()) {
            lvText += QStringLiteral("\r\n");
        }
        FBytes = lvText.toUtf8();
        FBuffer.setBuffer(&FBytes);
        FBuffer.open(QIODevice::ReadOnly);
    }
    TgxTextFile& File() { return FFile; }

private:
    QByteArray FBytes;
    QBuffer FBuffer;
    TgxTextFile FFile{FBuffer, QStringLiteral("Test.dat")};
};
