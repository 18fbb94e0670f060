#pragma once

#include "attendance/MemberView.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>

#include <functional>

class QCheckBox;
class QLabel;
class TgxCheckBox;
class TgxButton;
class TgxLabel;
class TgxPanel;

// The member panel beside the list: the selected member's name, state,
// codes, tea money, holidays, greetings and voice, photograph, access level,
// the Log in / Log out buttons and the missed log-out notice with "Fix".
class TMemberPanel final : public QFrame {
public:
    explicit TMemberPanel(QWidget* pvParent);

    void Show(const TMemberView& pvView);
    // The badges beside the ticked role boxes, shown or hidden as the boxes are.
    void ShowRoleBadges();
    // The two role boxes ticked as the roles are held.
    void TickRoles(bool pvCoordinator, bool pvFirstAid);
    // Enlarges the photograph over the panel, or puts it back in its place.
    void GrowPhoto();
    void ShrinkPhoto();
    bool PhotoGrown() const;

    std::function<void()> OnLogIn;
    std::function<void()> OnLogOut;
    std::function<void()> OnFix;
    std::function<void()> OnHistory;
    std::function<void()> OnPhotoClick;
    std::function<void()> OnTeaSetup;
    std::function<void()> OnTeaExtend;
    std::function<void()> OnSetupHolidays;
    std::function<void()> OnLeaveMessage;
    std::function<void()> OnMessagesTo;
    std::function<void()> OnMessagesFrom;
    // A click on one of the role boxes; the box is already toggled.
    std::function<void(QCheckBox* pvBox)> OnRoleClick;
    // A greeting, farewell or voice label was clicked: its caption is said in
    // the member's voice.
    std::function<void(const QString& pvCaption)> OnSoundLabel;

    TgxPanel* TopEdge = nullptr;
    TgxPanel* BottomEdge = nullptr;
    QWidget* LeftEdge = nullptr;
    QWidget* RightEdge = nullptr;
    TgxPanel* NameLabel = nullptr;
    TgxLabel* LastActionLabel = nullptr;
    TgxLabel* LastMethodLabel = nullptr;
    TgxLabel* CodesLabel = nullptr;
    TgxLabel* TeaDaysLabel = nullptr;
    TgxLabel* TeaSetupLabel = nullptr;
    TgxLabel* TeaExtendLabel = nullptr;
    TgxLabel* TeaRenewLabel = nullptr;
    TgxLabel* HolidaysLabel = nullptr;
    TgxLabel* SetupHolidaysLabel = nullptr;
    TgxCheckBox* CoordinatorCheckBox = nullptr;
    TgxCheckBox* FirstAidCheckBox = nullptr;
    QLabel* IamCoordinatorImage = nullptr;
    QLabel* IamFirstAidImage = nullptr;
    QLabel* SmallFirstAidImage = nullptr;
    TgxLabel* MessagesLabel = nullptr;
    TgxLabel* LeaveMessageLabel = nullptr;
    TgxLabel* ShowMessagesToLabel = nullptr;
    TgxLabel* ShowMessagesFromLabel = nullptr;
    QLabel* NewMessageImage = nullptr;
    TgxLabel* WelcomeLabel2 = nullptr;
    TgxLabel* GoodbyeLabel2 = nullptr;
    TgxLabel* VoiceLabel2 = nullptr;
    TgxLabel* AccessLabel = nullptr;
    TgxLabel* LogHistoryLabel = nullptr;
    TgxButton* LogInButton = nullptr;
    TgxButton* LogOutButton = nullptr;
    QLabel* MemberPhotoImage = nullptr;
    TgxPanel* DidNotLogOutPanel = nullptr;
    TgxButton* FixButton = nullptr;

protected:
    bool eventFilter(QObject* pvWatched, QEvent* pvEvent) override;

private:
    // A control of the panel: its designed place and size.
    struct TPanelRow {
        QWidget* Widget;
        int Left;
        int Top;
        int Width;
        int Height;
    };

    void SetEnabledAfterStatus(const TMemberView& pvView);
    void Reflow();

    QRect FPhotoPlace;
    int FPhotoRequests = 0;
    bool FPhotoClicksOff = false;
    QList<TPanelRow> FRows;
    // The link labels and what a click on each does.
    QHash<QObject*, std::function<void()>*> FLinks;
};
