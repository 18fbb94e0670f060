// Layout and drawing of the preview and the printers: where each command
// goes, page breaks, the footer, and the replay of the stored records on the
// page image or the printer.
#include "platform/PrinterLayer.h"
#include "reports/PrintSystem.h"
#include "reports/PrintText.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/PopupRoutines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QString PRINT_CALLER = QStringLiteral("PrintSystem.Print");
const QColor MARK_GREY(0x80, 0x80, 0x80);
constexpr int EVENTS_EVERY_MS = 50;
// Counted for each pair of font and device. Once that many texts are stored, further new ones are
// measured every time, so a long report cannot grow the cache without limit.
constexpr qsizetype WIDTHS_KEPT = 20000;

// Goes to the nearest whole pixel; in the default rounding mode a half goes to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
int Rounded(double pvValue) {
    return int(std::lrint(pvValue));
}

// The numbers at the start of a drawing command's text, each ended by the
// record separator; they are taken off the text.
QList<int> TakeNumbers(QString& pvText, int pvCount) {
    // The list has pvCount entries even when the text is short, so callers may index it without a
    // check: a missing or unreadable number becomes 0. With fields 12, 34 and abc and a count of
    // 2, the result is 12 and 34, and abc stays in pvText.
    QList<int> lvNumbers;
    for (int i = 0; i < pvCount; ++i) {
        const qsizetype lvEnd = pvText.indexOf(PRINT_RECORD_FIELD);
        lvNumbers.append(pvText.left(lvEnd < 0 ? pvText.size() : lvEnd).toInt());
        pvText = lvEnd < 0 ? QString() : pvText.mid(lvEnd + 1);
    }
    return lvNumbers;
}

// A record holds font, position and text in that order, so the position is field 1 counting from
// 0. A record without that field gives 0.
int RecordPosition(const QString& pvRecord) {
    return pvRecord.section(PRINT_RECORD_FIELD, 1, 1).toInt();
}

// A conditional page-break mark: its text begins with dashes.
bool IsMarkRecord(const QString& pvRecord) {
    // The text starts after the second separator. Only that far is searched, and a view is
    // compared, so the backward scan in IntelligentPageBreak does not copy each record's text.
    const qsizetype lvFirst = pvRecord.indexOf(PRINT_RECORD_FIELD);
    const qsizetype lvSecond = lvFirst < 0 ? -1 : pvRecord.indexOf(PRINT_RECORD_FIELD, lvFirst + 1);
    return lvSecond >= 0 &&
           QStringView(pvRecord).mid(lvSecond + 1).startsWith(QLatin1String("-----"));
}

// A record that starts a new line.
bool IsNewLineRecord(const QString& pvRecord) {
    const int lvPosition = RecordPosition(pvRecord);
    return lvPosition == PRINT_SYSTEM_NEW_LINE || lvPosition == PRINT_SYSTEM_NEW_HALF_LINE ||
           lvPosition == PRINT_SYSTEM_NEW_3pt_LINE;
}

// A rule of underscores runs on to the page's edge and is cut there: it
// does not make the report wider.
bool IsRule(const QString& pvText) {
    // Empty text is ruled out first because all_of holds for an empty range.
    return !pvText.isEmpty() &&
           std::all_of(pvText.begin(), pvText.end(), [](QChar c) { return c == u'_'; });
}

// Either kind ends a page. PreviewPrintout counts these records to find where a page starts and
// stops after drawing the next one.
bool IsFooterRecord(const QString& pvRecord) {
    const int lvPosition = RecordPosition(pvRecord);
    return lvPosition == FOOTER_POSITION || lvPosition == FOOTER_POSITION_NO_FF;
}
} // namespace

// At 600 printer dots and 96 screen pixels per inch, 3 screen pixels become 18.75 and so 19
// printer pixels.
int TPrintSystem::ToOutput(double pvScreenPixels) const {
    return FUsingPrinter ? Rounded(pvScreenPixels * FPrinterDpi / FBitmapPpi)
                         : Rounded(pvScreenPixels);
}

// The painter multiplies coordinates by FDrawScale, so the width is divided by it to still reach
// the real edge: an 800 pixel page at scale 0.8 is 1000 units wide.
int TPrintSystem::PageWidth() const {
    const int lvWidth =
        FUsingPrinter ? FSettings.PrintSystemCustomPageWidth : FPrinterImage.width();
    return Rounded(lvWidth / FDrawScale);
}

