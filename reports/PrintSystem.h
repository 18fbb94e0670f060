#pragma once

#include "reports/ColumnShifts.h"
#include "reports/PrintFileOutput.h"
#include "reports/PrintPicture.h"
#include "reports/PrintSystemSettings.h"
#include "reports/PrintSystemTypes.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QRecursiveMutex;
class QPaintDevice;
class TPrintJob;

// The report output engine. A report is a stream of commands (a position
// code or column, a font code, a text). For the preview and the printers the
// commands are laid out once on a page-sized image in screen pixels, where
// pagination is decided, and kept as print records; drawing replays the
// records, page by page on the preview image or all of them on the printer,
// where positions and line heights are measured again. File destinations
// write each command at once (TPrintFileOutput).
// What a print system is made for: its heading, where it goes, and the
// settings it draws with. The settings start as the program's defaults and
// are the report's own for as long as it lives, so a preview left open keeps
// its fonts whatever is printed after it.
struct TPrintRequest {
    QString Heading;
    // One destination letter, or several for copies to more outputs.
    QString Destination;
    QString DiskFilename;
    bool UseLanOutput = false;
    // Seconds between reloads of an HTML page; 0 for none.
    int AutoRefresh = 0;
    // The first page's heading is left to the caller.
    bool NoFirstHeading = false;
    QString FooterText;
    int ClassNo = 0;
    int CountdownMultiplier = 2;
    TPrintSystemSettings Settings = PrintSystemSettings();
};

class TPrintSystem final {
public:
    ~TPrintSystem();
    TPrintSystem(const TPrintSystem&) = delete;
    TPrintSystem& operator=(const TPrintSystem&) = delete;

    // PrintSystemCreate: none when the output cannot be opened (the reason
    // has been shown and logged).
    static std::unique_ptr<TPrintSystem> Create(const TPrintRequest& pvRequest);

    // One command; a negative position replays record -pvPosition - 1.
    bool Print(int pvPosition, QChar pvFont, const QString& pvOutput,
               bool pvDoNotPassToFiles = false,
               int pvTranslationOption = PRINT_SYSTEM_NO_TRANSLATE);
    // Ends the report: the closing footer, then the printer or the file; the
    // preview's first page is drawn for the caller to show. Closes any child.
    void PrinterClose(bool pvShowOutput);
    // A picture at a column (0: across the page), drawn from the top of the
    // current line; the next new line starts below it. One that does not fit
    // on the rest of the page starts the next page, and one taller than a
    // page is made smaller. HTML files carry the picture's own HTML; the
    // other files nothing.
    void PrintPicture(int pvColumn, const TPrintPicture& pvPicture);
    void PrinterNewPage(int pvYPosition, bool pvRedrawing, bool pvForcePage);
    void WriteFooter(bool pvFormFeed);
    // Replays every record on the printer; the caller ends the job
    // (EndPrintJob).
    void SendToPrinter();
    void EndPrintJob();
    // Draws one page on the page image; a page past the end is blank.
    void PreviewPrintout(int pvPageno);
    void StoreData(int pvXPos, QChar pvFontOption, const QString& pvMessage);
    void LogPrintData() const;

    // The report's own settings.
    const TPrintSystemSettings& Settings() const { return FSettings; }
    // The routine that prints the heading of each new page, here and in the
    // copies for other outputs.
    void SetHeadingProc(const TPrintSystemHeadingProc& pvProc);

    QChar PrinterDestination;
    QString OutputFilename;
    bool HtmlOutputExisted = false;

