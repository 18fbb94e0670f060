/*
 * Builds the editor window in code and ties its controls to one member's entries in the register.
 * The constructor makes the dialog, the member list when an existing member is edited, and a
 * scroll area whose rows are laid out by the Build methods from top to bottom. These share a
 * running top position passed by reference, and the column and edit height measured beforehand.
 * Bind then points the controls at a member and may be called again for another; WriteBack closes
 * them, which puts their contents into the register.
 */
#include "app/MemberEditorDialog.h"

#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxCheckBox.h"
#include "library/gxComboBox.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "library/gxSpinButton.h"
#include "register/MemberRegister.h"
#include "support/WindowsInfo.h"

#include <QFontMetrics>
#include <QScrollArea>

namespace {
constexpr int PANEL_TOP = 60;
constexpr int PANEL_HEIGHT = 675;
constexpr int NEW_MEMBER_PANEL_HEIGHT = 175;
constexpr int PANEL_BACKGROUND = 0x333333;
// Indexed directly by status code, so the order here has to follow the codes, and a code in
// pvStatuses has to lie between 0 and 3.
const QString STATUS_CAPTIONS[] = {QStringLiteral("Full"), QStringLiteral("Unfinancial"),
                                   QStringLiteral("Visitor"), QStringLiteral("Social")};

int Scaled(int pvDesignSize) {
    return AdjustforWindowsScaling(pvDesignSize);
}

TgxButton* AddButton(QWidget* pvPanel, const QString& pvCaption, const QString& pvName, int pvLeft,
                     int pvTop) {
    auto* lvButton = new TgxButton(pvCaption, pvPanel);
    lvButton->setObjectName(pvName);
    lvButton->setGeometry(pvLeft, pvTop, Scaled(105), Scaled(BUTTON_HEIGHT));
    return lvButton;
}

TgxCheckBox* AddCheckBox(QWidget* pvPanel, const QString& pvCaption, const QString& pvName,
                         int pvLeft, int pvTop) {
    auto* lvBox = new TgxCheckBox(pvPanel);
    lvBox->setText(pvCaption);
    lvBox->setObjectName(pvName);
    lvBox->adjustSize();
    lvBox->move(pvLeft, pvTop);
    return lvBox;
}

TgxComboBox* AddCombo(QWidget* pvPanel, const QString& pvName, int pvLeft, int pvTop, int pvWidth) {
    auto* lvCombo = new TgxComboBox(pvPanel);
    lvCombo->setObjectName(pvName);
    lvCombo->setGeometry(pvLeft, pvTop, Scaled(pvWidth), lvCombo->sizeHint().height());
    return lvCombo;
}

QListWidget* AddList(QWidget* pvPanel, const QString& pvName, int pvLeft, int pvTop, int pvWidth,
                     int pvHeight) {
    auto* lvList = new TgxListBox(pvPanel);
    lvList->setObjectName(pvName);
    lvList->setGeometry(pvLeft, pvTop, Scaled(pvWidth), Scaled(pvHeight));
    return lvList;
}
} // namespace

