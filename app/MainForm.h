#pragma once

#include "attendance/MemberList.h"
#include "attendance/Messages.h"
#include "attendance/PopupScanHold.h"
#include "kiosk/KioskView.h"
#include "library/DialogMarkup.h"
#include "library/gxForm.h"
#include "register/MemberRegister.h"
#include "register/SaveHold.h"

#include <QPointer>
#include <QRect>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSlider;
class QTextEdit;
class TMusicPanel;
class TMessageDialogs;
class TRollbackPanel;
class TEvacuationBoard;
class TgxDateTimePick;
class QTimer;
class TgxButton;
class TgxLabel;
class TgxListBox;
class TgxPanel;
class TMemberPanel;
class TKiosk;
struct TKioskServices;
struct TKioskState;

// The kiosk's one long-lived window: the member list and panel, the news
// board, the totals, the bottom bar and the one-second clock. It is the
// door's view: keys and clicks go to the door, which says what to show.
class TMainForm final : public TgxFormScreen, private TKioskView {
public:
    TMainForm(TKioskState& pvState, TKioskServices& pvServices);
    ~TMainForm() override;

    // The settings shown: colours, title, shed image, the list's rows and
    // buttons, and the information line.
    void ShowSettings(const QString& pvInformationLine);
    // The door opened on the register read: the list, the music, the clock,
    // and the start-up housekeeping once the window is up.
    void OpenDoor();
    // No register yet: once the window is up the import is offered over it,
    // and on a first start System Setup follows.
    void OfferFirstImport(bool pvFirstRun);
    // Fills the primary screen and stays full screen.
    void EnterKioskMode();
    // The one-second tick.
    void ClockTimerTimer();
    // A restart asked for from outside: made within a second once no dialog
    // is waiting.
    void RequestRestart();
    // A stop asked for from outside (SIGTERM): the kiosk closes as "File,
    // Exit" does, without its question, once no dialog is waiting.
    void RequestStop();
    // A dialog started or stopped waiting for the person at the kiosk.
    void UserInputChanged();
    // The kiosk behind this window.
    TKiosk& Kiosk() { return *FKiosk; }

protected:
    bool eventFilter(QObject* pvWatched, QEvent* pvEvent) override;
    void resizeEvent(QResizeEvent* pvEvent) override;
    void closeEvent(QCloseEvent* pvEvent) override;
    void FormShow() override;
    void changeEvent(QEvent* pvEvent) override;
    void FormClose(QCloseEvent* pvEvent) override;

private:
    void StartClock();
    // The start-up housekeeping, once the window is up: what it tells (a
    // missing backup stick) is shown over the door, not before it, and the
    // clock waits for it as it waits for a quarter-hour's work.
    void StartupTasksOnceShown();
    // The yellow "Shutdown" panel.
    void ShutdownPanelClick();
    void SetupUserInputPanel();
    void UserInputPanelClick();
    void ReturnFocus() override;
    void ErrorBeep();
    void ClearProgressiveSearch();
    bool CheckForKeystrokeAccess(const QString& pvKeys);
    void DisplayMembersList(int pvSortOption);
    // The seven sort buttons.
    void SortMemberListClick(int pvSortOption);
    void HideUnfinancialCheckBoxClick();
    void DisplayTotals();
    void ShrinkMemberImage();
    void GrowMemberImage();
    void MemberPhotoImageClick();
    // Fills the member panel; -1 shows the member on the selected line.
    void DisplayMember(int pvMember);
    // Selects the member's line of the list.
    void SelectMember(int pvMember) override;
    // Says a member-panel label's caption in the selected member's voice.
    void SoundLabelClick(const QString& pvCaption);

    // Logging in and out: the door's, through the panel's buttons.
    void LogInButtonClick();
    void LogOutButtonClick();
    void DidNotLogOutButtonClick();
    void LogHistoryButtonClick();
    void ValidateInOutMenuClick();

    // Pre-paid tea money: set up, extend or close (TEA_SETUP, TEA_EXTEND,
    // TEA_CLOSE).
    void SetupPrePaidTeaMoney(int pvMember, QChar pvOption);
    void SetupPrePaidTeaLabelClick();
    void ExtendPrePaidTeaLabelClick();

