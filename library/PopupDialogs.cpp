/*
 * Shows the program's message, question, choice and please-wait boxes, and connects the handlers
 * through which other code asks for them. The boxes that wait for an answer follow one path: the
 * caller's timer is paused, a dialog is built and run, and the countdown flag is cleared once it
 * returns. PopupLock differs in that it hands the open dialog back to its caller. The countdown
 * flag is shared by the boxes, and CheckAndCloseUserDialogs clears it when it is set with no
 * dialog showing. InstallDialogPopups has to run before messages sent through the handlers can
 * reach these boxes.
 */
#include "library/CustomDialog.h"
#include "library/DialogCountdown.h"
#include "library/gxCommon.h"
#include "library/gxLanguageTranslation.h"
#include "support/ErrorBox.h"
#include "support/PopupRoutines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QThread>
#include <QTimer>

namespace {
const QString ENTERING = QStringLiteral("Entering proc");

// A caller's timer stops while its dialog is up.
class TTickTimerPause {
public:
    // Accepts null for a caller without a timer. The earlier state is noted before the stop, so
    // that a timer that was idle is not started afterwards.
    explicit TTickTimerPause(QTimer* pvTimer) : FTimer(pvTimer) {
        if (FTimer) {
            FWasActive = FTimer->isActive();
            FTimer->stop();
        }
    }
    ~TTickTimerPause() {
        if (FTimer && FWasActive) {
            // The timer begins a full interval again; the time that had passed before the pause is
            // not made up.
            FTimer->start();
        }
    }
    // A copy would start the timer a second time, perhaps while the dialog is still up.
    TTickTimerPause(const TTickTimerPause&) = delete;
    TTickTimerPause& operator=(const TTickTimerPause&) = delete;

private:
    // Becomes null if the timer is deleted while the dialog is up, and the destructor then leaves
    // it alone.
    QPointer<QTimer> FTimer;
    bool FWasActive = false;
};

TCustomDialogForm* NewDialog() {
    return new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
}

// Does nothing when the settings turn the countdown off.
void CountdownWith(TCustomDialogForm& pvDialog, const QString& pvSpeech) {
    if (CustomDialogSettings().CountdownOption != COUNTDOWN_NONE) {
        pvDialog.SetupCountdownTimer(pvSpeech, QString(), 1);
    }
}

// Caption and message are translated here, so callers pass them untranslated. The caller's timer
// stays stopped until this function returns.
void ShowMessageBox(int pvIcon, const QString& pvCaption, const QString& pvShowMessage,
                    QTimer* pvTickTimer, const QString& pvSpeech) {
    gxLog(ENTERING, pvCaption + QStringLiteral(", ") + pvShowMessage);
    TTickTimerPause lvPause(pvTickTimer);
    TCustomDialogForm* lvDialog = NewDialog();
    lvDialog->SetIcon(pvIcon);
    lvDialog->setWindowTitle(LanguageTranslationTranslateText(pvCaption));
    lvDialog->CancelButton->hide();
    lvDialog->CancelButton2->hide();
    // The line break is added after translation, so that the lookup gets the message alone.
    lvDialog->SetText(LanguageTranslationTranslateText(pvShowMessage) + QStringLiteral("\r\n"));
    CountdownWith(*lvDialog, pvSpeech);
    lvDialog->PositionButtonsAndSize();
    if (pvIcon == DIALOG_ICON_ERROR) {
        // Comes after the sizing call because it uses the dialog's width: at 400 wide with a
        // button of 75, the button goes to 315, ten pixels from the right edge.
        lvDialog->OKButton->move(lvDialog->width() - lvDialog->OKButton->width() - 10,
                                 lvDialog->OKButton->y());
    }
    lvDialog->ShowModalAndWait();
    SetCountdownInUse(false);
}
} // namespace