// Always worked out from the page image, also for the printer, so both shrink alike. With an 825
// pixel image the room is 800, and a widest line of 1000 gives 0.8. The result never exceeds 1,
// and an image with no room left of the margin gives 1 instead of a zero or negative scale.
double TPrintSystem::ScaleToFitTheWidestLine() const {
    const int lvWidest =
        qMax(FWidestCentred, FSettings.PrintSystemIndentScreen + FColumns.WidestEnd());
    const int lvRoom = FPrinterImage.width() - RIGHT_MARGIN;
    return lvWidest > lvRoom && lvRoom > 0 ? double(lvRoom) / lvWidest : 1.0;
}

// Solve comes first because the widest end depends on how far the columns have been shifted for
// the lines seen so far.
double TPrintSystem::LaidOutScale() {
    FColumns.Solve();
    return ScaleToFitTheWidestLine();
}

int TPrintSystem::PageRoom() {
    // Worked out once a page: the scale only falls as lines come, and a
    // page given the room of a larger scale still fits when drawn smaller.
    if (FPageRoomPage != FPageNumber || FPageRoom == 0) {
        // The page number is the cache key, so IntelligentPageBreak makes the next call work the
        // room out again by raising it. An output height of 1000 at scale 0.8 gives room for 1250.
        FPageRoomPage = FPageNumber;
        FPageRoom = Rounded(FOutputHeight / LaidOutScale());
    }
    return FPageRoom;
}

// Needs an open FPainter. It fixes the column shifts and the scale for the whole replay, and
// FDrawScale must match the painter's own scale because PageWidth and WriteFooter divide by it.
// Whoever ends the drawing sets FDrawScale back to 1.
void TPrintSystem::BeginDrawing() {
    FColumns.Solve();
    FDrawScale = ScaleToFitTheWidestLine();
    FPainter->scale(FDrawScale, FDrawScale);
}

// The reference points into FFonts and may dangle after a later call adds a font, so SetPrintFonts
// takes a copy.
const QFont& TPrintSystem::FontFor(const TPrintFont& pvFont) {
    for (const auto& [lvSpec, lvFont] : FFonts) {
        if (lvSpec == pvFont) {
            return lvFont;
        }
    }
    FFonts.emplace_back(pvFont, pvFont.ToQFont());
    return FFonts.back().second;
}

// Entries are matched by the device's address, which a later device could reuse; that is why the
// cache is cleared when a print job starts and ends. The returned reference lasts only until
// another entry is added.
TPrintSystem::TMeasure& TPrintSystem::Measure(const QFont& pvFont, const QPaintDevice* pvDevice) {
    for (TMeasure& lvMeasure : FMeasures) {
        if (lvMeasure.Device == pvDevice && lvMeasure.Font == pvFont) {
            return lvMeasure;
        }
    }
    FMeasures.push_back({pvFont, pvDevice, QFontMetrics(pvFont, pvDevice), {}});
    return FMeasures.back();
}

int TPrintSystem::TextWidth(const QString& pvText) {
    // While printing, text is measured on the printer through the open painter, so widths come out
    // in printer pixels. At other times, including layout when there is no painter, the page image
    // is used.
    const QPaintDevice* lvDevice = FUsingPrinter && FPainter
                                       ? FPainter->device()
                                       : static_cast<const QPaintDevice*>(&FPrinterImage);
    // Reports repeat their texts (dates, amounts, names on every row), and
    // measuring shapes the text each time.
    TMeasure& lvMeasure = Measure(FOutputFont, lvDevice);
    const auto lvKnown = lvMeasure.Widths.constFind(pvText);
    if (lvKnown != lvMeasure.Widths.constEnd()) {
        return *lvKnown;
    }
    const int lvWidth = lvMeasure.Measures.horizontalAdvance(pvText);
    if (lvMeasure.Widths.size() < WIDTHS_KEPT) {
        lvMeasure.Widths.insert(pvText, lvWidth);
    }
    return lvWidth;
}

// Here y is the top of the line, while QPainter wants the baseline, so the font's ascent is added.
// Without a painter nothing is drawn, which lets WriteFooter run during layout just to move the
// position.
void TPrintSystem::DrawText(int x, int y, const QString& pvText) {
    if (!FPainter || pvText.isEmpty()) {
        return;
    }
    FPainter->setFont(FOutputFont);
    FPainter->setPen(FOutputColour);
    FPainter->drawText(x, y + Measure(FOutputFont, FPainter->device()).Measures.ascent(), pvText);
}