    // Holidays.
    void HolidaysComboBoxClick();
    void SetupHolidaysLabelClick();

    // The day's coordinator and first-aid officer.
    void CoordinatorCheckBoxClick(QCheckBox* pvBox);

    // Member editing: "Add New Member" (pvNewMember) and "Low Level Edit".
    void LowLevelEditClick(bool pvNewMember);
    void AllocateMemberPhotoClick();
    void ExportPhotoButtonClick();
    void SetUnfinancialClick();
    void CheckDupCodesClick();

    // "Print Reports".
    void PrintClick();

    // The data's safety: the rollback view, the archive, the member CSV.
    void RollbackClick();
    void ArchiveClick();
    // Imports a membership list when there is no register yet (then restarts),
    // else compares the register with one.
    void SyncClick();

    // The news board and the news import.
    void ImportClick();
    void NewsHeaderPanelClick();
    void NewsRichEditClick();

    // The music panel, its tracks read again from the folder.
    void BuildMusicList();

    // System Setup, and the restart it offers.
    void SystemSetup(bool pvRequireAccess);
    // The first start's System Setup, unless an import is restarting the kiosk.
    void ShowFirstRunSetup();
    void SystemSetupClick();
    // Starts the kiosk again on the same home, then ends this one.
    void RestartKiosk(bool pvFirstSetup = false);

    // Keys and scans: every key typed into the window comes here first; the
    // answer says whether it was swallowed.
    bool OnFormKeyPress(QChar pvKey);
    void SetScanStatus(const QString& pvText, TColor pvColour);

    // The evacuation roll call and its white cover.
    void CoverScreen() override;
    void EvacuationButtonClick();

    // Speech.
    void RecentSoundComboBoxClick();
    void SetVoiceClick();
    // The window's colours and the member panel's label colours from the
    // settings.
    void ApplyColours();
    void SetTitle(const QString& pvShedName);
    void SetShedImage(const QString& pvFilename);
    void SetInformationLine(const QString& pvText);
    // The red line that stays while the register is not being saved.
    void ShowRegisterWarning();
    void SetSortButtonsVisible(bool pvFirstAid, bool pvAccess);
    void SetSearchLabelVisible(bool pvVisible);
    void SetRecentSoundRows(int pvRows);

    void BuildHeading(QWidget* pvParent);
    QWidget* BuildMemberColumn();
    QWidget* BuildMemberPanel();
    void BuildTotalsBar(QWidget* pvParent);
    QWidget* BuildBottomBar();
    void BuildMenus();
    void BuildCovers(QWidget* pvParent);
    bool NothingWaitingForAnswer() const;
    void WhenNoDialogWaits(std::function<void()> pvThen);
    bool PopupScanKey(QChar pvKey);
    // A key typed into a waiting popup when the scanner sends no frame:
    // held back while it may be part of a scan; true when it is taken.
    bool HoldPopupKey(QWidget* pvTarget, const QKeyEvent& pvEvent, QChar pvKey);
    void ReleaseHeldKeys();

    // The door's view.
    void ShowMember(int pvMember) override { DisplayMember(pvMember); }
    void RefreshMemberList() override { DisplayMembersList(SORT_AGAIN); }
    void ShowTotals() override { DisplayTotals(); }
    void EnlargePhoto() override;
    void ShowScanStatus(const QString& pvText, TColor pvColour) override {
        SetScanStatus(pvText, pvColour);
    }
    void ShowScanText(const QString& pvText) override;
    void ShowSearchCaption(const QString& pvText) override;
    void ShowSearchPanel(const TSearchPanel& pvPanel) override;
    void HideSearchPanel() override { ClearProgressiveSearch(); }
    void ShowNewsHeading(bool pvLit) override;
    void ShowOfficers(const TOfficerCheck& pvCheck) override;
    void ShowNews() override;
    void ShowHolidays() override;
    bool AskMissedLogOutTime(TMissedLogOutQuestion& pvQuestion) override;
    bool gxFormScreenCloseQuery();
    void gxFormScreenClose();
    void ShowRecentSounds();
    void ShowNotices(const QStringList& pvShown);
    void SetDialogScale(double pvScale);
    // The member on the list's selected line; 0 when none is selected.
    int SelectedMember() const;
    void BuildNewsColumn(QBoxLayout* pvRow);
    void BuildRollbackPanel(QBoxLayout* pvColumn);
    void ShowNewsPictures(const QList<TMarkupPicture>& pvPictures);

