/*
 * Carries a window through its life: set-up, sizing, showing, counting changes and closing.
 * AfterConstruction needs the form's properties set beforehand; each show the program asks for
 * then runs LoadForm ahead of FormShow, and closing writes the edit in focus and the geometry,
 * where those options are on, ahead of FormClose. The settings and the tab counters are single
 * objects shared by the forms, while the change count and the modal state belong to each form.
 */
#include "library/gxForm.h"

#include "library/KeyboardKeeper.h"

#include "library/gxCommon.h"
#include "library/gxFormGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QWindowStateChangeEvent>

QList<int>& uvTabsheetChangesMade() {
    static QList<int> lvCounters;
    return lvCounters;
}

TgxFormSettings& FormSettings() {
    static TgxFormSettings lvSettings;
    return lvSettings;
}

void ResetFormSettings() {
    FormSettings() = TgxFormSettings();
}

void DisplayErrorMessage(const QString& temps) {
    gxLog(QStringLiteral("Error in routine"), temps);
}

TgxFormScreen::TgxFormScreen(QWidget* pvParent) : QMainWindow(pvParent) {}

void TgxFormScreen::AfterConstruction() {
    if (!NoCentred) {
        const QRect lvArea = WorkArea();
        move(lvArea.x() + (lvArea.width() - width()) / 2,
             lvArea.y() + (lvArea.height() - height()) / 2);
    }
    const QWidget* lvMain = FormSettings().MainWindow;
    if (lvMain && lvMain != this) {
        setFont(lvMain->font());
    }
    // Must follow the copying of the main window's font, which would otherwise undo the
    // enlargement.
    SetIncreaseFonts(FIncreaseFonts);
    if (DialogBox) {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        UpdatePosFromIni = false;
        UpdateSizeFromIni = false;
        LoadForm();
    }
}

void TgxFormScreen::SetIncreaseFonts(int pvPercent) {
    FIncreaseFonts = pvPercent;
    if (pvPercent <= 100) {
        return;
    }
    const QWidget* lvMain = FormSettings().MainWindow;
    QFont lvFont = font();
    // The base is the main window's size, so with one set, repeated calls do not add up. 10 points
    // at 125 percent give 12.5, rounded to 13.
    const double lvBase = lvMain ? lvMain->font().pointSizeF() : lvFont.pointSizeF();
    lvFont.setPointSizeF(qRound(lvBase * pvPercent / 100.0));
    setFont(lvFont);
}

TgxFormScreen::~TgxFormScreen() {
    // The creator's variable must outlive a form that was never shown modally, since it is written
    // here. A form that has been modal leaves it alone.
    if (FReference && !FShownModally) {
        *FReference = nullptr;
    }
}

