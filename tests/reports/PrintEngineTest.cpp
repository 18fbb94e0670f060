// The engine's layout and drawing: records, columns, page breaks at the
// marks, the preview's pages and the printed sheets, looked at as pixels.
#include "reports/PrintEngineFixture.h"

#include <QFontInfo>
#include <QPainter>
#include <QRecursiveMutex>

#include <thread>

namespace {

using PrintEngine = PrintEngineFixture;

// Runs reports through the print engine and checks them in two ways: by the list from Records,
// where a page break shows as a footer record, and by the drawn pages, where small helpers count
// and locate pixels. A typical test creates a system, prints, closes it with PrinterClose and then
// looks at the result. For the preview, PreviewPrintout picks the page that PageImage then holds,
// while paper pages come from the fixture's ImagePrinters. Dark, Grey and Red sort pixels into
// ink, marks and logo, and the other helpers scan the image with such tests.
bool Dark(QRgb pvPixel) {
    return qGray(pvPixel) < 100;
}
// Starts where Dark stops, so no pixel is both, and white paper at 255 lies above it. The blocks
// drawn by TBlock have a grey value of 128 and fall in here, which keeps them out of the counts of
// dark text.
bool Grey(QRgb pvPixel) {
    return qGray(pvPixel) >= 100 && qGray(pvPixel) < 200;
}

// The first column with a dark pixel in the rows of pvBand; -1 when none.
int FirstDarkColumn(const QImage& pvImage, int pvTop, int pvBottom, int pvFromX = 0) {
    // Columns are the outer loop, so the answer is the leftmost ink in any row of the band.
    // pvBottom is exclusive, and both limits are clamped to the image, so a band reaching past an
    // edge is just shorter.
    for (int x = pvFromX; x < pvImage.width(); ++x) {
        for (int y = qMax(0, pvTop); y < qMin(pvBottom, pvImage.height()); ++y) {
            if (Dark(pvImage.pixel(x, y))) {
                return x;
            }
        }
    }
    return -1;
}

// The first column after pvX with no dark pixel in the rows of the band.
int EndOfGlyph(const QImage& pvImage, int pvTop, int pvBottom, int pvX) {
    int x = pvX;
    // A search that starts at x gives back x only while that column itself holds ink. For a glyph
    // in columns 10 to 16, a call with pvX 10 returns 17; if column pvX is blank, pvX comes
    // straight back.
    while (x < pvImage.width() && FirstDarkColumn(pvImage, pvTop, pvBottom, x) == x) {
        ++x;
    }
    return x;
}

// Pixels of a kind in a rectangle.
template <typename Kind> int Count(const QImage& pvImage, const QRect& pvArea, Kind pvKind) {
    int lvCount = 0;
    // Clipping lets callers pass areas that hang over the edge of the page. An area wholly outside
    // becomes an empty rectangle and counts 0. QRect's bottom and right are the last row and
    // column inside it, hence the <= in the loops.
    const QRect lvArea = pvArea.intersected(pvImage.rect());
    for (int y = lvArea.top(); y <= lvArea.bottom(); ++y) {
        for (int x = lvArea.left(); x <= lvArea.right(); ++x) {
            lvCount += pvKind(pvImage.pixel(x, y)) ? 1 : 0;
        }
    }
    return lvCount;
}

// The first row whose dark pixels span most of the width; -1 when none.
int RuleRow(const QImage& pvImage) {
    for (int y = 0; y < pvImage.height(); ++y) {
        // On a page 800 pixels wide a row needs more than 600 dark pixels, which a drawn line
        // reaches and the strokes of letters, with gaps between them, do not.
        if (Count(pvImage, QRect(0, y, pvImage.width(), 1), Dark) > pvImage.width() * 3 / 4) {
            return y;
        }
    }
    return -1;
}

bool AllWhite(const QImage& pvImage) {
    // Exact white is asked for, not just the absence of Dark, so a single pale grey pixel is
    // enough to fail.
    return Count(pvImage, pvImage.rect(), [](QRgb p) { return p != qRgb(255, 255, 255); }) == 0;
}

TEST_F(PrintEngine, FollowOnsWithTheKeptFontJoinTheNewestRecord) {
    auto lvSystem = Create(QStringLiteral("S"));
    ASSERT_TRUE(lvSystem);
    // Create may already have added records of its own, so the test counts from here and not from
    // zero.
    const qsizetype lvBefore = lvSystem->Records().size();
    // This command names a font and so opens the new record; the 120 that follow keep the font and
    // add their text to it.
    lvSystem->Print(PRINT_SYSTEM_FOLLOWON, PRINT_SYSTEM_DEFAULT_FONT, QString());
    for (int i = 0; i < 120; ++i) {
        lvSystem->Print(PRINT_SYSTEM_FOLLOWON, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("_"));
    }
    ASSERT_EQ(lvSystem->Records().size(), lvBefore + 1);
    EXPECT_EQ(TextOf(lvSystem->Records().last()), QString(120, u'_'));
    // The first character of a record is its font. It has to be the one the record was opened
    // with, not the keep-font code of the later commands.
    EXPECT_EQ(lvSystem->Records().last().at(0), PRINT_SYSTEM_DEFAULT_FONT);
}

TEST_F(PrintEngine, ColumnsStartAtTheMarginAndAtWholeColumnWidths) {
    for (const QString& lvDestination : {QStringLiteral("S"), QStringLiteral("P")}) {
        SCOPED_TRACE(lvDestination.toStdString());
        auto lvSystem = Create(lvDestination);
        ASSERT_TRUE(lvSystem);
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("X"));
        // Columns count from 1, so column 21 starts 20 column widths to the right of the first X.
        lvSystem->Print(21, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("X"));
        const double lvColumn = lvSystem->CharWidth();
        const int lvLine = lvSystem->CharHeight();
        const bool lvPreview = lvDestination == QLatin1String("S");
        lvSystem->PrinterClose(true);
        const QImage lvPage = lvPreview ? lvSystem->PageImage() : FPrinters.Pages.value(0);
        ASSERT_FALSE(lvPage.isNull());
        // On paper the same columns are measured again with the printer's fonts.
        const double lvScale = lvPreview ? 1.0 : 150.0 / (96 * 0.8);
        // The row under test is the third line from the top. On paper the scale is 150 / 76.8,
        // about 1.95, so a line height of 20 gives rows 78 up to, but not including, 117.
        const int lvTop = int(2 * lvLine * lvScale);
        const int lvBottom = int(3 * lvLine * lvScale);
        const int lvMargin = lvPreview ? 10 : 0;
        const int lvFirst = FirstDarkColumn(lvPage, lvTop, lvBottom);
        EXPECT_NEAR(lvFirst, lvMargin, 3 * lvScale);
        // The search for the second X has to start past the first one, or it would find the same
        // glyph again.
        const int lvSecond =
            FirstDarkColumn(lvPage, lvTop, lvBottom, EndOfGlyph(lvPage, lvTop, lvBottom, lvFirst));
        if (lvPreview) {
            // With a column width of 7.5 pixels the second X is expected at 10 + 150 = 160, give
            // or take 3.
            EXPECT_NEAR(lvSecond, lvMargin + std::lrint(20 * lvColumn), 3);
        } else {
            // Paper is judged by the distance between the two glyphs, and more loosely: the
            // tolerance of 20 * lvScale allows each column to differ from the preview's by one
            // preview pixel.
            EXPECT_NEAR(lvSecond - lvFirst, 20 * lvColumn * lvScale, 20 * lvScale);
        }
    }
}

