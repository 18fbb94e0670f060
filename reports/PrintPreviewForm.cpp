/*
 * Shows the page image that the print system draws and lets the user page, zoom, print or close.
 * The constructor builds the controls, sizes the window to the page and shows the image at full
 * size; paging asks the print system to draw another page and copies the result into PrinterImage.
 * Zooming never redraws: it only changes the label's size, and the label stretches the same
 * pixmap. Print and Close both end the form through Finish, with FClosing making sure that just
 * one of them does.
 */
#include "reports/PrintPreviewForm.h"

#include "library/DialogCountdown.h"
#include "library/gxFormGeometry.h"
#include "platform/PrinterLayer.h"
#include "reports/PrintSystem.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace {
constexpr int PANEL_HEIGHT = 50;
constexpr int PANEL_HEIGHT_WITH_COUNTDOWN = 75;
constexpr int CLOSE_PANEL_WIDTH = 85;

// Logs a handler's entry and exit.
class THandlerLog {
public:
    explicit THandlerLog(QString pvName) : FName(std::move(pvName)) {
        LoggingSystemEnterProc(FName);
    }
    // The exit line is written by the destructor, so a handler that returns early, as Print and
    // Close do once FClosing is set, still logs both ends.
    ~THandlerLog() { LoggingSystemExitProc(FName); }
    THandlerLog(const THandlerLog&) = delete;
    THandlerLog& operator=(const THandlerLog&) = delete;

private:
    QString FName;
};

TgxButton* NewButton(const QString& pvCaption, const QString& pvName, QWidget* pvParent) {
    auto* lvButton = new TgxButton(pvCaption, pvParent);
    lvButton->setObjectName(pvName);
    // Typed keys and a scanner's Enter press no button here.
    lvButton->setFocusPolicy(Qt::NoFocus);
    // A push button in a dialog is otherwise auto-default and could answer Enter even without
    // focus.
    lvButton->setAutoDefault(false);
    // The size is needed at once: BuildHeadingPanel places each control from the right edge of the
    // one before it.
    lvButton->adjustSize();
    return lvButton;
}
} // namespace