void TPrintSystem::SetPrintFonts(QChar pvOption, bool pvForceScreen, const QString& pvColour) {
    if (PrinterDestination == PRINT_SYSTEM_DESTINATION_NONE) {
        return;
    }
    // Remembered even if the switch below has no case for the option, because SetPrintCharHeight
    // tests FLastFontSet for the one-point font.
    if (pvOption != PRINT_SYSTEM_KEEP_FONT) {
        FLastFontSet = pvOption;
    }
    const TPrintFont* lvFont = nullptr;
    TColor lvColour = clBlack;
    switch (pvOption.unicode()) {
    case u'B':
        lvFont = &FSettings.PrintSystemSmallBoldFont;
        break;
    case u'H':
        lvFont = &FSettings.PrintSystemHeadingFont;
        break;
    case u'I':
        lvFont = &FSettings.PrintSystemHighlightFont;
        break;
    case u'S':
        lvFont = &FSettings.PrintSystemSmallFont;
        break;
    case u'D':
        lvFont = &FSettings.PrintSystemDefaultFont;
        break;
    case u'U':
        lvFont = &FSettings.PrintSystemDefaultFont;
        // The colour is named by pvColour, so Red is looked up as clRed; a name that is not found
        // gives black. PrintDrawn passes the command's own text here.
        lvColour = NamedColourFromText(QStringLiteral("cl") + pvColour).value_or(clBlack);
        break;
    default:
        return;
    }
    if (pvOption != u'U') {
        lvColour = lvFont->Colour;
    }
    const QFont lvSelected = FontFor(*lvFont);
    // While printing, the page image's font changes only when forced, and a forced call leaves the
    // output font and colour alone. Outside printing an unforced call sets both, so layout
    // measures and draws with the same font.
    FBitmapFont = pvForceScreen || !FUsingPrinter ? lvSelected : FBitmapFont;
    if (!pvForceScreen) {
        FOutputFont = lvSelected;
        FOutputColour = TColorToQColor(lvColour);
    }
}

// Sets the unit for column positions: a sample of 10 characters measuring 80 pixels gives 8, so
// column 11 starts at 80. As a side effect the spacer font becomes the selected font. The width is
// in the units of the device TextWidth measures on, so this must run again whenever output moves
// between screen and printer.
void TPrintSystem::SetPrintCharSize() {
    if (PrinterDestination == PRINT_SYSTEM_DESTINATION_NONE) {
        return;
    }
    SetPrintFonts(FCharDefPrinter, false, QString());
    const QString& lvSample = FSettings.PrintSystemSetCharSizeString;
    FCharWidth = double(TextWidth(lvSample)) / qMax<qsizetype>(1, lvSample.trimmed().size());
}

void TPrintSystem::SetPrintCharHeight() {
    if (FUsingPrinter) {
        // Measured on the page image as in the layout, then in printer pixels.
        SetPrintFonts(FLastFontSet, true, QString());
    }
    int lvHeight = Measure(FBitmapFont, &FPrinterImage).Measures.height();
    if (FLastFontSet == prFont1Pt) {
        lvHeight = 1;
    }
    FCharHeight = FUsingPrinter ? Rounded(double(FPrinterDpi) * lvHeight / FBitmapPpi) : lvHeight;
}

