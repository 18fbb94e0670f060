#pragma once

#include "app/MemberList.h"
#include "app/MemberRegister.h"
#include "library/gxForm.h"

#include <QRect>

inline const QString SEARCH_LABEL_CAPTION =
    QStringLiteral("Last Name Search (a-z,1..9,backspace): ");

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class TgxButton;
class TgxLabel;
class TgxListBox;
class TgxPanel;
struct TKioskServices;
struct TMainState;

// The kiosk's one long-lived window: the member list and panel, the news
// board, the totals, the bottom bar and the one-second clock.
class TMainForm final : public TgxFormScreen {
public:
    TMainForm(TMainState& pvState, TKioskServices& pvServices);
    ~TMainForm() override;

    // The one-second tick.
    void ClockTimerTimer();
    // The yellow "Shutdown" panel.
    void ShutdownPanelClick();
    // A dialog started or stopped waiting for the person at the kiosk.
    void UserInputChanged();
    void SetupUserInputPanel();
    void UserInputPanelClick();
    void ReturnFocus();
    void ErrorBeep();
    void ClearProgressiveSearch();
    bool CheckForKeystrokeAccess(const QString& pvKeys);
    void DisplayMembersList(int pvSortOption);
    // The seven sort buttons.
    void SortMemberListClick(int pvSortOption);
    void DisplayTotals();
    void ShrinkMemberImage();
    // The photograph's designed place, kept for ShrinkMemberImage.
    void RememberMemberImagePlace();
    // The window's colours and the member panel's label colours from the
    // settings.
    void ApplyColours();
    void SetTitle(const QString& pvShedName);
    void SetShedImage(const QString& pvFilename);
    void SetInformationLine(const QString& pvText);
    void SetSortButtonsVisible(bool pvFirstAid, bool pvAccess);
    void SetSearchLabelVisible(bool pvVisible);
    void SetRecentSoundRows(int pvRows);
    int CurrentSort() const { return uvCurrentSort; }

    // Member numbers of the list's lines.
    const TMemberListLines& ListLines() const { return *FListLines; }

    QTimer* ClockTimer = nullptr;
    TgxLabel* TimeLabel = nullptr;
    TgxLabel* TitleLabel1 = nullptr;
    TgxLabel* TitleLabel2 = nullptr;
    QLabel* ShedImage = nullptr;
    TgxLabel* CoordinatorLabel = nullptr;
    TgxLabel* FirstAidLabel = nullptr;
    TgxButton* EvacuationButton = nullptr;
    QList<TgxButton*> SortButtons; // option 1 to 7 at index 0 to 6
    QCheckBox* HideUnfinancialCheckBox = nullptr;
    TgxLabel* SearchLabel = nullptr;
    TgxListBox* MembersListBox = nullptr;
    QWidget* KeySearchPanel1 = nullptr;
    QWidget* MemberInfoPanel = nullptr;
    QLabel* MemberPhotoImage = nullptr;
    QWidget* NewsPanel = nullptr;
    QList<TgxLabel*> TotalsLabels;
    TgxLabel* InformationLabel = nullptr;
    TgxPanel* ScanStatusPanel = nullptr;
    TgxPanel* UserInputPanel = nullptr;
    QComboBox* RecentSoundComboBox = nullptr;
    QWidget* MusicPanel = nullptr;
    TgxPanel* ShutdownPanel = nullptr;

protected:
    void closeEvent(QCloseEvent* pvEvent) override;
    void FormShow() override;
    void FormClose(QCloseEvent* pvEvent) override;

private:
    void BuildHeading(QWidget* pvParent);
    QWidget* BuildMemberColumn();
    QWidget* BuildMemberPanel();
    void BuildTotalsBar(QWidget* pvParent);
    QWidget* BuildBottomBar();
    void BuildMenus();
    bool gxFormScreenCloseQuery();
    void gxFormScreenClose();
    void ShowRecentSounds();
    void SetDialogScale(double pvScale);

    TMainState& FState;
    TKioskServices& FServices;
    std::unique_ptr<TMemberListLines> FListLines;
    int uvCurrentSort = SORT_FIRST_NAME;
    int uvLastSort = SORT_FIRST_NAME;
    QRect uvMembersImagePlace;
    bool FEnding = false; // the shut-down closes without asking
    bool FShownOnce = false;
};
