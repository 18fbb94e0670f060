// The member editor: "Add New Member" and "Low Level Edit". The bound fields
// edit the register in memory; keeping the changes saves the register file,
// discarding them reloads it. Meanwhile nothing else saves the register.
#include "kiosk/HeldEdits.h"
#include "app/ListWidgetLines.h"
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "app/MemberEditorDialog.h"
#include "app/PanelPictures.h"
#include "attendance/MemberEditing.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Shortcuts.h"
#include "library/CustomDialog.h"
#include "library/gxCheckBox.h"
#include "library/gxComboBox.h"
#include "library/gxControls.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "voice/PlaySound.h"

#include <QCheckBox>
#include <QPixmap>
#include <QSignalBlocker>

namespace {
const QString CALLER = QStringLiteral("EditMemberButtonClick ");
const QString CRLF = QStringLiteral("\r\n");
constexpr int MEMBER_ROLE = TListWidgetLines::MEMBER_ROLE;
} // namespace

void TMainForm::LowLevelEditClick(bool pvNewMember) {
    ClearProgressiveSearch();
    TSettings& lvSettings = FState.Settings;
    TMemberRegister& lvRegister = FState.Register;
    if (!CheckForKeystrokeAccess(pvNewMember ? lvSettings.uvKeysAddNewMember
                                             : lvSettings.uvKeysLowLevelEdit)) {
        return;
    }
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(CALLER, QStringLiteral("aborted, rollback mode"));
        return;
    }
    QList<int> lvStatuses = {STATUS_FULL, STATUS_UNFINANCIAL, STATUS_VISITOR, STATUS_SOCIAL};
    if (pvNewMember) {
        const TNewMemberRoom lvRoom = NewMemberRoom(lvRegister, lvSettings);
        for (const QString& lvError : lvRoom.Errors) {
            PopupError(lvError, nullptr, lvSettings.uvSoundAwaitingReply);
        }
        if (lvRoom.Statuses.isEmpty()) {
            return;
        }
        lvStatuses = lvRoom.Statuses;
        if (UnusedBarCodes(lvRegister, lvSettings.uvKeyCodeMin, lvSettings.uvKeyCodeMax)
                .isEmpty()) {
            PopupError(NoUnusedBarCodeText(lvSettings), nullptr, lvSettings.uvSoundAwaitingReply);
            return;
        }
    } else if (SelectedMember() == 0) {
        return;
    }

    // Every member is listed while editing.
    const bool lvHideUnfinancial = HideUnfinancialCheckBox->isChecked();
    if (lvHideUnfinancial) {
        HideUnfinancialCheckBox->setChecked(false);
        DisplayMembersList(SORT_AGAIN);
    }
    TMemberEditorDialog lvEditor(lvSettings, lvRegister, FState.uvVoiceEngines, lvStatuses,
                                 pvNewMember, font());
    FEditor = &lvEditor;
    TCustomDialogForm* lvDialog = lvEditor.Dialog;
    WireMemberEditor();
    bool lvShown = false;
    int lvNewMember = 0;
    for (;;) {
        FState.SaveHold.Hold(pvNewMember ? QStringLiteral("Add New Member")
                                         : QStringLiteral("Low Level Edit"));
        lvDialog->ChangesMade = 0;
        int m = SelectedMember();
        if (pvNewMember) {
            const QList<int> lvFree =
                UnusedBarCodes(lvRegister, lvSettings.uvKeyCodeMin, lvSettings.uvKeyCodeMax);
            m = AddNewMemberInMemory(lvRegister, lvSettings, lvFree.value(0), lvStatuses.first());
            auto* lvItem = new QListWidgetItem(QStringLiteral(" "));
            lvItem->setData(MEMBER_ROLE, m);
            MembersListBox->addItem(lvItem);
            MembersListBox->setCurrentItem(lvItem);
        }
        uvEditMemberNo = m;
        const int lvStatusBefore = lvRegister.uvMembersStatus.GetValue(m);
        const QString lvPhotoBefore = lvRegister.uvMembersImages.GetValue(m);
        const QString lvName = lvRegister.FullName(m);
        FKiosk->Say(pvNewMember ? QStringLiteral("Low level edit for new member")
                                : QStringLiteral("Low level edit for: ") + lvName,
                    pvNewMember ? -1 : m);
        if (pvNewMember) {
            QString lvHeading =
                QStringLiteral("To add a new member's data, change the data displayed below and "
                               "click \"OK\"") +
                CRLF +
                QStringLiteral("To edit other member data (bot shown below), use Tools-GOD "
                               "Commands-Low Level Edit");
            if (lvStatuses.first() == STATUS_SOCIAL) {
                lvHeading += CRLF + QStringLiteral("The new member will be a Social member: Full "
                                                   "members are at their maximum.");
            }
            lvDialog->SetText(lvHeading);
            lvDialog->setWindowTitle(QStringLiteral("New Member"));
        } else {
            lvDialog->SetText(QStringLiteral("{b{f14Editing for: ") + InertMarkup(lvName) +
                              QStringLiteral("}f}b"));
            lvDialog->setWindowTitle(QStringLiteral("Edit a Member"));
            FillEditorMemberList();
        }
        lvEditor.Bind(lvRegister, m);
        {
            const QSignalBlocker lvQuiet(lvEditor.uvLastNameCasefold);
            lvEditor.uvLastNameCasefold->setChecked(true);
        }
        LastNameEditCasefoldClick();
        if (!pvNewMember) {
            EditMemberDisplayPhoto(lvRegister.uvMembersImages.GetValue(m));
            lvEditor.PrePaidList->clear();
            lvEditor.PrePaidList->addItems(
                PrePaidHistoryLines(lvRegister, m, lvSettings.uvDateTimeFormat));
            LogHistoryDisplay(lvEditor.LogHistoryList);
            SetupAltBarCodeCheckBox(false);
        }
        const int lvResult = lvDialog->ShowLockAndWait(lvShown);
        lvShown = true;

        const QString lvNameProblem =
            lvResult == mrOk ? MemberNameProblem(lvEditor.FirstNameEdit->text(),
                                                 lvEditor.uvLastNameEdit->text(), pvNewMember)
                             : QString();
        if (!lvNameProblem.isEmpty()) {
            PopupError(lvNameProblem, nullptr, lvSettings.uvSoundAwaitingReply);
            EndEditorPass(false);
            break;
        }
        lvEditor.BarCodeEdit->Close();
        if (lvRegister.CheckForDuplicatBarCodes(false)) {
            EndEditorPass(false);
            break;
        }
        bool lvSave = lvResult == mrOk;
        if (AskToKeepMemberChanges(lvResult, lvDialog->ChangesMade)) {
            lvSave = PopupAskYesNo(QStringLiteral("Save Changes"),
                                   QStringLiteral("Save changes made for ") + CRLF +
                                       InertMarkup(lvRegister.FullName(m)) + QLatin1Char('?') +
                                       CRLF +
                                       QStringLiteral("\"No\" will discard changes for this member"),
                                   nullptr, lvSettings.uvSoundAwaitingReply);
        }
        if (lvSave && lvEditor.uvEditImage) {
            // A photo name that leads out of the photo folder is refused; the
            // member's other changes are kept.
            const QString lvPhotoProblem = PhotoNameProblem(lvEditor.uvEditImage->text());
            if (!lvPhotoProblem.isEmpty()) {
                PopupError(InertMarkup(lvPhotoProblem), nullptr, lvSettings.uvSoundAwaitingReply);
                lvEditor.uvEditImage->setText(lvPhotoBefore);
                lvRegister.uvMembersImages.SetValue(m, lvPhotoBefore);
            }
        }
        if (lvSave) {
            lvEditor.WriteBack();
            if ((pvNewMember || lvRegister.uvMembersStatus.GetValue(m) != lvStatusBefore) &&
                lvSettings.uvDisplayShortcutsInList) {
                SetWarningsForShortcuts(lvRegister, lvSettings, m);
            }
            lvNewMember = pvNewMember ? m : 0;
        }
        EndEditorPass(lvSave);
        if (lvResult != EDITOR_OTHER_MEMBER) {
            break;
        }
        const QListWidgetItem* lvChosen = lvEditor.MemberList->currentItem();
        SelectMember(lvChosen ? lvChosen->data(MEMBER_ROLE).toInt() : m);
        DisplayMembersList(SORT_AGAIN);
        DisplayMember(-1);
    }
    FEditor = nullptr;
    lvDialog->CloseLock();
    HideUnfinancialCheckBox->setChecked(lvHideUnfinancial);
    DisplayMembersList(SORT_AGAIN);
    if (lvNewMember != 0) {
        SelectMember(lvNewMember);
    }
    DisplayMember(-1);
    DisplayTotals();
    ReturnFocus();
}

