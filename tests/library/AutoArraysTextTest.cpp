/*
 * Saves resizable arrays as text lines, reads such lines back and compares both with exact
 * expected text. A test fills an array by 1-based index, SavedLines runs its SaveToDisk and gives
 * the lines, and DataFile turns lines into a file for LoadFromDisk. Several arrays can share one
 * file: each load goes on where the last one stopped, so loads must follow the order of the saves.
 * A one-dimensional array ends with one ##_## line; a two-dimensional one ends its rows with it
 * and the whole array with one more. Later tests feed in cut-short, unreadable and older lines and
 * watch the error count, the boxes and the exception.
 */
#include "ArrayTextHelpers.h"
#include "fakes/ErrorBoxRecorder.h"
#include "library/gxAutoArrays.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Literals are decoded as UTF-8, so expected lines can hold macrons and accents. The same helper
// builds the input for DataFile.
QStringList L(std::initializer_list<const char*> pvLines) {
    QStringList lvLines;
    for (const char* lvLine : pvLines) {
        lvLines.append(QString::fromUtf8(lvLine));
    }
    return lvLines;
}

TEST(ArrayText, OneDimensionalWritersGiveTheExactLines) {
    // Element 1 is never set, yet it is written as the default 0: leaving it out would move the 5
    // from place 2 to place 1 on reading.
    TResizeInteger lvIntegers(0);
    lvIntegers.SetValue(2, 5);
    EXPECT_EQ(SavedLines([&](auto& w) { lvIntegers.SaveToDisk(w); }), L({"0", "5", "##_##"}));

    // A named array starts with a comment line holding the name. Element 3 equals the default " "
    // and element 2 was never set, so nothing after "Ann" needs writing.
    TResizeString lvStrings(QStringLiteral(" "), QStringLiteral("Names"));
    lvStrings.SetValue(1, QStringLiteral("Ann"));
    lvStrings.SetValue(3, QStringLiteral(" "));
    EXPECT_EQ(SavedLines([&](auto& w) { lvStrings.SaveToDisk(w); }), L({";Names", "Ann", "##_##"}));

    TResizeBoolean lvBooleans(false);
    lvBooleans.SetValue(2, true);
    EXPECT_EQ(SavedLines([&](auto& w) { lvBooleans.SaveToDisk(w); }),
              L({"FALSE", "TRUE", "##_##"}));

    TResizeInteger lvNegative(0);
    lvNegative.SetValue(1, -42);
    EXPECT_EQ(SavedLines([&](auto& w) { lvNegative.SaveToDisk(w); }), L({"-42", "##_##"}));
}

TEST(ArrayText, DoubleRowsCarryCommentsAndFixedWidthValues) {
    // The two saves differ only in the number of decimals. Values are padded on the left to ten
    // characters: 45000.50 has eight and gets two spaces, while 45000.50000 has eleven and is
    // written at its full length.
    TResizeDoubleX2 lvTimes(0.0, QStringLiteral("Name"));
    lvTimes.SetValue(1, 1, 45000.5);
    EXPECT_EQ(SavedLines([&](auto& w) { lvTimes.SaveToDisk(w, 5); }),
              L({";Name", ";Name, 1, 1", "45000.50000", "##_##", "##_##"}));
    EXPECT_EQ(SavedLines([&](auto& w) { lvTimes.SaveToDisk(w, 2); }),
              L({";Name", ";Name, 1, 1", "  45000.50", "##_##", "##_##"}));

    // Comment lines with row and column stand before some elements, not all: here columns 50 and
    // 100 are checked, and RowsEndEarlyAtTheMark shows a second element without one.
    TResizeDoubleX2 lvLong(0.0, QStringLiteral("LoggingTimes"));
    for (int c = 1; c <= 100; ++c) {
        lvLong.SetValue(12, c, c);
    }
    const QStringList lvLines = SavedLines([&](auto& w) { lvLong.SaveToDisk(w, 0); });
    EXPECT_EQ(lvLines.count(QStringLiteral(";LoggingTimes, 12, 50")), 1);
    EXPECT_EQ(lvLines.count(QStringLiteral(";LoggingTimes, 12, 100")), 1);
    // Each value equals its column, so "        50" occurs once among the values and its place
    // shows that the comment comes directly before the element it names.
    EXPECT_EQ(lvLines.indexOf(QStringLiteral(";LoggingTimes, 12, 50")) + 1,
              lvLines.indexOf(QStringLiteral("        50")));
}

