#pragma once

#include "library/DialogCountdown.h"
#include "library/DialogMarkup.h"
#include "library/WindowLock.h"
#include "library/gxChangeOwner.h"
#include "library/gxControls.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QSlider;
class TgxStatusList;
class QTextEdit;
class QTimer;

inline constexpr QChar DIALOG_SCREEN_CENTER = u'S';
inline constexpr QChar DIALOG_MAINFORM_CENTER = u'M';
inline constexpr QChar DIALOG_MOUSE_CENTER = u'U';
inline constexpr QChar DIALOG_DEFAULT_CENTER = u'D';
inline constexpr int DIALOG_MARGIN = 10;
inline constexpr int DIALOG_FONT_COLOR = 0xFFFFFF;
inline constexpr int DIALOG_BACKGROUND = 170; // dark red
inline constexpr int DIALOG_ICON_INFO = 1001;
inline constexpr int DIALOG_ICON_QUERY = 1002;
inline constexpr int DIALOG_ICON_ERROR = 1003;
inline constexpr int DIALOG_ICON_WAIT = 1004;
inline constexpr int DIALOG_ICON_WARNING = 1005;
inline constexpr int DEFAULT_DIALOG_WIDTH = 350;
inline constexpr int DIALOG_DEFAULT_HEIGHT = 120;

// Settings shared by every dialog; start-up sets some of them.
struct TCustomDialogSettings {
    int CountdownOption = COUNTDOWN_NONE;
    int DefaultCountdownMax = 0;
    double DialogIncreaseSize = 1.0;
    QChar DialogCenterOption = DIALOG_DEFAULT_CENTER;
    QPointer<QWidget> MainWindow;
    // Hands a dialog's waiting and timed-out texts to the speech engine.
    std::function<void(const QString&)> SoundProcedure;
    // Tests answer dialogs here: each dialog, as it would be shown, is handed
    // over, and the answer ends it. A dialog that is not on screen is never
    // handed over: it ends as Abort, and is reported (below).
    std::function<int(class TCustomDialogForm&)> Responder;
};
TCustomDialogSettings& CustomDialogSettings();
void ResetCustomDialogSettings();

// Told of each dialog that waited for an answer without being on screen,
// with its caption; tests fail on it. Kept apart from the settings, so that
// it holds for a whole test run.
void SetDialogNotShownHandler(std::function<void(const QString& pvCaption)> pvHandler);

// The one dialog window of the system: an icon, a heading in the dialog
// markup, buttons, and a countdown that ends a dialog nobody answers.
class TCustomDialogForm : public QDialog, public TgxChangeOwner {
public:
    TCustomDialogForm(QWidget* pvOwner, int pvWidth);
    ~TCustomDialogForm() override;

    void SetIcon(int IconOption);
    int IconOption() const { return FIconOption; }
    void SetText(const QString& pvHeading);
    void UpdateText(const QString& ShowMessage);
    QString HeadingText() const;
    void SetTopOfUserArea();
    void PositionButtonsAndSize();
    void SetupCountdownTimer(const QString& pvSound1, const QString& pvSound2, int pvMultiplier);
    // The field a person types into first: it has the keyboard when the
    // dialog opens, before any list of the dialog.
    void SetFirstField(QWidget* pvField) { FFirstField = pvField; }
    void SetCallBackOnTimedOut(std::function<void(TCustomDialogForm*)> pvValue);
    void SetCallBackOnClose(std::function<void(TCustomDialogForm*, int)> pvValue);
    void SetFreeOnClose(bool pvValue) { FFreeOnClose = pvValue; }
    void SetupAskYesNo(const QString& pvCaption, const QString& pvQuestion);
    // The colour chooser: the panel shows the colour, its text and three
    // sliders; on OK the caller copies ColourSelectionWorking.
    void SetupColourPanels(int pvColour);
    void TrackBarChange();
    int GetFormCanvasTextWidth(int pvNumChars) const;
    // The captions of the buttons a person would see.
    QStringList VisibleButtons() const;
    // Presses the visible button with this caption, as a click would.
    bool PressButton(const QString& pvCaption);

