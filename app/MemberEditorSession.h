#pragma once

#include <QObject>

#include <functional>

class QFont;
class QListWidget;
class TKiosk;
class TMemberEditorDialog;
struct TKioskServices;
struct TKioskState;

// One run of the member editor, "Add New Member" or "Low Level Edit": the
// bound fields edit the register in memory; keeping a member's changes saves
// the register, discarding them reads it back. Meanwhile nothing else saves
// the register.
class TMemberEditorSession final : public QObject {
public:
    // pvMainList: the main window's member list, whose lines the editor lists
    // and to which a member being added gets a line. pvShowMember selects a
    // member there and draws the list and the panel again.
    TMemberEditorSession(TKioskState& pvState, TKioskServices& pvServices, TKiosk& pvKiosk,
                         QListWidget& pvMainList, std::function<void(int)> pvShowMember);

    // Edits the member selected on the main list, or adds one; answers the
    // member added, 0 when none was.
    int Run(bool pvNewMember, const QFont& pvFont);

private:
    bool RoomForNewMember(QList<int>& pvStatuses);
    int SelectedMember() const;
    void PrepareMember(int m, const QList<int>& pvStatuses);
    void EndPass(bool pvSave);
    void Wire();
    void FillMemberList();
    void LastNameCasefoldClick();
    void DisplayPhoto(const QString& pvFilename);
    void BrowsePhoto();
    void RefreshUnusedBarCodes();
    void SetupAltBarCode(bool pvFromClick);
    void AltBarCodeClick();
    void ShowLogHistory();
    void DeleteLastEntry();
    void AppendEntry();

    TKioskState& FState;
    TKioskServices& FServices;
    TKiosk& FKiosk;
    QListWidget& FMainList;
    std::function<void(int)> FShowMember;
    TMemberEditorDialog* FEditor = nullptr;
    int FMember = 0;
};
