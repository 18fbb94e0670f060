/*
 * Builds, lays out and runs the program's message and question dialogs. The constructor makes the
 * controls, the setup methods fill them, and PositionButtonsAndSize places them and starts the
 * countdown if one is configured. ShowLockAndWait and ShowModalAndWait then wait for an answer,
 * which arrives through SetResult and is kept in FResult. The modal way ends the dialog itself;
 * after the locking way the caller ends it with CloseLock. The shared settings choose size,
 * placement and countdown, and may name a Responder that answers in place of a person.
 */
#include "library/CustomDialog.h"

#include "library/KeyboardKeeper.h"

#include "library/WidgetColours.h"

#include "library/DialogMarkup.h"
#include "library/gxCommon.h"
#include "library/gxLanguageTranslation.h"
#include "library/gxListBox.h"
#include "support/ColourText.h"
#include "support/DateTimeRoutines.h"
#include "support/ErrorBox.h"
#include "support/NamedColours.h"
#include "support/OutsidePicture.h"
#include "support/PopupRoutines.h"
#include "support/WindowsInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {
const QString RESULT_NAMES = QStringLiteral(", OK=1 Cancel=2 Abort=3 Retry=4 Ignore=5 Yes=6 No=7");

QRect ScreenRect() {
    const QScreen* lvScreen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1024 by 768 is assumed, so that the layout still has
    // limits to work with.
    return lvScreen ? lvScreen->geometry() : QRect(0, 0, 1024, 768);
}

QIcon IconFor(int pvOption) {
    QStyle* lvStyle = QApplication::style();
    switch (pvOption) {
    case DIALOG_ICON_QUERY:
        return lvStyle->standardIcon(QStyle::SP_MessageBoxQuestion);
    case DIALOG_ICON_ERROR:
        return lvStyle->standardIcon(QStyle::SP_MessageBoxCritical);
    case DIALOG_ICON_WAIT:
        return lvStyle->standardIcon(QStyle::SP_BrowserReload);
    case DIALOG_ICON_WARNING:
        return lvStyle->standardIcon(QStyle::SP_MessageBoxWarning);
    default:
        return lvStyle->standardIcon(QStyle::SP_MessageBoxInformation);
    }
}

QString Translated(const QString& pvText) {
    return LanguageTranslationTranslateText(pvText);
}
} // namespace

TCustomDialogSettings& CustomDialogSettings() {
    // Made on first use and shared by all dialogs; callers get a reference, so what they change
    // holds for later dialogs too.
    static TCustomDialogSettings lvSettings;
    return lvSettings;
}

namespace {
// Kept apart from the dialog settings, so ResetCustomDialogSettings leaves the handler in place.
std::function<void(const QString&)>& DialogNotShownHandler() {
    static std::function<void(const QString&)> lvHandler;
    return lvHandler;
}

// The responder's answer to a dialog that is on screen; a dialog that is not
// is refused and ends as Abort, as nobody could have answered it.
int AnswerOnScreen(TCustomDialogForm& pvDialog) {
    if (!pvDialog.isVisible()) {
        gxLog(QStringLiteral("ShowLockAndWait"),
              QStringLiteral("=== ERROR waiting on a dialog that is not shown: ") +
                  pvDialog.windowTitle());
        if (DialogNotShownHandler()) {
            DialogNotShownHandler()(pvDialog.windowTitle());
        }
        return mrAbort;
    }
    return CustomDialogSettings().Responder(pvDialog);
}
} // namespace

void SetDialogNotShownHandler(std::function<void(const QString& pvCaption)> pvHandler) {
    DialogNotShownHandler() = std::move(pvHandler);
}

void ResetCustomDialogSettings() {
    CustomDialogSettings() = TCustomDialogSettings();
}