    // The window's widgets; tests find them by their object names.
    QTimer* ClockTimer = nullptr;
    TgxLabel* TimeLabel = nullptr;
    TgxLabel* TitleLabel1 = nullptr;
    TgxLabel* TitleLabel2 = nullptr;
    QLabel* ShedImage = nullptr;
    QLabel* CoordinatorImage = nullptr;
    TgxLabel* CoordinatorLabel = nullptr;
    QLabel* FirstAidImage = nullptr;
    TgxLabel* FirstAidLabel = nullptr;
    QComboBox* HolidaysComboBox = nullptr;
    TgxButton* EvacuationButton = nullptr;
    QList<TgxButton*> SortButtons; // option 1 to 7 at index 0 to 6
    QCheckBox* HideUnfinancialCheckBox = nullptr;
    TgxLabel* SearchLabel = nullptr;
    TgxListBox* MembersListBox = nullptr;
    QWidget* KeySearchPanel1 = nullptr;
    QWidget* MemberInfoPanel = nullptr;
    TMemberPanel* MemberPanel = nullptr;
    TEvacuationBoard* BlankScreenPanel = nullptr;
    QLabel* SearchPanelText = nullptr;
    QLabel* SearchPanelPhoto = nullptr;
    QLabel* MemberPhotoImage = nullptr;
    QWidget* NewsPanel = nullptr;
    TgxPanel* NewsHeaderPanel = nullptr;
    QLabel* NewsOverflowedLabel = nullptr;
    QTextEdit* NewsRichEdit = nullptr;
    QAction* ImportNewsMenu = nullptr;
    TRollbackPanel* RollbackPanel = nullptr;
    TgxButton* RollbackLiveButton = nullptr;
    QAction* LowLevelEditMenu = nullptr;
    QAction* RollbackMenu = nullptr;
    QAction* ArchiveMenu = nullptr;
    QList<TgxLabel*> TotalsLabels;
    TgxLabel* InformationLabel = nullptr;
    TgxLabel* RegisterWarningLabel = nullptr;
    // Lasting while the log cannot be written; the door goes on without it.
    TgxLabel* LogWarningLabel = nullptr;
    TgxPanel* NoticePanel = nullptr;
    TgxPanel* ScanStatusPanel = nullptr;
    TgxPanel* UserInputPanel = nullptr;
    QComboBox* RecentSoundComboBox = nullptr;
    TMusicPanel* MusicPanel = nullptr;
    TgxPanel* ShutdownPanel = nullptr;

    TKioskState& FState;
    TKioskServices& FServices;
    std::unique_ptr<TKiosk> FKiosk;
    std::unique_ptr<TMemberListLines> FListLines;
    int uvLastSort = SORT_FIRST_NAME;
    bool FEnding = false; // the shut-down closes without asking
    bool FShownOnce = false;
    bool FKioskMode = false;
    const QEvent* FLastKeyEvent = nullptr;
    // Keys held back from a waiting popup, and where they were going.
    struct THeldKey {
        QPointer<QWidget> Target;
        int Key = 0;
        Qt::KeyboardModifiers Modifiers;
        QString Text;
    };
    TPopupScanHold FPopupHold{50};
    QList<THeldKey> FHeldKeys;
    bool FReleasingHeldKeys = false;
    TColor FScanStatusColour = 0xFFFFFF;

    // The member panel's message dialogs.
    std::unique_ptr<TMessageDialogs> FMessages;
    // A restart or a stop asked for from outside, made once no dialog waits;
    // a stop outranks a restart.
    QTimer* FEndTimer = nullptr;
    bool FStopAsked = false;
    // The news board's pictures, over the board.
    QList<QLabel*> FNewsPictures;
    int FSearchPhotoRequests = 0;
};
