// A report printed to the built-in PDF printer, read back with pdftotext.
#include "reports/PrintEngineFixture.h"
#include "reports/ProgramOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using PdfPrinter = PrintEngineFixture;

// Prints 120 rows, then checks the page count three ways: from the print system's own records,
// from pdfinfo and from the form feeds in the extracted text.
TEST_F(PdfPrinter, AReportBecomesAPdfWithItsHeadingRowsAndFooterOnEveryPage) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    TPdfPrinterLayer lvPrinters(FDir.path() + QStringLiteral("/Reports"));
    PrintSystemSettings().Printers = &lvPrinters;
    UseHeadings();
    auto lvSystem = Create(QStringLiteral("P"), QStringLiteral("Members by Last Active Date"),
                           QStringLiteral("Program test build               Printed: today"));
    ASSERT_TRUE(lvSystem);
    for (int i = 1; i <= 120; ++i) {
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                        QStringLiteral("Row %1").arg(i));
        // A position instead of PRINT_SYSTEM_NEW_LINE puts this text on the row just begun. Its
        // accented letters show whether the PDF's text can be read back as Unicode.
        lvSystem->Print(30, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("Zoë Mārama"));
        lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    // Taken before PrinterClose, when each finished page has its footer in the records and the
    // last page has none yet, hence the 1 added. One footer so far means two pages.
    const QStringList& lvRecords = lvSystem->Records();
    const auto lvPages =
        1 + std::count_if(lvRecords.begin(), lvRecords.end(),
                          [](const QString& r) { return PositionOf(r) == FOOTER_POSITION; });
    // With a single page there would be no continued heading to check, and at(1) below would be
    // out of range.
    ASSERT_GE(lvPages, 2);
    lvSystem->PrinterClose(true);
    EXPECT_TRUE(FDialogs.isEmpty()) << FDialogs.join(QLatin1Char('\n')).toStdString();

    const QString lvPdf = lvPrinters.LastFile();
    ASSERT_TRUE(QFileInfo::exists(lvPdf));
    // The title becomes the start of the file name, with its spaces turned into underscores.
    EXPECT_TRUE(
        QFileInfo(lvPdf).fileName().startsWith(QStringLiteral("Members_by_Last_Active_Date_")));
    // pdfinfo belongs to the same poppler-utils package as pdftotext, so the check at the top
    // looks for only one of them.
    const QString lvInfo = ProgramOutput(QStringLiteral("pdfinfo"), {lvPdf});
    // The line end in the pattern keeps an expected 2 from matching a count such as 20.
    EXPECT_TRUE(lvInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(lvPages))))
        << lvInfo.toStdString();
    const QString lvText = ProgramOutput(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), lvPdf, QStringLiteral("-")});
    const QStringList lvSheets = lvText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(lvSheets.size(), lvPages);
    EXPECT_TRUE(lvSheets.first().contains(QStringLiteral("Members by Last Active Date")));
    EXPECT_TRUE(
        lvSheets.at(1).contains(QStringLiteral("Members by Last Active Date (continued-page 2)")));
    for (const QString& lvSheet : lvSheets) {
        EXPECT_TRUE(lvSheet.contains(QStringLiteral("Printed: today")))
            << "the footer on every page";
    }
    // The space after the number is part of the check: without it "Row 1" would also be found in
    // "Row 10" or "Row 120".
    for (const char* lvRow : {"Row 1 ", "Row 60 ", "Row 120 "}) {
        EXPECT_TRUE(lvText.contains(QString::fromLatin1(lvRow))) << lvRow;
    }
    EXPECT_EQ(lvText.count(QStringLiteral("Zoë Mārama")), 120) << "every row once, letters intact";
    EXPECT_FALSE(lvText.contains(QStringLiteral("-----"))) << "no marks on paper";
}

