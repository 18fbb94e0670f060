// Columns on the drawn page: text wider than its column moves that column
// on every row, a line wider than the page is drawn smaller rather than cut,
// a mark never strikes through a row, and the heading keeps clear of the logo.
#include "reports/PrintEngineFixture.h"

namespace {

using PrintColumns = PrintEngineFixture;

// Measures the dark pixels of small reports drawn by the print engine. A test prints its commands,
// closes the system, and then takes the page from PageImage for the preview or from
// FPrinters.Pages for paper. InkBands splits that page into rows of text and InkEnd tells how far
// right a row reaches, both judging a pixel by the threshold here, a grey value under 100.
bool Dark(QRgb pvPixel) {
    return qGray(pvPixel) < 100;
}

// The bands of rows holding dark pixels, top to bottom.
QList<std::pair<int, int>> InkBands(const QImage& pvImage) {
    QList<std::pair<int, int>> lvBands;
    int lvTop = -1;
    // The pass at y equal to the height reads no pixel and counts as blank, which closes a band
    // touching the bottom edge. Bands are half-open: dark rows 4 to 9 give {4, 10}.
    for (int y = 0; y <= pvImage.height(); ++y) {
        bool lvInk = false;
        for (int x = 0; y < pvImage.height() && x < pvImage.width() && !lvInk; ++x) {
            lvInk = Dark(pvImage.pixel(x, y));
        }
        if (lvInk && lvTop < 0) {
            lvTop = y;
        } else if (!lvInk && lvTop >= 0) {
            lvBands.append({lvTop, y});
            lvTop = -1;
        }
    }
    return lvBands;
}

// The column after the rightmost dark pixel in a band of rows.
int InkEnd(const QImage& pvImage, std::pair<int, int> pvBand) {
    // Coming in from the right edge, the first dark pixel met settles the answer: ink whose last
    // column is 41 gives 42. A blank band gives 0.
    for (int x = pvImage.width() - 1; x >= 0; --x) {
        for (int y = pvBand.first; y < pvBand.second; ++y) {
            if (Dark(pvImage.pixel(x, y))) {
                return x + 1;
            }
        }
    }
    return 0;
}

TEST_F(PrintColumns, TextWiderThanItsColumnMovesThatColumnOnEveryRowOnScreenAndPaper) {
    // The middle name has 27 characters from column 1 on, so it runs well past column 12, where
    // the amounts are asked for; the short ones end before it.
    const QStringList lvNames = {QStringLiteral("Ann Bee"),
                                 QStringLiteral("Rangitoto Wharekauri-Smythe"),
                                 QStringLiteral("Bo Po")};
    for (const QString& lvDestination : {QStringLiteral("S"), QStringLiteral("P")}) {
        SCOPED_TRACE(lvDestination.toStdString());
        // The same rows drawn twice: with the amount after each name, and
        // the names alone.
        QList<QImage> lvPages;
        for (const bool lvWithAmounts : {true, false}) {
            // A page left from the pass before would make value(0) the wrong sheet.
            FPrinters.Pages.clear();
            auto lvSystem = Create(lvDestination);
            ASSERT_TRUE(lvSystem);
            for (const QString& lvName : lvNames) {
                lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
                lvSystem->Print(1, PRINT_SYSTEM_KEEP_FONT, lvName);
                lvSystem->Print(12, PRINT_SYSTEM_KEEP_FONT,
                                lvWithAmounts ? QStringLiteral("$20") : QString());
            }
            lvSystem->PrinterClose(true);
            lvPages.append(lvDestination == QLatin1String("S") ? lvSystem->PageImage()
                                                               : FPrinters.Pages.value(0));
            ASSERT_FALSE(lvPages.last().isNull());
        }
        const QList<std::pair<int, int>> lvRows = InkBands(lvPages.at(0));
        ASSERT_EQ(lvRows.size(), 3);
        ASSERT_EQ(InkBands(lvPages.at(1)).size(), 3);
        // The amounts are the same text on all three rows, so equal right ends mean equal starts.
        const int lvAmountEnd = InkEnd(lvPages.at(0), lvRows.at(0));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(InkEnd(lvPages.at(0), lvRows.at(i)), lvAmountEnd, 1)
                << "the amounts stand in one column: row " << i + 1;
        }
        // Beside an amount the end of the long name can't be told apart by InkEnd, so it is read
        // from the page of names alone. On a page 800 pixels wide the amount has to end more than
        // 24 pixels past it.
        const int lvLongName = InkEnd(lvPages.at(1), lvRows.at(1));
        const int lvAmountWidth = lvAmountEnd - lvLongName;
        EXPECT_GT(lvAmountWidth, 3 * lvPages.at(0).width() / 100)
            << "the amount starts clear of the longest name, not on it";
    }
}