// Keeps references to the settings and the register, so both must outlive this object. The order
// below matters: the rows need the dialog, the panel width, FColumn and FEditHeight, and the
// content is sized after lvTop has reached its final value.
TMemberEditorDialog::TMemberEditorDialog(const TSettings& pvSettings,
                                         const TMemberRegister& pvRegister,
                                         const QStringList& pvVoiceEngines,
                                         const QList<int>& pvStatuses, bool pvNewMember,
                                         const QFont& pvFont)
    : NewMember(pvNewMember), FSettings(pvSettings), FRegister(pvRegister) {
    Dialog = new TCustomDialogForm(nullptr, 870);
    Dialog->setObjectName(QStringLiteral("LowLevelEdit"));
    Dialog->SetIcon(DIALOG_ICON_QUERY);
    const int lvClientWidth = Dialog->width();
    int lvPanelLeft = DIALOG_MARGIN;
    int lvPanelWidth = lvClientWidth - 20;
    if (!NewMember) {
        MemberList = new TgxListBox(Dialog);
        MemberList->setObjectName(QStringLiteral("EditMemberListBox"));
        MemberList->setFont(pvFont);
        const int lvListWidth =
            QFontMetrics(pvFont).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
        MemberList->setGeometry(DIALOG_MARGIN, Scaled(100), lvListWidth, Scaled(PANEL_HEIGHT));
        // QRect::right() is one less than left plus width, so 1 is added before the gap of 10.
        // With a client width of 870 and a list 200 wide, the panel gets 870 - 200 - 30 = 640.
        lvPanelLeft = MemberList->geometry().right() + 1 + 10;
        lvPanelWidth = lvClientWidth - lvListWidth - 30;
    }

    Panel = new QScrollArea(Dialog);
    Panel->setObjectName(QStringLiteral("EditMemberScrollBox"));
    Panel->setFrameShape(QFrame::NoFrame);
    auto* lvInner = new QWidget;
    SetWidgetColours(lvInner, TColorToQColor(PANEL_BACKGROUND), Qt::white);
    SetWidgetColours(Panel, TColorToQColor(PANEL_BACKGROUND), Qt::white);
    Panel->setGeometry(lvPanelLeft, Scaled(PANEL_TOP), lvPanelWidth,
                       Scaled(NewMember ? NEW_MEMBER_PANEL_HEIGHT : PANEL_HEIGHT));

    // One sample caption sets the left edge of the first input in a row, so the rows line up. It
    // has to be known before the first row is built.
    FColumn = QFontMetrics(Dialog->font())
                  .horizontalAdvance(QStringLiteral("Pre-Paid Tea History     AA")) +
              10;
    // A throwaway edit gives the natural height. AddEdit and the row steps use it, so a zero here
    // would flatten the edits and push the rows together.
    FEditHeight = TgxEdit().sizeHint().height();
    int lvTop = 10;
    BuildNameRows(lvInner, lvTop);
    if (NewMember) {
        BuildBarCodeRow(lvInner, lvTop);
        Panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        BuildOtherRows(lvInner, lvTop, pvVoiceEngines, pvStatuses);
    }
    // The scroll area doesn't resize its widget by default, so the content needs its size before
    // it is handed over. The height is where the last row ended plus 10; the width leaves a scaled
    // 20 for the vertical scroll bar. setWidget takes ownership of lvInner.
    lvInner->resize(lvPanelWidth - Scaled(20), lvTop + 10);
    Panel->setWidget(lvInner);
    // The countdown stays off: an editor is never closed for the person.
    Dialog->SetupCountdownTimer(QString(), QString(), -1);
}

QLabel* TMemberEditorDialog::AddLabel(QWidget* pvPanel, const QString& pvCaption, int pvTop) {
    auto* lvLabel = new TgxLabel(pvCaption, pvPanel);
    lvLabel->adjustSize();
    lvLabel->move(10, pvTop + 3);
    return lvLabel;
}

TgxEdit* TMemberEditorDialog::AddEdit(QWidget* pvPanel, const QString& pvName, int pvLeft,
                                      int pvTop, int pvWidth) {
    auto* lvEdit = new TgxEdit(pvPanel);
    lvEdit->setObjectName(pvName);
    lvEdit->setGeometry(pvLeft, pvTop, Scaled(pvWidth), FEditHeight);
    return lvEdit;
}

// Both forms use these rows. The two name edits stay out of FBound because WriteBack closes them
// by name, ahead of the rest.
void TMemberEditorDialog::BuildNameRows(QWidget* pvPanel, int& pvTop) {
    AddLabel(pvPanel, QStringLiteral("First Name: "), pvTop);
    FirstNameEdit = AddEdit(pvPanel, QStringLiteral("FirstNameEdit"), FColumn, pvTop, 200);
    // What a person types first goes to the first name.
    Dialog->SetFirstField(FirstNameEdit);
    pvTop += FEditHeight + 15;
    AddLabel(pvPanel, QStringLiteral("Last Name: "), pvTop);
    uvLastNameEdit = AddEdit(pvPanel, QStringLiteral("LastNameEdit"), FColumn, pvTop, 200);
    uvLastNameCasefold =
        AddCheckBox(pvPanel, QStringLiteral("Casefold"), QStringLiteral("LastNameCasefold"),
                    uvLastNameEdit->geometry().right() + 10, pvTop);
    pvTop += FEditHeight + 5;
}