void TMainForm::EndEditorPass(bool pvSave) {
    std::vector<TSaveHold::TWaiting> lvWaiting = EndMemberEdit(FState, pvSave);
    FKiosk->CheckOfficers();
    RunHeldWork(lvWaiting);
}

void TMainForm::WireMemberEditor() {
    TMemberEditorDialog& lvEditor = *FEditor;
    connect(lvEditor.uvLastNameCasefold, &QCheckBox::clicked, this,
            [this] { LastNameEditCasefoldClick(); });
    if (lvEditor.NewMember) {
        return;
    }
    connect(lvEditor.MemberList, &QListWidget::itemClicked, this,
            [this] { OnEditMemberListBoxClick(); });
    connect(lvEditor.MemberList, &QListWidget::itemActivated, this,
            [this] { OnEditMemberListBoxClick(); });
    lvEditor.uvEditImage->OnExit = [this] { EditMemberEditPhotoOnExit(); };
    connect(lvEditor.BrowseButton, &QPushButton::clicked, this,
            [this] { AllocateMemberPhotoClick(true); });
    connect(lvEditor.uvAltCodeCheckBox, &QCheckBox::clicked, this,
            [this] { AltBarCodeCheckBoxClick(); });
    connect(lvEditor.DeleteLastButton, &QPushButton::clicked, this,
            [this] { LogHistoryDeleteButtonClick(); });
    connect(lvEditor.AppendNewButton, &QPushButton::clicked, this,
            [this] { LogHistoryAppendButtonClick(); });
    lvEditor.NickInImage->setPixmap(SpeakerPicture());
    lvEditor.NickOutImage->setPixmap(SpeakerPicture());
    lvEditor.NickInImage->OnClick = [this] {
        FKiosk->Say(FEditor->uvEditNickIn->text(), uvEditMemberNo);
    };
    lvEditor.NickOutImage->OnClick = [this] {
        FKiosk->Say(FEditor->uvEditNickOut->text(), uvEditMemberNo);
    };
}

