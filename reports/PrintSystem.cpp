// Creating a print system, the commands and closing: the engine's entry
// points. Pages, footers and the two drawing passes are in PrintSystemPages.
#include "reports/PrintSystem.h"
#include "support/PrivateFiles.h"

#include "library/gxLanguageTranslation.h"
#include "platform/PrinterLayer.h"
#include "reports/PrintText.h"
#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"
#include "support/WindowsInfo.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QRecursiveMutex>
#include <QTimer>

#include <cmath>

namespace {
const QString CREATE = QStringLiteral("PrintSystemCreate");
const QString CRLF = QStringLiteral("\r\n");

// Enters the section for its scope, and says so in the log on the way out.
class TCriticalSection {
public:
    // The two log lines around lock() show how long a job waited for another one. Unlocking in the
    // destructor covers the early returns in Create as well.
    TCriticalSection() {
        LoggingSystemLogMessage(CREATE, QStringLiteral("waiting for critical section"));
        PrintCriticalSection().lock();
        LoggingSystemLogMessage(CREATE, QStringLiteral("waited for critical section"));
    }
    ~TCriticalSection() {
        PrintCriticalSection().unlock();
        LoggingSystemLogMessage(CREATE, QStringLiteral("Left critical section"));
    }
    // A copy would unlock the mutex a second time.
    TCriticalSection(const TCriticalSection&) = delete;
    TCriticalSection& operator=(const TCriticalSection&) = delete;
};

QString FileExtension(QChar pvDestination) {
    switch (pvDestination.unicode()) {
    case u'C':
        return QStringLiteral(".csv");
    case u'D':
        return QStringLiteral(".prn");
    case u'F':
        return QStringLiteral(".forum");
    // Covers both HTML kinds, the ordinary file and the one for the LAN folder.
    default:
        return QStringLiteral(".html");
    }
}

// A report heading as a file name: nothing that could name another folder.
QString HeadingAsFileName(const QString& pvHeading) {
    static const QString REFUSED = QStringLiteral("/\\:*?\"<>|");
    QString lvName = pvHeading;
    // Each refused or control character becomes one underscore, so the length stays the same:
    // "Sales 1/2: May" turns into "Sales 1_2_ May".
    for (QChar& lvChar : lvName) {
        if (REFUSED.contains(lvChar) || lvChar.unicode() < 32) {
            lvChar = u'_';
        }
    }
    return lvName;
}
} // namespace

// Made on first use, which the language keeps safe between threads. It is recursive so that the
// thread holding it may enter again, for instance when a heading procedure called inside Create
// makes a print system of its own.
QRecursiveMutex& PrintCriticalSection() {
    static QRecursiveMutex lvMutex;
    return lvMutex;
}

// The settings are the system's own copy: PreparePage fills in missing page sizes there without
// changing the caller's.
TPrintSystem::TPrintSystem(const TPrintSystemSettings& pvSettings) : FSettings(pvSettings) {}

void TPrintSystem::SetHeadingProc(const TPrintSystemHeadingProc& pvProc) {
    FSettings.PrintSystemHeadingProc = pvProc;
    // Handed down the whole chain, because each child calls its heading procedure for itself.
    if (FChild) {
        FChild->SetHeadingProc(pvProc);
    }
}

TPrintSystem::~TPrintSystem() = default;

// Does nothing without a message procedure. In this unit 'M' goes with a step that starts, 'N'
// with one that is done, and 'X' with a file that is to be shown.
void TPrintSystem::Progress(const QString& pvSuffix, QChar pvKind) const {
    if (FSettings.PrintSystemMessageProc) {
        FSettings.PrintSystemMessageProc(
            ProgressText(FPageHeading, FSettings.PrintSystemPreHeading, pvSuffix), pvKind);
    }
}