    const QStringList& Records() const { return FPrinterData; }
    const QImage& PageImage() const { return FPrinterImage; }
    // The full page size of the preview, in screen pixels.
    QSize PageSize() const { return FPageSize; }
    int OutputHeight() const { return FOutputHeight; }
    int PreviewPageNo() const { return FPreviewPageNo; }
    void SetPreviewPageNo(int pvPage) { FPreviewPageNo = pvPage; }
    const QString& PageHeading() const { return FPageHeading; }
    TPrintSystem* Child() const { return FChild.get(); }
    double CharWidth() const { return FCharWidth; }
    int CharHeight() const { return FCharHeight; }
    // The printer error of the last SendToPrinter; empty when it went well.
    const QString& PrintError() const { return FPrintError; }
    // The job was abandoned while its pages went out.
    bool Cancelled() const { return FCancelled; }
    // Why the output file could not be completed; empty when it was.
    const QString& OutputError() const { return FOutputError; }

private:
    // Kept clear at the right of the page, as right-aligned text is.
    static constexpr int RIGHT_MARGIN = 25;
    explicit TPrintSystem(const TPrintSystemSettings& pvSettings);
    bool OpenFileOutput(const QString& pvHeading, const QString& pvDiskFilename, int pvAutoRefresh);
    bool PreparePage();
    void CallHeadingProc(const QString& pvHeading, bool pvInitialHeading);
    void Progress(const QString& pvSuffix, QChar pvKind) const;
    void PrintDrawn(int pvPosition, QChar pvFont, QString pvOutput, bool pvRedrawn);
    void DrawCommand(int pvPosition, int& x, int& y, QString& pvOutput);
    bool IntelligentPageBreak(bool pvForcePage);
    void SetPrintFonts(QChar pvOption, bool pvForceScreen, const QString& pvColour);
    void SetPrintCharSize();
    void SetPrintCharHeight();
    int TextWidth(const QString& pvText);
    // Fonts and their measures are made once, not at every command.
    const QFont& FontFor(const TPrintFont& pvFont);
    // The page's width where drawing is being done, in the drawing's units.
    int PageWidth() const;
    // Drawing is made smaller when the report's widest line is wider than
    // the page, so that nothing is cut at the right edge.
    double ScaleToFitTheWidestLine() const;
    // While laying out: the scale the pages will be drawn at as far as the
    // lines so far tell, and so the height a page holds at that scale. The
    // scale only falls as lines come, so a page laid out at it never
    // overflows when drawn.
    double LaidOutScale();
    int PageRoom();
    void BeginDrawing();
    // Where centred text starts; at the top of a page it keeps left of the logo.
    int CentredClearOfTheLogo(int pvTextWidth, int y) const;
    // Where the logo starts across the page at the height y; -1 when no
    // logo reaches down to y.
    int LogoLeftAt(int y) const;
    // Printer pixels for screen pixels while printing; unchanged otherwise.
    int ToOutput(double pvScreenPixels) const;
    void DrawText(int x, int y, const QString& pvText);
    void DrawPictureRecord(const QString& pvText);
    // Where the next new line starts: below the line, and below any picture
    // drawn on it.
    int NextLineTop(int pvAfterLine);
    void WaitForSpooler() const;
    void CloseFile(bool pvShowOutput);

    TPrintSystemSettings FSettings;
    std::unique_ptr<TPrintFileOutput> FFile;
    std::unique_ptr<TPrintSystem> FChild;
    std::unique_ptr<TPrintJob> FJob;
    std::unique_ptr<QPainter> FPainter; // drawing: on the page image or the printer
    QStringList FPrinterData;
    // The report's pictures; a picture record names one by its place here.
    std::vector<TPrintPicture> FPictures;
    // The bottom of the lowest picture on the current line; -1 when none.
    int FPictureBottom = -1;
    // Where the page being laid out begins below its heading.
    int FPageBodyTop = 0;
    QImage FPrinterImage;
    QImage FLogo;
    QSize FPageSize;
    double FBitmapPpi = 96; // the page image's pixels per inch
    int FPrinterDpi = 96;
    QString FPrinterName;
    QString FPrintError;
    QString FOutputError;

    std::vector<std::pair<TPrintFont, QFont>> FFonts;
    struct TMeasure {
        QFont Font;
        const QPaintDevice* Device;
        QFontMetrics Measures;
        QHash<QString, int> Widths; // texts measured so far
    };
    TMeasure& Measure(const QFont& pvFont, const QPaintDevice* pvDevice);
    std::vector<TMeasure> FMeasures;
    QFont FOutputFont; // the font selected on the output device
    QFont FBitmapFont; // the font selected on the page image
    QColor FOutputColour = Qt::black;
    QChar FCharDefPrinter = u'D';
    int FCharHeight = 0;
    double FCharWidth = 1;
    int FConditionalFFPosn = 0;
    int FDataInsertPos = 0;
    QString FFooterText;
    int FHeadingBackground = 0;
    int FInitialLastActLineY = 0;
    int FLastActualLineX = 0;
    int FLastActualLineY = 0;
    // Where the columns move so that no text runs into the next, and the
    // right end of the widest centred text, on the page image.
    TColumnShifts FColumns;
    int FWidestCentred = 0;
    // The right end of the text on the line being laid out or drawn; -1 before any.
    int FLineEnd = -1;
    double FDrawScale = 1;
    QChar FLastFontSet;
    int FLastLinePrinted = 0;
    int FOutputHeight = 0;
    // PageRoom's answer for the page FPageRoomPage.
    int FPageRoom = 0;
    int FPageRoomPage = -1;
    QString FPageHeading;
    int FPageNumber = 1;
    bool FPassToChild = false;
    int FPreviewPageNo = 1;
    int FTopOfPage = 0;
    // The first record of the page being laid out.
    int FPageStartRecord = 1;
    bool FUsingPrinter = false;
    // Records are being replayed: commands draw and are not stored.
    bool FRedrawing = false;
    bool FCancelled = false;
    QString FPrinterDestinationAll;
};

// Held from creating a print system until its first page is begun. Like the
// platform's critical section, the holding thread may enter again.
QRecursiveMutex& PrintCriticalSection();
