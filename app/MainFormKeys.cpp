// Keys typed into the main window: the typed search, and scans from a
// keyboard-wedge scanner, framed by a prefix and suffix or timed.
#include "app/KioskServices.h"
#include "app/MainForm.h"
#include "app/MainState.h"
#include "app/MemberPanel.h"
#include "app/PanelPictures.h"
#include "attendance/Shortcuts.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "platform/Clock.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "voice/PlaySound.h"

#include <QTextEdit>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>

namespace {
const QString KEYS = QStringLiteral("OnFormKeyPress");
constexpr QChar KEY_BACKSPACE = QChar(8);
constexpr QChar KEY_ENTER = QChar(13);
constexpr QChar KEY_ESCAPE = QChar(27);
constexpr QChar KEY_SPACE = QChar(32);
const QString NO_BODY = QStringLiteral("Quarrow");

bool IsLetter(QChar pvKey) {
    return (pvKey >= u'A' && pvKey <= u'Z') || (pvKey >= u'a' && pvKey <= u'z');
}

bool IsDigit(QChar pvKey) {
    return pvKey >= u'0' && pvKey <= u'9';
}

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

QString KeyText(QChar pvKey) {
    return pvKey.unicode() < 32 ? QString() : QString(pvKey);
}

// A scan buffer as the log records it: its text and its length.
QString BufferAndLength(const QString& pvBuffer) {
    return pvBuffer + QStringLiteral(", ") + QString::number(pvBuffer.size());
}

// The card number a scan read; a text that is no number is logged.
bool ReadCardNumber(const QString& pvBuffer, int& pvCode) {
    bool lvOk = false;
    pvCode = pvBuffer.toInt(&lvOk);
    if (!lvOk) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Error converting bar code text, ") +
                                          BufferAndLength(pvBuffer));
    }
    return lvOk;
}
} // namespace

namespace {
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
} // namespace