QRect TgxFormScreen::WorkArea() const {
    const QScreen* lvScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    return lvScreen ? lvScreen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TgxFormScreen::LoadForm() {
    SizeAdjusted = false;
    const QRect lvArea = WorkArea();
    const TgxFormSettings& lvSettings = FormSettings();
    if (DialogBox && lvSettings.DialogSizeEnforce) {
        // With a font 16 pixels high, the default 15 lines and ratio 1.5 give a dialog 240 high
        // and 360 wide.
        const int lvHeight = fontMetrics().height() * lvSettings.DialogHeightLines;
        resize(qRound(lvHeight * lvSettings.DialogWidthRatio), lvHeight);
    } else if (lvSettings.MaximizeAllForms && !FIgnoreMax) {
        setGeometry(1, 1, lvArea.width(), lvArea.height());
        SizeAdjusted = true;
        // A maximised form skips the centring and the stored geometry below.
        return;
    } else if (OnSetFormSize) {
        OnSetFormSize();
    }
    if (!NoCentred) {
        move(lvArea.x() + (lvArea.width() - width()) / 2,
             lvArea.y() + (lvArea.height() - height()) / 2);
    }
    // The request to skip is used up here, before the tests, so it holds for one load even when
    // another condition would have returned anyway.
    const bool lvSkip = FSkipIni;
    FSkipIni = false;
    if (DialogBox || !(UpdatePosFromIni || UpdateSizeFromIni) || !lvSettings.FormUseIni || lvSkip ||
        GetIniFile().isEmpty()) {
        return;
    }
    const TStoredBounds lvRead = ReadStoredBounds(objectName(), TStoredBounds{});
    QList<QRect> lvMonitors;
    for (const QScreen* lvScreen : QGuiApplication::screens()) {
        lvMonitors.append(lvScreen->availableGeometry());
    }
    const TStoredBounds lvOnScreen = PullBackOnScreen(lvRead, lvArea, lvMonitors);
    // The virtual size spans all the screens of the desktop, so a form stretched over two monitors
    // keeps its stored size.
    const QSize lvDesktop = QGuiApplication::primaryScreen()
                                ? QGuiApplication::primaryScreen()->virtualSize()
                                : lvArea.size();
    setGeometry(BoundsFromStored(geometry(), lvOnScreen, lvArea, lvDesktop, UpdatePosFromIni,
                                 UpdateSizeFromIni, SizeAdjusted));
    gxLog(QStringLiteral("LoadForm"), QStringLiteral("%1 read %2,%3,%4,%5 placed %6,%7 %8x%9")
                                          .arg(objectName())
                                          .arg(lvRead.TopX)
                                          .arg(lvRead.TopY)
                                          .arg(lvRead.BottomX)
                                          .arg(lvRead.BottomY)
                                          .arg(x())
                                          .arg(y())
                                          .arg(width())
                                          .arg(height()));
}

void TgxFormScreen::SaveForm() {
    SaveFormSizeToINI(objectName(), geometry());
}

void TgxFormScreen::SetFormAsChanged(QObject* pvSender) {
    gxLog(QStringLiteral("gxFormScreen.SetFormAsChanged"),
          QStringLiteral("Called for: ") + objectName());
    ++ChangesMade;
    if (OnEditChange) {
        OnEditChange(this, ChangesMade);
    }
    // The tab page the control sits on, if any.
    auto* lvControl = qobject_cast<QWidget*>(pvSender);
    // QTabWidget holds its pages in an inner stack, so the tab widget is the page's grandparent.
    // The climb stops at the innermost tab widget; a sender that is no widget raises only the
    // form's own count.
    for (QWidget* lvPage = lvControl; lvPage; lvPage = lvPage->parentWidget()) {
        QWidget* lvStack = lvPage->parentWidget();
        QTabWidget* lvTabs = lvStack ? qobject_cast<QTabWidget*>(lvStack->parentWidget()) : nullptr;
        if (lvTabs && lvTabs->indexOf(lvPage) >= 0) {
            QList<int>& lvCounters = uvTabsheetChangesMade();
            const int lvIndex = lvTabs->indexOf(lvPage);
            // The list grows on demand: page index 3 on an empty list makes four counters, the
            // first three left at 0.
            while (lvCounters.size() <= lvIndex) {
                lvCounters.append(0);
            }
            ++lvCounters[lvIndex];
            break;
        }
    }
}

bool TgxFormScreen::GetTabHasChanged(int pvIndexNo) {
    // A page beyond the list has had no change counted. The index must not be negative.
    return pvIndexNo < uvTabsheetChangesMade().size() && uvTabsheetChangesMade()[pvIndexNo] != 0;
}

bool TgxFormScreen::ShowForm(bool pvModal, bool pvDoClose) {
    if (!pvModal) {
        show();
        if (OnShown) {
            OnShown();
        }
        return true;
    }
    FModalLock.Lock(this);
    FShownModally = true;
    // Cleared before the form is shown: a result left from an earlier run would end the wait at
    // once, and one given by OnShown must still count.
    FModalResult = 0;
    show();
    TakeKeyboard(*this);
    if (OnShown) {
        OnShown();
    }
    // Handles events here, sleeping between them, until CloseModalWith sets a result or the form
    // is hidden or closed. A result of 0 does not end the wait, because 0 stands for no answer
    // yet.
    while (FModalResult == 0 && isVisible()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    hide();
    // Without pvDoClose the lock stays in force after the form is hidden, and the caller must call
    // CloseModal itself.
    if (pvDoClose) {
        CloseModal();
    }
    return true;
}

void TgxFormScreen::CloseModal() {
    // Released first, because a window that is still disabled cannot take the keyboard.
    FModalLock.Release();
    GiveKeyboardBack(FModalLock.ActiveBefore());
}

void TgxFormScreen::ToggleOwnMaximise() {
    if (FIsMaximised) {
        setGeometry(FOldBounds);
        FIsMaximised = false;
        return;
    }
    // Taken only on the way up, so FOldBounds holds the size to go back to while FIsMaximised is
    // set.
    FOldBounds = geometry();
    const QRect lvArea = WorkArea();
    setGeometry(1, 1, lvArea.width(), lvArea.height());
    FIsMaximised = true;
}

void TgxFormScreen::ReplaceAllCaptions(const QString& pvOldText, const QString& pvNewText) {
    for (QLabel* lvLabel : findChildren<QLabel*>()) {
        lvLabel->setText(lvLabel->text().replace(pvOldText, pvNewText, Qt::CaseInsensitive));
    }
    for (QGroupBox* lvBox : findChildren<QGroupBox*>()) {
        lvBox->setTitle(lvBox->title().replace(pvOldText, pvNewText, Qt::CaseInsensitive));
    }
    for (QCheckBox* lvBox : findChildren<QCheckBox*>()) {
        lvBox->setText(lvBox->text().replace(pvOldText, pvNewText, Qt::CaseInsensitive));
    }
}

void TgxFormScreen::CloseActiveControl(bool pvDisconnect) {
    // TgxBoundControl is a plain base beside the widget class, hence the dynamic_cast; it gives
    // null when nothing has the focus or the control is not a bound one.
    if (auto* lvBound = dynamic_cast<TgxBoundControl*>(focusWidget())) {
        // Close has to come before Disconnect: TgxEdit, for one, writes nothing once its binding
        // is gone.
        lvBound->Close();
        if (pvDisconnect) {
            lvBound->Disconnect();
        }
    }
}

void TgxFormScreen::MoveFromOverToolbars() {
    const QRect lvArea = WorkArea();
    if (y() + height() > lvArea.height()) {
        move(x(), lvArea.height() - height());
    }
    if (x() + width() > lvArea.width()) {
        move(lvArea.width() - width(), y());
    }
}

void TgxFormScreen::showEvent(QShowEvent* pvEvent) {
    QMainWindow::showEvent(pvEvent);
    // Every show the program asks for; not a restore by the window system.
    if (!pvEvent->spontaneous()) {
        LoadForm();
    }
    // Runs for a restore by the window system too, so it can be called more often than LoadForm.
    FormShow();
}

void TgxFormScreen::closeEvent(QCloseEvent* pvEvent) {
    // Done first, so that FormClose finds the last edit already in its variable.
    if (FlushEditOnClose) {
        CloseActiveControl(false);
    }
    if (!DialogBox && (UpdatePosFromIni || UpdateSizeFromIni)) {
        SaveForm();
    }
    gxLog(QStringLiteral("TgxFormScreen.cfCloseForm"),
          objectName() + (ClosingCount != 0 ? QStringLiteral(" already closing...")
                                            : QStringLiteral(" closing...")));
    ++ClosingCount;
    // Accepted before the form's handler, which can therefore still call ignore() to keep the
    // window open.
    pvEvent->accept();
    FormClose(pvEvent);
}

void TgxFormScreen::changeEvent(QEvent* pvEvent) {
    // The platform's maximise is replaced by the form's own, which a second
    // maximise leaves as it is. On Wayland the compositor places windows (a
    // kiosk compositor keeps each one maximised): taking its maximise back
    // was answered by another, a resize loop that kept a core busy.
    if (pvEvent->type() == QEvent::WindowStateChange && isMaximized() &&
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Raises another state change, but by then the window no longer counts as maximised, so
        // this branch is not entered again.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        if (!FIsMaximised) {
            ToggleOwnMaximise();
        }
        return;
    }
    // Minimising the main window takes the whole application down.
    if (pvEvent->type() == QEvent::WindowStateChange && isMinimized() &&
        FormSettings().MainWindow == this) {
        for (QWidget* lvWindow : QApplication::topLevelWidgets()) {
            // Keeps to ordinary windows and dialogs; pop-ups, tool tips and the like are top-level
            // widgets as well.
            const bool lvWindowKind =
                lvWindow->windowType() == Qt::Window || lvWindow->windowType() == Qt::Dialog;
            if (lvWindow != this && lvWindowKind && lvWindow->isVisible() &&
                !lvWindow->isMinimized()) {
                lvWindow->showMinimized();
            }
        }
    }
    QMainWindow::changeEvent(pvEvent);
}