TEST(ArrayText, TheMemoryWriterGivesTheSameBytesAsTheDeviceWriter) {
    // Every path of the fast writers against the general one.
    const double VALUES[] = {0.0, -0.0, 1.0, -1.0, 0.000005, 0.0000049, 46371.416666666664,
                             -46371.999999, 123456789.5, 1e-300, 9.99999999};
    // Characters with a part in the text format, such as the comment sign, the start of the end
    // mark and the leading space, stand beside the array's own default, a letter outside ASCII and
    // a control character.
    const QChar CHARS[] = {u'0', u'K', u';', u' ', u'#', u'~', u'\u00e9', QChar(0x1B), u'\\'};
    TResizeDoubleX2 lvTimes(0.0, QStringLiteral("Times"));
    TResizeCharX2 lvMethods(u'0', QStringLiteral("Methods"));
    TResizeIntegerX2 lvNumbers(0, QStringLiteral("Numbers"));
    int c = 0;
    for (const double lvValue : VALUES) {
        // Deals the eleven values out over three rows, so that the rows differ in length: c = 3
        // goes to row 1, column 2, and c = 10 to row 2, column 4.
        lvTimes.SetValue(1 + c % 3, 1 + c / 3, lvValue);
        // The cast cuts off the fraction, and a double beyond the range of int would make it
        // undefined. The largest value here, 123456789.5, still fits.
        lvNumbers.SetValue(1, c + 1, int(lvValue));
        ++c;
    }
    c = 0;
    for (const QChar lvChar : CHARS) {
        lvMethods.SetValue(1 + c % 2, 1 + c / 2, lvChar);
        ++c;
    }
    // Runs the same save through a writer on a byte array and through one on a device, and returns
    // the bytes of the first. Both results are read while the writers still exist, so a writer may
    // not hold text back until its destructor.
    auto lvBoth = [&](auto pvSave) {
        QByteArray lvMemory;
        TextLineWriter lvFast(lvMemory);
        pvSave(lvFast);
        QBuffer lvBuffer;
        lvBuffer.open(QIODevice::WriteOnly);
        TextLineWriter lvDevice(lvBuffer);
        pvSave(lvDevice);
        EXPECT_EQ(lvMemory, lvBuffer.data());
        return lvMemory;
    };
    // The same doubles are saved with five and then two decimals, so text kept from one save must
    // not turn up in the other. The values include cases where rounding carries: 9.99999999
    // becomes 10.00000.
    auto lvSaveAll = [&](TextLineWriter& pvFile) {
        lvTimes.SaveToDisk(pvFile, 5);
        lvTimes.SaveToDisk(pvFile, 2);
        lvMethods.SaveToDisk(pvFile);
        lvNumbers.SaveToDisk(pvFile);
    };
    lvBoth(lvSaveAll);
    // The kept text of unchanged rows, beside rows that grew, shrank or emptied.
    lvTimes.SetValue(2, 9, 1.5);
    // These edits must come after the first save, because only then can there be kept text that
    // has gone out of date.
    lvMethods.DeleteByIndex2(1, 2);
    lvTimes.DeleteByIndex1(3);
    lvBoth(lvSaveAll);
    // Nothing changes between the last two calls, so this one covers a save of an array with no
    // edits since the one before. The new 1.5 must appear with two decimals in ten columns.
    EXPECT_TRUE(lvBoth(lvSaveAll).contains("      1.50\r\n"));
}

TEST(ArrayText, RowsEndEarlyAtTheMark) {
    // Column 3 holds the mark, so the row is written as 1 and 2 only. The 4 behind it is dropped
    // although it was set.
    TResizeIntegerX2 lvGrid(0);
    lvGrid.SetValue(1, 1, 1);
    lvGrid.SetValue(1, 2, 2);
    lvGrid.SetValue(1, 3, END_OF_ROW_MARK);
    lvGrid.SetValue(1, 4, 4);
    EXPECT_EQ(SavedLines([&](auto& w) { lvGrid.SaveToDisk(w); }), L({"1", "2", "##_##", "##_##"}));

    // With the mark in column 1 the row would otherwise be empty, so the mark is written as an
    // ordinary number and the 3.0 after it follows. Without a name there is no heading line, but
    // the element comment stays, with an empty name.
    TResizeDoubleX2 lvTimes(0.0);
    lvTimes.SetValue(1, 1, END_OF_ROW_MARK);
    lvTimes.SetValue(1, 2, 3.0);
    EXPECT_EQ(SavedLines([&](auto& w) { lvTimes.SaveToDisk(w, 1); }),
              L({";, 1, 1", " -999999.0", "       3.0", "##_##", "##_##"}))
        << "the mark ends a row only after its first element";
}