// Shared by layout and replay. Font and line height are set first because the position depends on
// them. Layout then stores the command and tests for the page's end; replay draws it and stores
// nothing. Both finish by moving the current position, from which the next command starts.
void TPrintSystem::PrintDrawn(int pvPosition, QChar pvFont, QString pvOutput, bool pvRedrawn) {
    SetPrintFonts(pvFont, false, pvOutput);
    SetPrintCharHeight();
    if (pvPosition == FOOTER_POSITION || pvPosition == FOOTER_POSITION_NO_FF) {
        WriteFooter(pvPosition == FOOTER_POSITION);
        return;
    }
    // Changes the width of every later column, so it is stored as a record for the replay to
    // change it at the same point.
    if (pvPosition == PRINT_SYSTEM_SET_SPACER_FONT) {
        FCharDefPrinter = pvFont;
        SetPrintCharSize();
        if (!pvRedrawn) {
            StoreData(pvPosition, pvFont, pvOutput);
        }
        return;
    }
    const int lvMargin =
        FUsingPrinter ? FSettings.PrintSystemIndentPrinter : FSettings.PrintSystemIndentScreen;
    int x = FLastActualLineX;
    int y = FLastActualLineY;
    switch (pvPosition) {
    case PRINT_SYSTEM_FOLLOWON:
        // The column widths are gathered only during layout; a replay must not add to them, as its
        // shifts are already solved.
        if (!pvRedrawn && !IsRule(pvOutput)) {
            FColumns.FollowOn(TextWidth(pvOutput));
        }
        break;
    case PRINT_SYSTEM_NEW_LINE:
    case PRINT_SYSTEM_NEW_HALF_LINE:
    case PRINT_SYSTEM_NEW_3pt_LINE:
        x = lvMargin;
        FLineEnd = -1;
        if (!pvRedrawn) {
            FColumns.StartLine();
        }
        if (pvPosition == PRINT_SYSTEM_NEW_LINE) {
            y += FCharHeight;
        } else if (pvPosition == PRINT_SYSTEM_NEW_HALF_LINE) {
            // The setting is a percentage of the line height: 50 with a height of 16 moves down 8.
            y += Rounded(FCharHeight * FSettings.PrintSystemAddLineSpacing / 100.0);
        } else {
            y += ToOutput(3);
        }
        y = NextLineTop(y);
        if (FSettings.PrintSystemLogPrintout) {
            LoggingSystemLogMessage(PRINT_CALLER, QStringLiteral("CR"));
        }
        break;
    case PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK:
        if (FUsingPrinter) {
            return; // marks are never printed
        }
        x = FSettings.PrintSystemIndentScreen;
        y = FLastActualLineY + FCharHeight;
        // IntelligentPageBreak subtracts this to learn how much height the rows after the mark
        // take up.
        FConditionalFFPosn = y;
        // The dashes replace the caller's text so that IsMarkRecord can recognise the stored
        // record. An 800 pixel image with characters 8 wide gives 850 / 8, rounded to 106 pairs.
        pvOutput = QStringLiteral("--").repeated(
            qMax(1, Rounded((FPrinterImage.width() + 50) / FCharWidth)));
        break;
    case PRINT_SYSTEM_DRAW_LINE: {
        // Numbers are taken from a copy, since StoreData and DrawCommand need the full text with
        // all six of them.
        QString lvNumbers = pvOutput;
        const QList<int> lvAt = TakeNumbers(lvNumbers, 2);
        x = lvAt.at(0);
        y = lvAt.at(1);
        break;
    }
    case PRINT_SYSTEM_USE_PIXELS: {
        QString lvNumbers = pvOutput;
        // Only x is read here; y stays on the current line for the page-end test below, and
        // DrawCommand applies the real y on replay.
        x = TakeNumbers(lvNumbers, 1).at(0);
        break;
    }
    case PRINT_SYSTEM_PICTURE:
        // Laid out by PrintPicture; here it is only drawn again.
        if (pvRedrawn) {
            DrawPictureRecord(pvOutput);
        }
        return;
    case PRINT_SYSTEM_RIGHT_ALIGN:
        // On an 800 wide page a text of 100 starts at 675 and ends 25 short of the edge.
        x = PageWidth() - TextWidth(pvOutput) - RIGHT_MARGIN;
        break;
    case PRINT_SYSTEM_CENTRE_ALIGN:
        x = CentredClearOfTheLogo(TextWidth(pvOutput), y);
        break;
    case PRINT_SYSTEM_HTML_NBSP:
    case FOOTER_POSITION_NO_FF:
    case PRINT_SYSTEM_DRAW_HORZ_LINE:
    case PRINT_SYSTEM_RECTANGLE:
    case PRINT_SYSTEM_RECTANGLE_COLOUR_OFF:
    case PRINT_SYSTEM_NEW_PAGE:
        break;
    default: {
        const int lvColumnX = Rounded((pvPosition - 1) * FCharWidth);
        if (!pvRedrawn) {
            FColumns.Column(pvPosition, lvColumnX, TextWidth(pvOutput), Rounded(FCharWidth));
        }
        // Shifts are added only on replay, since they are not settled until all lines have been
        // seen. They are kept in screen pixels, hence ToOutput.
        x = lvColumnX + (FUsingPrinter ? 0 : FSettings.PrintSystemIndentScreen) +
            (pvRedrawn ? ToOutput(FColumns.ShiftOf(pvPosition)) : 0);
        // Whatever the shifts, text never runs into the text before it.
        if (FLineEnd >= 0) {
            // With the line's text ending at 120 and characters 8 wide, a column due at 100 starts
            // at 128.
            x = qMax(x, FLineEnd + Rounded(FCharWidth));
        }
        break;
    }
    }
    if (!pvRedrawn) {
        // Stored before the page-end test because IntelligentPageBreak searches the records
        // backwards and expects the line that did not fit to be the last one.
        StoreData(pvPosition, pvFont, pvOutput);
        if (pvPosition == PRINT_SYSTEM_CENTRE_ALIGN) {
            FWidestCentred = qMax(FWidestCentred, x + TextWidth(pvOutput));
        }
        // A report drawn smaller to fit its width holds more lines a page.
        if (y - FTopOfPage >= FOutputHeight - 2 * FCharHeight &&
            pvPosition != PRINT_SYSTEM_NEW_PAGE && y - FTopOfPage >= PageRoom() - 2 * FCharHeight) {
            // The break has set the current position, so returning here keeps the old page's x and
            // y from overwriting it.
            PrinterNewPage(y, false, false);
            return;
        }
    }
    if (pvPosition == PRINT_SYSTEM_NEW_PAGE) {
        // The break sets the position for the next page.
        PrinterNewPage(y, pvRedrawn, true);
        return;
    }
    if (pvRedrawn) {
        DrawCommand(pvPosition, x, y, pvOutput);
    }
    // A colour lasts for one command; the next is drawn in black unless its font option sets
    // another.
    FOutputColour = Qt::black;
    // Marks and horizontal lines take no space: the position stays as it was, and the next command
    // goes on from there.
    if (pvPosition == PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK ||
        pvPosition == PRINT_SYSTEM_DRAW_HORZ_LINE) {
        return;
    }
    FLastActualLineX = x + TextWidth(pvOutput);
    FLastActualLineY = y;
    FLastLinePrinted = qMax(FLastLinePrinted, y);
    // Right-aligned text is not counted as the line's end; otherwise a column printed after it
    // would be pushed past the right edge.
    if (!pvOutput.isEmpty() && pvPosition != PRINT_SYSTEM_RIGHT_ALIGN) {
        FLineEnd = FLastActualLineX;
    }
}

