// Keys typed into the main window: which window and which control a key
// belongs to; the door reads scans and typed searches from them.
#include "app/EvacuationBoard.h"
#include "app/MainForm.h"
#include "app/PanelPictures.h"
#include "kiosk/Door.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "platform/Clock.h"
#include "support/LoggingLibrary.h"
#include "support/ColourText.h"
#include "support/NamedColours.h"
#include "support/OutsidePicture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>

#include <utility>

namespace {
// The character a key press stands for, as the scanner and the keyboard send
// it; nothing for keys that type nothing.
QChar KeyCharacter(const QKeyEvent& pvEvent) {
    switch (pvEvent.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KEY_ENTER;
    case Qt::Key_Backspace:
        return KEY_BACKSPACE;
    case Qt::Key_Escape:
        return KEY_ESCAPE;
    default:
        return pvEvent.text().isEmpty() ? QChar() : pvEvent.text().at(0);
    }
}

// The main window a widget belongs to, its popups (an open drop-down list)
// included: the chain of parents crosses the popup's own window.
bool BelongsTo(const QWidget* pvWidget, const QWidget* pvWindow) {
    for (const QWidget* lvWidget = pvWidget; lvWidget; lvWidget = lvWidget->parentWidget()) {
        if (lvWidget == pvWindow) {
            return true;
        }
    }
    return false;
}

// A key a card scan starts with: a digit, or the scanner's prefix.
bool StartsAScan(QChar pvKey, const TSettings& pvSettings) {
    return (pvKey.isDigit() && pvKey.unicode() < 128) ||
           (pvSettings.uvKeyCodePrefix != 0 && pvKey.unicode() == pvSettings.uvKeyCodePrefix);
}

// The widget itself or the nearest of its parents that is a TWidget. An open
// drop-down's list is a window of its own but still its drop-down's child,
// and the drop-down its dialog's.
template <typename TWidget> TWidget* Within(const QWidget* pvWidget) {
    for (const QWidget* lvWidget = pvWidget; lvWidget; lvWidget = lvWidget->parentWidget()) {
        if (auto* lvFound = dynamic_cast<TWidget*>(const_cast<QWidget*>(lvWidget))) {
            return lvFound;
        }
    }
    return nullptr;
}

QComboBox* InDropDown(const QWidget* pvWidget) {
    return Within<QComboBox>(pvWidget);
}
} // namespace

bool TMainForm::eventFilter(QObject* pvWatched, QEvent* pvEvent) {
    // Keys held back from a popup's field (they might have been a scan)
    // reach it before a click: OK then reads what was typed.
    if (pvEvent->type() == QEvent::MouseButtonPress && !FHeldKeys.isEmpty()) {
        ReleaseHeldKeys();
    }
    if (pvEvent->type() == QEvent::MouseButtonRelease && NewsRichEdit &&
        pvWatched == NewsRichEdit->viewport()) {
        NewsRichEditClick();
    }
    // Every key press comes after its shortcut check and before its release:
    // what passes between is the same press offered to the receiver's parents.
    if (pvEvent->type() == QEvent::ShortcutOverride || pvEvent->type() == QEvent::KeyRelease) {
        FLastKeyEvent = nullptr;
    }
    // An open drop-down takes Enter before its key press: held back, it
    // reaches the key handler below like any other key.
    if (pvEvent->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(pvEvent)->key() != Qt::Key_Escape &&
        InDropDown(qobject_cast<QWidget*>(pvWatched))) {
        return true;
    }
    if (pvEvent->type() != QEvent::KeyPress || pvEvent == FLastKeyEvent || FReleasingHeldKeys) {
        return TgxFormScreen::eventFilter(pvWatched, pvEvent);
    }
    auto* lvWidget = qobject_cast<QWidget*>(pvWatched);
    if (!lvWidget) {
        return TgxFormScreen::eventFilter(pvWatched, pvEvent);
    }
    FLastKeyEvent = pvEvent;
    const QChar lvKey = KeyCharacter(*static_cast<QKeyEvent*>(pvEvent));
    // A scan typed while one of the window's menus is open: the menus close
    // and the door reads the scan once. A menu's own keys (arrows, letters,
    // Return, Escape) still work it.
    if (auto* lvMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        lvMenu && BelongsTo(lvMenu, this) && StartsAScan(lvKey, FState.Settings)) {
        while (QWidget* lvPopup = QApplication::activePopupWidget()) {
            lvPopup->close();
        }
        OnFormKeyPress(lvKey);
        return true;
    }
    if (!BelongsTo(lvWidget, this) || !isEnabled()) {
        // A popup of the kiosk's own is waiting: only a scan is read from
        // what is typed into it, or into this window while the popup holds
        // it disabled (without a window manager the keyboard stays here).
        const bool lvWaiting = !isEnabled() || Within<TCustomDialogForm>(lvWidget) != nullptr;
        if (!lvWaiting || lvKey.isNull()) {
            return false;
        }
        const TSettings& lvSettings = FState.Settings;
        return lvSettings.uvKeyCodePrefix == 0 || lvSettings.uvKeyCodeSuffix == 0
                   ? HoldPopupKey(lvWidget, *static_cast<QKeyEvent*>(pvEvent), lvKey)
                   : PopupScanKey(lvKey);
    }
    if (!lvKey.isNull() && OnFormKeyPress(lvKey)) {
        return true;
    }
    // Typing, a card scan included, never changes the recent-speech list or
    // the holidays list; Escape still closes an open drop-down.
    if (QComboBox* lvDropDown = InDropDown(lvWidget)) {
        LoggingSystemLogMessage(lvDropDown == HolidaysComboBox
                                    ? QStringLiteral("OnHolidaysComboBoxKeyPress")
                                    : QStringLiteral("RecentSoundComboBoxKeyPress"),
                                KeyText(lvKey));
        return lvKey != KEY_ESCAPE || lvWidget == static_cast<QWidget*>(lvDropDown);
    }
    // With typed search on, the list never moves its selection by itself.
    return lvWidget == MembersListBox && FState.Settings.uvUseProgressiveSearch;
}