TCustomDialogForm::TCustomDialogForm(QWidget* pvOwner, int pvWidth) : QDialog(pvOwner) {
    const TCustomDialogSettings& lvSettings = CustomDialogSettings();
    // Size, centring and the countdown's values are copied when the dialog is made, so later
    // changes to the settings do not reach it. PositionButtonsAndSize, however, reads the
    // countdown option afresh, so that one should not change while a dialog is open.
    FIncreaseSize = lvSettings.DialogIncreaseSize;
    FCenterOption = lvSettings.DialogCenterOption;
    // Only a title is asked for, with no close button, so the dialog is left through its answers;
    // closeEvent deals with a close that comes from elsewhere.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const int lvWidth = qRound(
        AdjustforWindowsScaling(pvWidth == 0 ? DEFAULT_DIALOG_WIDTH : pvWidth) * FIncreaseSize);
    resize(lvWidth, int(FIncreaseSize * DIALOG_DEFAULT_HEIGHT));
    SetWidgetColours(this, TColorToQColor(DIALOG_BACKGROUND), TColorToQColor(DIALOG_FONT_COLOR));

    const int lvIconSize = int(32 * FIncreaseSize);
    FIcon = new QLabel(this);
    FIcon->setGeometry(DIALOG_MARGIN, DIALOG_MARGIN, lvIconSize, lvIconSize);
    SetIcon(DIALOG_ICON_INFO);

    QFont lvFont = font();
    lvFont.setPointSizeF(lvFont.pointSizeF() * FIncreaseSize);
    OKButton = new TgxButton(QStringLiteral("OK"), this);
    OKButton->ModalResult = 1;
    CancelButton = new TgxButton(QStringLiteral("Cancel"), this);
    CancelButton->ModalResult = 2;
    for (TgxButton* lvButton : {OKButton, CancelButton}) {
        lvButton->setFont(lvFont);
        lvButton->resize(Scaled(75), Scaled(27));
        // Enlarged buttons are held to half the dialog's width less 30, so that two still fit side
        // by side: in a dialog 400 wide each gets at most 170.
        if (FIncreaseSize != 1.0) {
            lvButton->setMaximumWidth(lvWidth / 2 - 30);
        }
    }
    QObject::connect(OKButton, &QPushButton::clicked, this, [this] { SetResult(mrOk); });
    QObject::connect(CancelButton, &QPushButton::clicked, this, [this] { SetResult(mrCancel); });

    // These panels stand in for the two buttons in countdown mode and give the same results. They
    // stay hidden until PositionButtonsAndSize swaps them in.
    OkButton2 = new TgxPanel(this);
    OkButton2->setText(QStringLiteral("OK"));
    CancelButton2 = new TgxPanel(this);
    CancelButton2->setText(QStringLiteral("Cancel"));
    for (TgxPanel* lvPanel : {OkButton2, CancelButton2}) {
        lvPanel->setFont(lvFont);
        lvPanel->resize(OKButton->size());
        SetWidgetColours(lvPanel, NamedColour(clRed), NamedColour(clWhite));
        lvPanel->hide();
    }
    // In countdown mode these panels are the answers: Tab reaches them.
    OkButton2->TakesTheKeyboard();
    CancelButton2->TakesTheKeyboard();
    OkButton2->OnClick = [this] { SetResult(mrOk); };
    CancelButton2->OnClick = [this] { SetResult(mrCancel); };

    HeaderRichEdit = new QTextEdit(this);
    HeaderRichEdit->setReadOnly(true);
    // The heading is read, never typed into: the keyboard goes to the fields.
    HeaderRichEdit->setFocusPolicy(Qt::NoFocus);
    HeaderRichEdit->setFrameShape(QFrame::NoFrame);
    HeaderRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    HeaderRichEdit->setFont(lvFont);
    SetWidgetColours(HeaderRichEdit, TColorToQColor(DIALOG_BACKGROUND), Qt::white);
    HeaderRichEdit->setGeometry(lvIconSize + 20, DIALOG_MARGIN, lvWidth - lvIconSize - 30,
                                Scaled(20));

    StatusList = new TgxStatusList(this);
    StatusList->hide();

    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    // The countdown reads at a glance: a white bar on black, not red on red.
    SetWidgetColours(ProgressBar, NamedColour(clBlack), NamedColour(clWhite));
    QPalette lvBar = ProgressBar->palette();
    lvBar.setColor(QPalette::Highlight, NamedColour(clWhite));
    ProgressBar->setPalette(lvBar);
    ProgressBar->hide();
    CountdownHoldPanel = new TgxPanel(this);
    CountdownHoldPanel->setText(QStringLiteral("Hold"));
    CountdownHoldPanel->DoNotEnforceColour = true;
    SetWidgetColours(CountdownHoldPanel, NamedColour(clWhite), NamedColour(clBlack));
    CountdownHoldPanel->resize(qRound(AdjustforWindowsScaling(100) / 100.0 * 50 * FIncreaseSize),
                               Scaled(20));
    CountdownHoldPanel->OnClick = [this] { HoldCountdown(); };
    CountdownHoldPanel->hide();

    ColourSelectionPanel = new QWidget(this);
    auto* lvColourRows = new QVBoxLayout(ColourSelectionPanel);
    CurrentColourLabel = new TgxLabel(ColourSelectionPanel);
    lvColourRows->addWidget(CurrentColourLabel);
    for (QSlider** lvSlider : {&TrackBarRed, &TrackBarGreen, &TrackBarBlue}) {
        *lvSlider = new QSlider(Qt::Horizontal, ColourSelectionPanel);
        (*lvSlider)->setRange(0, 255);
        lvColourRows->addWidget(*lvSlider);
    }
    SetWidgetColours(TrackBarRed, NamedColour(clRed), NamedColour(clWhite));
    SetWidgetColours(TrackBarGreen, NamedColour(clLime), NamedColour(clBlack));
    SetWidgetColours(TrackBarBlue, NamedColour(clBlue), NamedColour(clWhite));
    ColourSelectionPanel->hide();

    CountdownTimer = new QTimer(this);
    CountdownTimer->setInterval(1000);
    // Single shot: another second is counted only when CountdownTimerTimer starts the timer again,
    // so a slow tick, say one that speaks, is never overtaken by the next.
    CountdownTimer->setSingleShot(true);
    QObject::connect(CountdownTimer, &QTimer::timeout, this, [this] { CountdownTimerTimer(); });
    Countdown.CountdownOption = lvSettings.CountdownOption;
    Countdown.CountdownMaximum = lvSettings.DefaultCountdownMax;
    SetTopOfUserArea();
    if (lvSettings.CountdownOption != COUNTDOWN_NONE) {
        // The countdown counts as in use only from the layout on, where the timer is started.
        SetCountdownInUse(false);
    }
}