// The extra 2 is the gap WriteFooter leaves above the logo. The logo itself is drawn 1 from the
// edge, so text kept left of this value stays 24 clear of it.
int TPrintSystem::LogoLeftAt(int y) const {
    const int lvLogoWidth = FLogo.isNull() ? 0 : ToOutput(FSettings.PrintSystemImageWidth);
    const int lvLogoBottom = FLogo.isNull() ? 0 : ToOutput(FSettings.PrintSystemImageHeight) + 2;
    return lvLogoWidth == 0 || y > lvLogoBottom ? -1 : PageWidth() - lvLogoWidth - RIGHT_MARGIN;
}

int TPrintSystem::CentredClearOfTheLogo(int pvTextWidth, int y) const {
    const int lvCentred = (PageWidth() - pvTextWidth) / 2;
    const int lvLogoLeft = LogoLeftAt(y);
    if (lvLogoLeft < 0) {
        return lvCentred;
    }
    // On an 800 wide page with the logo limit at 675, a text of 600 would centre at 100 but is
    // moved to 75. A text of 700 would need -25 and starts at 0, where DrawCommand shrinks it.
    return qMax(0, qMin(lvCentred, lvLogoLeft - pvTextWidth));
}

// Called only on replay. x, y and the text are references because PrintDrawn works out the next
// position from them afterwards, so changes made here carry over to it.
void TPrintSystem::DrawCommand(int pvPosition, int& x, int& y, QString& pvOutput) {
    if (!FPainter) {
        return;
    }
    double lvScale = 1;
    switch (pvPosition) {
    case PRINT_SYSTEM_DRAW_HORZ_LINE:
        FPainter->setPen(QPen(Qt::black, qMax(1, ToOutput(1)), Qt::SolidLine));
        FPainter->drawLine(x, y, PageWidth(), y);
        return;
    case PRINT_SYSTEM_DRAW_LINE: {
        QString lvNumbers = pvOutput;
        // The six numbers are the two end points, the pen width and the style. The style is held
        // within 0 to 6 so that it cannot index past the table.
        const QList<int> lvLine = TakeNumbers(lvNumbers, 6);
        static const Qt::PenStyle STYLES[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                              Qt::SolidLine};
        const int lvStyle = qBound(0, lvLine.at(5), 6);
        FPainter->setPen(QPen(Qt::black, qMax(1, lvLine.at(4)), STYLES[lvStyle]));
        FPainter->drawLine(lvLine.at(0), lvLine.at(1), lvLine.at(2), lvLine.at(3));
        return;
    }
    case PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK:
        // A dashed line along the top of the next row, clear of its letters.
        FPainter->setPen(QPen(MARK_GREY, 1, Qt::DashLine));
        FPainter->drawLine(x, y, PageWidth(), y);
        return;
    case PRINT_SYSTEM_RECTANGLE_COLOUR_OFF:
        FPainter->setBrush(Qt::white);
        return;
    case PRINT_SYSTEM_RECTANGLE: {
        // Bands are numbered from 1, so 1 picks the first colour. Text that is not a number reads
        // as 0 and fills nothing.
        const int c = pvOutput.toInt();
        const QList<TColor>& lvBands = FSettings.PrintSystemRectangleBackground;
        if (c != 0 && c <= lvBands.size()) {
            SetPrintCharHeight();
            const int lvMargin = FUsingPrinter ? FSettings.PrintSystemIndentPrinter
                                               : FSettings.PrintSystemIndentScreen;
            FPainter->fillRect(QRect(lvMargin - 5, y - 2, PageWidth(), FCharHeight + 5),
                               TColorToQColor(lvBands.at(c - 1)));
        }
        return;
    }
    case PRINT_SYSTEM_USE_PIXELS: {
        // Takes the numbers off the caller's text itself, so only the words are drawn here and
        // measured later in PrintDrawn.
        const QList<int> lvAt = TakeNumbers(pvOutput, 2);
        x = lvAt.at(0);
        y = lvAt.at(1);
        break;
    }
    case PRINT_SYSTEM_CENTRE_ALIGN: {
        // A heading too long to stand left of the logo (a continuation's
        // page number added) is drawn smaller, never under the logo.
        const int lvLogoLeft = LogoLeftAt(y);
        const int lvWidth = TextWidth(pvOutput);
        if (lvLogoLeft > x && x + lvWidth > lvLogoLeft) {
            // With the logo limit at 675, x at 0 and a width of 750 the scale is 0.9. The test
            // that the limit lies right of x keeps the scale above zero.
            lvScale = double(lvLogoLeft - x) / lvWidth;
        }
        break;
    }
    default:
        break;
    }
    if (FSettings.PrintSystemValidateOutput) {
        pvOutput = PrinterValidAscii(pvOutput);
    }
    if (lvScale < 1) {
        // Moving the origin to the text before scaling keeps its top left corner in place, and
        // restore brings back the page scale set by BeginDrawing.
        FPainter->save();
        FPainter->translate(x, y);
        FPainter->scale(lvScale, lvScale);
        DrawText(0, 0, pvOutput);
        FPainter->restore();
    } else {
        DrawText(x, y, pvOutput);
    }
    if (FSettings.PrintSystemLogPrintout) {
        LoggingSystemLogMessage(PRINT_CALLER, QStringLiteral("NOCR") + pvOutput);
    }
}