TEST_F(PrintEngine, TheConsolasFaceIsAMonospacedFont) {
    // QFontInfo describes the font really in use, which can be a substitute for the one asked for.
    // The message therefore names the family that was found.
    const QFontInfo lvFace(TPrintFont{QStringLiteral("Consolas"), 10}.ToQFont());
    EXPECT_TRUE(lvFace.fixedPitch()) << lvFace.family().toStdString();
}

// Rows with a mark after each, until the page overflows a little.
int PrintMarkedRows(TPrintSystem& pvSystem, int pvRows) {
    // The text is "Row " and a number from 1 up, so tests can get the number back with mid(4) and
    // tell whether a row was lost, repeated or moved.
    for (int i = 1; i <= pvRows; ++i) {
        pvSystem.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                       QStringLiteral("Row %1").arg(i));
        pvSystem.Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    return pvRows;
}

TEST_F(PrintEngine, AnOverflowingPageEndsAtTheNewestMarkAndGoesOnUnderTheContinuationHeading) {
    UseHeadings();
    auto lvSystem = Create(QStringLiteral("S"));
    ASSERT_TRUE(lvSystem);
    // Whole lines that fit the output height. If that is 50, the test prints 55 rows, enough to
    // overflow the first page but not a second.
    const int lvRowsPerPage = lvSystem->OutputHeight() / lvSystem->CharHeight();
    PrintMarkedRows(*lvSystem, lvRowsPerPage + 5);
    lvSystem->PrinterClose(true);

    const QStringList& lvRecords = lvSystem->Records();
    // The search result is turned into an index so that neighbouring records can be reached by
    // adding to it. When nothing is found the index equals the size, which the assertion below
    // stops on.
    const qsizetype lvFooter = std::find_if(lvRecords.begin(), lvRecords.end(),
                                            [](const QString& r) {
                                                return PositionOf(r) == FOOTER_POSITION;
                                            }) -
                               lvRecords.begin();
    ASSERT_LT(lvFooter, lvRecords.size()) << "no page break";
    // The record right before the footer has to be a row: a mark still standing there would mean
    // the footer was added after it instead of replacing it.
    const QString lvLastOnPage1 = TextOf(lvRecords.at(lvFooter - 1));
    EXPECT_TRUE(lvLastOnPage1.startsWith(QStringLiteral("Row "))) << "the mark became the footer";
    // Comparing the whole list also proves that the heading routine ran just twice, once for each
    // page.
    EXPECT_EQ(FHeadings, (QStringList{QStringLiteral("P|Report"),
                                      QStringLiteral("P|Report (continued-page 2)")}));
    // The new page opens with a new line, and the heading text follows as the second record after
    // the footer.
    EXPECT_EQ(PositionOf(lvRecords.at(lvFooter + 1)), PRINT_SYSTEM_NEW_LINE);
    EXPECT_EQ(TextOf(lvRecords.at(lvFooter + 2)), QStringLiteral("Report (continued-page 2)"));
    // Dropping the four characters of "Row " leaves the number: "Row 47" gives 47, and the first
    // row found after the footer must then be 48.
    const int lvLastRow = lvLastOnPage1.mid(4).toInt();
    const auto lvNextRow = std::find_if(lvRecords.begin() + lvFooter, lvRecords.end(),
                                        [](const QString& r) {
                                            return TextOf(r).startsWith(QStringLiteral("Row "));
                                        });
    ASSERT_NE(lvNextRow, lvRecords.end());
    EXPECT_EQ(TextOf(*lvNextRow), QStringLiteral("Row %1").arg(lvLastRow + 1));
    EXPECT_EQ(std::count_if(lvRecords.begin(), lvRecords.end(),
                            [](const QString& r) {
                                return TextOf(r).startsWith(QStringLiteral("Row "));
                            }),
              lvRowsPerPage + 5)
        << "no row lost or repeated";

    lvSystem->PreviewPrintout(2);
    const QImage lvPage2 = lvSystem->PageImage();
    const int lvLine = lvSystem->CharHeight();
    // The heading is centred, so the middle third of the top three lines is searched. Row text
    // starts at the left margin and is too short to reach it.
    EXPECT_GT(Count(lvPage2, QRect(lvPage2.width() / 3, 0, lvPage2.width() / 3, 3 * lvLine), Dark),
              0)
        << "the continuation heading at the top";
    lvSystem->PreviewPrintout(3);
    EXPECT_TRUE(AllWhite(lvSystem->PageImage())) << "after the last page, a blank page";
}