// Builds a chain of print systems, one for each destination letter: the first letter is this
// system's, and the rest go to a child made by calling Create again. "SD" gives a screen system
// whose child writes plain text. Null means that this system could not be made; a child that fails
// only leaves its parent without one.
std::unique_ptr<TPrintSystem> TPrintSystem::Create(const TPrintRequest& pvRequest) {
    const TPrintSystemSettings& lvSettings = pvRequest.Settings;
    const QString& pvHeading = pvRequest.Heading;
    const QString& pvDestination = pvRequest.Destination;
    const QString& pvDiskFilename = pvRequest.DiskFilename;
    LoggingSystemEnterProc(QStringLiteral("PrintSystemCreate: ") + pvHeading + QLatin1Char(' ') +
                           pvDestination);
    // A blank destination gives null without an error message, unlike the refusals below.
    if (pvDestination.trimmed().isEmpty()) {
        return nullptr;
    }
    // Looks at the whole string, so an 'H' meant for a child is refused here, before its parent
    // has created anything.
    if (pvDiskFilename.trimmed().isEmpty() && pvDestination.contains(QLatin1Char('H'))) {
        LoggingSystemLogMessage(CREATE, QStringLiteral("HTML not supported: ") + pvHeading);
        PrintSystemError(lvSettings,
                         QStringLiteral("HTML output is not supported for this report:") + CRLF +
                             pvHeading);
        return nullptr;
    }
    if (lvSettings.PrintSystemMessageProc) {
        lvSettings.PrintSystemMessageProc(pvHeading + QStringLiteral("-Initialising"), u'M');
    }
    // The letters are searched anywhere in the string. With no printer present "DP" therefore
    // fails now, and not after the text file has been opened.
    const bool lvNeedsPrinter = pvDestination.contains(QLatin1Char('P')) ||
                                pvDestination.contains(QLatin1Char('S')) ||
                                pvDestination.contains(QLatin1Char('2'));
    if (pvDestination != QLatin1String("N") && lvNeedsPrinter &&
        (!lvSettings.Printers || lvSettings.Printers->Printers().isEmpty())) {
        LoggingSystemLogMessage(CREATE, QStringLiteral("no default printer"));
        PrintSystemError(lvSettings, QStringLiteral("No printers found"));
        return nullptr;
    }

    std::unique_ptr<TPrintSystem> lvSystem(new TPrintSystem(lvSettings));
    TPrintSystem& ps = *lvSystem;
    {
        // Held while this system is set up and its first heading printed. The block ends before
        // the child is created, so the child enters the section on its own account.
        const TCriticalSection lvSection;
        QString lvDestination = pvDestination;
        if (lvDestination.contains(QLatin1Char('?')) && lvSettings.PrintSystemGetDestinationProc) {
            lvDestination = lvSettings.PrintSystemGetDestinationProc(lvDestination);
        }
        // "PDL" makes this system 'P' and leaves "DL"; the child then takes 'D' and leaves "L" to
        // its own child. An empty answer to the question gives a null character, which is refused
        // below as not available.
        ps.PrinterDestination = lvDestination.isEmpty() ? QChar() : lvDestination.at(0);
        ps.FPrinterDestinationAll = lvDestination.mid(1, 99);
        const QString& lvLogo = lvSettings.PrintSystemLogoFile;
        if (lvSettings.PrintSystemUsePrintoutImage && !lvLogo.isEmpty() &&
            QFileInfo::exists(lvLogo)) {
            // A logo that cannot be read is reported, but the report goes on without it.
            if (!ps.FLogo.load(lvLogo)) {
                PrintSystemError(lvSettings,
                                 QStringLiteral("Unable to load image file from disk: ") + lvLogo);
            }
        }
        // A blank heading stays empty, so that the pre-heading never stands alone.
        ps.FPageHeading = pvHeading.trimmed().isEmpty()
                              ? QString()
                              : lvSettings.PrintSystemPreHeading + pvHeading;
        ps.FFooterText = pvRequest.FooterText;
        ps.FHeadingBackground = pvRequest.ClassNo;

        const QChar lvCode = ps.PrinterDestination;
        // A file is opened or a page image prepared, and either must succeed before anything is
        // printed. Destination none passes through with nothing set up, as Print returns at once
        // for it.
        if (IsFileDestination(lvCode)) {
            if (!ps.OpenFileOutput(pvHeading, pvDiskFilename, pvRequest.AutoRefresh)) {
                return nullptr;
            }
        } else if (IsDrawnDestination(lvCode)) {
            if (!ps.PreparePage()) {
                return nullptr;
            }
        } else if (lvCode != PRINT_SYSTEM_DESTINATION_NONE) {
            LoggingSystemLogMessage(
                CREATE, QStringLiteral("=== ERROR destination not available: ") + lvDestination);
            PrintSystemError(lvSettings,
                             QStringLiteral("This output is not available: ") + lvDestination);
            return nullptr;
        }
        // Only now can the heading be printed, since it comes back through Print on this system.
        // FChild is still null, so the child does not receive this heading; it prints its own when
        // it is created.
        if (!pvRequest.NoFirstHeading) {
            ps.CallHeadingProc(ps.FPageHeading, true);
        }
        ps.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    }

    const QString& lvRest = ps.FPrinterDestinationAll;
    TPrintRequest lvChild = pvRequest;
    // Only the first system of the chain keeps the automatic refresh.
    lvChild.AutoRefresh = 0;
    // A lone "?" left over is the mark for asking, not a destination, and makes no child.
    if (!lvRest.isEmpty() && lvRest != QLatin1String("?")) {
        lvChild.Destination = lvRest;
        ps.FChild = Create(lvChild);
        // Print sends commands on only while this is set. A child that could not be created leaves
        // it false, and the parent works alone.
        ps.FPassToChild = ps.FChild != nullptr;
    } else if (pvRequest.UseLanOutput && !lvRest.contains(QLatin1Char('L')) &&
               ps.PrinterDestination != PRINT_SYSTEM_DESTINATION_LAN) {
        // The LAN copy is added at the end of the chain, when no letters are left. With
        // UseLanOutput "SD" becomes screen, text, LAN; the LAN system stops there because its own
        // destination is already 'L'. Without a disk file name there is only a message, and the
        // system is still returned.
        if (!pvDiskFilename.trimmed().isEmpty()) {
            lvChild.Destination = QStringLiteral("L");
            lvChild.UseLanOutput = true;
            ps.FChild = Create(lvChild);
            ps.FPassToChild = ps.FChild != nullptr;
        } else {
            PrintSystemError(
                lvSettings,
                QStringLiteral("HTML via LAN output is not supported for this report:") + CRLF +
                    pvHeading);
        }
    }
    return lvSystem;
}