// During layout IntelligentPageBreak gets the first try and, if it succeeds, has done the whole
// job. Otherwise, and on replay, the page simply starts at pvYPosition: y keeps growing, and how
// full the page is gets measured from FTopOfPage.
void TPrintSystem::PrinterNewPage(int pvYPosition, bool pvRedrawing, bool pvForcePage) {
    LoggingSystemEnterProc(QStringLiteral("PrinterNewPage, ") + QString::number(pvYPosition) +
                           QStringLiteral(", ") +
                           (pvRedrawing ? QStringLiteral("True") : QStringLiteral("False")));
    if (!IsDrawnDestination(PrinterDestination)) {
        return;
    }
    if (!pvRedrawing && FSettings.PrintSystemUseIntelligentFF &&
        IntelligentPageBreak(pvForcePage)) {
        return;
    }
    FTopOfPage = pvYPosition;
    if (!pvRedrawing) {
        // The index of the next record to be stored, which is the first of the blank lines printed
        // below.
        FPageStartRecord = int(FPrinterData.size());
    }
    Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_KEEP_FONT, QString());
    if (FUsingPrinter && FJob) {
        FJob->NewPage();
    }
    Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    SetPrintFonts(FLastFontSet, false, QString());
    if (!pvRedrawing) {
        FPageBodyTop = FLastActualLineY;
    }
}

