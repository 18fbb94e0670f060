#pragma once

#include "support/ColourText.h"

#include <QFont>
#include <QList>
#include <QString>

#include <functional>

// The kiosk's folder for outputs in its home: reports, PDFs, what the admin
// tool writes there.
inline const QString DIRECTORY_REPORTS = QStringLiteral("Reports");

class TPrintSystem;
class TPrinterLayer;

// A font of the print engine: a face, a size in points, and a colour.
struct TPrintFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
    TColor Colour = 0x000000;
    QFont ToQFont() const;
    bool operator==(const TPrintFont&) const = default;
};

// pvOption "P" (a page of the engine's own) or what the report passes;
// pvNumber the class number given at creation.
using TPrintSystemHeadingProc = std::function<void(
    const QString& pvOption, int pvNumber, const QString& pvHeading, TPrintSystem& pvPrintSystem)>;

// The print engine's settings, shared by every print system. The program sets
// a few of them; the rest keep these values. Tests reset them.
struct TPrintSystemSettings {
    int PrintSystemAddLineSpacing = 50;
    // The printer's printable page in its pixels; 0 = asked of the printer at
    // the first creation, then kept.
    int PrintSystemCustomPageHeight = 0;
    int PrintSystemCustomPageWidth = 0;
    int PrintSystemPrinterDpi = 0;
    int PrintSystemIndentPrinter = 0;
    int PrintSystemIndentScreen = 10;
    int PrintSystemWrapAdjustment = 3;
    QString PrintSystemSetCharSizeString = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    QString PrintSystemPreHeading;
    bool PrintSystemUsePrintoutImage = true;
    QString PrintSystemLogoFile;
    int PrintSystemImageWidth = 60;
    int PrintSystemImageHeight = 60;
    bool PrintSystemUseIntelligentFF = false;
    bool PrintSystemValidateOutput = false;
    bool PrintSystemLogPrintout = false;
    bool PrintSystemLogRawPrintout = true;

    TPrintFont PrintSystemDefaultFont;
    TPrintFont PrintSystemHeadingFont;
    TPrintFont PrintSystemHighlightFont;
    TPrintFont PrintSystemSmallFont{QStringLiteral("Arial"), 8};
    TPrintFont PrintSystemSmallBoldFont{QStringLiteral("Arial"), 8, true};

    TPrintSystemHeadingProc PrintSystemHeadingProc;
    QString PrintSystemFileOutputDirectory;
    QString PrintSystemTempLanOutputDirectory;
    QString PrintSystemLanOutputDirectory;
    QString PrintSystemSecondPrinter;
    // Progress: the text and its kind ("M" working, "N" done, "X" shown).
    std::function<void(const QString& pvText, QChar pvKind)> PrintSystemMessageProc;
    // Asked now and then while the pages go out; true abandons the job.
    std::function<bool()> PrintSystemCancelled;
    std::function<QString(const QString& pvDestination)> PrintSystemGetDestinationProc;
    std::function<void(TPrintSystem&)> PrintSystemOnClose;
    // Where the engine's errors go instead of a popup, for work that must
    // not stop for a dialog.
    std::function<void(const QString& pvText)> PrintSystemErrorProc;
    // Band colours of PRINT_SYSTEM_RECTANGLE, from index 1.
    QList<TColor> PrintSystemRectangleBackground = {0xFFFFFF, 0xEEEEEE, 0xDDFFDD, 0xFFEEDD};

    TPrintFont PrintSystemHTMLDefaultFont;
    TPrintFont PrintSystemHTMLHeadingFont{QStringLiteral("Arial"), 14, true};
    TPrintFont PrintSystemHTMLSecondHeadingFont{QStringLiteral("Arial"), 12, true};
    TPrintFont PrintSystemHTMLSmallFont{QStringLiteral("Arial"), 8};
    QString PrintSystemHTMLHeadText;
    QString PrintSystemHTMLStartBodyText;
    QString PrintSystemHTMLEndBodyText;
    int PrintSystemHTMLTableBorders = 0;
    int PrintSystemHTMLTablePadding = 3;

    // The printers; none means no printer is installed.
    TPrinterLayer* Printers = nullptr;
    // The screen's pixels per inch, for the preview's page.
    double ScreenPpi = 96;
    // Close, print and abort let the spooler settle this long (the window
    // keeps running meanwhile).
    int CloseWaitMs = 1000;
};
TPrintSystemSettings& PrintSystemSettings();
// An error of the engine: to PrintSystemErrorProc when it is set, else a
// popup.
void PrintSystemError(const TPrintSystemSettings& pvSettings, const QString& pvText);
void ResetPrintSystemSettings();