// A dialog that goes while the rest is locked does not leave it locked: the
// lock releases itself.
TCustomDialogForm::~TCustomDialogForm() = default;

int TCustomDialogForm::Scaled(int pvValue) const {
    // Fractions are cut off, not rounded: 27 at a factor of 1.25 is 33.75 and becomes 33.
    return int(pvValue * FIncreaseSize);
}

void TCustomDialogForm::SetIcon(int IconOption) {
    // An option outside the range falls back to the information icon. The test needs
    // DIALOG_ICON_INFO to stay the lowest of the icon constants and DIALOG_ICON_WARNING the
    // highest.
    FIconOption = (IconOption >= DIALOG_ICON_INFO && IconOption <= DIALOG_ICON_WARNING)
                      ? IconOption
                      : DIALOG_ICON_INFO;
    FIcon->setPixmap(IconFor(FIconOption).pixmap(FIcon->size()));
    FIcon->raise();
    if (CustomDialogSettings().MainWindow) {
        setWindowIcon(CustomDialogSettings().MainWindow->windowIcon());
    }
}

void TCustomDialogForm::SetText(const QString& pvHeading) {
    const int lvMaxWidth = width() - HeaderRichEdit->x() - 20;
    HeaderRichEdit->resize(lvMaxWidth, HeaderRichEdit->height());
    const QString lvText = Translated(pvHeading);
    // The pictures are labels on the dialog, not part of the text, so those of the previous
    // heading must go or they would stay on top of the new one.
    qDeleteAll(FPictures);
    FPictures.clear();
    const TConvertedMarkup lvMarkup = ConvertMarkup(lvText, QString());
    ApplyMarkup(lvMarkup, *HeaderRichEdit->document());
    for (const TMarkupPicture& lvPicture : lvMarkup.Pictures) {
        auto* lvLabel = new QLabel(this);
        QString lvWhy;
        lvLabel->setPixmap(QPixmap::fromImage(
            ReadOutsidePicture(lvPicture.Filename, lvPicture.Place.size(), lvWhy)));
        lvLabel->setScaledContents(true);
        lvLabel->setGeometry(lvPicture.Place);
        lvLabel->raise();
        FPictures.append(lvLabel);
    }
    // The text is wrapped to the visible width first, because the height measured next depends on
    // where its lines break.
    HeaderRichEdit->document()->setTextWidth(HeaderRichEdit->viewport()->width());
    // The heading grows with its text, up to half the screen, then scrolls.
    const int lvNeeded = int(HeaderRichEdit->document()->size().height()) + 4;
    HeaderRichEdit->resize(lvMaxWidth, qMin(lvNeeded, qRound(ScreenRect().height() * 0.5)));
    HeaderRichEdit->show();
    // The heading's height has just changed, and what is placed below it starts from
    // TopOfUserArea.
    SetTopOfUserArea();
}