    void ShowAndLockRest();
    int ShowLockAndWait(bool pvAlreadyShown);
    void CloseLock();
    // Shows the dialog and waits for its answer (the modal routines); the
    // dialog has ended when it returns.
    int ShowModalAndWait();
    // A forced close ends the dialog with Abort.
    void ForceClose() { SetResult(mrAbort); }
    // Ends the dialog from its own side, shown modally or not: the close
    // steps run and the dialog goes.
    void Finish(int pvResult) {
        FResult = pvResult;
        EndDialog();
    }
    void SetResult(int pvResult);
    int Result() const { return FResult; }
    // One second of the countdown.
    void CountdownTimerTimer();
    void HoldCountdown() { Countdown.Hold(); }

    // Bound controls count their changes here.
    void SetFormAsChanged(QObject*) override { ++ChangesMade; }
    int ChangesMade = 0;

    int TopOfUserArea = 0;
    bool ShowingForm = false;
    TDialogCountdown Countdown;
    TgxButton* OKButton = nullptr;
    TgxButton* CancelButton = nullptr;
    TgxPanel* OkButton2 = nullptr;
    TgxPanel* CancelButton2 = nullptr;
    TgxPanel* CountdownHoldPanel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTextEdit* HeaderRichEdit = nullptr;
    QTimer* CountdownTimer = nullptr;
    QList<TgxButton*> gxButtons;
    // Hidden behind the icon, it holds the keyboard focus while a locked
    // dialog waits, so typed keys press no button.
    TgxStatusList* StatusList = nullptr;
    QWidget* ColourSelectionPanel = nullptr;
    TgxLabel* CurrentColourLabel = nullptr;
    QSlider* TrackBarRed = nullptr;
    QSlider* TrackBarGreen = nullptr;
    QSlider* TrackBarBlue = nullptr;
    int* ColourSelectionPointer = nullptr;
    int ColourSelectionWorking = 0;

protected:
    // Escape and a close from the window manager end the dialog as Cancel.
    void reject() override { SetResult(mrCancel); }
    void keyPressEvent(QKeyEvent* pvEvent) override;
    // A dialog that goes hands the keyboard on before it hides.
    void setVisible(bool pvVisible) override;
    void closeEvent(QCloseEvent* pvEvent) override;
    // A kiosk without a window manager gives no window the keyboard: each
    // dialog takes it when shown (and the lock gives it back at the close).
    void showEvent(QShowEvent* pvEvent) override;

private:
    bool AnswerReturn();
    int Scaled(int pvValue) const;
    // Closes the dialog from its own side: the close steps run, once.
    void EndDialog();
    // What every way out of a dialog does, once: the countdown stops, the
    // waiting flag is checked, the close callback runs and the dialog goes.
    void RunCloseSteps();

    QLabel* FIcon = nullptr;
    QWidget* FFirstField = nullptr;
    int FIconOption = DIALOG_ICON_INFO;
    QList<QLabel*> FPictures;
    TWindowLock FLock;
    bool FLaidOut = false;
    bool FFreeOnClose = true;
    bool FEnding = false;
    bool FCloseStepsRun = false;
    int FResult = 0;
    QChar FCenterOption;
    double FIncreaseSize = 1.0;
    std::function<void(TCustomDialogForm*)> FCallBackOnTimedOut;
    std::function<void(TCustomDialogForm*, int)> FCallBackOnClose;
};

void PopupOk(const QString& pvShowMessage, QTimer* pvTickTimer, const QString& pvSpeech);
void PopupError(const QString& pvShowMessage, QTimer* pvTickTimer, const QString& pvSpeech);
bool PopupAskYesNo(const QString& pvCaption, const QString& pvQuestion, QTimer* pvTickTimer,
                   const QString& pvSpeech);
int PopupAskButtons(const QString& pvHeading, const QString& pvPrompt, const QString& pvQuestions,
                    QTimer* pvTickTimer);
TCustomDialogForm* PopupLock(const QString& pvShowMessage, bool pvShowCancel);
void CheckAndCloseUserDialogs();
// Shows a dialog built by the caller, sized to its buttons, and waits for
// its answer; the dialog frees itself.
int RunDialog(TCustomDialogForm* pvDialog);

// Routes the core's popups and error boxes to these dialogs.
void InstallDialogPopups();