bool TMainForm::PopupScanKey(QChar pvKey) {
    return FKiosk->Door().PopupKeyPressed(pvKey);
}

bool TMainForm::HoldPopupKey(QWidget* pvTarget, const QKeyEvent& pvEvent, QChar pvKey) {
    if (FHeldKeys.isEmpty()) {
        FPopupHold = TPopupScanHold(FState.Settings.uvKeyCodeTimeoutTicks);
    }
    switch (FPopupHold.Key(pvKey, TheClock().TickCountMs())) {
    case TPopupScanHold::TStep::Pass:
        return false;
    case TPopupScanHold::TStep::Hold:
        if (FHeldKeys.isEmpty()) {
            // A scanner is done by then: what is still held was typed.
            QTimer::singleShot(FPopupHold.TimeLimitMs() + 10, this, [this] { ReleaseHeldKeys(); });
        }
        FHeldKeys.append({pvTarget, pvEvent.key(), pvEvent.modifiers(), pvEvent.text()});
        return true;
    case TPopupScanHold::TStep::ReleaseThenPass:
        ReleaseHeldKeys();
        return false;
    case TPopupScanHold::TStep::Scan:
        FHeldKeys.clear();
        FKiosk->Door().PopupScanTyped(FPopupHold.TakeHeld());
        return true;
    }
    return false;
}

void TMainForm::ReleaseHeldKeys() {
    const QList<THeldKey> lvHeld = std::exchange(FHeldKeys, {});
    FPopupHold.TakeHeld();
    FReleasingHeldKeys = true;
    for (const THeldKey& lvKey : lvHeld) {
        if (lvKey.Target) {
            QKeyEvent lvPress(QEvent::KeyPress, lvKey.Key, lvKey.Modifiers, lvKey.Text);
            QCoreApplication::sendEvent(lvKey.Target, &lvPress);
        }
    }
    FReleasingHeldKeys = false;
}

bool TMainForm::OnFormKeyPress(QChar pvKey) {
    if (BlankScreenPanel->isVisible()) {
        LoggingSystemLogMessage(QStringLiteral("OnFormKeyPress"), KeyRecord(pvKey));
        BlankScreenPanel->KeyPressed(pvKey);
        return true;
    }
    return FKiosk->Door().KeyPressed(pvKey);
}

void TMainForm::SetScanStatus(const QString& pvText, TColor pvColour) {
    FScanStatusColour = pvColour;
    ScanStatusPanel->setText(pvText);
    ScanStatusPanel->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                       .arg(NamedColour(pvColour).name(),
                                            TColorToQColor(ReadableOn(pvColour, clBlack)).name()));
}

void TMainForm::ShowScanText(const QString& pvText) {
    ScanStatusPanel->setText(pvText);
}

void TMainForm::ShowSearchCaption(const QString& pvText) {
    SearchLabel->setText(pvText);
}

void TMainForm::ShowSearchPanel(const TSearchPanel& pvPanel) {
    SearchPanelText->setText(pvPanel.Text);
    SetWidgetColours(SearchPanelText, TColorToQColor(pvPanel.Background),
                     TColorToQColor(pvPanel.Foreground));
    // Read away from the door; an answer for a member found before is dropped.
    const int lvRequest = ++FSearchPhotoRequests;
    SearchPanelPhoto->setPixmap(BlankMemberPicture());
    if (QFileInfo(pvPanel.PhotoPath).isFile()) {
        ReadOutsidePictureLater(SearchPanelPhoto, pvPanel.PhotoPath, SearchPanelPhoto->size(),
                                [this, lvRequest](const QImage& pvPhoto, const QString& pvWhy) {
                                    if (!pvWhy.isEmpty()) {
                                        LoggingSystemLogMessage(
                                            QStringLiteral("OnFormKeyPress"),
                                            QStringLiteral("=== ERROR cannot read ") + pvWhy);
                                    }
                                    if (lvRequest == FSearchPhotoRequests && !pvPhoto.isNull()) {
                                        SearchPanelPhoto->setPixmap(QPixmap::fromImage(pvPhoto));
                                    }
                                });
    }
    KeySearchPanel1->setGeometry(centralWidget()->rect());
    KeySearchPanel1->show();
    KeySearchPanel1->raise();
}