// For a dialog already on screen: the events are processed so that the new text is painted before
// the caller goes on with its work. Clicks and timers can be handled in that call too, so an
// answer may already be set on return. In countdown mode the layout also starts the running second
// afresh.
void TCustomDialogForm::UpdateText(const QString& ShowMessage) {
    SetText(ShowMessage);
    PositionButtonsAndSize();
    QCoreApplication::processEvents();
}

QString TCustomDialogForm::HeadingText() const {
    return HeaderRichEdit->toPlainText();
}

void TCustomDialogForm::SetTopOfUserArea() {
    // Whichever reaches lower counts. An icon 32 high gives 52, so a short heading that ends at 40
    // still leaves the user area starting at 52.
    TopOfUserArea = qMax(HeaderRichEdit->y() + HeaderRichEdit->height(), FIcon->height() + 20);
}

// Showing, hiding and closing all pass through here, so this is the one place to hand the keyboard
// on. It has to happen while the dialog is still visible, before the base class hides it.
void TCustomDialogForm::setVisible(bool pvVisible) {
    if (!pvVisible && isVisible()) {
        HandKeyboardOnBeforeHiding(*this, CustomDialogSettings().MainWindow);
    }
    QDialog::setVisible(pvVisible);
}

void TCustomDialogForm::keyPressEvent(QKeyEvent* pvEvent) {
    const bool lvReturn = pvEvent->key() == Qt::Key_Return || pvEvent->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, so that one is ignored. Return with
    // Shift, Ctrl or Alt is left to QDialog.
    const Qt::KeyboardModifiers lvOthers = pvEvent->modifiers() & ~Qt::KeypadModifier;
    if (lvReturn && lvOthers == Qt::NoModifier && AnswerReturn()) {
        return;
    }
    QDialog::keyPressEvent(pvEvent);
}

// Return presses the button the keyboard is on, else the dialog's default
// answer: OK (or what stands in its place, as Yes), else the first named
// button. In countdown mode OK is a panel, which a plain dialog would never
// press.
bool TCustomDialogForm::AnswerReturn() {
    // The test accepts null, so the cast below may fail and simply lead on to the next candidate.
    auto lvCanPress = [](const QWidget* pvButton) {
        return pvButton && pvButton->isVisible() && pvButton->isEnabled();
    };
    if (auto* lvFocused = qobject_cast<QPushButton*>(focusWidget()); lvCanPress(lvFocused)) {
        lvFocused->click();
        return true;
    }
    if (lvCanPress(OkButton2)) {
        OkButton2->OnClick();
        return true;
    }
    if (lvCanPress(OKButton)) {
        OKButton->click();
        return true;
    }
    for (TgxButton* lvButton : std::as_const(gxButtons)) {
        if (lvCanPress(lvButton)) {
            lvButton->click();
            return true;
        }
    }
    return false;
}