TPrintPreviewForm::TPrintPreviewForm(std::unique_ptr<TPrintSystem> pvSystem)
    : TCustomDialogForm(nullptr, 0), FSystem(std::move(pvSystem)) {
    setObjectName(QStringLiteral("PrintSystem"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(FSystem->PageHeading() + QStringLiteral(" (Preview)"));
    // These controls come from the base dialog; the preview shows its own buttons and scroll area
    // instead.
    for (QWidget* lvBase : {static_cast<QWidget*>(HeaderRichEdit), static_cast<QWidget*>(OKButton),
                            static_cast<QWidget*>(CancelButton), static_cast<QWidget*>(OkButton2),
                            static_cast<QWidget*>(CancelButton2)}) {
        lvBase->hide();
    }
    PrinterScrollBox = new QScrollArea(this);
    PrinterScrollBox->setObjectName(QStringLiteral("PrinterScrollBox"));
    PrinterScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The canvas keeps the size that SetImageSize gives it. If the area resized it to the
    // viewport, a page larger than the window could not be scrolled.
    PrinterScrollBox->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    auto* lvCanvas = new QWidget;
    lvCanvas->setAutoFillBackground(true);
    PrinterImage = new QLabel(lvCanvas);
    PrinterImage->setObjectName(QStringLiteral("PrinterImage"));
    // This is what makes the zoom work: the pixmap stays at full size and is stretched to the
    // label's geometry.
    PrinterImage->setScaledContents(true);
    // A plain label has no click signal, so its mouse releases are caught in eventFilter.
    PrinterImage->installEventFilter(this);
    PrinterScrollBox->setWidget(lvCanvas);
    BuildHeadingPanel();

    const QSize lvPage = FSystem->PageSize();
    const QRect lvWork = QGuiApplication::primaryScreen()->availableGeometry();
    // Wide enough for the page, and for the buttons beside Close.
    const int lvWidth = qMax(lvPage.width() + 50,
                             NextButton->geometry().right() + 10 + CLOSE_PANEL_WIDTH);
    // Centred across the work area, 50 below its top and 50 short of its bottom, but at least 300
    // high. A page 794 wide on a work area of 1920 by 1040 gives a width of 844, a left edge of
    // 538 and a height of 940, if the buttons need no more room.
    setGeometry(lvWork.left() + qMax(0, (lvWork.width() - lvWidth) / 2), lvWork.top() + 50,
                lvWidth, qMax(300, lvWork.height() - 100));
    // Must come before the ratio and the first image size: it sets a hidden panel's height to 0
    // and gives the scroll box the width that SetImageSize reads.
    LayOut();
    // The scale at which a whole page fits above the panel, with 25 to spare. A form 940 high with
    // a panel of 50 and an output height of 1123 gives 865 / 1123, about 0.77. The qMax keeps an
    // output height of 0 from dividing by zero.
    FPreviewRatio = double(height() - HeadingPanel->height() - 25) / qMax(1, FSystem->OutputHeight());
    LoggingSystemLogMessage(QStringLiteral("PrintSystemCreate"),
                            QStringLiteral("PreviewRatio=(%1-%2-25)/%3=%4")
                                .arg(height())
                                .arg(HeadingPanel->height())
                                .arg(FSystem->OutputHeight())
                                .arg(FPreviewRatio, 0, 'g', 8));
    IncreaseFontButton->setEnabled(true);
    ReduceFontButton->setEnabled(false);
    SetupLargeImage();
    ShowPage();
}

// Defined here because the header only declares TPrintSystem, and the unique_ptr needs the full
// type to delete it.
TPrintPreviewForm::~TPrintPreviewForm() = default;

// Runs before the form has its final size, since the constructor takes the least width from where
// NextButton ends up. LayOut puts the panel in its place afterwards.
void TPrintPreviewForm::BuildHeadingPanel() {
    HeadingPanel = new QWidget(this);
    HeadingPanel->setObjectName(QStringLiteral("HeadingPanel"));
    PrintButton = NewButton(QStringLiteral("&Print"), QStringLiteral("PrintButton"), HeadingPanel);
    ReduceFontButton =
        NewButton(QStringLiteral("&Reduce"), QStringLiteral("ReduceFontButton"), HeadingPanel);
    FontAdjustTrackBar = new QSlider(Qt::Horizontal, HeadingPanel);
    FontAdjustTrackBar->setObjectName(QStringLiteral("FontAdjustTrackBar"));
    // The slider reads as a percentage of the full page size, so 100 is the scale 1.0 that the
    // form opens with.
    FontAdjustTrackBar->setRange(0, 100);
    FontAdjustTrackBar->setValue(100);
    FontAdjustTrackBar->setFocusPolicy(Qt::NoFocus);
    FontAdjustTrackBar->resize(AdjustforWindowsScaling(150), PrintButton->height());
    IncreaseFontButton =
        NewButton(QStringLiteral("&Enlarge"), QStringLiteral("IncreaseFontButton"), HeadingPanel);
    PreviousButton = NewButton(QStringLiteral("Previous"), QStringLiteral("PreviousButton"), HeadingPanel);
    NextButton = NewButton(QStringLiteral("Next"), QStringLiteral("NextButton"), HeadingPanel);
    int lvLeft = AdjustforWindowsScaling(10);
    for (QWidget* lvControl : {static_cast<QWidget*>(PrintButton),
                               static_cast<QWidget*>(ReduceFontButton),
                               static_cast<QWidget*>(FontAdjustTrackBar),
                               static_cast<QWidget*>(IncreaseFontButton),
                               static_cast<QWidget*>(PreviousButton),
                               static_cast<QWidget*>(NextButton)}) {
        lvControl->move(lvLeft, 10);
        // QRect's right() is the last pixel inside, hence the + 1. Without screen scaling, a
        // button at 10 that is 60 wide has right() 69, and the next one starts at 80.
        lvLeft = lvControl->geometry().right() + 1 + AdjustforWindowsScaling(10);
    }
    CloseButtonPanel = new QWidget(HeadingPanel);
    CloseButtonPanel->setObjectName(QStringLiteral("CloseButtonPanel"));
    CloseButton = NewButton(QStringLiteral("Close"), QStringLiteral("CloseButton"), CloseButtonPanel);
    CloseButton->move(5, 10);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(ReduceFontButton, &QPushButton::clicked, this, [this] { ReduceFontButtonClick(); });
    connect(IncreaseFontButton, &QPushButton::clicked, this, [this] { IncreaseFontButtonClick(); });
    // Connected after the value was set above, so building the panel does not run the zoom
    // handler.
    connect(FontAdjustTrackBar, &QSlider::valueChanged, this, [this] { FontAdjustTrackBarChange(); });
    connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousButtonClick(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NextButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    HeadingPanel->setVisible(FSystem->PrinterDestination == PRINT_SYSTEM_DESTINATION_SCREEN);
    HeadingPanel->resize(width(), PANEL_HEIGHT);
}

void TPrintPreviewForm::LayOut() {
    // isHidden rather than isVisible: until the form itself is shown no child counts as visible,
    // and the panel would get no height during construction. A panel hidden on purpose takes 0,
    // and the page gets the whole form.
    const int lvPanel = HeadingPanel->isHidden() ? 0 : HeadingPanel->height();
    HeadingPanel->setGeometry(0, height() - lvPanel, width(), lvPanel);
    CloseButtonPanel->setGeometry(width() - CLOSE_PANEL_WIDTH, 0, CLOSE_PANEL_WIDTH, lvPanel);
    PrinterScrollBox->setGeometry(0, 0, width(), height() - lvPanel);
    PrinterScrollBox->raise();
}

void TPrintPreviewForm::resizeEvent(QResizeEvent* pvEvent) {
    TCustomDialogForm::resizeEvent(pvEvent);
    // A resize that arrives before BuildHeadingPanel has run finds no panel, and LayOut would
    // follow a null pointer.
    if (HeadingPanel) {
        LayOut();
    }
}

void TPrintPreviewForm::ShowCountdown(const QString& pvWaitingSound, int pvMultiplier) {
    SetupCountdownTimer(pvWaitingSound, QString(), pvMultiplier);
    // Running out of time takes the same way as the Close button, so the form's place is saved
    // then too.
    SetCallBackOnTimedOut([this](TCustomDialogForm*) { CloseButtonClick(); });
    // The panel is made taller before LayOut, which keeps the panel's height and takes it off the
    // scroll box.
    HeadingPanel->resize(width(), AdjustforWindowsScaling(PANEL_HEIGHT_WITH_COUNTDOWN));
    LayOut();
    ProgressBar->setParent(HeadingPanel);
    CountdownHoldPanel->setParent(HeadingPanel);
    const int lvTop = IncreaseFontButton->geometry().bottom() + 5;
    // What is left beside Close and the hold panel, less 50 for the gaps. The bar never gets
    // narrower than 50, however small the form is.
    const int lvWidth = HeadingPanel->width() - CLOSE_PANEL_WIDTH - CountdownHoldPanel->width() - 50;
    ProgressBar->setGeometry(10, lvTop, qMax(50, lvWidth), AdjustforWindowsScaling(20));
    CountdownHoldPanel->move(ProgressBar->geometry().right() + 10, lvTop);
    ProgressBar->setValue(100);
    // setParent hides a widget, so both have to be shown again after moving into the panel.
    ProgressBar->show();
    CountdownHoldPanel->show();
    CountdownTimer->start();
    SetCountdownInUse(true);
}

// Copies the image as it stands and draws nothing, so PreviewPrintout must have drawn the wanted
// page first. The zoom stays as it is, because the label's geometry is not touched.
void TPrintPreviewForm::ShowPage() {
    PrinterImage->setPixmap(QPixmap::fromImage(FSystem->PageImage()));
}

// Sizes the label and then the canvas around it, since the scroll range follows the canvas and not
// the label. A page of 794 by 1123 at 0.5 becomes 397 by 562 on a canvas 582 high, which leaves a
// margin of 10 above and below.
void TPrintPreviewForm::SetImageSize(double pvScale, int pvLeft) {
    const QSize lvFull = FSystem->PageSize();
    const QSize lvSize(int(std::lrint(lvFull.width() * pvScale)),
                       int(std::lrint(lvFull.height() * pvScale)));
    PrinterImage->setGeometry(pvLeft, 10, lvSize.width(), lvSize.height());
    PrinterImage->parentWidget()->resize(qMax(lvSize.width() + pvLeft, PrinterScrollBox->width() - 20),
                                         lvSize.height() + 20);
}

void TPrintPreviewForm::SetTrackBarQuietly(int pvPosition) {
    // Without the blocker the new value would run FontAdjustTrackBarChange, which would size the
    // image again from the rounded percentage and move it to its own left margin.
    const QSignalBlocker lvQuiet(FontAdjustTrackBar);
    FontAdjustTrackBar->setValue(pvPosition);
}

void TPrintPreviewForm::SetupLargeImage() {
    SetImageSize(1.0, 1);
    SetTrackBarQuietly(FontAdjustTrackBar->maximum());
}

// Fits the page to the height of the view and centres it. With a ratio of 0.77 a page 794 wide
// shrinks to 611, starts at 114 in a viewport 840 wide and puts the slider at 77. A ratio above 1
// leaves the slider at its maximum.
void TPrintPreviewForm::SetupSmallImage() {
    const int lvWidth = int(std::lrint(FSystem->PageSize().width() * FPreviewRatio));
    SetImageSize(FPreviewRatio, qMax(0, (PrinterScrollBox->viewport()->width() - lvWidth) / 2));
    SetTrackBarQuietly(int(std::lrint(FontAdjustTrackBar->maximum() * FPreviewRatio)));
}

void TPrintPreviewForm::FontAdjustTrackBarChange() {
    const THandlerLog lvLog(QStringLiteral("PrintSystem.FontAdjustTrackBarChange"));
    // The cast keeps this from being a whole-number division, which would give 0 for anything
    // below the maximum. At 50 the page is half its size.
    SetImageSize(double(FontAdjustTrackBar->value()) / FontAdjustTrackBar->maximum(), 10);
    PrinterScrollBox->verticalScrollBar()->setValue(0);
}

void TPrintPreviewForm::IncreaseFontButtonClick() {
    const THandlerLog lvLog(QStringLiteral("PrintoutForm.Enlarge"));
    IncreaseFontButton->setEnabled(false);
    ReduceFontButton->setEnabled(true);
    FPrinterClickEnlarge = !FPrinterClickEnlarge;
    FUsingLargeScreen = true;
    SetupLargeImage();
    PrinterScrollBox->verticalScrollBar()->setValue(0);
}

void TPrintPreviewForm::ReduceFontButtonClick() {
    const THandlerLog lvLog(QStringLiteral("PrintoutForm.Reduce"));
    ReduceFontButton->setEnabled(false);
    IncreaseFontButton->setEnabled(true);
    FPrinterClickEnlarge = !FPrinterClickEnlarge;
    FUsingLargeScreen = false;
    SetupSmallImage();
    PrinterScrollBox->verticalScrollBar()->setValue(0);
}

// Both handlers flip FPrinterClickEnlarge, so clicking the page again goes the other way.
void TPrintPreviewForm::PrinterImageClick() {
    if (FPrinterClickEnlarge) {
        IncreaseFontButtonClick();
    } else {
        ReduceFontButtonClick();
    }
}

bool TPrintPreviewForm::eventFilter(QObject* pvWatched, QEvent* pvEvent) {
    if (pvWatched == PrinterImage && pvEvent->type() == QEvent::MouseButtonRelease) {
        PrinterImageClick();
        // The release is used up here. Passed on, it could climb to the form's mouseReleaseEvent,
        // which enlarges.
        return true;
    }
    return TCustomDialogForm::eventFilter(pvWatched, pvEvent);
}

void TPrintPreviewForm::mouseReleaseEvent(QMouseEvent* pvEvent) {
    TCustomDialogForm::mouseReleaseEvent(pvEvent);
    IncreaseFontButtonClick();
}

void TPrintPreviewForm::PreviousButtonClick() {
    const THandlerLog lvLog(QStringLiteral("PrintoutForm.Previous"));
    if (FSystem->PreviewPageNo() > 1) {
        FSystem->SetPreviewPageNo(FSystem->PreviewPageNo() - 1);
    }
    // Draw first, show second: ShowPage only copies what PreviewPrintout left in the page image.
    // On page 1 the number stays and the same page is drawn again.
    FSystem->PreviewPrintout(FSystem->PreviewPageNo());
    ShowPage();
}

void TPrintPreviewForm::NextButtonClick() {
    const THandlerLog lvLog(QStringLiteral("PrintSystem.NextButtonClick"));
    FSystem->SetPreviewPageNo(FSystem->PreviewPageNo() + 1);
    FSystem->PreviewPrintout(FSystem->PreviewPageNo());
    ShowPage();
}

void TPrintPreviewForm::PrintButtonClick() {
    const THandlerLog lvLog(QStringLiteral("PrintoutForm.Print"));
    // The wait below runs an event loop, so Close or another click can still arrive while printing
    // is under way; FClosing turns them away.
    if (FClosing) {
        return;
    }
    FClosing = true;
    // Stopped before the job starts, or the countdown could go on ticking inside the wait below.
    CountdownTimer->stop();
    PrintButton->setEnabled(false);
    TCustomDialogForm* lvSpooling = PopupLock(QStringLiteral("Spooling printer data ..."), false);
    FSystem->SendToPrinter();
    FSystem->EndPrintJob();
    hide();
    const int lvWaitMs = FSystem->Settings().CloseWaitMs;
    // A local event loop instead of a sleep keeps the windows painting while the spooler works. At
    // 0 or less there is no wait.
    if (lvWaitMs > 0) {
        QEventLoop lvWait;
        QTimer::singleShot(lvWaitMs, &lvWait, &QEventLoop::quit);
        lvWait.exec();
    }
    lvSpooling->CloseLock();
    SayWhereThePdfWent(*FSystem, QString());
    Finish(1);
}

void SayWhereThePdfWent(const TPrintSystem& pvSystem, const QString& pvSpeech) {
    const TPrinterLayer* lvPrinters = pvSystem.Settings().Printers;
    const QString lvFile = lvPrinters ? lvPrinters->LastFile() : QString();
    // Both conditions are needed: LastFile names the file, and an empty PrintError says that the
    // job did not fail.
    if (!lvFile.isEmpty() && pvSystem.PrintError().isEmpty()) {
        PopupOk(QStringLiteral("Report saved as ") + InertMarkup(lvFile) +
                    QStringLiteral("\r\n\r\n"),
                nullptr, pvSpeech);
    }
}

void TPrintPreviewForm::CloseButtonClick() {
    const THandlerLog lvLog(QStringLiteral("PrintSystem.CloseButtonClick"));
    if (FClosing) {
        return;
    }
    FClosing = true;
    CountdownTimer->stop();
    hide();
    // The place is stored under the object name, PrintSystem. Only this way out saves it; printing
    // does not.
    SaveFormSizeToINI(objectName(), geometry());
    Finish(2);
}
