// The file destinations, compared byte for byte with files written by hand:
// one small report with a heading, two lines, a font change, a name with
// markup characters and one with letters beyond ASCII.
#include "reports/PrintEngineFixture.h"
#include "reports/PrintText.h"

#include <QDir>

namespace {

using PrintFiles = PrintEngineFixture;

// A value-returning function cannot use ASSERT, so a fixture that fails to open is recorded by
// EXPECT and the read gives an empty array; the caller's comparison then runs against no bytes.
QByteArray Fixture(const QString& pvName) {
    QFile lvFile(QStringLiteral(TALLYBOARD_FIXTURES "/print/") + pvName);
    EXPECT_TRUE(lvFile.open(QIODevice::ReadOnly)) << pvName.toStdString();
    return lvFile.readAll();
}

// The file is opened without QIODevice::Text, so "\r\n" reaches the comparison unchanged on any
// platform. Call it after PrinterClose, when the report is complete.
QByteArray Bytes(const QString& pvPath) {
    QFile lvFile(pvPath);
    EXPECT_TRUE(lvFile.open(QIODevice::ReadOnly)) << pvPath.toStdString();
    return lvFile.readAll();
}

// The first argument of Print is either a column, such as 5 or 35, or one of the PRINT_SYSTEM
// codes. The text is chosen so that each file form meets characters it may have to escape.
// Changing a character here means changing the hand-written fixtures too.
void PrintSmallReport(TPrintSystem& pvSystem) {
    pvSystem.Print(PRINT_SYSTEM_CENTRE_ALIGN, PRINT_SYSTEM_HEADING_FONT,
                   QStringLiteral("Members & Guests"));
    pvSystem.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    pvSystem.Print(5, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Tom <b>"));
    // KEEP_FONT carries on in the font of the value before it, while the quotation marks and the
    // two accented letters test escaping and encoding in one value.
    pvSystem.Print(35, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("Mārama \"Zoë\""));
    pvSystem.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    // The comma lies inside one value, so a CSV reader must still see a single field here.
    pvSystem.Print(5, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("A, B"));
    // An empty text with a new font changes the font while adding no words, so the forms that mark
    // fonts have to cope with a change that nothing follows.
    pvSystem.Print(35, PRINT_SYSTEM_SMALL_FONT, QString());
}

TEST_F(PrintFiles, EachFileFormHoldsTheReportAsWrittenByHand) {
    // Destination L writes to this folder and the other four cases to "out", so the expected paths
    // below tell the two settings apart.
    PrintSystemSettings().PrintSystemTempLanOutputDirectory = FDir.path() + QStringLiteral("/lan");
    const struct {
        const char* Destination;
        const char* DiskName; // "" = named from the heading
        const char* Written;
        // H and L share report.html: the two destinations must give the same bytes and differ just
        // in their folder. With an empty disk name the heading "Members" becomes the name, as in
        // out/Members.csv.
        const char* Expected;
    } CASES[] = {
        {"C", "", "out/Members.csv", "report.csv"},
        {"D", "", "out/Members.prn", "report.prn"},
        {"H", "members", "out/members.html", "report.html"},
        {"L", "members", "lan/members.html", "report.html"},
        {"F", "", "out/Members.forum", "report.forum"},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Destination);
        TPrintRequest lvRequest;
        lvRequest.Heading = QStringLiteral("Members");
        lvRequest.Destination = QString::fromLatin1(lvCase.Destination);
        lvRequest.DiskFilename = QString::fromLatin1(lvCase.DiskName);
        lvRequest.FooterText = QStringLiteral("Footer");
        auto lvSystem = TPrintSystem::Create(lvRequest);
        // ASSERT leaves the whole test, so a destination that cannot be created also ends the
        // cases after it; going on would dereference a null pointer.
        ASSERT_TRUE(lvSystem);
        // The name is checked before anything is printed, because it is already settled when
        // Create returns.
        EXPECT_EQ(lvSystem->OutputFilename,
                  FDir.path() + QLatin1Char('/') + QString::fromLatin1(lvCase.Written));
        PrintSmallReport(*lvSystem);
        lvSystem->PrinterClose(true);
        EXPECT_EQ(Bytes(lvSystem->OutputFilename), Fixture(QString::fromLatin1(lvCase.Expected)));
    }
    // The dialogs gather over all five cases, so a single message from one of them fails here.
    EXPECT_TRUE(FDialogs.isEmpty());
}

// Columns count from 1. The 19-letter name starts at 4 and ends at 22, so with one space after it
// the days move from 16 to 24. That shift of 8 also takes the date from 20 to 28, and the short
// "Al Ng" row is padded to match.
TEST_F(PrintFiles, ATextReportKeepsItsValuesApartAndInTheirColumns) {
    TPrintRequest lvRequest;
    lvRequest.Heading = QStringLiteral("Days");
    lvRequest.Destination = QStringLiteral("D");
    auto lvSystem = TPrintSystem::Create(lvRequest);
    ASSERT_TRUE(lvSystem);
    for (const auto& [lvNumber, lvName, lvDays] :
         {std::tuple{"2", "Fay Ford-Fitzgerald", "21"}, std::tuple{"10", "Al Ng", "3"}}) {
        // The new line comes before each row, not after it. With the line break that the file
        // itself begins with, this gives the two "\r\n" at the start of the expected text and none
        // at its end.
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
        lvSystem->Print(PRINT_SYSTEM_FOLLOWON, PRINT_SYSTEM_DEFAULT_FONT,
                        QString::fromLatin1(lvNumber));
        lvSystem->Print(4, PRINT_SYSTEM_DEFAULT_FONT, QString::fromLatin1(lvName));
        lvSystem->Print(16, PRINT_SYSTEM_DEFAULT_FONT, QString::fromLatin1(lvDays));
        lvSystem->Print(20, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("23/03/2026"));
    }
    lvSystem->PrinterClose(true);
    EXPECT_EQ(Bytes(lvSystem->OutputFilename),
              QByteArray("\r\n\r\n2  Fay Ford-Fitzgerald 21  23/03/2026"
                         "\r\n10 Al Ng               3   23/03/2026"))
        << "a value wider than its column moves that column, and those after it, on every "
           "row";
}

TEST_F(PrintFiles, AFileIsCreatedAnewAndAHeadingNeverNamesAnotherFolder) {
    const QString lvOut = FDir.path() + QStringLiteral("/out");
    QDir().mkpath(lvOut);
    // This is the name the heading below must turn into: each slash and backslash becomes an
    // underscore, while spaces and dots stay. The old file therefore lies exactly where the report
    // goes, and is longer than it, so a file that was not emptied first would show its tail.
    QFile lvOld(lvOut + QStringLiteral("/Log History for Ann_Adams_.._.._etc.prn"));
    ASSERT_TRUE(lvOld.open(QIODevice::WriteOnly));
    lvOld.write("an older and much longer report that must not show through");
    lvOld.close();
    TPrintRequest lvRequest;
    lvRequest.Heading = QStringLiteral("Log History for Ann/Adams\\../../etc");
    lvRequest.Destination = QStringLiteral("D");
    auto lvSystem = TPrintSystem::Create(lvRequest);
    ASSERT_TRUE(lvSystem);
    EXPECT_EQ(lvSystem->OutputFilename,
              lvOut + QStringLiteral("/Log History for Ann_Adams_.._.._etc.prn"));
    // Column 5 means four spaces before the text, which the expected bytes below spell out.
    lvSystem->Print(5, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("short"));
    lvSystem->PrinterClose(true);
    EXPECT_EQ(Bytes(lvSystem->OutputFilename), QByteArray("\r\n    short")) << "at its column";
    // Only files are listed, so the folder "out" does not count. A report that had climbed one
    // folder up through the ".." in its heading would appear beside engine.log.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("engine.log")});
}

// A folder on a stick with a link at the report's name: the report is refused
// and said, and the file the link points at is as it was.
TEST_F(PrintFiles, ALinkAtTheReportsNameIsRefusedAndWhatItPointsAtKept) {
    const QString lvOut = FDir.path() + QStringLiteral("/out");
    QDir().mkpath(lvOut);
    // The target lies outside "out" and has other contents than a report, so writing through the
    // link would show in its bytes.
    const QString lvRegister = FDir.path() + QStringLiteral("/MembersData.dat");
    QFile lvFile(lvRegister);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write("the register\r\n");
    lvFile.close();
    ASSERT_TRUE(QFile::link(lvRegister, lvOut + QStringLiteral("/Members Bar Codes.csv")));
    EXPECT_FALSE(Create(QStringLiteral("C"), QStringLiteral("Members Bar Codes")));
    EXPECT_EQ(Bytes(lvRegister), QByteArray("the register\r\n"));
    ASSERT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(FDialogs.first().contains(QStringLiteral("Members Bar Codes.csv is a link")))
        << FDialogs.first().toStdString();
    // Hidden and system entries are listed as well, so a temporary file left beside the link would
    // fail the test, as would a link that had been removed.
    EXPECT_EQ(QDir(lvOut).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                    QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Members Bar Codes.csv")});
}

// The text given with an end code belongs to what comes next: END_CELL closes the cell of "a1" and
// puts "a2" in a new one, and END_ROW does the same with a row. Four texts thus make two rows of
// two cells, and END_TABLE closes the last of each.
TEST_F(PrintFiles, AnHtmlTableHasOneRowPerRowEndAndOneCellPerCellEnd) {
    TPrintRequest lvRequest;
    lvRequest.Heading = QStringLiteral("Table");
    lvRequest.Destination = QStringLiteral("H");
    lvRequest.DiskFilename = QStringLiteral("table");
    lvRequest.AutoRefresh = 30;
    auto lvSystem = TPrintSystem::Create(lvRequest);
    ASSERT_TRUE(lvSystem);
    lvSystem->Print(PRINT_SYSTEM_HTML_START_TABLE, PRINT_SYSTEM_SMALL_BOLD_FONT,
                    QStringLiteral("a1"));
    lvSystem->Print(PRINT_SYSTEM_HTML_END_CELL, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("a2"));
    lvSystem->Print(PRINT_SYSTEM_HTML_END_ROW, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("b1"));
    lvSystem->Print(PRINT_SYSTEM_HTML_END_CELL, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("b2"));
    lvSystem->Print(PRINT_SYSTEM_HTML_END_TABLE, PRINT_SYSTEM_KEEP_FONT, QString());
    lvSystem->PrinterClose(true);
    const QString lvHtml = QString::fromUtf8(Bytes(lvSystem->OutputFilename));
    EXPECT_TRUE(lvHtml.contains(QStringLiteral("<meta http-equiv=\"refresh\" content=\"30\" >")));
    EXPECT_EQ(lvHtml.count(QStringLiteral("<TR>")), 2);
    EXPECT_EQ(lvHtml.count(QStringLiteral("<TD>")), 4);
    EXPECT_EQ(lvHtml.count(QStringLiteral("</TABLE>")), 1);
    // The font was given once, with "a1", and "a2" asked to keep it. The span has to be opened
    // again inside the new cell, since a span cannot run across cells.
    EXPECT_TRUE(
        lvHtml.contains(QStringLiteral("<TD><SPAN CLASS=\"Small\" STYLE=\"font-weight:bold\">a2")))
        << "the next cell takes the last font again";
}

// "Name" has 4 letters and "Annabel" 7, so without padding the second column would start three
// places apart. The marker itself must not reach the file.
TEST_F(PrintFiles, BulletinBoardColumnsLineUpAtTheirMarkers) {
    auto lvSystem = Create(QStringLiteral("F"), QStringLiteral("Columns"));
    ASSERT_TRUE(lvSystem);
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_KEEP_FONT,
                    QStringLiteral("Name***END***Days***END***!"));
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_KEEP_FONT,
                    QStringLiteral("Annabel***END***3***END***!"));
    lvSystem->PrinterClose(true);
    const QStringList lvLines =
        QString::fromUtf8(Bytes(lvSystem->OutputFilename)).split(QStringLiteral("\r\n"));
    // The rows are found by counting back from the end, so this check keeps the indexes below
    // within the list.
    ASSERT_GE(lvLines.size(), 4);
    // The last line holds the closing tags after the second row.
    const QString& lvFirst = lvLines.at(lvLines.size() - 3);
    const QString& lvSecond = lvLines.at(lvLines.size() - 2);
    EXPECT_FALSE(lvFirst.contains(QStringLiteral("***END***")));
    EXPECT_EQ(lvFirst.indexOf(QStringLiteral("Days")), lvSecond.indexOf(u'3'));
    EXPECT_EQ(lvFirst.indexOf(u'!'), lvSecond.indexOf(u'!'));
}