TEST_F(PrintEngine, WithNoMarkOnThePageItBreaksAtTheLineThatDoesNotFit) {
    auto lvSystem = Create(QStringLiteral("S"));
    ASSERT_TRUE(lvSystem);
    const int lvRowsPerPage = lvSystem->OutputHeight() / lvSystem->CharHeight();
    // The same rows as in the test before, but without marks, so the engine has no chosen place to
    // break and has to do it between two lines.
    for (int i = 1; i <= lvRowsPerPage + 5; ++i) {
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                        QStringLiteral("Row %1").arg(i));
    }
    lvSystem->PrinterClose(true);
    const QStringList& lvRecords = lvSystem->Records();
    const auto lvFooter = std::find_if(lvRecords.begin(), lvRecords.end(), [](const QString& r) {
        return PositionOf(r) == FOOTER_POSITION;
    });
    ASSERT_NE(lvFooter, lvRecords.end()) << "the full page is closed";
    // One full page is expected to close with FOOTER_POSITION. The end of the report has its own
    // code, FOOTER_POSITION_NO_FF, and doesn't add to this count.
    EXPECT_EQ(std::count_if(lvRecords.begin(), lvRecords.end(),
                            [](const QString& r) { return PositionOf(r) == FOOTER_POSITION; }),
              1);
    EXPECT_TRUE(TextOf(*(lvFooter - 1)).startsWith(QStringLiteral("Row "))) << "ends on a row";
    const auto lvNextRow = std::find_if(lvFooter, lvRecords.end(), [](const QString& r) {
        return TextOf(r).startsWith(QStringLiteral("Row "));
    });
    ASSERT_NE(lvNextRow, lvRecords.end());
    // If the first page ends on "Row 50", the first row after the footer has to be "Row 51"; the
    // count below then rules out losses and repeats elsewhere.
    EXPECT_EQ(TextOf(*lvNextRow).mid(4).toInt(), TextOf(*(lvFooter - 1)).mid(4).toInt() + 1)
        << "the next page goes on with the next row";
    EXPECT_EQ(std::count_if(lvRecords.begin(), lvRecords.end(),
                            [](const QString& r) { return TextOf(r).startsWith(QStringLiteral("Row ")); }),
              lvRowsPerPage + 5)
        << "every row kept once";
    EXPECT_EQ(PositionOf(lvRecords.last()), FOOTER_POSITION_NO_FF);
}