void TCustomDialogForm::PositionButtonsAndSize() {
    const int lvOption = CustomDialogSettings().CountdownOption;
    ProgressBar->hide();
    int lvHeight = 0;
    // The height needed is the bottom edge of the lowest control that is not hidden. isHidden is
    // asked rather than isVisible, because before the dialog is shown its children are not visible
    // even when they are meant to appear.
    for (QWidget* lvChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool lvButton = lvChild == OKButton || lvChild == CancelButton ||
                              lvChild == OkButton2 || lvChild == CancelButton2 ||
                              lvChild == CountdownHoldPanel || gxButtons.contains(lvChild);
        if (!lvButton && !lvChild->isHidden()) {
            lvHeight = qMax(lvHeight, lvChild->y() + lvChild->height());
        }
    }
    for (TgxButton* lvButton : std::as_const(gxButtons)) {
        if (!lvButton->isHidden()) {
            lvHeight = qMax(lvHeight, lvButton->y() + lvButton->height());
        }
    }
    // In countdown modes the panel buttons always take a row of their own, so
    // that the progress bar never covers a row of named buttons.
    if (!OKButton->isHidden() || !CancelButton->isHidden() || !OkButton2->isHidden() ||
        !CancelButton2->isHidden() || lvOption != COUNTDOWN_NONE) {
        // With content ending at 200 and buttons 27 high this gives 247. The dialog becomes 267
        // high and the buttons start at 247 - 27 - 10 = 210, ten below the content.
        lvHeight += OKButton->height() + 20;
    }
    lvHeight = qMin(lvHeight, ScreenRect().height() - 30);
    // The dialog only ever grows in width here, and is at least wide enough for both buttons.
    resize(qMax(width(), OKButton->width() + CancelButton->width() + 30), lvHeight + 20);
    OKButton->move(DIALOG_MARGIN, lvHeight - OKButton->height() - 10);
    CancelButton->move(width() - CancelButton->width() - 10, OKButton->y());
    OkButton2->move(DIALOG_MARGIN, OKButton->y());
    CancelButton2->move(width() - CancelButton2->width() - 10, OKButton->y());

    if (lvOption != COUNTDOWN_NONE) {
        // Whether Cancel is wanted is read from the plain button, which is hidden a few lines
        // below. On a second layout, as UpdateText makes, it would look unwanted, so the question
        // is asked only the first time.
        if (!FLaidOut) {
            CancelButton2->setVisible(!CancelButton->isHidden());
        }
        // A Cancel panel relabelled OK is left out, since the OK panel is always shown beside it.
        if (CancelButton2->text() == QLatin1String("OK")) {
            CancelButton2->hide();
        }
        OkButton2->show();
        OKButton->hide();
        CancelButton->hide();
        // The bar and the Hold panel appear only when the countdown can abort the dialog; a
        // multiplier of -1 switches them off even then.
        if (lvOption == COUNTDOWN_ABORT && Countdown.CountdownMultiplier != -1) {
            resize(width(), height() + Scaled(20) + 10);
            ProgressBar->setGeometry(DIALOG_MARGIN, 0,
                                     width() - 20 - CountdownHoldPanel->width() - 10, Scaled(20));
            ProgressBar->setValue(100);
            ProgressBar->show();
            CountdownHoldPanel->show();
        }
        // Placed again from the bottom edge, since the dialog may just have grown. At 267 high it
        // grew by 20 + 10 to 297: the panels go to 297 - 27 - 10 = 260 and the bar to 260 - 20 -
        // 10 = 230.
        OkButton2->move(DIALOG_MARGIN, height() - OkButton2->height() - 10);
        CancelButton2->move(width() - CancelButton2->width() - 10, OkButton2->y());
        ProgressBar->move(DIALOG_MARGIN, OkButton2->y() - ProgressBar->height() - 10);
        CountdownHoldPanel->move(width() - CountdownHoldPanel->width() - 10, ProgressBar->y());
        CountdownTimer->start();
        SetCountdownInUse(true);
    }

    const TCustomDialogSettings& lvSettings = CustomDialogSettings();
    const QWidget* lvMain = lvSettings.MainWindow;
    // The fallback when no case below applies: without a main window there is nothing to centre
    // on, and the dialog stays where it is.
    QPoint lvAt = pos();
    if (FCenterOption == DIALOG_MOUSE_CENTER) {
        lvAt = QCursor::pos();
    } else if (lvMain && FCenterOption == DIALOG_MAINFORM_CENTER) {
        const QRect lvFrame = lvMain->frameGeometry();
        // Half of the spare width goes to the left: a main window 1000 wide at 100 and a dialog
        // 400 wide give 100 + 300 = 400. A dialog wider than the window gets a negative share and
        // sticks out on both sides.
        lvAt = QPoint(lvFrame.x() + (lvFrame.width() - width()) / 2,
                      lvFrame.y() + (lvFrame.height() - height()) / 2);
    } else if (lvMain && FCenterOption == DIALOG_SCREEN_CENTER) {
        // The screen the main window is on, not the primary one, so that the dialog appears where
        // the program is being used.
        const QScreen* lvScreen = lvMain->screen();
        const QRect lvArea = lvScreen ? lvScreen->geometry() : ScreenRect();
        lvAt = QPoint(lvArea.x() + (lvArea.width() - width()) / 2,
                      lvArea.y() + (lvArea.height() - height()) / 2);
    }
    // A dialog taller than what it is centred on can end up above the top edge; it is moved down
    // to 50 so that its title and heading can be seen.
    move(lvAt.x(), lvAt.y() < 0 ? 50 : lvAt.y());
    FLaidOut = true;
}