TEST(ArrayText, OneDimensionalRoundTripsKeepEveryType) {
    // The default is a space, so the empty string in element 2 is a value of its own and must not
    // come back as the default.
    TResizeString lvNames(QStringLiteral(" "), QStringLiteral("Names"));
    lvNames.SetValue(1, QStringLiteral("Zoë O'Brien"));
    lvNames.SetValue(2, QString());
    lvNames.SetValue(3, QStringLiteral("Ngā Tāngata"));
    TResizeChar lvMethods(u'0');
    lvMethods.SetValue(2, u'7');
    TResizeBoolean lvFlags(false);
    lvFlags.SetValue(3, true);
    TResizeInteger lvNumbers(-1);
    // The largest 32-bit integer, with a default of -1 in element 1, so that both a negative
    // number and the upper limit make the trip.
    lvNumbers.SetValue(2, 2147483647);

    const QStringList lvLines = SavedLines([&](auto& w) {
        lvNames.SaveToDisk(w);
        lvMethods.SaveToDisk(w);
        lvFlags.SaveToDisk(w);
        lvNumbers.SaveToDisk(w);
    });
    DataFile lvFile(lvLines);
    // The arrays read into get no name, which shows that the ";Names" line is skipped and not
    // needed. Their defaults match those of the saved arrays.
    TResizeString lvNames2(QStringLiteral(" "));
    TResizeChar lvMethods2(u'0');
    TResizeBoolean lvFlags2(false);
    TResizeInteger lvNumbers2(-1);
    lvNames2.LoadFromDisk(lvFile.File());
    lvMethods2.LoadFromDisk(lvFile.File());
    lvFlags2.LoadFromDisk(lvFile.File());
    lvNumbers2.LoadFromDisk(lvFile.File());

    EXPECT_EQ(lvNames2.GetValue(1), QStringLiteral("Zoë O'Brien"));
    EXPECT_EQ(lvNames2.GetValue(2), QString()) << "an empty value comes back empty";
    EXPECT_EQ(lvNames2.GetValue(3), QStringLiteral("Ngā Tāngata"));
    EXPECT_EQ(lvMethods2.GetValue(2), u'7');
    EXPECT_TRUE(lvFlags2.GetValue(3));
    EXPECT_FALSE(lvFlags2.GetValue(1));
    EXPECT_EQ(lvNumbers2.GetValue(1), -1);
    EXPECT_EQ(lvNumbers2.GetValue(2), 2147483647);
    // The line number counts every line taken so far, comments and end marks included. Equal to
    // the number of lines, it proves that the four loads used up the file exactly.
    EXPECT_EQ(lvFile.File().uvLoadFromDiskLineNo, lvLines.size());
}

TEST(ArrayText, TrailingDefaultsAreNotWrittenAndReadBackAsDefaults) {
    TResizeString lvNames(QStringLiteral(" "));
    lvNames.SetValue(1, QStringLiteral("Ann"));
    lvNames.SetValue(3, QStringLiteral(" "));
    DataFile lvFile(SavedLines([&](auto& w) { lvNames.SaveToDisk(w); }));
    TResizeString lvRead(QStringLiteral(" "));
    lvRead.LoadFromDisk(lvFile.File());
    // Only "Ann" was stored, so the real length is 1, and asking for element 3 gives the default
    // of the array being read. A reader made with another default would answer differently.
    EXPECT_EQ(lvRead.GetRealLength(), 1);
    EXPECT_EQ(lvRead.GetValue(3), QStringLiteral(" "));
}

TEST(ArrayText, CommentsAreSkippedAnywhere) {
    DataFile lvFile(L({";Name", "1", ";inside", "2", ";before the end", "##_##", "x"}));
    TResizeInteger lvArray(0);
    lvArray.LoadFromDisk(lvFile.File());
    EXPECT_EQ(lvArray.GetRealLength(), 2);
    EXPECT_EQ(lvArray.GetValue(2), 2);
    EXPECT_EQ(lvFile.File().uvLoadFromDiskLineNo, 6) << "comment lines count";
}