// Works out folder, name and extension, then opens the file. A heading "A/B" for CSV in the folder
// "out" gives "out/A_B.csv". False means that the error has been reported, and Create then returns
// null.
bool TPrintSystem::OpenFileOutput(const QString& pvHeading, const QString& pvDiskFilename,
                                  int pvAutoRefresh) {
    const QChar lvCode = PrinterDestination;
    QString lvFolder = lvCode == PRINT_SYSTEM_DESTINATION_LAN
                           ? FSettings.PrintSystemTempLanOutputDirectory
                           : FSettings.PrintSystemFileOutputDirectory;
    QString lvName = HeadingAsFileName(pvHeading);
    if (!pvDiskFilename.trimmed().isEmpty()) {
        const QFileInfo lvGiven(pvDiskFilename);
        lvName = ValidateFilename(lvGiven.fileName());
        // Only a name with a slash brings its own folder. For a bare name path() gives ".", which
        // would push aside the folder from the settings.
        if (pvDiskFilename.contains(QLatin1Char('/'))) {
            lvFolder = lvGiven.path();
        }
    }
    // An empty folder stays empty and means the current one; adding a slash would turn it into the
    // root.
    if (!lvFolder.isEmpty() && !lvFolder.endsWith(QLatin1Char('/'))) {
        lvFolder += QLatin1Char('/');
    }
    MakePrivateFolder(lvFolder.isEmpty() ? QStringLiteral(".") : lvFolder);
    // Whether the folder could be made is judged by looking for it afterwards, which also accepts
    // one that was there before.
    if (!lvFolder.isEmpty() && !QFileInfo(lvFolder).isDir()) {
        const QString lvError =
            QStringLiteral("Unable to create printer spool directory: ") + lvFolder;
        LoggingSystemLogMessage(CREATE, lvError);
        PrintSystemError(FSettings, lvError);
        return false;
    }
    OutputFilename = lvFolder + lvName + FileExtension(lvCode);
    // Has to be asked before Open, which puts a file under this name itself.
    if (lvCode == PRINT_SYSTEM_DESTINATION_HTML && QFileInfo::exists(OutputFilename)) {
        LoggingSystemLogMessage(CREATE, QStringLiteral("Html output exists"));
        HtmlOutputExisted = true;
    }
    FFile = std::make_unique<TPrintFileOutput>(lvCode, FSettings);
    QString lvReason;
    if (!FFile->Open(OutputFilename, pvAutoRefresh, lvReason)) {
        LoggingSystemLogMessage(CREATE, QStringLiteral("error opening output file: ") +
                                            OutputFilename + CRLF + lvReason);
        PrintSystemError(FSettings, QStringLiteral("Unable to open printer spool file: ") +
                                        OutputFilename + CRLF + lvReason);
        FFile.reset();
        return false;
    }
    return true;
}