bool TMainForm::eventFilter(QObject* pvWatched, QEvent* pvEvent) {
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
    if (pvEvent->type() != QEvent::KeyPress || pvEvent == FLastKeyEvent) {
        return TgxFormScreen::eventFilter(pvWatched, pvEvent);
    }
    auto* lvWidget = qobject_cast<QWidget*>(pvWatched);
    if (!lvWidget) {
        return TgxFormScreen::eventFilter(pvWatched, pvEvent);
    }
    FLastKeyEvent = pvEvent;
    const QChar lvKey = KeyCharacter(*static_cast<QKeyEvent*>(pvEvent));
    if (!BelongsTo(lvWidget, this) || !isEnabled()) {
        // A popup of the kiosk's own is waiting: only a scan is read from
        // what is typed into it, or into this window while the popup holds
        // it disabled (without a window manager the keyboard stays here).
        const bool lvWaiting =
            !isEnabled() || dynamic_cast<TCustomDialogForm*>(lvWidget->window()) != nullptr;
        return lvWaiting && !lvKey.isNull() && PopupScanKey(lvKey);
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

QComboBox* TMainForm::InDropDown(const QWidget* pvWidget) const {
    for (QComboBox* lvDropDown : {RecentSoundComboBox, HolidaysComboBox}) {
        if (BelongsTo(pvWidget, lvDropDown)) {
            return lvDropDown;
        }
    }
    return nullptr;
}

bool TMainForm::PopupScanKey(QChar pvKey) {
    const TSettings& lvSettings = FState.Settings;
    if (lvSettings.uvKeyCodePrefix == 0 || lvSettings.uvKeyCodeSuffix == 0) {
        return false;
    }
    LoggingSystemLogMessage(KEYS, QStringLiteral("OnFormKeyPress, ") + KeyText(pvKey) +
                                      QStringLiteral(", ") + QString::number(pvKey.unicode()) +
                                      QStringLiteral(", popup"));
    return FramedScanKey(pvKey, true);
}

void TMainForm::SetScanStatus(const QString& pvText, TColor pvColour) {
    FScanStatusColour = pvColour;
    ScanStatusPanel->setText(pvText);
    ScanStatusPanel->setStyleSheet(
        QStringLiteral("background: %1; color: black").arg(NamedColour(pvColour).name()));
}

void TMainForm::ResetSearchLabel() {
    SearchLabel->setText(SEARCH_LABEL_CAPTION);
}

bool TMainForm::OnFormKeyPress(QChar pvKey) {
    LoggingSystemLogMessage(KEYS, QStringLiteral("OnFormKeyPress, ") + KeyText(pvKey) +
                                      QStringLiteral(", ") + QString::number(pvKey.unicode()));
    if (BlankScreenPanel->isVisible()) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Evacuation"));
        if (pvKey == KEY_ESCAPE) {
            ExitEvauationButtonClick();
        } else if (pvKey == KEY_SPACE) {
            NextEvacuationButtonClick();
        }
        return true;
    }
    ScanStatusPanel->setText(QStringLiteral("Reading: ") + FState.uvScanBuffer);
    const QString& lvSearch = FState.uvProgressiveSearchBuffer;
    bool lvSearchKey = IsDigit(pvKey) && lvSearch.size() == 1 && IsLetter(lvSearch.at(0));
    if (FState.Settings.uvUseProgressiveSearch) {
        lvSearchKey = lvSearchKey || pvKey == KEY_BACKSPACE || pvKey == KEY_ESCAPE ||
                      IsLetter(pvKey) || (pvKey == KEY_ENTER && !lvSearch.isEmpty());
    }
    if (lvSearchKey) {
        return TypedSearchKey(pvKey);
    }
    FState.uvProgressiveSearchBuffer.clear();
    LoggingSystemLogMessage(KEYS, QStringLiteral("Not progressive search..."));
    ClearProgressiveSearch();
    ResetSearchLabel();
    if (FState.Settings.uvKeyCodePrefix != 0 && FState.Settings.uvKeyCodeSuffix != 0) {
        return FramedScanKey(pvKey, false);
    }
    return UnframedScanKey(pvKey);
}

bool TMainForm::TypedSearchKey(QChar pvKey) {
    TMemberRegister& lvRegister = FState.Register;
    QString& lvSearch = FState.uvProgressiveSearchBuffer;
    LoggingSystemLogMessage(KEYS, KeyText(pvKey) + QStringLiteral(", progressive search..."));
    FState.uvLastProgressiveKeyTicks = TheClock().TickCountMs();
    if (pvKey == KEY_BACKSPACE) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("backspace"));
        lvSearch.chop(1);
    } else if (pvKey != KEY_ENTER) {
        lvSearch += pvKey;
    }
    SearchLabel->setText(SEARCH_LABEL_CAPTION + lvSearch.toUpper());
    LoggingSystemLogMessage(KEYS, QStringLiteral("Buffer: ") + lvSearch);
    int lvMember = -1;
    QChar lvMethod = u'0';
    GetMemberNoFromShortcut(lvRegister, lvSearch, lvMember, lvMethod);
    if (lvMember > 0 && lvRegister.uvMembersLastNames.GetValue(lvMember) == NO_BODY) {
        lvMember = -1;
    }
    if (lvMember < 0 || pvKey == KEY_ESCAPE) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("No match or ESC"));
        lvSearch.clear();
        ResetSearchLabel();
        ClearProgressiveSearch();
        if (lvMember < 0) {
            ErrorBeep();
        }
        return false;
    }
    SelectMember(lvMember);
    DisplayMember(-1);
    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(lvMember);
    if (lvLoggedIn && !lvRegister.IsLastLogOnToday(lvMember)) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Old login"));
        ClearProgressiveSearch();
        SayDidNotLogOut(lvMember, SPEECH_BUSY_INTERRUPT);
        return true;
    }
    if (pvKey == KEY_ENTER) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Return"));
        LogMemberInOrOut(lvMember, !lvLoggedIn, lvMethod);
        ClearProgressiveSearch();
        DisplayMember(lvMember);
        lvSearch.clear();
        ResetSearchLabel();
        return true;
    }
    SearchLabel->setText(SEARCH_LABEL_CAPTION + lvSearch);
    LoggingSystemLogMessage(KEYS, QStringLiteral("Display: ") + SearchLabel->text());
    ShowSearchPanel(lvMember);
    return true;
}