void TMemberEditorDialog::BuildBarCodeRow(QWidget* pvPanel, int& pvTop) {
    AddLabel(pvPanel, QStringLiteral("Bar Code: "), pvTop);
    BarCodeEdit = AddEdit(pvPanel, QStringLiteral("BarCodeEdit"), FColumn, pvTop, 45);
    BarCodeEdit->MinValue = FSettings.uvKeyCodeMin;
    BarCodeEdit->MaxValue = FSettings.uvKeyCodeMax;
    // The field is sized by the digits of the largest code: a maximum of 9999 gives 4.
    BarCodeEdit->FitDigits(int(QString::number(FSettings.uvKeyCodeMax).size()));
    // This entry matters for a new member, where it is the whole of FBound. In the full form
    // BuildOtherRows assigns a new list that names BarCodeEdit again, so it isn't listed twice.
    FBound.append(BarCodeEdit);
    pvTop += FEditHeight + 5;
}

void TMemberEditorDialog::BuildOtherRows(QWidget* pvPanel, int& pvTop,
                                         const QStringList& pvVoiceEngines,
                                         const QList<int>& pvStatuses) {
    const int lvPanelRight = Panel->width() - Scaled(30);
    // Remembered so that the photo can sit at the right, level with the first nickname row, while
    // pvTop moves on.
    const int lvNickTop = pvTop;
    for (const bool lvIn : {true, false}) {
        AddLabel(pvPanel,
                 lvIn ? QStringLiteral("Nick Name In: ") : QStringLiteral("Nick Name Out: "),
                 pvTop);
        TgxEdit* lvEdit =
            AddEdit(pvPanel, lvIn ? QStringLiteral("NickInEdit") : QStringLiteral("NickOutEdit"),
                    FColumn, pvTop, 200);
        lvEdit->DoNotUseCaseConversion = true;
        auto* lvPlay = new TgxPanel(pvPanel);
        lvPlay->setObjectName(lvIn ? QStringLiteral("NickInImage")
                                   : QStringLiteral("NickOutImage"));
        lvPlay->setGeometry(lvEdit->geometry().right() + 10, pvTop, FEditHeight, FEditHeight);
        (lvIn ? uvEditNickIn : uvEditNickOut) = lvEdit;
        (lvIn ? NickInImage : NickOutImage) = lvPlay;
        pvTop += FEditHeight + 5;
    }
    uvMembersPhoto = new QLabel(pvPanel);
    uvMembersPhoto->setObjectName(QStringLiteral("MembersPhoto"));
    uvMembersPhoto->setGeometry(lvPanelRight - Scaled(100), lvNickTop, Scaled(100), Scaled(80));
    uvMembersPhoto->setAlignment(Qt::AlignCenter);

    pvTop += 20;
    AddLabel(pvPanel, QStringLiteral("Member Photo"), pvTop);
    uvEditImage = AddEdit(pvPanel, QStringLiteral("MemberPhotoEdit"), FColumn, pvTop, 200);
    // A file name: its letter case is part of it.
    uvEditImage->DoNotUseCaseConversion = true;
    BrowseButton = AddButton(pvPanel, QStringLiteral("Browse"), QStringLiteral("BrowseButton"),
                             uvEditImage->geometry().right() + 10, pvTop);
    BrowseButton->setFixedWidth(Scaled(100));
    pvTop += FEditHeight + 5;

    AddLabel(pvPanel, QStringLiteral("Preferred Voice"), pvTop);
    VoiceComboBox = AddCombo(pvPanel, QStringLiteral("VoiceComboBox"), FColumn, pvTop, 250);
    VoiceComboBox->addItem(QStringLiteral("Silence"));
    // The number stored for a row is not its position. Rows 0 and 1 hold the two special codes,
    // and the engine at place i goes to row i + 2 with number i, so the first engine is in row 2
    // and is stored as 0. Bind relies on these numbers through GX_COMBOBOX_NUMBER_INDEX.
    VoiceComboBox->SetNumberIndex(0, VOICE_SILENT);
    VoiceComboBox->addItem(QStringLiteral("Program default"));
    VoiceComboBox->SetNumberIndex(1, VOICE_DEFAULT);
    for (int i = 0; i < pvVoiceEngines.size(); ++i) {
        VoiceComboBox->addItem(pvVoiceEngines.at(i));
        VoiceComboBox->SetNumberIndex(i + 2, i);
    }
    pvTop += FEditHeight + 5;

    BuildBarCodeRow(pvPanel, pvTop);
    // Undoes the step that BuildBarCodeRow took, so the alternate code shares its row. With an
    // edit height of 25 and a top of 200, the call leaves 230 and this returns to 200.
    pvTop -= FEditHeight + 5;
    uvAltCodeCheckBox =
        AddCheckBox(pvPanel, QStringLiteral("Use Alternate"), QStringLiteral("AltCodeCheckBox"),
                    BarCodeEdit->geometry().right() + 10, pvTop);
    uvAltBarCodeEdit = AddEdit(pvPanel, QStringLiteral("AltBarCodeEdit"),
                               uvAltCodeCheckBox->geometry().right() + 10, pvTop, 45);
    // Just the upper limit is fixed here. The lower one depends on whether the member has an
    // alternate code, so SetupAltBarCode in the session sets it.
    uvAltBarCodeEdit->MaxValue = FSettings.uvKeyCodeMax;
    uvAltBarCodeEdit->FitDigits(int(QString::number(FSettings.uvKeyCodeMax).size()));
    pvTop += FEditHeight + 5;

    AddLabel(pvPanel, QStringLiteral("Unused Bar Codes"), pvTop);
    uvUnallocatedList =
        AddList(pvPanel, QStringLiteral("UnusedBarCodesList"), FColumn, pvTop, 70, 80);
    pvTop += uvUnallocatedList->height() + 8;

    AddLabel(pvPanel, QStringLiteral("Pre-Paid History"), pvTop);
    PrePaidList = AddList(pvPanel, QStringLiteral("PrePaidHistoryList"), FColumn, pvTop, 320, 100);
    pvTop += PrePaidList->height() + 3;

    AddLabel(pvPanel, QStringLiteral("Prog Tea Money"), pvTop);
    ProgTeaEdit = AddEdit(pvPanel, QStringLiteral("ProgTeaEdit"), FColumn, pvTop, 40);
    ProgTeaEdit->FitDigits(5);
    auto* lvProgSpin = new TgxSpinButton(pvPanel);
    lvProgSpin->SetFocusControl(ProgTeaEdit);
    auto* lvTotalLabel = new TgxLabel(QStringLiteral("Total Tea Money"), pvPanel);
    lvTotalLabel->adjustSize();
    lvTotalLabel->move(lvProgSpin->geometry().right() + 20, pvTop + 3);
    TotalTeaEdit = AddEdit(pvPanel, QStringLiteral("TotalTeaEdit"),
                           lvTotalLabel->geometry().right() + 10, pvTop, 40);
    TotalTeaEdit->FitDigits(5);
    auto* lvTotalSpin = new TgxSpinButton(pvPanel);
    lvTotalSpin->SetFocusControl(TotalTeaEdit);
    pvTop += FEditHeight + 5;

    AddLabel(pvPanel, QStringLiteral("Status"), pvTop);
    StatusComboBox = AddCombo(pvPanel, QStringLiteral("StatusComboBox"), FColumn, pvTop, 170);
    for (int lvStatus : pvStatuses) {
        // Done before addItem, so count() is the row the caption is about to take. With pvStatuses
        // holding 2 and 3, row 0 gets number 2 and the text Visitor: the stored value is the
        // status code, not the row.
        StatusComboBox->SetNumberIndex(StatusComboBox->count(), lvStatus);
        StatusComboBox->addItem(STATUS_CAPTIONS[lvStatus]);
    }
    FirstAidCourseCheckBox = AddCheckBox(pvPanel, QStringLiteral("1st Aid Course"),
                                         QStringLiteral("FirstAidCourseCheckBox"),
                                         StatusComboBox->geometry().right() + 10, pvTop);
    pvTop += FEditHeight + 5;

    AddLabel(pvPanel, QStringLiteral("Machine Access"), pvTop);
    AccessComboBox = AddCombo(pvPanel, QStringLiteral("AccessComboBox"), FColumn, pvTop, 170);
    // The register's tables count from 1 while combo rows count from 0, so entry 1 lands in row 0.
    // The colour table decides how many levels are offered, and the descriptions have to reach as
    // far.
    for (int i = 1; i <= FRegister.uvAccessColours.GetLength(); ++i) {
        AccessComboBox->addItem(FRegister.uvAccessDescriptions.GetValue(i));
    }
    RequireCardCheckBox =
        AddCheckBox(pvPanel, QStringLiteral("Require Card"), QStringLiteral("RequireCardCheckBox"),
                    AccessComboBox->geometry().right() + 10, pvTop);
    pvTop += FEditHeight + 5;

    AddLabel(pvPanel, QStringLiteral("Log in/out history"), pvTop);
    DeleteLastButton =
        AddButton(pvPanel, QStringLiteral("Delete Last"), QStringLiteral("DeleteLastButton"),
                  FColumn - Scaled(115), pvTop + FEditHeight + 5);
    AppendNewButton =
        AddButton(pvPanel, QStringLiteral("Append New"), QStringLiteral("AppendNewButton"),
                  FColumn - Scaled(115), DeleteLastButton->geometry().bottom() + 6);
    LogHistoryList = new TgxListBox(pvPanel);
    LogHistoryList->setObjectName(QStringLiteral("LogHistoryList"));
    LogHistoryList->setGeometry(FColumn, pvTop, Scaled(320), Scaled(17) * 8);
    SetWidgetColours(LogHistoryList, Qt::black, Qt::white);
    pvTop += LogHistoryList->height() + 8;

    // Replaces what BuildBarCodeRow appended, and sets the order in which WriteBack closes the
    // controls. A control added to Bind has to be listed here too, or its contents won't be
    // written back.
    FBound = {
        uvEditNickIn,           uvEditNickOut,      uvEditImage, BarCodeEdit,  uvAltBarCodeEdit,
        StatusComboBox,         VoiceComboBox,      ProgTeaEdit, TotalTeaEdit, AccessComboBox,
        FirstAidCourseCheckBox, RequireCardCheckBox};
}