// Ends the page by placing a footer record among those already stored, then prints the new page's
// heading after it. Returns false, with the records and position unchanged, when no place for the
// break is found; PrinterNewPage then makes a plain break.
bool TPrintSystem::IntelligentPageBreak(bool pvForcePage) {
    const QString lvCaller = QStringLiteral("PrinterNewPage");
    LoggingSystemLogMessage(lvCaller, QStringLiteral("moving back from ") +
                                          QString::number(FPrinterData.size()));
    int lvFound = -1;
    // A mark above the start of this page cannot end it.
    const int lvPageStart = qMax(1, FPageStartRecord);
    for (int i = int(FPrinterData.size()) - 1; i >= lvPageStart; --i) {
        // A forced break takes the last record at once. When it comes from PrintDrawn that is the
        // new-page command just stored, which the footer record replaces.
        if (pvForcePage || IsMarkRecord(FPrinterData.at(i))) {
            lvFound = i;
            break;
        }
    }
    // A page with no mark on it breaks at the line that does not fit, so that
    // no row runs off the sheet.
    const bool lvAtThisLine = lvFound < 0;
    if (lvAtThisLine) {
        const int lvLast = int(FPrinterData.size()) - 1;
        if (lvLast < lvPageStart || !IsNewLineRecord(FPrinterData.at(lvLast))) {
            return false;
        }
        // The page ends before that line, which starts the next page.
        FPrinterData.insert(lvLast, QString());
        lvFound = lvLast;
    }
    LoggingSystemLogMessage(lvCaller,
                            QStringLiteral("CondFF found at ") + QString::number(lvFound));
    FPrinterData[lvFound] = PrintRecord(PRINT_SYSTEM_KEEP_FONT, FOOTER_POSITION, QString());
    FTopOfPage = 0;
    FPictureBottom = -1;
    // After a mark, the rows below it move to the new page, so their height is carried over: with
    // the mark at 900, the last line at 932 and a height of 16, that is 48. The heading's lines
    // then add to it. A forced break or one at this line carries no rows and begins at the normal
    // top.
    FLastActualLineY = pvForcePage || lvAtThisLine
                           ? FInitialLastActLineY
                           : FLastActualLineY + FCharHeight - FConditionalFFPosn;
    // Names the place just after the footer while the opening line and heading are printed, since
    // these belong ahead of the rows that moved. It goes back to 0 once the heading is done.
    FDataInsertPos = lvFound + 1;
    FPageStartRecord = lvFound + 1;
    ++FPageNumber;
    Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    CallHeadingProc(FPageHeading + QStringLiteral(" (continued-page ") +
                        QString::number(FPageNumber) + QLatin1Char(')'),
                    false);
    if (lvAtThisLine) {
        // The line moved here starts below the heading.
        FLastActualLineY += FCharHeight;
    }
    FPageBodyTop = FLastActualLineY;
    FDataInsertPos = 0;
    SetPrintFonts(FLastFontSet, false, QString());
    LoggingSystemLogMessage(lvCaller, QStringLiteral("finished"));
    return true;
}

void TPrintSystem::WriteFooter(bool pvFormFeed) {
    const int h = Rounded((FUsingPrinter ? FSettings.PrintSystemCustomPageHeight : FOutputHeight) /
                          FDrawScale);
    FLineEnd = -1;
    FPictureBottom = -1;
    // The bottom of the page that the last line is on: with a height of 1000, a last line at 1300
    // gives 2000. The footer text then starts 58 - 40 = 18 screen pixels above that edge.
    int y = (FLastActualLineY / qMax(1, h) + 1) * h;
    if (!FFooterText.isEmpty()) {
        y -= ToOutput(58);
        SetPrintFonts(PRINT_SYSTEM_SMALL_FONT, false, QString());
        DrawText(5, y + ToOutput(40), FFooterText);
    }
    SetPrintCharHeight();
    y += FCharHeight;
    if (FPainter && !FLogo.isNull()) {
        // The logo at the top right of the page, at its screen size on paper.
        const int lvWidth = ToOutput(FSettings.PrintSystemImageWidth);
        const int lvHeight = ToOutput(FSettings.PrintSystemImageHeight);
        FPainter->drawImage(QRect(PageWidth() - lvWidth - 1, 2, lvWidth, lvHeight), FLogo);
    }
    SetPrintCharHeight();
    y += 2 * FCharHeight + ToOutput(3);
    FLastActualLineY = y;
    FTopOfPage = y;
    if (FUsingPrinter) {
        if (pvFormFeed && FJob) {
            FJob->NewPage();
        }
        // Each printed page has its own coordinates, so the position restarts at 0; without a
        // printer it goes on below the footer.
        FLastActualLineY = 0;
        FTopOfPage = 0;
    }
}

// Pages count from 1. The image is cleared before anything else, so an early return leaves a blank
// page.
void TPrintSystem::PreviewPrintout(int pvPageno) {
    if (FPrinterImage.isNull()) {
        return;
    }
    SetPrintCharSize();
    FPrinterImage.fill(Qt::white);
    FLastActualLineX = 10;
    FLastActualLineY = FInitialLastActLineY;
    FPictureBottom = -1;
    int lvStart = 0;
    // Stops just past the footer that ends the previous page: page 3 skips two footers, while page
    // 1 starts at record 0.
    for (int lvFooters = 0; lvFooters < pvPageno - 1 && lvStart < FPrinterData.size(); ++lvStart) {
        if (IsFooterRecord(FPrinterData.at(lvStart))) {
            ++lvFooters;
        }
    }
    if (pvPageno > 1 && lvStart >= FPrinterData.size()) {
        return; // past the end: a blank page
    }
    FPainter = std::make_unique<QPainter>(&FPrinterImage);
    BeginDrawing();
    FRedrawing = true;
    for (int i = lvStart; i < FPrinterData.size(); ++i) {
        // Record i is asked for as -(i + 1), because record 0 would otherwise have no negative
        // form: 0 becomes -1.
        Print(-(i + 1), PRINT_SYSTEM_KEEP_FONT, QString());
        if (IsFooterRecord(FPrinterData.at(i))) {
            break;
        }
    }
    FRedrawing = false;
    FPainter.reset();
    // Layout may go on after a preview, and PageWidth would give it too wide a page if the scale
    // stayed.
    FDrawScale = 1;
}