void TMainForm::ShowSearchPanel(int pvMember) {
    const TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(pvMember);
    const QString lvName = lvRegister.uvMembersFirstNames.GetValue(pvMember) + QLatin1Char(' ') +
                           lvRegister.uvMembersLastNames.GetValue(pvMember);
    const QString lvInOrOut = lvLoggedIn ? QStringLiteral("OUT") : QStringLiteral("IN");
    const QString CRLF = QStringLiteral("\r\n");
    QString lvSpoken = QStringLiteral("Log ") + lvName + QLatin1Char(' ') + lvInOrOut +
                       QStringLiteral("?") +
                       QStringLiteral(" push RETURN or ENTER to process or ESCape to cancel");
    QString lvShown =
        CRLF + QString(28, QLatin1Char(' ')) + QStringLiteral("Log ") + lvName + QLatin1Char(' ') +
        lvInOrOut + CRLF + QStringLiteral("                 push RETURN or ENTER to process or") +
        CRLF + QStringLiteral("                              ESCape to cancel") + CRLF + CRLF +
        QStringLiteral("                 or keep typing to continue your search");
    if (lvSettings.uvDisplayShortcutsInList &&
        lvRegister.uvWarnIfShortcutChanged.GetValue(pvMember)) {
        lvShown +=
            CRLF +
            QStringLiteral("                   Warning: your log shortcut may have changed") +
            CRLF + QStringLiteral("                         please check the member name above");
        lvSpoken += QStringLiteral("Warning: your log shortcut may have changed. please check the "
                                   "member name");
    }
    SearchPanelText->setText(lvShown);
    SetWidgetColours(SearchPanelText,
                     TColorToQColor(lvLoggedIn ? lvSettings.uvColourSearchLogOut
                                               : lvSettings.uvColourSearchLogIn),
                     TColorToQColor(lvSettings.uvColourSearchForeground));
    const QString lvPhoto = FState.uvHomeDir + lvSettings.uvMembersImagesDirectory +
                            QLatin1Char('/') + lvRegister.uvMembersImages.GetValue(pvMember);
    QPixmap lvPicture;
    if (QFileInfo(lvPhoto).isFile() && !lvPicture.load(lvPhoto)) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("=== ERROR cannot read ") + lvPhoto);
    }
    SearchPanelPhoto->setPixmap(lvPicture.isNull() ? BlankMemberPicture() : lvPicture);
    PlaySound(FState.Voices(), lvSpoken, pvMember, SPEECH_BUSY_INTERRUPT);
    KeySearchPanel1->setGeometry(centralWidget()->rect());
    KeySearchPanel1->show();
    KeySearchPanel1->raise();
}

bool TMainForm::FramedScanKey(QChar pvKey, bool pvInPopup) {
    TMainState& S = FState;
    const TSettings& lvSettings = S.Settings;
    const QChar lvPrefix = QChar(lvSettings.uvKeyCodePrefix);
    const qint64 lvNow = TheClock().TickCountMs();
    if (pvKey == lvPrefix) {
        S.uvScanActive = true;
        S.uvScanBuffer = QString(lvPrefix);
        ScanStatusPanel->setText(QStringLiteral("Reading: ") + S.uvScanBuffer);
        return true;
    }
    if (!S.uvScanActive) {
        return false;
    }
    if (pvKey != KEY_ENTER) {
        if (S.uvScanBuffer.size() > QString::number(lvSettings.uvKeyCodeMax).size() + 1) {
            LoggingSystemLogMessage(KEYS, QStringLiteral("Too long reading for suffix!"));
            SetScanStatus(QStringLiteral("Too long reading for suffix!"), clRed);
            S.uvScanActive = false;
            S.uvScanBuffer.clear();
            return false;
        }
        S.uvScanBuffer += pvKey;
        ScanStatusPanel->setText(QStringLiteral("Reading: ") + S.uvScanBuffer);
        return true;
    }
    LoggingSystemLogMessage(KEYS, QStringLiteral("CR read ") + BufferAndLength(S.uvScanBuffer));
    S.uvScanActive = false;
    S.uvScanBuffer = S.uvScanBuffer.mid(1).chopped(S.uvScanBuffer.size() > 1 ? 1 : 0);
    int lvCode = 0;
    if (!ReadCardNumber(S.uvScanBuffer, lvCode)) {
        SetScanStatus(QStringLiteral("Invalid character in bar code"), clRed);
        S.uvScanBuffer.clear();
        return true;
    }
    if (lvCode < lvSettings.uvKeyCodeMin || lvCode > lvSettings.uvKeyCodeMax) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Key code below minimum or over maximum ") +
                                          S.uvScanBuffer);
        SetScanStatus(QStringLiteral("Key code below minimum or over maximum"), clRed);
        S.uvScanBuffer.clear();
        return true;
    }
    if (lvCode == S.uvScannedBarCodePrevious &&
        lvNow - S.uvLastRecordReadTicks < qint64(lvSettings.uvSecondsSinceLastScanRead) * 1000) {
        ErrorBeep();
        LoggingSystemLogMessage(KEYS, QStringLiteral("Too quick!"));
        SetScanStatus(QStringLiteral("Too quick"), clRed);
        return true;
    }
    S.uvScanBuffer.clear();
    S.uvScannedBarCodePrevious = lvCode;
    S.uvScannedBarCode = lvCode;
    if (pvInPopup || GetCountdownInUse()) {
        PlaySound(S.Voices(), lvSettings.uvSoundUserInput, -1, SPEECH_BUSY_QUEUE);
        SetScanStatus(lvSettings.uvSoundUserInput, clRed);
    } else {
        ProcessScan(LOG_BY_CARD_DELIM);
    }
    S.uvLastRecordReadTicks = TheClock().TickCountMs();
    return true;
}