// Turns the paper size into a page image at the screen's scale and sets the measures that drawing
// starts from. A page width, height or resolution of 0 in the settings is taken from the default
// printer; when all three are given, the printer is not asked.
bool TPrintSystem::PreparePage() {
    TPrinterLayer& lvPrinters = *FSettings.Printers;
    if (FSettings.PrintSystemCustomPageWidth == 0 || FSettings.PrintSystemCustomPageHeight == 0 ||
        FSettings.PrintSystemPrinterDpi == 0) {
        const std::optional<TPageGeometry> lvPage =
            lvPrinters.PageGeometry(lvPrinters.DefaultPrinter());
        // The resolution is a divisor further down, so a printer that reports 0 or less is
        // refused.
        if (!lvPage || lvPage->Dpi <= 0) {
            LoggingSystemLogMessage(CREATE, QStringLiteral("error retrieving Printer Page Width"));
            PrintSystemError(
                FSettings,
                QStringLiteral("Error retrieving Printer sizes - is a default printer set up?"));
            return false;
        }
        if (FSettings.PrintSystemCustomPageWidth == 0) {
            FSettings.PrintSystemCustomPageWidth = lvPage->Width;
        }
        if (FSettings.PrintSystemCustomPageHeight == 0) {
            FSettings.PrintSystemCustomPageHeight = lvPage->Height;
        }
        // Taken over even when only a size was missing, because a size from the printer counts in
        // that printer's dots.
        FSettings.PrintSystemPrinterDpi = lvPage->Dpi;
    }
    const double lvPpi = FSettings.ScreenPpi;
    const int lvDpi = FSettings.PrintSystemPrinterDpi;
    FPrinterDpi = lvDpi;
    // The page image is the page at the screen's size; text on it is measured
    // at the same scale, so what fits on the preview fits on paper.
    const int lvScaling = AdjustforWindowsScaling(100, lvPpi);
    // lvScaling is a percentage: at 125 a screen of 96 per inch gives 120 for the bitmap.
    FBitmapPpi = lvPpi * lvScaling / 100.0;
    // Printer dots to screen pixels, then the Windows scaling. 2480 dots at 300 per inch on a
    // screen of 96 give 793.6, rounded to 794 before scaling. lvPpi is a double, so the division
    // loses no fraction.
    auto lvScaled = [&](int pvPrinterPixels) {
        return AdjustforWindowsScaling(int(std::lrint(lvPpi * pvPrinterPixels / lvDpi)), lvPpi);
    };
    const int lvWidth = lvScaled(FSettings.PrintSystemCustomPageWidth);
    const int lvHeight = lvScaled(FSettings.PrintSystemCustomPageHeight);
    LoggingSystemLogMessage(CREATE, QStringLiteral("Width=%1/%2*%3=%4")
                                        .arg(FSettings.PrintSystemCustomPageWidth)
                                        .arg(lvDpi)
                                        .arg(lvPpi)
                                        .arg(lvWidth));
    LoggingSystemLogMessage(CREATE, QStringLiteral("Height=%1/%2*%3=%4")
                                        .arg(FSettings.PrintSystemCustomPageHeight)
                                        .arg(lvDpi)
                                        .arg(lvPpi)
                                        .arg(lvHeight));
    FPrinterImage = QImage(lvWidth, lvHeight, QImage::Format_RGB32);
    // QImage throws nothing when memory runs out or a side is 0; it is simply null.
    if (FPrinterImage.isNull()) {
        LoggingSystemLogMessage(CREATE, QStringLiteral("Error allocating internal memory buffer"));
        PrintSystemError(
            FSettings,
            QStringLiteral("Error allocating internal memory buffer in PrintSystemCreate"));
        return false;
    }
    // QImage keeps its resolution per metre, and 0.0254 metres are one inch: 96 per inch becomes
    // 3780. A painter on the image sizes point fonts by this, so it must be set before any text is
    // measured or drawn.
    const int lvDotsPerMeter = int(std::lrint(FBitmapPpi / 0.0254));
    FPrinterImage.setDotsPerMeterX(lvDotsPerMeter);
    FPrinterImage.setDotsPerMeterY(lvDotsPerMeter);
    // The pixels of a new QImage are not initialised.
    FPrinterImage.fill(Qt::white);
    FMeasures.clear();
    FPageSize = FPrinterImage.size();
    // The height before Windows scaling: 3508 dots at 300 per inch and a screen of 96 give 1123.
    // With scaling in use, 5 is taken off first and the rest is scaled. The preview divides by
    // this value to fit a page into its window.
    FOutputHeight = int(std::lrint(lvPpi * FSettings.PrintSystemCustomPageHeight / lvDpi));
    if (lvScaling != 100) {
        FOutputHeight = AdjustforWindowsScaling(FOutputHeight - 5, lvPpi);
    }
    LoggingSystemLogMessage(CREATE, QStringLiteral("OutputHeight=%1/%2*%3=%4")
                                        .arg(FSettings.PrintSystemCustomPageHeight)
                                        .arg(lvDpi)
                                        .arg(lvPpi)
                                        .arg(FOutputHeight));
    FLastActualLineX = 100;
    FLastActualLineY = FInitialLastActLineY;
    SetPrintCharSize();
    return true;
}