TEST_F(PrintEngine, ANewPageCommandBecomesAFooterAndTheNextPageStartsAtTheTop) {
    auto lvSystem = Create(QStringLiteral("S"));
    ASSERT_TRUE(lvSystem);
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("First"));
    lvSystem->Print(PRINT_SYSTEM_NEW_PAGE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Second"));
    lvSystem->PrinterClose(true);
    const QStringList& lvRecords = lvSystem->Records();
    const auto lvFooter = std::find_if(lvRecords.begin(), lvRecords.end(), [](const QString& r) {
        return PositionOf(r) == FOOTER_POSITION;
    });
    ASSERT_NE(lvFooter, lvRecords.end());
    EXPECT_EQ(TextOf(*(lvFooter - 1)), QStringLiteral("First"));
    // The command must not survive as a record of its own beside the footer it turned into.
    EXPECT_EQ(std::count_if(lvRecords.begin(), lvRecords.end(),
                            [](const QString& r) { return PositionOf(r) == PRINT_SYSTEM_NEW_PAGE; }),
              0);

    lvSystem->PreviewPrintout(2);
    const QImage& lvPage = lvSystem->PageImage();
    const int lvLine = lvSystem->CharHeight();
    EXPECT_GT(Count(lvPage, QRect(0, 0, lvPage.width(), 3 * lvLine), Dark), 0)
        << "\"Second\" near the top of page 2";
    // Below the first three lines the page has to be free of dark pixels, which would show if
    // "Second" had kept its place from page 1. The last 30 pixel rows are left out of the check.
    EXPECT_EQ(Count(lvPage, QRect(0, 3 * lvLine, lvPage.width(), lvPage.height() - 30 - 3 * lvLine),
                    Dark),
              0);
}

// A grey block of the given size at 96 pixels per inch, which keeps where it
// was last drawn.
struct TBlock {
    // Held through a shared pointer, so the drawing function and the test see the same rectangle,
    // even though Picture is const and the function may be copied. It stays alive as long as
    // either of them needs it.
    std::shared_ptr<QRectF> DrawnAt = std::make_shared<QRectF>();
    TPrintPicture Picture(QSizeF pvSize) const {
        TPrintPicture lvPicture;
        lvPicture.Size = pvSize;
        // The area arrives in the painter's own coordinates. Mapping it through the painter's
        // transform gives pixels on the page, which the tests can compare with the image.
        lvPicture.Draw = [at = DrawnAt](QPainter& pvPainter, const QRectF& pvArea) {
            pvPainter.fillRect(pvArea, QColor(0x80, 0x80, 0x80));
            *at = pvPainter.transform().mapRect(pvArea);
        };
        return lvPicture;
    }
};