TEST(ArrayText, EndOfDataPrefixEndsOneDimensionalButIsAValueInTwo) {
    // In one dimension a line that merely begins with ##_## ends the array, so "A" is the sole
    // element.
    DataFile lvFile(L({"A", "##_##abc", "x"}));
    TResizeString lvStrings{QString()};
    lvStrings.LoadFromDisk(lvFile.File());
    EXPECT_EQ(lvStrings.GetRealLength(), 1);

    ErrorBoxRecorder lvBoxes;
    DataFile lvFile2(L({"a", "##_##abc", "##_##", "##_##"}));
    // In two dimensions only the exact mark ends a row. The line "##_##abc" is therefore a value,
    // of which a character array keeps the first character, '#'.
    TResizeCharX2 lvChars(u' ');
    lvChars.LoadFromDisk(lvFile2.File());
    EXPECT_EQ(lvChars.GetLength(1), 2);
    EXPECT_EQ(lvChars.GetValue(1, 2), u'#');
    EXPECT_TRUE(lvBoxes.Boxes.isEmpty());
}

TEST(ArrayText, EveryTextValueComesBackExactlyAsItWasSaved) {
    // These texts would be misread if written plainly: as a comment, as an end mark, as an
    // escaping space or as two lines. "last" closes the list with a value that differs from the
    // default, so the full length survives.
    const QStringList VALUES = {
        QStringLiteral(";-) Smiley"),
        QStringLiteral("##_## not the end"),
        QStringLiteral("##_##"),
        QStringLiteral("  ;two spaces first"),
        QStringLiteral(" ##_##"),
        QStringLiteral("   leading spaces"),
        QStringLiteral("two\r\nlines"),
        QStringLiteral("\r"),
        QStringLiteral("\n"),
        QStringLiteral("back\\slash\\r"),
        QString(QChar(0x1B)) + QStringLiteral("esc"),
        QString(),
        QStringLiteral("trailing  "),
        QStringLiteral("Māori macrons, commas; \"quotes\""),
        QStringLiteral("last"),
    };
    TResizeString lvNotes{QStringLiteral(" ")};
    for (int i = 0; i < VALUES.size(); ++i) {
        lvNotes.SetValue(i + 1, VALUES[i]);
    }
    const QStringList lvLines = SavedLines([&](auto& w) { lvNotes.SaveToDisk(w); });
    EXPECT_EQ(lvLines.size(), VALUES.size() + 1) << "one line a value, then the end mark";
    DataFile lvFile(lvLines);
    TResizeString lvRead{QStringLiteral(" ")};
    lvRead.LoadFromDisk(lvFile.File());
    // Stops here on a wrong length, since one lost or split value would shift the rest and make
    // the comparisons below meaningless.
    ASSERT_EQ(lvRead.GetRealLength(), VALUES.size());
    for (int i = 0; i < VALUES.size(); ++i) {
        EXPECT_EQ(lvRead.GetValue(i + 1), VALUES[i]) << i;
    }

    // Files written before: an empty line reads as a space, a value behind
    // the escaping space comes back without it.
    DataFile lvOld(L({" ;-) Smiley", "", "plain", "##_##"}));
    TResizeString lvOldRead{QStringLiteral(" ")};
    lvOldRead.LoadFromDisk(lvOld.File());
    EXPECT_EQ(lvOldRead.GetValue(1), QStringLiteral(";-) Smiley"));
    // An empty line gives a space here, while an empty string saved above comes back empty. A
    // writer therefore cannot store an empty string as a bare empty line.
    EXPECT_EQ(lvOldRead.GetValue(2), QStringLiteral(" "));
    EXPECT_EQ(lvOldRead.GetValue(3), QStringLiteral("plain"));
}