// Setup is run again on the same controls when the editor moves to another member, so changes
// worth keeping must be written back first. The bindings hold pointers into pvRegister, which must
// outlive them. The alternate bar code is left out, because SetupAltBarCode has to choose its
// lower limit before binding it.
void TMemberEditorDialog::Bind(TMemberRegister& pvRegister, int m) {
    FirstNameEdit->Setup(TgxBinding(&pvRegister.uvMembersFirstNames, m), GX_LONG_STRING);
    uvLastNameEdit->Setup(TgxBinding(&pvRegister.uvMembersLastNames, m), GX_LONG_STRING);
    BarCodeEdit->Setup(TgxBinding(&pvRegister.uvMembersBarCode, m), GX_INTEGER_NUMBER);
    // The short form doesn't build the controls below, so their pointers are null.
    if (NewMember) {
        return;
    }
    uvEditNickIn->Setup(TgxBinding(&pvRegister.uvMembersNickNamesIn, m), GX_LONG_STRING);
    uvEditNickOut->Setup(TgxBinding(&pvRegister.uvMembersNickNamesOut, m), GX_LONG_STRING);
    uvEditImage->Setup(TgxBinding(&pvRegister.uvMembersImages, m), GX_LONG_STRING);
    VoiceComboBox->Setup(TgxBinding(&pvRegister.uvMembersVoice, m), GX_COMBOBOX_NUMBER_INDEX);
    ProgTeaEdit->Setup(TgxBinding(&pvRegister.uvMembersProgTea, m), GX_INTEGER_NUMBER);
    TotalTeaEdit->Setup(TgxBinding(&pvRegister.uvMembersTotalTea, m), GX_INTEGER_NUMBER);
    StatusComboBox->Setup(TgxBinding(&pvRegister.uvMembersStatus, m), GX_COMBOBOX_NUMBER_INDEX);
    FirstAidCourseCheckBox->Setup(TgxBinding(&pvRegister.uvMembersFirstAidCourse, m),
                                  GX_CHECKBOX_BOOLEAN);
    AccessComboBox->Setup(TgxBinding(&pvRegister.uvMembersAccess, m), GX_COMBOBOX_NUMBER);
    RequireCardCheckBox->Setup(TgxBinding(&pvRegister.uvMembersRequireCard, m),
                               GX_CHECKBOX_BOOLEAN);
}

// For a new member the loop closes the bar code alone. The session closes BarCodeEdit earlier for
// its duplicate check, so a second Close on it has to do no harm.
void TMemberEditorDialog::WriteBack() {
    FirstNameEdit->Close();
    uvLastNameEdit->Close();
    for (TgxBoundControl* lvControl : std::as_const(FBound)) {
        lvControl->Close();
    }
}