TEST_F(PrintEngine, APictureThatDoesNotFitStartsTheNextPageAndTheLineAfterItStartsBelowIt) {
    auto lvSystem = Create(QStringLiteral("S"));
    ASSERT_TRUE(lvSystem);
    const int lvRowsPerPage = lvSystem->OutputHeight() / lvSystem->CharHeight();
    // Half a page of rows leaves room for the small picture and its lines, but not for the tall
    // one.
    for (int i = 1; i <= lvRowsPerPage / 2; ++i) {
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Row %1").arg(i));
    }
    const TBlock lvSmall;
    const TBlock lvTall;
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    lvSystem->PrintPicture(1, lvSmall.Picture(QSizeF(100, 40)));
    lvSystem->Print(10, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Beside"));
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Under"));
    // Taller than half a page and far taller than the whole.
    lvSystem->PrintPicture(0, lvTall.Picture(QSizeF(400, 3000)));
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("After"));
    lvSystem->PrinterClose(true);

    const QStringList& lvRecords = lvSystem->Records();
    // Finds the picture record with the given number, counting from 0, or the end. The number goes
    // down only at a picture, since && stops at other records; it is captured by reference so that
    // copies of the predicate share one counter.
    const auto lvPicture = [&](int pvNth) {
        return std::find_if(lvRecords.begin(), lvRecords.end(), [&pvNth](const QString& r) {
            return PositionOf(r) == PRINT_SYSTEM_PICTURE && pvNth-- == 0;
        });
    };
    const auto lvFooter = std::find_if(lvRecords.begin(), lvRecords.end(), [](const QString& r) {
        return PositionOf(r) == FOOTER_POSITION;
    });
    ASSERT_NE(lvPicture(1), lvRecords.end());
    // Records stand in page order, so a picture before the footer is on page 1 and one after it on
    // page 2.
    EXPECT_LT(lvPicture(0), lvFooter) << "the small one fits on page 1";
    EXPECT_GT(lvPicture(1), lvFooter) << "the tall one starts page 2";

    lvSystem->PreviewPrintout(1);
    const QImage lvPage1 = lvSystem->PageImage();
    // DrawnAt holds the latest drawing only, so it is read right after the page with this picture
    // has been drawn.
    const QRect lvSmallAt = lvSmall.DrawnAt->toRect();
    // Its size on paper: 100 by 40 pixels at 96 per inch on the 8.5-inch sheet.
    const double lvPagePixelsPerInch = lvSystem->PageSize().width() / 8.5;
    // On a preview page 680 pixels wide an inch is 80 pixels, so the picture has to be about 83
    // wide and 33 high.
    EXPECT_NEAR(lvSmallAt.width(), 100 * lvPagePixelsPerInch / 96, 1);
    EXPECT_NEAR(lvSmallAt.height(), 40 * lvPagePixelsPerInch / 96, 1);
    const int lvLine = lvSystem->CharHeight();
    EXPECT_GT(Count(lvPage1, QRect(lvSmallAt.right() + 5, lvSmallAt.top(), 400, lvLine), Dark), 0)
        << "\"Beside\" on the picture's first line";
    // QRect's bottom is the last row inside the picture, so the row after it is the first one
    // free. Three clear rows there, followed by ink within two lines, place "Under" below the
    // picture without touching it.
    EXPECT_EQ(Count(lvPage1, QRect(0, lvSmallAt.bottom() + 1, lvPage1.width(), 3), Dark), 0);
    EXPECT_GT(Count(lvPage1, QRect(0, lvSmallAt.bottom() + 1, lvPage1.width(), 2 * lvLine), Dark), 0)
        << "\"Under\" right under the picture";

    lvSystem->PreviewPrintout(2);
    const QImage lvPage2 = lvSystem->PageImage();
    const QRect lvTallAt = lvTall.DrawnAt->toRect();
    EXPECT_LT(lvTallAt.bottom(), lvSystem->OutputHeight()) << "made smaller to fit the page";
    // Both sides have to shrink by the same factor. The ratio stays near 0.133, so a height of 900
    // goes with a width of 120.
    EXPECT_NEAR(double(lvTallAt.width()) / lvTallAt.height(), 400.0 / 3000, 0.01);
    EXPECT_GT(Count(lvPage2, QRect(0, lvTallAt.bottom() + 1, lvPage2.width(), 2 * lvLine), Dark), 0)
        << "\"After\" under it";
}

TEST_F(PrintEngine, ThePreviewShowsTheHeadingTheRuleAndTheMarksWhichAreNeverPrinted) {
    UseHeadings();
    UseLogo();
    for (const QString& lvDestination : {QStringLiteral("S"), QStringLiteral("P")}) {
        SCOPED_TRACE(lvDestination.toStdString());
        auto lvSystem = Create(lvDestination, QStringLiteral("Report"), QStringLiteral("Footer"));
        ASSERT_TRUE(lvSystem);
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
        lvSystem->Print(PRINT_SYSTEM_DRAW_HORZ_LINE, PRINT_SYSTEM_KEEP_FONT, QString());
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Row 1"));
        lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
        // The empty line between the rows gives the mark a stretch without letters, which the
        // search for dashes further down depends on.
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Row 2"));
        const bool lvPreview = lvDestination == QLatin1String("S");
        lvSystem->PrinterClose(true);
        const QImage lvPage = lvPreview ? lvSystem->PageImage() : FPrinters.Pages.value(0);
        ASSERT_FALSE(lvPage.isNull());
        const int lvWidth = lvPage.width();
        const int lvRule = RuleRow(lvPage);
        ASSERT_GT(lvRule, 0) << "the horizontal rule under the heading";
        // The rule's row divides the page: what is dark above it, less two rows of clearance, is
        // heading or logo. The heading starts further left, so the first dark column is its own.
        const int lvHeadingLeft = FirstDarkColumn(lvPage, 0, lvRule - 2);
        // A short centred title starts a little left of the middle: on a page 800 pixels wide,
        // between 320 and 400.
        EXPECT_GT(lvHeadingLeft, lvWidth * 2 / 5) << "the heading, centred";
        EXPECT_LT(lvHeadingLeft, lvWidth / 2);
        // The corner searched is a square with half the rule's height as its side, so a rule at
        // row 80 means the last 40 columns of the top 40 rows.
        EXPECT_GT(Count(lvPage, QRect(lvWidth - lvRule / 2, 0, lvRule / 2, lvRule / 2), Dark), 0)
            << "the logo at the top right";
        EXPECT_GT(Count(lvPage, QRect(0, lvPage.height() * 9 / 10, lvWidth / 3,
                                      lvPage.height() / 10),
                        Dark),
                  0)
            << "the footer at the bottom left";
        // A row of grey dashes and nothing dark: the mark.
        int lvMarkRows = 0;
        for (int y = 0; y < lvPage.height(); ++y) {
            const QRect lvRow(0, y, lvWidth, 1);
            // Letters have grey edges as well, so a row counts only if it is grey over more than a
            // quarter of the width and has no dark pixel.
            lvMarkRows += Count(lvPage, lvRow, Grey) > lvWidth / 4 && Count(lvPage, lvRow, Dark) == 0;
        }
        EXPECT_EQ(lvMarkRows > 0, lvPreview) << "dashes on the preview, never on paper";
    }
}