TEST(ArrayText, EmptyRowsInsideTwoDimensionalArraysKeepLaterRowsInPlace) {
    TResizeDoubleX2 lvTimes(0.0, QStringLiteral("Times"));
    TResizeCharX2 lvMethods(u'0', QStringLiteral("Methods"));
    TResizeIntegerX2 lvCounts(0, QStringLiteral("Counts"));
    for (int r = 1; r <= 4; ++r) {
        // Setting column 2 alone gives rows of two elements with the default in column 1. The
        // value carries the row number, as in 46003.25 for row 3, so a row that moved would show.
        lvTimes.SetValue(r, 2, 46000.25 + r);
        lvMethods.SetValue(r, 2, QChar(u'0' + r));
        lvCounts.SetValue(r, 2, r * 10);
    }
    // Empties row 2 by trimming, row 2 by clearing and row 3 by clearing, so both ways of emptying
    // a row are covered.
    lvTimes.TrimLength(2, 0);
    lvMethods.Clear(2);
    lvCounts.Clear(3);

    const QStringList lvLines = SavedLines([&](auto& w) {
        lvTimes.SaveToDisk(w, 5);
        lvMethods.SaveToDisk(w);
        lvCounts.SaveToDisk(w);
    });
    ErrorBoxRecorder lvBoxes;
    DataFile lvFile(lvLines);
    TResizeDoubleX2 lvTimes2(0.0);
    TResizeCharX2 lvMethods2(u'0');
    TResizeIntegerX2 lvCounts2(0);
    lvTimes2.LoadFromDisk(lvFile.File());
    lvMethods2.LoadFromDisk(lvFile.File());
    lvCounts2.LoadFromDisk(lvFile.File());
    EXPECT_TRUE(lvBoxes.Boxes.isEmpty()) << lvBoxes.Boxes.join(QLatin1Char('|')).toStdString();

    // An empty row has to be written as one default value. A row mark with nothing before it would
    // read as the end of the array, and the rows after it would be lost.
    EXPECT_EQ(lvTimes2.GetLength(2), 1) << "an empty row comes back as one default";
    EXPECT_EQ(lvTimes2.GetValue(2, 1), 0.0);
    EXPECT_EQ(lvTimes2.GetValue(3, 2), 46003.25);
    EXPECT_EQ(lvTimes2.GetValue(4, 2), 46004.25);
    EXPECT_EQ(lvMethods2.GetValue(2, 1), u'0');
    EXPECT_EQ(lvMethods2.GetValue(4, 2), u'4');
    EXPECT_EQ(lvCounts2.GetValue(3, 1), 0);
    EXPECT_EQ(lvCounts2.GetValue(4, 2), 40);
    EXPECT_EQ(lvCounts2.GetLength(0), 4);
}

TEST(ArrayText, TrailingEmptyRowsAreNotWritten) {
    TResizeIntegerX2 lvCounts(0);
    // Setting row 3 first creates the rows before it. After the clearing, row 3 is left out, while
    // row 2, never set, is still written as one 0 with its mark.
    lvCounts.SetValue(3, 1, 5);
    lvCounts.Clear(3);
    lvCounts.SetValue(1, 1, 7);
    EXPECT_EQ(SavedLines([&](auto& w) { lvCounts.SaveToDisk(w); }),
              L({"7", "##_##", "0", "##_##", "##_##"}));
}

TEST(ArrayText, ConversionErrorsAreNotedWithTheirLinesAndLoadingGoesOn) {
    ErrorBoxRecorder lvBoxes;
    DataFile lvFile(L({"12", "twelve", "", "14", "##_##"}));
    // The default is -1, so the 0 found in element 2 shows that a failed conversion does not fall
    // back on the default.
    TResizeInteger lvArray(-1);
    lvArray.LoadFromDisk(lvFile.File());
    EXPECT_EQ(lvArray.GetRealLength(), 4);
    EXPECT_EQ(lvArray.GetValue(2), 0) << "a failed element keeps the zero value";
    EXPECT_EQ(lvArray.GetValue(4), 14);
    EXPECT_TRUE(lvBoxes.Boxes.isEmpty()) << "the loader says it once, for the whole file";
    // "twelve" and the empty line both fail, yet each takes up an element, which keeps 14 in place
    // 4.
    EXPECT_EQ(lvFile.File().ConversionErrors(), 2);
    EXPECT_EQ(lvFile.File().ConversionErrorSummary(),
              QStringLiteral("Error converting variant: 2 values could not be read\nTest.dat\n"
                             " line 2: \"twelve\"\n line 3: \"\""));

    // Words are read without regard to case, and numbers count too: 0 is false and -1 is true. The
    // error count belongs to the file object, so it starts afresh here.
    DataFile lvBooleans(L({"true", "False", "0", "-1", "yes", "##_##"}));
    TResizeBoolean lvFlags(false);
    lvFlags.LoadFromDisk(lvBooleans.File());
    EXPECT_TRUE(lvFlags.GetValue(1));
    EXPECT_FALSE(lvFlags.GetValue(2));
    EXPECT_FALSE(lvFlags.GetValue(3));
    EXPECT_TRUE(lvFlags.GetValue(4));
    EXPECT_EQ(lvBooleans.File().ConversionErrors(), 1) << "\"yes\"";

    DataFile lvChars(L({"a", "", "##_##", "##_##"}));
    TResizeCharX2 lvGrid(u' ');
    lvGrid.LoadFromDisk(lvChars.File());
    EXPECT_EQ(lvChars.File().ConversionErrors(), 1)
        << "an empty line is no character in a 2-D array";
    EXPECT_TRUE(lvBoxes.Boxes.isEmpty());
}

