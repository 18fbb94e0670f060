/*
 * Checks line reading and writing on in-memory buffers: decoding, both kinds of line end, lines
 * larger than a read block, and how a failed write is reported. The reader and writer use a device
 * that the test opens first.
 */
#include "support/TextFile.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

TEST(TextFile, DecodesUtf8AndFallsBackToWindows1252PerLine) {
    EXPECT_EQ(DecodeTextLine("plain"), QStringLiteral("plain"));
    EXPECT_EQ(DecodeTextLine("Zo\xc3\xab"), QStringLiteral("Zoë"));
    // 0xEB followed by a blank is not valid UTF-8, so the whole line is read as Windows-1252,
    // where 0x80 is the euro sign and 0x85 the ellipsis.
    EXPECT_EQ(DecodeTextLine("Zo\xeb \x80\x85"), QStringLiteral("Zoë €…"));
    EXPECT_EQ(DecodeTextLine("\x81"), QString(QChar(0x81))) << "undefined bytes keep their value";
}

TEST(TextFile, ReadsCrLfAndLfLines) {
    QByteArray lvBytes("one\r\ntwo\nthree");
    QBuffer lvBuffer(&lvBytes);
    lvBuffer.open(QIODevice::ReadOnly);
    TextLineReader lvReader(lvBuffer);
    EXPECT_EQ(lvReader.ReadLine(), QStringLiteral("one"));
    EXPECT_EQ(lvReader.ReadLine(), QStringLiteral("two"));
    EXPECT_FALSE(lvReader.AtEnd());
    EXPECT_EQ(lvReader.ReadLine(), QStringLiteral("three"));
    EXPECT_TRUE(lvReader.AtEnd());
    EXPECT_EQ(lvReader.ReadLine(), QString());
}

TEST(TextFile, LinesLongerThanAReadBlockAndLineEndsAcrossBlocks) {
    // With 65535 letters the CR is byte 65536 and the LF starts the next 64 KiB.
    for (const int lvLength : {65535, 65536, 70000, 200000}) {
        QByteArray lvBytes = QByteArray(lvLength, 'a') + "\r\nb";
        QBuffer lvBuffer(&lvBytes);
        lvBuffer.open(QIODevice::ReadOnly);
        TextLineReader lvReader(lvBuffer);
        EXPECT_EQ(lvReader.ReadLine().size(), lvLength) << lvLength;
        EXPECT_EQ(lvReader.ReadLine(), QStringLiteral("b"));
        EXPECT_TRUE(lvReader.AtEnd());
    }
}

TEST(TextFile, WriterEndsLinesWithCrLfAndReportsShortWrites) {
    QBuffer lvBuffer;
    lvBuffer.open(QIODevice::WriteOnly);
    TextLineWriter lvWriter(lvBuffer);
    lvWriter.WriteLine(QStringLiteral("Zoë"));
    EXPECT_TRUE(lvWriter.Ok());
    EXPECT_EQ(lvBuffer.data(), QByteArray("Zo\xc3\xab\r\n"));

    // This buffer is never opened, so the write fails.
    QBuffer lvClosed;
    TextLineWriter lvFailing(lvClosed);
    lvFailing.WriteLine(QStringLiteral("lost"));
    EXPECT_FALSE(lvFailing.Ok());
    EXPECT_FALSE(lvFailing.ErrorString().isEmpty());
}

} // namespace