// For a dialog the caller has already filled. No timer is paused here; a caller that needs this
// must do it around the call.
int RunDialog(TCustomDialogForm* pvDialog) {
    pvDialog->PositionButtonsAndSize();
    const int lvResult = pvDialog->ShowModalAndWait();
    SetCountdownInUse(false);
    return lvResult;
}

void PopupOk(const QString& pvShowMessage, QTimer* pvTickTimer, const QString& pvSpeech) {
    ShowMessageBox(DIALOG_ICON_INFO, QStringLiteral("Information"), pvShowMessage, pvTickTimer,
                   pvSpeech);
}

void PopupError(const QString& pvShowMessage, QTimer* pvTickTimer, const QString& pvSpeech) {
    ShowMessageBox(DIALOG_ICON_ERROR, QStringLiteral("Error"), pvShowMessage, pvTickTimer,
                   pvSpeech);
}

// Only mrOk counts as yes; any other result is a no. The caption is translated here, but the
// question is passed on as given.
bool PopupAskYesNo(const QString& pvCaption, const QString& pvQuestion, QTimer* pvTickTimer,
                   const QString& pvSpeech) {
    gxLog(ENTERING, QStringLiteral("PopupAskYesNo, ") + pvQuestion);
    TTickTimerPause lvPause(pvTickTimer);
    TCustomDialogForm* lvDialog = NewDialog();
    CountdownWith(*lvDialog, pvSpeech);
    lvDialog->SetupAskYesNo(LanguageTranslationTranslateText(pvCaption), pvQuestion);
    const bool lvYes = lvDialog->ShowLockAndWait(false) == mrOk;
    lvDialog->CloseLock();
    gxLog(QStringLiteral("PopupAskYesNo"),
          QStringLiteral("Result: ") + (lvYes ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    SetCountdownInUse(false);
    return lvYes;
}

// Makes one button for each item of the comma-separated list, so an item cannot contain a comma.
// The buttons are numbered from -1 downwards: for "Red,Green,Blue", a click on "Blue" sets -3.
int PopupAskButtons(const QString& pvHeading, const QString& pvPrompt, const QString& pvQuestions,
                    QTimer* pvTickTimer) {
    gxLog(ENTERING, QStringLiteral("PopupAskButtons, ") + pvQuestions);
    TTickTimerPause lvPause(pvTickTimer);
    TCustomDialogForm* lvDialog = NewDialog();
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(LanguageTranslationTranslateText(pvHeading));
    lvDialog->SetText(pvPrompt);
    const QStringList lvItems = pvQuestions.split(QLatin1Char(','));
    const QFontMetrics lvMetrics(lvDialog->font());
    int lvWidest = 0;
    for (int i = 1; i <= lvItems.size(); ++i) {
        auto* lvButton = new TgxButton(lvItems[i - 1], lvDialog);
        lvButton->setObjectName(QStringLiteral("Button%1").arg(i - 1));
        lvButton->ModalResult = -i;
        lvButton->resize(lvDialog->OKButton->width(), lvDialog->OKButton->height());
        // The left edge is provisional until the widest label is known. Rows are a button height
        // plus ten apart: at a height of 30 they start 40, 80 and 120 below the top of the user
        // area.
        lvButton->move(0, i * (lvButton->height() + 10) + lvDialog->TopOfUserArea);
        // An item written as two single quotes gets a hidden button, so the items after it keep
        // their numbers.
        lvButton->setVisible(lvItems[i - 1] != QLatin1String("''"));
        // The number is captured by value, as the loop has moved on by the time of a click.
        QObject::connect(lvButton, &QPushButton::clicked, lvDialog,
                         [lvDialog, i] { lvDialog->SetResult(-i); });
        lvDialog->gxButtons.append(lvButton);
        lvWidest = qMax(lvWidest, lvMetrics.horizontalAdvance(lvItems[i - 1]));
    }
    // A second pass, since the common width depends on all the labels. With an OK button of 75 and
    // a widest label of 120, each button becomes 146 wide; short labels keep the 75.
    for (TgxButton* lvButton : std::as_const(lvDialog->gxButtons)) {
        lvButton->resize(qMax(lvButton->width(), lvWidest + 10 + 16), lvButton->height());
        lvButton->move(lvDialog->width() - lvButton->width() - 10, lvButton->y());
    }
    lvDialog->OKButton->hide();
    lvDialog->CancelButton->hide();
    lvDialog->PositionButtonsAndSize();
    lvDialog->OkButton2->hide();
    const int lvResult = lvDialog->ShowModalAndWait();
    gxLog(QStringLiteral("PopupAskButtons"),
          QStringLiteral("Result: ") + QString::number(lvResult));
    if (CustomDialogSettings().CountdownOption != COUNTDOWN_NONE) {
        SetCountdownInUse(false);
    }
    return lvResult;
}

// Returns the dialog for the caller to close when its work is done. There is no OK button, and
// Cancel shows only on request.
TCustomDialogForm* PopupLock(const QString& pvShowMessage, bool pvShowCancel) {
    gxLog(ENTERING, QStringLiteral("PopupLock, ") + pvShowMessage);
    TCustomDialogForm* lvDialog = NewDialog();
    lvDialog->SetIcon(DIALOG_ICON_WAIT);
    lvDialog->SetText(pvShowMessage);
    lvDialog->CancelButton->setVisible(pvShowCancel);
    lvDialog->setWindowTitle(LanguageTranslationTranslateText(QStringLiteral("Please wait-")) +
                             pvShowMessage);
    lvDialog->OKButton->hide();
    lvDialog->PositionButtonsAndSize();
    lvDialog->ShowAndLockRest();
    // Paints at once, because the caller may go on working without returning to the event loop,
    // which would otherwise do the painting.
    lvDialog->repaint();
    return lvDialog;
}

// Closes no dialog, whatever its name says: a visible custom dialog makes it return with the flag
// still set.
void CheckAndCloseUserDialogs() {
    if (!GetCountdownInUse()) {
        return;
    }
    gxLog(QStringLiteral("CheckAndCloseUserDialogs"), QStringLiteral("Countdown in use..."));
    for (QWidget* lvWindow : QApplication::topLevelWidgets()) {
        if (dynamic_cast<TCustomDialogForm*>(lvWindow) && lvWindow->isVisible()) {
            return;
        }
    }
    SetCountdownInUse(false);
    gxLog(QStringLiteral("CheckAndCloseUserDialogs"),
          QStringLiteral("No dialogs found ... clearing ..."));
}

void InstallDialogPopups() {
    // The core's messages are plain text: the paths, labels, names and file
    // contents in them are shown as they are written.
    SetPopupHandler([](TPopupKind pvKind, const QString& pvText, const QString& pvSpeech) {
        // Any kind other than an error is shown as information. No timer is passed, so none is
        // paused.
        if (pvKind == TPopupKind::Error) {
            PopupError(InertMarkup(pvText), nullptr, pvSpeech);
        } else {
            PopupOk(InertMarkup(pvText), nullptr, pvSpeech);
        }
    });
    // Boxes asked for by other threads (the speech watchdog, a log write) are
    // shown by the window thread; the asking thread does not wait, as the
    // window thread may be the one that is stuck.
    SetErrorBoxHandler([](const QString& pvText) {
        QCoreApplication* lvApplication = QCoreApplication::instance();
        if (lvApplication && QThread::currentThread() != lvApplication->thread()) {
            // The text is captured by value, since the queued call may run after the asking thread
            // has dropped its own.
            QMetaObject::invokeMethod(
                lvApplication, [pvText] { PopupError(InertMarkup(pvText), nullptr, QString()); },
                Qt::QueuedConnection);
            return;
        }
        PopupError(InertMarkup(pvText), nullptr, QString());
    });
}