TEST(PrintText, NamesColoursAndFieldsAreFormedAsTheFilesNeed) {
    // A run of unsuitable characters becomes one underscore, as the colon and space after
    // "History" do, and none is left at the end where the closing bracket stood.
    EXPECT_EQ(ValidateFilename(QStringLiteral("Log  History: a/b.c - \"x\" <y>")),
              QStringLiteral("Log_History_a_b_c_x_y"));
    EXPECT_EQ(PrinterValidAscii(QStringLiteral("A\tB\u00A9\u00E9")), QStringLiteral("A B\u00A9 "));
    // The lowest byte is red: 0x3366CC holds blue 33, green 66 and red CC, and the web form puts
    // red first.
    EXPECT_EQ(RGBToString(0x3366CC), QStringLiteral("#CC6633"));
    // A single empty field is written as two quotes to tell it from a list with no fields, yet an
    // empty field between others stays bare. A comma, quote or tab puts the field in quotes, and
    // quotes inside it are doubled.
    const struct {
        QStringList Fields;
        const char* Line;
    } CASES[] = {
        {{QString()}, "\"\""},
        {{}, ""},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, "a,,b"},
        {{QStringLiteral("a,b")}, "\"a,b\""},
        {{QStringLiteral("say \"hi\"")}, "\"say \"\"hi\"\"\""},
        {{QStringLiteral("tab\there")}, "\"tab\there\""},
    };
    for (const auto& lvCase : CASES) {
        EXPECT_EQ(CommaText(lvCase.Fields), QString::fromUtf8(lvCase.Line));
    }
}

} // namespace