void TMainForm::FillEditorMemberList() {
    QListWidget* lvList = FEditor->MemberList;
    lvList->clear();
    SetupMemberListDrawing(lvList);
    lvList->setStyleSheet(MembersListBox->styleSheet());
    lvList->setPalette(MembersListBox->palette());
    for (int i = 0; i < MembersListBox->count(); ++i) {
        const QListWidgetItem* lvMain = MembersListBox->item(i);
        auto* lvItem = new QListWidgetItem(lvMain->text().section(MEMBER_LIST_FIELD, 0, 0));
        lvItem->setData(MEMBER_ROLE, lvMain->data(MEMBER_ROLE));
        lvItem->setData(Qt::ForegroundRole, lvMain->data(Qt::ForegroundRole));
        lvList->addItem(lvItem);
    }
    lvList->setCurrentRow(MembersListBox->currentRow());
}

void TMainForm::OnEditMemberListBoxClick() {
    if (FEditor) {
        FEditor->Dialog->SetResult(EDITOR_OTHER_MEMBER);
    }
}

void TMainForm::LastNameEditCasefoldClick() {
    FEditor->uvLastNameEdit->DoNotUseCaseConversion = !FEditor->uvLastNameCasefold->isChecked();
}

void TMainForm::EditMemberEditPhotoOnExit() {
    EditMemberDisplayPhoto(FEditor->uvEditImage->text());
}

void TMainForm::EditMemberDisplayPhoto(const QString& pvFilename) {
    QLabel* lvPhoto = FEditor->uvMembersPhoto;
    const QString lvPath = MemberPhotoPath(FState.uvHomeDir, FState.Settings, pvFilename);
    QPixmap lvPicture;
    if (!lvPath.isEmpty()) {
        lvPicture.load(lvPath);
    }
    if (lvPicture.isNull()) {
        lvPicture = BlankMemberPicture();
    }
    lvPhoto->setPixmap(
        lvPicture.scaled(lvPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TMainForm::RefreshUnusedBarCodes() {
    const TSettings& lvSettings = FState.Settings;
    FEditor->uvUnallocatedList->clear();
    for (int lvCode :
         UnusedBarCodes(FState.Register, lvSettings.uvKeyCodeMin, lvSettings.uvKeyCodeMax)) {
        FEditor->uvUnallocatedList->addItem(QString::number(lvCode));
    }
}

void TMainForm::SetupAltBarCodeCheckBox(bool pvFromClick) {
    TMemberEditorDialog& lvEditor = *FEditor;
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const int m = uvEditMemberNo;
    const QSignalBlocker lvDetached(lvEditor.uvAltCodeCheckBox);
    RefreshUnusedBarCodes();
    if (pvFromClick) {
        int lvCode = 0;
        if (lvEditor.uvAltCodeCheckBox->isChecked()) {
            // Taken from the register as it is now, so that no code is handed
            // out twice.
            lvCode = lvEditor.uvUnallocatedList->count() > 0
                         ? lvEditor.uvUnallocatedList->item(0)->text().toInt()
                         : 0;
            if (lvCode == 0) {
                PopupError(NoUnusedBarCodeText(lvSettings), nullptr,
                           lvSettings.uvSoundAwaitingReply);
            }
        }
        lvRegister.uvMembersAltBarCode.SetValue(m, lvCode);
    }
    TgxEdit* lvEdit = lvEditor.uvAltBarCodeEdit;
    const bool lvHasCode = lvRegister.uvMembersAltBarCode.GetValue(m) != 0;
    if (lvHasCode) {
        lvEdit->MinValue = lvSettings.uvKeyCodeMin;
    } else {
        lvEdit->MinValue = 0;
        lvRegister.uvMembersAltBarCode.SetValue(m, 0);
    }
    lvEdit->Setup(TgxBinding(&lvRegister.uvMembersAltBarCode, m), GX_INTEGER_NUMBER);
    lvEdit->setVisible(lvHasCode);
    lvEditor.uvAltCodeCheckBox->setChecked(lvHasCode);
    RefreshUnusedBarCodes();
}

void TMainForm::AltBarCodeCheckBoxClick() {
    const bool lvWanted = FEditor->uvAltCodeCheckBox->isChecked();
    SetupAltBarCodeCheckBox(true);
    if (FEditor->uvAltCodeCheckBox->isChecked() == lvWanted) {
        ++FEditor->Dialog->ChangesMade;
    }
}