void TCustomDialogForm::SetupCountdownTimer(const QString& pvSound1, const QString& pvSound2,
                                            int pvMultiplier) {
    // To be called before the layout, which reads the multiplier to decide on the bar and the Hold
    // panel.
    Countdown.CountdownSoundWaiting = pvSound1;
    Countdown.CountdownSoundTimedOut = pvSound2;
    Countdown.CountdownMultiplier = pvMultiplier;
    // Zero counts as not set; a maximum given in the settings is kept.
    if (Countdown.CountdownMaximum == 0) {
        Countdown.CountdownMaximum = 90;
    }
}

void TCustomDialogForm::SetCallBackOnTimedOut(std::function<void(TCustomDialogForm*)> pvValue) {
    FCallBackOnTimedOut = std::move(pvValue);
}

void TCustomDialogForm::SetCallBackOnClose(std::function<void(TCustomDialogForm*, int)> pvValue) {
    FCallBackOnClose = std::move(pvValue);
}

void TCustomDialogForm::CountdownTimerTimer() {
    CountdownTimer->stop();
    // Tick does the counting and answers with what is due; this method only carries it out:
    // something to say, the bar's new value, and then either the end or another second.
    const TCountdownTick lvTick = Countdown.Tick();
    if (lvTick.Sound && !lvTick.Sound->trimmed().isEmpty() &&
        CustomDialogSettings().SoundProcedure) {
        CustomDialogSettings().SoundProcedure(*lvTick.Sound);
    }
    ProgressBar->setValue(lvTick.Progress);
    if (lvTick.Abort) {
        // The result is set before the callback runs, so the callback finds the dialog already
        // answered as Abort.
        SetResult(mrAbort);
        if (FCallBackOnTimedOut) {
            FCallBackOnTimedOut(this);
        }
    } else if (lvTick.Restart) {
        CountdownTimer->start();
    }
}

void TCustomDialogForm::SetupAskYesNo(const QString& pvCaption, const QString& pvQuestion) {
    SetIcon(DIALOG_ICON_QUERY);
    setWindowTitle(pvCaption);
    SetText(pvQuestion);
    // Buttons and panels are both relabelled, because the layout decides which pair is shown. Only
    // the captions change: Yes still ends the dialog as OK and No as Cancel, not with the separate
    // Yes and No results.
    OKButton->setText(QStringLiteral("Yes"));
    CancelButton->setText(QStringLiteral("No"));
    OkButton2->setText(QStringLiteral("Yes"));
    CancelButton2->setText(QStringLiteral("No"));
    PositionButtonsAndSize();
}

void TCustomDialogForm::SetupColourPanels(int pvColour) {
    ColourSelectionPanel->move(DIALOG_MARGIN, TopOfUserArea);
    SetWidgetColours(ColourSelectionPanel, TColorToQColor(pvColour), Qt::black);
    CurrentColourLabel->setText(TColourToHexString(pvColour));
    for (QSlider* lvSlider : {TrackBarRed, TrackBarGreen, TrackBarBlue}) {
        // Setting a slider would otherwise call TrackBarChange, which comes back here with only
        // some of the sliders moved. The old connection is dropped as well, since each pass
        // connects again and the calls would pile up.
        QObject::disconnect(lvSlider, nullptr, this, nullptr);
        lvSlider->blockSignals(true);
    }
    // Blue is the high byte, green the middle and red the low one: 0xFF8040 gives blue 255, green
    // 128 and red 64. The value is expected to lie between 0 and 0xFFFFFF.
    TrackBarBlue->setValue(pvColour / 0x10000);
    TrackBarGreen->setValue((pvColour / 0x100) % 0x100);
    TrackBarRed->setValue(pvColour % 0x100);
    for (QSlider* lvSlider : {TrackBarRed, TrackBarGreen, TrackBarBlue}) {
        lvSlider->blockSignals(false);
        QObject::connect(lvSlider, &QSlider::valueChanged, this, [this] { TrackBarChange(); });
    }
    ColourSelectionWorking = pvColour;
}

void TCustomDialogForm::TrackBarChange() {
    // Packs the sliders back into one number in the same byte order, then refreshes the sample and
    // the hex text through the setup.
    SetupColourPanels(TrackBarBlue->value() * 0x10000 + TrackBarGreen->value() * 0x100 +
                      TrackBarRed->value());
}

int TCustomDialogForm::GetFormCanvasTextWidth(int pvNumChars) const {
    // Counts each character as a W, a wide letter, so ordinary text of that length takes less room
    // than this.
    return pvNumChars * fontMetrics().horizontalAdvance(u'W');
}