TEST_F(PdfPrinter, EveryRowReachesThePaperOnceWhereverThePageBreakMarksAre) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    TPdfPrinterLayer lvPrinters(FDir.path() + QStringLiteral("/Reports"));
    PrintSystemSettings().Printers = &lvPrinters;
    UseHeadings();
    // A mark after every row, after every tenth, after every hundredth (rarer
    // than pages), and none at all.
    for (const int lvMarkEvery : {1, 10, 100, 0}) {
        SCOPED_TRACE(lvMarkEvery);
        auto lvSystem =
            Create(QStringLiteral("P"), QStringLiteral("Rows"), QStringLiteral("Printed: today"));
        ASSERT_TRUE(lvSystem);
        for (int i = 1; i <= 1000; ++i) {
            // The brackets close off the number, so the search for <1> can't find <10> or <100>.
            lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                            QStringLiteral("<%1>").arg(i));
            lvSystem->Print(20, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("[%1]").arg(i));
            // The test for 0 has to come first, as i % 0 is undefined.
            if (lvMarkEvery != 0 && i % lvMarkEvery == 0) {
                lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT,
                                QString());
            }
        }
        lvSystem->PrinterClose(true);
        const QString lvText =
            ProgramOutput(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), lvPrinters.LastFile(), QStringLiteral("-")});
        const QStringList lvSheets = lvText.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // A hundred rows or fewer to a page gives at least ten sheets. It also makes sure there
        // are many page breaks at which a row could be lost.
        ASSERT_GE(lvSheets.size(), 10);
        for (const QString& lvSheet : lvSheets) {
            EXPECT_TRUE(lvSheet.contains(QStringLiteral("Printed: today")))
                << "a footer a page: " << lvSheet.right(300).toStdString();
        }
        int lvMissing = 0;
        for (int i = 1; i <= 1000; ++i) {
            // arg() replaces both places marked %1, so for row 7 the pattern asks for <7>, some
            // space and then [7].
            const QRegularExpression lvRow(QStringLiteral("<%1>\\s+\\[%1\\]").arg(i));
            // Counts a row that is missing and one that is printed twice alike, and reports one
            // total instead of up to 1000 separate failures.
            lvMissing += lvText.count(lvRow) == 1 ? 0 : 1;
        }
        EXPECT_EQ(lvMissing, 0) << "each row once, its two columns on one line";
    }
}

// A long report on its way to the paper says how far it has gone, and a
// cancel while it goes abandons the job: no page printed, no PDF left.
TEST_F(PdfPrinter, ACancelWhileThePagesGoOutLeavesNoPaperAndNoFile) {
    TPdfPrinterLayer lvPdf(FDir.path() + QStringLiteral("/Reports"));
    // The same steps run against the fake printers and then the real PDF layer. The casts give
    // both pointers one type, which the braced list needs.
    for (TPrinterLayer* lvPrinters :
         {static_cast<TPrinterLayer*>(&FPrinters), static_cast<TPrinterLayer*>(&lvPdf)}) {
        PrintSystemSettings().Printers = lvPrinters;
        QStringList lvSaid;
        // Collects each message, both for the checks below and for the cancel function, which
        // decides by what has been said so far.
        PrintSystemSettings().PrintSystemMessageProc = [&lvSaid](const QString& pvText, QChar) {
            lvSaid.append(pvText);
        };
        // Says yes only from the second "Sending to printer" message on. The cancel therefore
        // comes while pages are going out, not while the rows are being collected.
        PrintSystemSettings().PrintSystemCancelled = [&lvSaid] {
            return lvSaid.filter(QStringLiteral("Sending to printer ")).size() >= 2;
        };
        auto lvSystem = Create(QStringLiteral("P"), QStringLiteral("Rows"), QString());
        ASSERT_TRUE(lvSystem);
        // The report has to be long enough for at least two progress messages; a short one could
        // be finished before the cancel takes hold.
        for (int i = 1; i <= 20000; ++i) {
            lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                            QStringLiteral("<%1>").arg(i));
        }
        lvSystem->PrinterClose(true);
        EXPECT_TRUE(lvSystem->Cancelled());
        EXPECT_TRUE(lvSaid.contains(QStringLiteral("Rows-Cancelled")))
            << lvSaid.join(u'\n').toStdString();
        // A cancelled job must not also report success.
        EXPECT_FALSE(lvSaid.contains(QStringLiteral("Rows-Sent to printer")));
    }
    // Checked after the loop: the fake printers must have been told to abandon the job, not merely
    // have received no pages.
    EXPECT_TRUE(FPrinters.Abandoned);
    EXPECT_TRUE(FPrinters.Pages.isEmpty()) << "nothing reaches the paper";
    EXPECT_FALSE(QFileInfo::exists(lvPdf.LastFile())) << "no PDF of half a report";
}

} // namespace