TEST_F(PrintColumns, ALineWiderThanThePageIsDrawnSmallerNotCutAtTheEdge) {
    for (const QString& lvDestination : {QStringLiteral("S"), QStringLiteral("P")}) {
        SCOPED_TRACE(lvDestination.toStdString());
        FPrinters.Pages.clear();
        auto lvSystem = Create(lvDestination);
        ASSERT_TRUE(lvSystem);
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Narrow"));
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
        lvSystem->Print(1, PRINT_SYSTEM_KEEP_FONT, QString(100, u'M'));
        lvSystem->Print(110, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("END"));
        lvSystem->PrinterClose(true);
        const QImage lvPage = lvDestination == QLatin1String("S") ? lvSystem->PageImage()
                                                                   : FPrinters.Pages.value(0);
        ASSERT_FALSE(lvPage.isNull());
        const QList<std::pair<int, int>> lvRows = InkBands(lvPage);
        ASSERT_GE(lvRows.size(), 2);
        // "Narrow" is band 0, so the wide line is band 1. At a width of 800 pixels its end has to
        // lie below 792 and above 640: ink running on to the edge breaks the first limit, a line
        // shrunk too far the second.
        const int lvEnd = InkEnd(lvPage, lvRows.at(1));
        EXPECT_LT(lvEnd, lvPage.width() - lvPage.width() / 100) << "\"END\" is on the page";
        EXPECT_GT(lvEnd, lvPage.width() * 8 / 10) << "and the page is used";
    }
}

TEST_F(PrintColumns, AMarkOnThePreviewRunsBetweenRowsNotThroughThem) {
    auto lvSystem = Create(QStringLiteral("S"));
    ASSERT_TRUE(lvSystem);
    for (int i = 1; i <= 3; ++i) {
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                        QStringLiteral("Row %1 HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH").arg(i));
        lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    lvSystem->PrinterClose(true);
    const QImage lvPage = lvSystem->PageImage();
    const QList<std::pair<int, int>> lvRows = InkBands(lvPage);
    ASSERT_EQ(lvRows.size(), 3) << "no dashes joined to a row's letters";
    // Grey dashes in a row of pixels with no letter in it, between the rows.
    int lvMarkRows = 0;
    // The span crosses row 2 itself, whose pixel rows drop out because they hold dark pixels. The
    // mark after row 3 lies below it and isn't counted.
    for (int y = lvRows.at(0).second; y < lvRows.at(2).first; ++y) {
        int lvGrey = 0;
        bool lvDark = false;
        for (int x = 0; x < lvPage.width(); ++x) {
            const int lvGray = qGray(lvPage.pixel(x, y));
            lvGrey += lvGray >= 100 && lvGray < 200;
            lvDark = lvDark || lvGray < 100;
        }
        // Over a quarter of the width has to be grey, more than 200 of 800 pixels, so the soft
        // edges of a few letters don't pass for a mark.
        lvMarkRows += lvGrey > lvPage.width() / 4 && !lvDark;
    }
    EXPECT_EQ(lvMarkRows, 2) << "the marks after rows 1 and 2";
}

TEST_F(PrintColumns, AHeadingAsWideAsThePageKeepsLeftOfTheLogo) {
    UseHeadings();
    UseLogo();
    const int lvLogoSize = PrintSystemSettings().PrintSystemImageWidth;
    auto lvSystem = Create(QStringLiteral("S"),
                           QStringLiteral("Attendance Statistics for the whole of the year "
                                          "(continued-page 12)"));
    ASSERT_TRUE(lvSystem);
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Row"));
    lvSystem->PrinterClose(true);
    const QImage lvPage = lvSystem->PageImage();
    const int lvLogoLeft = lvPage.width() - lvLogoSize - 1;
    const std::pair<int, int> lvHeading = InkBands(lvPage).value(0);
    ASSERT_LT(lvHeading.first, lvLogoSize) << "the heading beside the logo";
    // Inside the logo's rows, only the logo is dark right of the heading.
    QImage lvLeftOfLogo = lvPage.copy(0, 0, lvLogoLeft - 2, lvLogoSize);
    const int lvHeadingEnd = InkEnd(lvLeftOfLogo, {0, lvLogoSize});
    // InkEnd returns the full width of the cut-out when ink reaches its last column, so the strict
    // comparison demands a clear column there.
    EXPECT_LT(lvHeadingEnd, lvLogoLeft - 2);
    EXPECT_GT(lvHeadingEnd, lvPage.width() / 2) << "the heading is there";
    bool lvGap = true;
    // The two columns left off the cut-out are covered here too, up to the logo's edge.
    for (int y = 0; y < lvLogoSize; ++y) {
        for (int x = lvHeadingEnd; x < lvLogoLeft; ++x) {
            lvGap = lvGap && !Dark(lvPage.pixel(x, y));
        }
    }
    EXPECT_TRUE(lvGap) << "white between the heading and the logo";
}

} // namespace