QStringList TCustomDialogForm::VisibleButtons() const {
    QStringList lvCaptions;
    for (const TgxButton* lvButton : {OKButton, CancelButton}) {
        if (!lvButton->isHidden()) {
            lvCaptions.append(lvButton->text());
        }
    }
    for (const TgxPanel* lvPanel : {OkButton2, CancelButton2}) {
        if (!lvPanel->isHidden()) {
            lvCaptions.append(lvPanel->text());
        }
    }
    for (const TgxButton* lvButton : gxButtons) {
        if (!lvButton->isHidden()) {
            lvCaptions.append(lvButton->text());
        }
    }
    return lvCaptions;
}

bool TCustomDialogForm::PressButton(const QString& pvCaption) {
    // Named buttons are searched first, so one of them wins over a standard answer with the same
    // caption. Hidden ones are passed over, and the press runs the same handler as a real click.
    // False means that nothing on the dialog carries the caption.
    for (TgxButton* lvButton : gxButtons) {
        if (!lvButton->isHidden() && lvButton->text() == pvCaption) {
            lvButton->click();
            return true;
        }
    }
    for (TgxButton* lvButton : {OKButton, CancelButton}) {
        if (!lvButton->isHidden() && lvButton->text() == pvCaption) {
            lvButton->click();
            return true;
        }
    }
    for (TgxPanel* lvPanel : {OkButton2, CancelButton2}) {
        if (!lvPanel->isHidden() && lvPanel->text() == pvCaption) {
            lvPanel->OnClick();
            return true;
        }
    }
    return false;
}

void TCustomDialogForm::SetResult(int pvResult) {
    // Storing a result other than 0 is enough to end the loop in ShowLockAndWait, and the dialog
    // then stays up until CloseLock. A modal dialog sits in exec instead, which only returns after
    // done.
    FResult = pvResult;
    if (isModal() && isVisible()) {
        done(pvResult);
    }
}

void TCustomDialogForm::ShowAndLockRest() {
    FLock.Lock(this);
    // Enabled after the lock is set, so that this dialog can be answered while the rest cannot.
    setEnabled(true);
    show();
}

int TCustomDialogForm::ShowLockAndWait(bool pvAlreadyShown) {
    // A caller that has already laid out and shown the dialog passes true, so that it is not
    // locked a second time.
    if (!pvAlreadyShown) {
        PositionButtonsAndSize();
        ShowAndLockRest();
    }
    // A hidden list could not take the keyboard, so it is shown at 10 by 10 pixels instead of its
    // full size. With several lists the last one found ends up with the keyboard.
    for (QListWidget* lvList : findChildren<QListWidget*>()) {
        if (lvList->isHidden()) {
            lvList->setGeometry(10, 10, 10, 10);
        }
        lvList->show();
        lvList->setFocus();
    }
    // Comes after the lists, so a first field takes the keyboard from them.
    if (FFirstField) {
        FFirstField->setFocus();
    }
    FIcon->raise();
    // A result left from an earlier wait would end this one at once.
    FResult = 0;
    if (CustomDialogSettings().Responder) {
        const int lvAnswer = AnswerOnScreen(*this);
        // A Responder may press a button, which sets FResult itself; what it returns counts only
        // if it did not.
        if (FResult == 0) {
            FResult = lvAnswer;
        }
    }
    // The clock and the countdown keep running underneath.
    while (FResult == 0) {
        // Sleeps until an event arrives, so waiting costs no processor time. Any handler may run
        // in here, and the dialog must outlive the loop, which reads FResult after each round.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    gxLog(QStringLiteral("ShowLockAndWait"),
          QStringLiteral("Result: ") + QString::number(FResult) + RESULT_NAMES);
    return FResult;
}

int TCustomDialogForm::ShowModalAndWait() {
    ShowingForm = true;
    FResult = 0;
    int lvResult = 0;
    if (CustomDialogSettings().Responder) {
        // With a Responder the dialog is only shown, not run with exec, which would wait for a
        // person.
        show();
        const int lvAnswer = AnswerOnScreen(*this);
        lvResult = FResult != mrNone ? FResult : lvAnswer;
    } else {
        setModal(true);
        const int lvShown = exec();
        // An answer given through SetResult goes before the value exec returns, which is used when
        // the dialog was left in another way.
        lvResult = FResult != mrNone ? FResult : lvShown;
    }
    // Kept before the dialog ends, because the close callback is given FResult.
    FResult = lvResult;
    EndDialog();
    return lvResult;
}