void TPrintSystem::CallHeadingProc(const QString& pvHeading, bool pvInitialHeading) {
    if (!FSettings.PrintSystemHeadingProc) {
        return;
    }
    // The child paginates itself: it takes no continuation heading of ours.
    const bool lvHideFromChild = !pvInitialHeading && FChild;
    if (lvHideFromChild) {
        FPassToChild = false;
    }
    FSettings.PrintSystemHeadingProc(QStringLiteral("P"), FHeadingBackground, pvHeading, *this);
    if (lvHideFromChild) {
        // Setting it back to true is right here because the flag was only cleared when there is a
        // child, and Create sets it together with FChild.
        FPassToChild = true;
    }
}

// Takes a new command or, when pvPosition is negative, replays a stored one. The text is
// translated, offered to the child and then written to the file or drawn. The result is true for
// each command that does not throw, also for those that leave no trace on this output.
bool TPrintSystem::Print(int pvPosition, QChar pvFont, const QString& pvOutput,
                         bool pvDoNotPassToFiles, int pvTranslationOption) {
    const QChar lvCode = PrinterDestination;
    if (lvCode == PRINT_SYSTEM_DESTINATION_NONE) {
        return true;
    }
    QString lvText = pvOutput;
    if (pvTranslationOption == PRINT_SYSTEM_TRANSLATE) {
        lvText = LanguageTranslationTranslateText(lvText);
    } else if (pvTranslationOption == PRINT_SYSTEM_TRANSLATE_AS_NUMBER) {
        lvText = LanguageTranslationTranslateNumber(lvText);
    }
    if (lvCode == PRINT_SYSTEM_DESTINATION_CSV) {
        FFile->Print(pvPosition, pvFont, lvText);
        return true;
    }
    int lvPosition = pvPosition;
    QChar lvFont = pvFont;
    bool lvRedrawn = FUsingPrinter || FRedrawing;
    if (pvPosition < 0) {
        // A negative position counts stored records from -1, so -1 is index 0 and -5 is index 4.
        // An index past the end gives an empty record, which becomes position 0 with the font kept
        // and no text.
        const QString lvRecord = FPrinterData.value(-pvPosition - 1);
        lvFont = lvRecord.isEmpty() ? PRINT_SYSTEM_KEEP_FONT : lvRecord.at(0);
        // Skips the font character and the separator after it; what follows is the position,
        // another separator and the text. The text is cut at the first separator only, so it may
        // contain more of them. With none, lvEnd is -1, left() returns the whole rest as the
        // position, and the text is empty.
        const QString lvRest = lvRecord.mid(2);
        const qsizetype lvEnd = lvRest.indexOf(PRINT_RECORD_FIELD);
        lvPosition = lvRest.left(lvEnd).toInt();
        lvText = lvEnd < 0 ? QString() : lvRest.mid(lvEnd + 1);
        lvRedrawn = true;
    }
    // The child gets a command when it is first issued, not when stored data is drawn again, or it
    // would print the line twice. pvDoNotPassToFiles holds the command back only from a child that
    // writes a file. The text is already translated, so it is passed on with no further
    // translation.
    if (!lvRedrawn && FChild && FPassToChild &&
        !(IsFileDestination(FChild->PrinterDestination) && pvDoNotPassToFiles)) {
        FChild->Print(lvPosition, lvFont, lvText, pvDoNotPassToFiles, PRINT_SYSTEM_NO_TRANSLATE);
    }
    if (IsFileDestination(lvCode)) {
        FFile->Print(lvPosition, lvFont, lvText);
        return true;
    }
    // Table commands mean nothing on a drawn page. They are dropped only here, after the child has
    // had them, so that an HTML child still gets its table.
    switch (lvPosition) {
    case PRINT_SYSTEM_HTML_START_TABLE:
    case PRINT_SYSTEM_HTML_END_TABLE:
    case PRINT_SYSTEM_HTML_END_CELL:
    case PRINT_SYSTEM_HTML_END_ROW:
    case PRINT_SYSTEM_HTML_END_ROW_5:
        return true;
    default:
        break;
    }
    try {
        PrintDrawn(lvPosition, lvFont, lvText, lvRedrawn);
    } catch (const std::exception&) {
        PrintSystemError(FSettings, QStringLiteral("Error in PrintSystem.Print"));
        // Reported and thrown on, so that the caller also learns that the report broke off.
        throw;
    }
    return true;
}