TEST_F(PrintEngine, DestinationNoneAcceptsEverythingAndMakesNothing) {
    auto lvSystem = Create(QStringLiteral("N"));
    ASSERT_TRUE(lvSystem);
    // Print still reports success, so a report can run its usual course with this destination; the
    // checks below show that no record, job, dialog or folder comes of it.
    EXPECT_TRUE(lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("x")));
    EXPECT_TRUE(lvSystem->Print(PRINT_SYSTEM_NEW_PAGE, PRINT_SYSTEM_DEFAULT_FONT, QString()));
    lvSystem->PrinterClose(true);
    EXPECT_TRUE(lvSystem->Records().isEmpty());
    EXPECT_TRUE(FPrinters.Jobs.isEmpty());
    EXPECT_TRUE(FDialogs.isEmpty());
    EXPECT_FALSE(QDir(FDir.path() + QStringLiteral("/out")).exists());
}

TEST_F(PrintEngine, TheScreenWithACsvChildWritesEachCommandAsItComes) {
    auto lvSystem = Create(QStringLiteral("SC"));
    ASSERT_TRUE(lvSystem);
    ASSERT_TRUE(lvSystem->Child());
    EXPECT_EQ(lvSystem->Child()->PrinterDestination, PRINT_SYSTEM_DESTINATION_CSV);
    lvSystem->Print(5, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Ann Adams"));
    lvSystem->Print(35, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("12"));
    lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    // The last argument keeps this text out of the CSV child, and the expected bytes below have no
    // trace of it.
    lvSystem->Print(5, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("kept out"), true);
    lvSystem->PrinterClose(true);
    QFile lvCsv(FDir.path() + QStringLiteral("/out/Report.csv"));
    ASSERT_TRUE(lvCsv.open(QIODevice::ReadOnly));
    // Text is quoted and the number is not. The columns 5 and 35 only part the fields with a comma
    // and leave no padding.
    EXPECT_EQ(lvCsv.readAll(), QByteArray("\r\n\"Ann Adams\",12\r\n"));
    EXPECT_FALSE(lvSystem->PageImage().isNull()) << "and the preview";
}

TEST_F(PrintEngine, EveryFailureIsShownLoggedAndLeavesTheCriticalSection) {
    const QString lvOut = FDir.path() + QStringLiteral("/out");
    // One row for each failure: Arrange brings it about, Shown is how the first dialog has to
    // begin, and Logged is a text the log has to contain. Created tells whether Create still
    // returns a system, as it does for failures that don't prevent its creation, such as a refused
    // print job.
    const struct {
        const char* Name;
        std::function<void()> Arrange;
        const char* Destination;
        const char* Shown; // "" when nothing is shown
        const char* Logged;
        bool Created;
    } CASES[] = {
        {"empty destination", [] {}, " ", "", "", false},
        {"HTML without a file name", [] {}, "H",
         "Error|HTML output is not supported for this report:\nReport", "HTML not supported: Report",
         false},
        {"no printers", [this] { FPrinters.Names.clear(); }, "S",
         "Error|No printers found", "no default printer", false},
        {"page size unreadable", [this] { FPrinters.PageReadable = false; },
         "P", "Error|Error retrieving Printer sizes - is a default printer set up?",
         "error retrieving Printer Page Width", false},
        {"logo unreadable",
         [this] {
             // The log is a file that exists but holds text, not a picture, so loading it as the
             // logo fails.
             TPrintSystemSettings& s = PrintSystemSettings();
             s.PrintSystemUsePrintoutImage = true;
             s.PrintSystemLogoFile = FDir.path() + QStringLiteral("/engine.log");
         },
         "S", "Error|Unable to load image file from disk: ", "", true},
        {"folder cannot be made",
         [lvOut] {
             // An ordinary file under the folder's name stops the folder from being made. The next
             // case does the reverse, putting a folder where the spool file has to go.
             QFile lvBlocker(lvOut);
             lvBlocker.open(QIODevice::WriteOnly);
         },
         "D", "Error|Unable to create printer spool directory: ", "Unable to create printer spool directory: ",
         false},
        {"file cannot be created",
         [lvOut] { QDir().mkpath(lvOut + QStringLiteral("/Report.prn/x")); },
         "D", "Error|Unable to open printer spool file: ", "error opening output file: ", false},
        {"second printer missing",
         [] { PrintSystemSettings().PrintSystemSecondPrinter = QStringLiteral("Shed"); },
         "2", "Error|Cannot access printer: Shed", "Cannot access printer: Shed", true},
        {"print job refused", [this] { FPrinters.JobRefusal = QStringLiteral("offline"); },
         "P", "Error|Error setting up printer", "Error setting up printer: offline", true},
        {"end of job fails", [this] { FPrinters.EndRefusal = QStringLiteral("jammed"); },
         "P", "", "Error in EndDoc: jammed", true},
    };
    for (const auto& lvCase : CASES) {
        SCOPED_TRACE(lvCase.Name);
        FDialogs.clear();
        // Depending on the case before, this path is a folder or a plain file, so both ways of
        // removing it are tried.
        QDir(lvOut).removeRecursively();
        QFile::remove(lvOut);
        // Fresh printers undo what a case changed: the names, the readable page size and the
        // refusals. The reset of the settings also takes back the fixture's values, so those
        // needed here are set again.
        FPrinters = ImagePrinters();
        ResetPrintSystemSettings();
        PrintSystemSettings().Printers = &FPrinters;
        PrintSystemSettings().CloseWaitMs = 0;
        PrintSystemSettings().PrintSystemFileOutputDirectory = lvOut;
        // Arrange has to come after the resets, which would otherwise wipe out the failure, and
        // before Create, where several of the cases already fail.
        lvCase.Arrange();
        auto lvSystem = Create(QString::fromLatin1(lvCase.Destination));
        EXPECT_EQ(lvSystem != nullptr, lvCase.Created);
        if (lvSystem) {
            lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("x"));
            lvSystem->PrinterClose(true);
        }
        if (*lvCase.Shown == '\0') {
            EXPECT_TRUE(FDialogs.isEmpty()) << FDialogs.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_FALSE(FDialogs.isEmpty());
            // Only the beginning is compared, because some messages go on with a path that differs
            // from run to run.
            EXPECT_TRUE(FDialogs.first().startsWith(QString::fromUtf8(lvCase.Shown)))
                << FDialogs.first().toStdString();
        }
        EXPECT_TRUE(LogText().contains(QString::fromUtf8(lvCase.Logged)));
        bool lvFree = false;
        // A recursive mutex lets the thread that holds it lock it again, so a try on the test's
        // own thread would succeed even if the section had not been left. Another thread gets the
        // lock only when it is free, and has to release it itself. The join makes lvFree ready to
        // read.
        std::thread([&lvFree] {
            lvFree = PrintCriticalSection().tryLock();
            if (lvFree) {
                PrintCriticalSection().unlock();
            }
        }).join();
        EXPECT_TRUE(lvFree) << "the critical section was left";
    }
}

} // namespace