bool TMainForm::UnframedScanKey(QChar pvKey) {
    TMainState& S = FState;
    const TSettings& lvSettings = S.Settings;
    const qint64 lvNow = TheClock().TickCountMs();
    if (!IsDigit(pvKey) && pvKey != KEY_ENTER) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Non-numeric, ignored!, ") + KeyText(pvKey));
        return false;
    }
    if (IsDigit(pvKey) && S.uvScanBuffer.isEmpty()) {
        LoggingSystemLogMessage(KEYS,
                                QStringLiteral("New buffer, ticks ") + QString::number(lvNow));
        S.uvLastScanKeyTicks = lvNow;
    }
    if (pvKey == KEY_ENTER && lvNow - S.uvLastScanKeyTicks > lvSettings.uvKeyCodeTimeoutTicks) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Timed out!, %1, %2, %3")
                                          .arg(S.uvScanBuffer)
                                          .arg(S.uvLastScanKeyTicks)
                                          .arg(lvNow));
        S.uvScanBuffer.clear();
        SetScanStatus(QStringLiteral("Scanning: Timed out"), clTeal);
        return true;
    }
    if (IsDigit(pvKey)) {
        S.uvScanBuffer += pvKey;
        return false;
    }
    LoggingSystemLogMessage(KEYS, QStringLiteral("CR"));
    int lvCode = 0;
    const bool lvOk = ReadCardNumber(S.uvScanBuffer, lvCode);
    if (!lvOk || lvCode < lvSettings.uvKeyCodeMin || lvCode > lvSettings.uvKeyCodeMax) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Wrong key code length, ") +
                                          BufferAndLength(S.uvScanBuffer));
        SetScanStatus(QStringLiteral("Scanning: Wrong length"), clLime);
    } else if (lvNow - S.uvLastRecordReadTicks <
               qint64(lvSettings.uvSecondsSinceLastScanRead) * 1000) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Too quick!"));
        SetScanStatus(QStringLiteral("Scanning: Too quick"), clSkyBlue);
    } else {
        S.uvScanBuffer.clear();
        S.uvScannedBarCode = lvCode;
        ProcessScan(LOG_BY_CARD_NODELIM);
        S.uvLastRecordReadTicks = TheClock().TickCountMs();
    }
    S.uvScanBuffer.clear();
    return true;
}

void TMainForm::ProcessScan(QChar pvMethod) {
    TMemberRegister& lvRegister = FState.Register;
    const int lvCode = FState.uvScannedBarCode;
    const QString lvCaller = QStringLiteral("ProcessScan");
    auto lvFind = [&](const TResizeInteger& pvCodes) {
        for (int n = 1; n <= lvRegister.MemberCount(); ++n) {
            if (pvCodes.GetValue(n) == lvCode) {
                return n;
            }
        }
        return -1;
    };
    int lvMember = lvFind(lvRegister.uvMembersBarCode);
    if (lvMember < 1) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Not found in default bar codes..."));
        lvMember = lvFind(lvRegister.uvMembersAltBarCode);
    }
    if (lvMember < 1) {
        ErrorBeep();
        PopupError(QStringLiteral("Barcode %1 not found!").arg(lvCode), nullptr,
                   FState.Settings.uvSoundAwaitingReply);
        LoggingSystemLogMessage(lvCaller, QStringLiteral("%1 not found!").arg(lvCode));
        SetScanStatus(QStringLiteral("Bar code not found"), clRed);
        return;
    }
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Using member:") + QString::number(lvMember));
    SelectMember(lvMember);
    if (FServices.KeyState->ShiftDown()) {
        // Only looked up: the panel shows the member, so its buttons fit.
        DisplayMember(lvMember);
        ReturnFocus();
        return;
    }
    if (lvRegister.uvMembersStatus.GetValue(lvMember) == STATUS_UNFINANCIAL) {
        PopupError(QStringLiteral("Matched member marked as Unfinancial"), nullptr,
                   FState.Settings.uvSoundAwaitingReply);
        DisplayMember(lvMember);
        ReturnFocus();
        return;
    }
    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(lvMember);
    if (lvLoggedIn && !lvRegister.IsLastLogOnToday(lvMember)) {
        DisplayMember(lvMember);
        SayDidNotLogOut(lvMember, SPEECH_BUSY_QUEUE);
        return;
    }
    LogMemberInOrOut(lvMember, !lvLoggedIn, pvMethod);
    DisplayMember(lvMember);
    if (!lvRegister.LoadAbandoned()) {
        SetScanStatus(QStringLiteral("Ok"), clGreen);
    }
}