// FDataInsertPos chooses the way: 0 appends, a positive value inserts at that index, a negative
// one replaces the record at its absolute value. Since 0 means append, record 0 cannot be replaced
// this way.
void TPrintSystem::StoreData(int pvXPos, QChar pvFontOption, const QString& pvMessage) {
    if (FDataInsertPos == 0) {
        // Text that follows on in the same font joins the last record, so a line printed in pieces
        // is replayed as one command.
        if (pvXPos == PRINT_SYSTEM_FOLLOWON && pvFontOption == PRINT_SYSTEM_KEEP_FONT &&
            !FPrinterData.isEmpty()) {
            FPrinterData.last() += pvMessage;
            return;
        }
        FPrinterData.append(PrintRecord(pvFontOption, pvXPos, pvMessage));
        return;
    }
    const QString lvRecord = PrintRecord(pvFontOption, pvXPos, pvMessage);
    if (FDataInsertPos > 0) {
        FPrinterData.insert(qMin<qsizetype>(FDataInsertPos, FPrinterData.size()), lvRecord);
        // Moves on so that several records keep their order: starting from 5, three of them land
        // at 5, 6 and 7. An index past the end is cut to the end, since inserting beyond it is not
        // allowed.
        ++FDataInsertPos;
    } else if (-FDataInsertPos < FPrinterData.size()) {
        FPrinterData[-FDataInsertPos] = lvRecord;
    }
}

void TPrintSystem::LogPrintData() const {
    if (!FSettings.PrintSystemLogRawPrintout) {
        return;
    }
    Progress(QStringLiteral("-Logging data"), u'M');
    for (const QString& lvRecord : FPrinterData) {
        LoggingSystemLogMessage(QStringLiteral("LogPrintData"), lvRecord);
    }
    Progress(QStringLiteral("-Data logged"), u'N');
}

void TPrintSystem::WaitForSpooler() const {
    if (FSettings.CloseWaitMs > 0) {
        // The event loop keeps windows and timers alive during the wait, which a sleep would not.
        QEventLoop lvWait;
        QTimer::singleShot(FSettings.CloseWaitMs, &lvWait, &QEventLoop::quit);
        lvWait.exec();
    }
}