void TCustomDialogForm::CloseLock() {
    // If the user has moved to another window meanwhile, the one that was active before is
    // forgotten, so that the keyboard is not pulled back to it.
    if (QApplication::activeWindow() != this) {
        FLock.ForgetActiveBefore();
    }
    FLock.Release();
    // Taken before the closing steps, whose callback may destroy that widget; the QPointer then
    // turns null instead of dangling.
    const QPointer<QWidget> lvActiveBefore = FLock.ActiveBefore();
    EndDialog();
    // Given back once the dialog is gone, so that its closing does not take
    // the keyboard away again.
    GiveKeyboardBack(lvActiveBefore);
    // Cleared last: the closing steps inside EndDialog still ask for this flag to decide whether
    // the user dialogs are closed too.
    SetCountdownInUse(false);
}

void TCustomDialogForm::EndDialog() {
    // Without this flag closeEvent would refuse the close and turn it into a Cancel.
    FEnding = true;
    close();
    // A dialog already hidden by its modal loop gets no close event.
    RunCloseSteps();
}

void TCustomDialogForm::RunCloseSteps() {
    // Both closeEvent and EndDialog lead here, often in the same close, so the steps are guarded
    // to run once; otherwise the callback would be told twice.
    if (FCloseStepsRun) {
        return;
    }
    FCloseStepsRun = true;
    CountdownTimer->stop();
    if (GetCountdownInUse()) {
        CheckAndCloseUserDialogs();
    }
    if (FCallBackOnClose) {
        FCallBackOnClose(this, FResult);
    }
    if (FFreeOnClose) {
        // Deleted only when control is back in the event loop, since the methods that led here
        // still use the object.
        deleteLater();
    }
}

void TCustomDialogForm::showEvent(QShowEvent* pvEvent) {
    // A dialog belongs to the main window: a kiosk compositor (cage) then
    // shows it over the window at its own size instead of filling the screen.
    const QWidget* lvMain = CustomDialogSettings().MainWindow;
    if (!parentWidget() && windowHandle() && lvMain && lvMain->windowHandle() &&
        lvMain->windowHandle() != windowHandle()) {
        windowHandle()->setTransientParent(lvMain->windowHandle());
    }
    // The answers come last when Tab goes round, and the dialog opens on
    // its first field, if it has one.
    const std::initializer_list<QWidget*> lvAnswers = {OKButton, CancelButton, OkButton2,
                                                       CancelButton2};
    QWidget* lvLast = this;
    QWidget* lvFirstField = nullptr;
    // The focus chain is a ring, so the walk ends on coming back to the dialog, with lvLast on its
    // final widget. isVisibleTo asks whether a field will be seen once the dialog is, which can be
    // told even while it is still being shown.
    for (QWidget* lvNext = nextInFocusChain(); lvNext != this;
         lvNext = lvNext->nextInFocusChain()) {
        lvLast = lvNext;
        const bool lvField = lvNext->focusPolicy() & Qt::TabFocus && lvNext->isVisibleTo(this) &&
                             lvNext->isEnabled() &&
                             std::count(lvAnswers.begin(), lvAnswers.end(), lvNext) == 0;
        if (lvField && !lvFirstField) {
            lvFirstField = lvNext;
        }
    }
    // The constructor makes the answers before later fields are added, so in the order of creation
    // Tab would reach them first. Each is hung behind the one before, starting from the chain's
    // end.
    for (QWidget* lvAnswer : lvAnswers) {
        // An answer that already ends the chain is not ordered behind itself.
        if (lvAnswer != lvLast) {
            setTabOrder(lvLast, lvAnswer);
        }
        lvLast = lvAnswer;
    }
    if (lvFirstField) {
        lvFirstField->setFocus();
    }
    QDialog::showEvent(pvEvent);
    TakeKeyboard(*this);
}

void TCustomDialogForm::closeEvent(QCloseEvent* pvEvent) {
    if (!FEnding) {
        // Closed from outside (the window manager): the one who waits on the
        // dialog ends it, so it stays until then.
        pvEvent->ignore();
        // Counts as Cancel: a waiting loop ends with that result, and its owner then closes the
        // dialog properly.
        SetResult(mrCancel);
        return;
    }
    pvEvent->accept();
    // QWidget's handler is called rather than QDialog's, which would reject the dialog on top of
    // the answer already given.
    QWidget::closeEvent(pvEvent);
    RunCloseSteps();
}