struct CutShortCase {
    const char* Name;
    QStringList Lines;
    // False leaves the line end off the last line.
    bool EndLastLine;
    // The number of the last line read before the data ran out; 0 when there was none.
    int LineNo;
    // GoogleTest finds this through the argument type and prints the name when a case fails, in
    // place of the bytes of the struct.
    friend void PrintTo(const CutShortCase& pvCase, std::ostream* pvOut) { *pvOut << pvCase.Name; }
};

class ArrayTextCutShort : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(ArrayTextCutShort, EndsTheWholeLoadWithTheEndOfFileBox) {
    const CutShortCase& lvCase = GetParam();
    ErrorBoxRecorder lvBoxes;
    DataFile lvFile(lvCase.Lines, lvCase.EndLastLine);
    TResizeInteger lvFirst(0);
    TResizeDoubleX2 lvSecond(0.0);
    // Both loads stand in one statement because the case decides which of them throws. Cases that
    // begin with ##_## give an empty first array and run out in the second.
    EXPECT_THROW(
        {
            lvFirst.LoadFromDisk(lvFile.File());
            lvSecond.LoadFromDisk(lvFile.File());
        },
        EgxLoadAbort);
    // Exactly one box: the failure is told once, and the exception then ends the load. The check
    // also guards Boxes[0] below.
    ASSERT_EQ(lvBoxes.Boxes.size(), 1);
    EXPECT_TRUE(lvBoxes.Boxes[0].startsWith(
        QStringLiteral("Unexpected EOF reading data, aborting: \nTest.dat\n Line no: %1\n")
            .arg(lvCase.LineNo)))
        << lvBoxes.Boxes[0].toStdString();
}

// A two-dimensional array needs its closing mark even after a finished row, so "BetweenRows" is
// cut short as well. The names become part of the test names, where GoogleTest allows just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ArrayTextCutShort,
    ::testing::Values(CutShortCase{"OneDimensionalWithoutEnd", L({"1", "2"}), true, 2},
                      CutShortCase{"LastLineWithoutLineEnd", L({"1", "2"}), false, 2},
                      CutShortCase{"EmptyFile", {}, true, 0},
                      CutShortCase{"InsideARow", L({"##_##", "1.5", "2.5"}), true, 3},
                      CutShortCase{"BetweenRows", L({"##_##", "1.5", "##_##"}), true, 3},
                      CutShortCase{"RowWithoutItsEnd", L({"##_##", "1.5", "##_##", "2.5"}), true,
                                   4}),
    [](const auto& pvInfo) { return std::string(pvInfo.param.Name); });

TEST(ArrayText, EndOfFileRightAfterACommentEndsTheArrayQuietly) {
    ErrorBoxRecorder lvBoxes;
    // The end mark is missing here too, but because the last line is a comment the load ends
    // without a box or an exception and keeps the element read so far.
    DataFile lvFile(L({"1", ";trailing comment"}));
    TResizeInteger lvArray(0);
    EXPECT_NO_THROW(lvArray.LoadFromDisk(lvFile.File()));
    EXPECT_EQ(lvArray.GetRealLength(), 1);
    EXPECT_TRUE(lvBoxes.Boxes.isEmpty());
}

TEST(ArrayText, WindowsCodePageLinesLoadUnchanged) {
    // The bytes E9, 93 and 94 are é and the curly quotes in Windows-1252 and do not form valid
    // UTF-8 here, so the reader has to fall back on the code page. They go in through a QBuffer
    // because DataFile takes lines that are already text; the byte array must outlive the buffer.
    QByteArray lvBytes("Caf\xe9 \x93quoted\x94\r\n##_##\r\n");
    QBuffer lvBuffer(&lvBytes);
    lvBuffer.open(QIODevice::ReadOnly);
    TgxTextFile lvFile(lvBuffer, QStringLiteral("Old.dat"));
    TResizeString lvArray{QString()};
    lvArray.LoadFromDisk(lvFile);
    EXPECT_EQ(lvArray.GetValue(1), QStringLiteral("Café “quoted”"));
}

} // namespace