// On success or cancellation the job, the painter and FUsingPrinter stay set, so EndPrintJob has
// to follow before the page image is used again. If setup fails, the painter and job are dropped
// here and printing mode is never entered.
void TPrintSystem::SendToPrinter() {
    const QString lvCaller = QStringLiteral("SendToPrinter");
    if (PrinterDestination == PRINT_SYSTEM_DESTINATION_NONE) {
        return;
    }
    Progress(QStringLiteral("-Sending to printer"), u'M');
    FPrintError.clear();
    FCancelled = false;
    FTopOfPage = 0;
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Setting up print job..."));
    if (FPrinterName.isEmpty()) {
        FPrinterName = FSettings.Printers->DefaultPrinter();
    }
    FMeasures.clear(); // a new device
    FJob = FSettings.Printers->StartJob(FPrinterName, FPageHeading, FPrintError);
    if (FJob) {
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FJob->Device())) {
            FPrintError = QStringLiteral("the printer's page cannot be drawn on");
        }
    } else if (FPrintError.isEmpty()) {
        FPrintError = QStringLiteral("no print job");
    }
    if (!FPrintError.isEmpty()) {
        LoggingSystemLogMessage(lvCaller,
                                QStringLiteral("Error setting up printer: ") + FPrintError);
        PrintSystemError(FSettings, QStringLiteral("Error setting up printer"));
        // The painter goes before the job because it draws on the job's device; EndPrintJob keeps
        // the same order.
        FPainter.reset();
        FJob.reset();
        return;
    }
    // Set before SetPrintCharSize, so that the character width is measured on the printer and
    // columns come out in its pixels.
    FUsingPrinter = true;
    BeginDrawing();
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Setting print size..."));
    SetPrintCharSize();
    FLastActualLineX = 10;
    FLastActualLineY = FInitialLastActLineY;
    FPictureBottom = -1;
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Sending to printer..."));
    // The window is answered now and then while the pages go out, not at
    // every record: each turn of the event loop costs a system call.
    QElapsedTimer lvSinceEvents;
    lvSinceEvents.start();
    for (int i = 0; i < FPrinterData.size(); ++i) {
        Print(-(i + 1), PRINT_SYSTEM_KEEP_FONT, QString());
        if (lvSinceEvents.elapsed() >= EVENTS_EVERY_MS) {
            Progress(QStringLiteral("-Sending to printer %1%")
                         .arg(qint64(i) * 100 / FPrinterData.size()),
                     u'M');
            QCoreApplication::processEvents();
            lvSinceEvents.restart();
            // The callback is optional, so it is tested before the call. It is asked right after
            // the events are handled, when a user's cancel can have arrived; FCancelled then makes
            // EndPrintJob abandon the job.
            if (FSettings.PrintSystemCancelled && FSettings.PrintSystemCancelled()) {
                FCancelled = true;
                LoggingSystemLogMessage(lvCaller, QStringLiteral("Cancelled at record ") +
                                                      QString::number(i + 1));
                Progress(QStringLiteral("-Cancelled"), u'N');
                return;
            }
        }
    }
    Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_KEEP_FONT, QStringLiteral(" "));
    Progress(QStringLiteral("-Sent to printer"), u'N');
}

void TPrintSystem::EndPrintJob() {
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
    // The measures refer to the printer's device, which goes away with the job below.
    FMeasures.clear();
    FDrawScale = 1;
    if (FJob) {
        QString lvError;
        if (FCancelled) {
            FJob->Abandon();
        } else if (!FJob->End(lvError)) {
            LoggingSystemLogMessage(QStringLiteral("PrinterClose"),
                                    QStringLiteral("Error in EndDoc: ") + lvError);
        }
        FJob.reset();
    }
    FUsingPrinter = false;
    // Has to follow the reset of FUsingPrinter: the character width is then measured on the page
    // image again, ready for the preview.
    SetPrintCharSize();
}