namespace {

// Pure red has a grey value of 87 and so counts as Dark as well. Telling the logo from black
// letters therefore needs the colour channels.
bool Red(QRgb pvPixel) {
    return qRed(pvPixel) > 200 && qGreen(pvPixel) < 80 && qBlue(pvPixel) < 80;
}

// A heading too long to stand left of the logo once "(continued-page 2)" is
// added is drawn smaller: on every printed page it ends clear of the logo,
// not under it.
TEST_F(PrintEngine, AContinuationHeadingKeepsLeftOfTheLogo) {
    UseHeadings();
    // A red logo can be told from the black heading even where the two would touch or overlap.
    UseLogo(Qt::red);
    auto lvSystem = Create(QStringLiteral("P"),
                           QStringLiteral("Total tea money for month (estimate only) December "
                                          "2026 at the Riverside Community Shed and Workshop"));
    ASSERT_TRUE(lvSystem);
    // Enough rows for a second page, whose heading is the longer one with "(continued-page 2)"
    // added.
    for (int lvRow = 1; lvRow <= 150; ++lvRow) {
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                        QStringLiteral("Row %1").arg(lvRow));
    }
    lvSystem->PrinterClose(true);
    ASSERT_GE(FPrinters.Pages.size(), 2);
    for (int lvPage = 0; lvPage < 2; ++lvPage) {
        SCOPED_TRACE(lvPage + 1);
        const QImage& lvImage = FPrinters.Pages.at(lvPage);
        // The logo's place, from its red pixels at the top of the page.
        const QRect lvTop(0, 0, lvImage.width(), lvImage.height() / 4);
        int lvLogoLeft = -1;
        int lvLogoBottom = -1;
        for (int y = lvTop.top(); y <= lvTop.bottom(); ++y) {
            for (int x = 0; x < lvImage.width(); ++x) {
                if (Red(lvImage.pixel(x, y))) {
                    // The first red pixel sets the left edge and later ones can only move it left.
                    // Rows are visited downwards, so the last one assigned is the logo's bottom.
                    lvLogoLeft = lvLogoLeft < 0 ? x : qMin(lvLogoLeft, x);
                    lvLogoBottom = y;
                }
            }
        }
        ASSERT_GT(lvLogoLeft, 0) << "the logo is on the page";
        // The heading: the black (not red) pixels beside the logo.
        const auto lvBlack = [](QRgb p) { return Dark(p) && qRed(p) - qGreen(p) < 40; };
        int lvHeadingRight = -1;
        for (int x = 0; x < lvImage.width(); ++x) {
            // Only the rows down to the logo's bottom are looked at, so the report's rows further
            // down don't count. Each column with black replaces the one before, which leaves the
            // rightmost.
            if (Count(lvImage, QRect(x, 0, 1, lvLogoBottom + 1), lvBlack) > 0) {
                lvHeadingRight = x;
            }
        }
        // Letters run under the logo leave black right up to its edge.
        EXPECT_LT(lvHeadingRight, lvLogoLeft - 4) << "the heading ends clear of the logo";
        // With the logo starting at column 1000, the heading has to end after column 666 and
        // before column 996.
        EXPECT_GT(lvHeadingRight, lvLogoLeft * 2 / 3) << "and it is still there, whole";
    }
    // The heading routine has to have run once for each printed page, including the pages not
    // looked at above.
    EXPECT_EQ(FHeadings.size(), FPrinters.Pages.size());
    EXPECT_TRUE(FHeadings.value(1).endsWith(QStringLiteral("(continued-page 2)")));
}

} // namespace

