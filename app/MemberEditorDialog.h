#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QLabel;
class QListWidget;
class QScrollArea;
class QWidget;
class TCustomDialogForm;
class TgxBoundControl;
class TgxButton;
class TgxCheckBox;
class TgxComboBox;
class TgxEdit;
class TgxListBox;
class TgxPanel;
class TMemberRegister;
struct TSettings;

// The member editor's window: the member list beside a scrolling panel of
// fields bound to one member's entries of the register. A member being added
// gets only the names and the bar code, and no member list. Bind moves every
// field to another member; the window frees itself at CloseLock.
class TMemberEditorDialog {
public:
    // pvStatuses: the statuses offered, as status codes.
    TMemberEditorDialog(const TSettings& pvSettings, const TMemberRegister& pvRegister,
                        const QStringList& pvVoiceEngines, const QList<int>& pvStatuses,
                        bool pvNewMember, const QFont& pvFont);

    // Binds every field to member m.
    void Bind(TMemberRegister& pvRegister, int m);
    // Every bound field writes back, in the order the register keeps them.
    void WriteBack();

    const bool NewMember;
    TCustomDialogForm* Dialog = nullptr;
    TgxListBox* MemberList = nullptr;
    QScrollArea* Panel = nullptr;
    TgxEdit* FirstNameEdit = nullptr;
    TgxEdit* uvLastNameEdit = nullptr;
    TgxCheckBox* uvLastNameCasefold = nullptr;
    TgxEdit* uvEditNickIn = nullptr;
    TgxEdit* uvEditNickOut = nullptr;
    TgxPanel* NickInImage = nullptr;
    TgxPanel* NickOutImage = nullptr;
    TgxEdit* uvEditImage = nullptr;
    TgxButton* BrowseButton = nullptr;
    QLabel* uvMembersPhoto = nullptr;
    TgxComboBox* VoiceComboBox = nullptr;
    TgxEdit* BarCodeEdit = nullptr;
    TgxCheckBox* uvAltCodeCheckBox = nullptr;
    TgxEdit* uvAltBarCodeEdit = nullptr;
    QListWidget* uvUnallocatedList = nullptr;
    QListWidget* PrePaidList = nullptr;
    TgxEdit* ProgTeaEdit = nullptr;
    TgxEdit* TotalTeaEdit = nullptr;
    TgxComboBox* StatusComboBox = nullptr;
    TgxCheckBox* FirstAidCourseCheckBox = nullptr;
    TgxComboBox* AccessComboBox = nullptr;
    TgxCheckBox* RequireCardCheckBox = nullptr;
    TgxListBox* LogHistoryList = nullptr;
    TgxButton* DeleteLastButton = nullptr;
    TgxButton* AppendNewButton = nullptr;

private:
    void BuildNameRows(QWidget* pvPanel, int& pvTop);
    void BuildBarCodeRow(QWidget* pvPanel, int& pvTop);
    void BuildOtherRows(QWidget* pvPanel, int& pvTop, const QStringList& pvVoiceEngines,
                        const QList<int>& pvStatuses);
    QLabel* AddLabel(QWidget* pvPanel, const QString& pvCaption, int pvTop);
    TgxEdit* AddEdit(QWidget* pvPanel, const QString& pvName, int pvLeft, int pvTop, int pvWidth);

    const TSettings& FSettings;
    const TMemberRegister& FRegister;
    int FColumn = 0;     // left of the inputs
    int FEditHeight = 0; // one edit's height
    QList<TgxBoundControl*> FBound;
};