void TPrintSystem::CloseFile(bool pvShowOutput) {
    // A reference to the member, so the reason stays with the system after this method has
    // returned.
    QString& lvError = FOutputError;
    if (!FFile->Close(lvError)) {
        LoggingSystemLogMessage(QStringLiteral("PrinterClose"),
                                QStringLiteral("=== ERROR ") + OutputFilename + CRLF + lvError);
        PrintSystemError(FSettings, QStringLiteral("Unable to write printer spool file: ") +
                                        OutputFilename + CRLF + lvError);
        // Leaves before the progress messages, so an incomplete file is not announced as output.
        return;
    }
    const QString lvShown = QStringLiteral("-Output to ") + OutputFilename;
    // A file that is to be shown gets both messages, first 'X' and then 'N'; otherwise only the
    // second is sent.
    if (pvShowOutput) {
        Progress(lvShown, u'X');
    }
    Progress(lvShown, u'N');
}

// Finishes this system's output and then closes the child, which does the same for its own. A file
// is closed, a printer gets the whole stored report, and a screen system draws its first page and
// stays ready for the preview.
void TPrintSystem::PrinterClose(bool pvShowOutput) {
    const QString lvCaller = QStringLiteral("PrinterClose");
    LoggingSystemEnterProc(lvCaller);
    const QChar lvCode = PrinterDestination;
    if (lvCode != PRINT_SYSTEM_DESTINATION_NONE) {
        // The closing footer is stored as a record instead of being drawn here, so it must be in
        // place before SendToPrinter or PreviewPrintout runs. It does not go to the child, which
        // stores its own when it is closed.
        StoreData(FOOTER_POSITION_NO_FF, PRINT_SYSTEM_KEEP_FONT, QString());
    }
    if (IsFileDestination(lvCode)) {
        CloseFile(pvShowOutput);
    } else if (lvCode == PRINT_SYSTEM_DESTINATION_PRINTER ||
               lvCode == PRINT_SYSTEM_DESTINATION_SECOND) {
        FPrinterName = FSettings.Printers->DefaultPrinter();
        bool lvPrinterFound = true;
        if (lvCode == PRINT_SYSTEM_DESTINATION_SECOND) {
            FPrinterName = FSettings.PrintSystemSecondPrinter;
            // The second printer is a name from the settings and may no longer be installed. Then
            // FPrintError keeps the message and nothing is printed, but the closing callback and
            // the child below still get their turn.
            const qsizetype lvIndex = FSettings.Printers->Printers().indexOf(FPrinterName);
            lvPrinterFound = lvIndex >= 0;
            const QString lvMessage =
                lvPrinterFound ? QStringLiteral("printer index ") + QString::number(lvIndex)
                               : QStringLiteral("Cannot access printer: ") + FPrinterName;
            LoggingSystemLogMessage(QStringLiteral("PrintSystem.PrinterClose"), lvMessage);
            if (!lvPrinterFound) {
                FPrintError = lvMessage;
                PrintSystemError(FSettings, lvMessage);
            }
        }
        if (lvPrinterFound) {
            // Logged before the records are cleared below.
            LogPrintData();
            SendToPrinter();
            EndPrintJob();
            // The job is done, so the records and the page image are released. The screen branch
            // keeps both, because the preview goes on paging and may still print.
            FPrinterData.clear();
            FPrinterImage = QImage();
            Progress(QStringLiteral("-Finished"), u'N');
        }
    } else if (lvCode == PRINT_SYSTEM_DESTINATION_SCREEN) {
        LogPrintData();
        Progress(QStringLiteral("-Previewing"), u'M');
        // Draws page 1 now, so that the preview form finds a finished image when it first copies
        // one.
        PreviewPrintout(1);
        Progress(QStringLiteral("-Previewed"), u'N');
    }
    WaitForSpooler();
    // Called while the child is still open, and also when printing or writing has failed.
    if (FSettings.PrintSystemOnClose) {
        FSettings.PrintSystemOnClose(*this);
    }
    if (FChild) {
        // The child's file is announced for showing whatever pvShowOutput says for this system.
        FChild->PrinterClose(true);
    }
    LoggingSystemExitProc(lvCaller);
}