namespace {

// A report too wide for the page is drawn smaller, and its pages hold as
// many more rows as that leaves room for: the first printed page is written
// down to near its foot, not a third empty.
TEST_F(PrintEngine, AReportDrawnSmallerFillsItsPagesToTheFoot) {
    auto lvSystem = Create(QStringLiteral("P"));
    ASSERT_TRUE(lvSystem);
    for (int lvRow = 1; lvRow <= 300; ++lvRow) {
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT,
                        QStringLiteral("Row %1").arg(lvRow));
        // Text at column 110 makes the lines too wide for the page at full size, and that is what
        // brings on the smaller drawing.
        lvSystem->Print(110, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("at the far right"));
        // With a mark after each row the page can break at any of them, so it has no need to end
        // early.
        lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    lvSystem->PrinterClose(true);
    ASSERT_GE(FPrinters.Pages.size(), 2);
    const QImage& lvFirst = FPrinters.Pages.first();
    // Each inked row overwrites the one before, so the last found is left; -1 would mean a blank
    // page and fails the checks below.
    int lvLowest = -1;
    for (int y = 0; y < lvFirst.height(); ++y) {
        if (Count(lvFirst, QRect(0, y, lvFirst.width(), 1), Dark) > 0) {
            lvLowest = y;
        }
    }
    int lvRightmost = -1;
    for (int x = 0; x < lvFirst.width(); ++x) {
        if (Count(lvFirst, QRect(x, 0, 1, lvFirst.height()), Dark) > 0) {
            lvRightmost = x;
        }
    }
    EXPECT_LT(lvRightmost, lvFirst.width()) << "drawn smaller: nothing cut at the right";
    // The reduction must not go too far either: on a page 1200 pixels wide, ink has to reach past
    // column 900.
    EXPECT_GT(lvRightmost, lvFirst.width() * 3 / 4);
    // On a page 1650 pixels high, the lowest ink has to lie below row 1402. Rows that shrank while
    // their number per page stayed the same would end higher up.
    EXPECT_GT(lvLowest, lvFirst.height() * 85 / 100)
        << "rows down to near the foot of the page, not " << 100 * lvLowest / lvFirst.height()
        << " %";
}

} // namespace
