/*
 * Runs one visit to the member editor, from the checks before the window opens to the number of
 * the member that was added. Each pass of the loop in Run holds back saves, takes a member, binds
 * the editor to it and waits for the person. The outcome is then checked, written to the register
 * or dropped, and EndPass closes the pass and runs what was waiting. Choosing another member
 * starts a further pass in the same window. Handlers for the photo, the alternate code and the log
 * change the register directly and share FEditor and FMember, which Run sets.
 */
#include "app/MemberEditorSession.h"

#include "app/ListWidgetLines.h"
#include "app/MemberEditorDialog.h"
#include "app/MemberListDrawing.h"
#include "app/PanelPictures.h"
#include "attendance/MemberEditing.h"
#include "attendance/MemberList.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Shortcuts.h"
#include "kiosk/HeldEdits.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxCheckBox.h"
#include "library/gxComboBox.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/OutsidePicture.h"
#include "support/WindowsInfo.h"

#include <QCheckBox>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace {
const QString CALLER = QStringLiteral("EditMemberButtonClick ");
const QString CRLF = QStringLiteral("\r\n");
constexpr int MEMBER_ROLE = TListWidgetLines::MEMBER_ROLE;

QString NewMemberHeading(int pvStatus) {
    QString lvHeading =
        QStringLiteral("To add a new member's data, change the data displayed below and "
                       "click \"OK\"") +
        CRLF +
        QStringLiteral("To edit other member data (bot shown below), use Tools-GOD "
                       "Commands-Low Level Edit");
    if (pvStatus == STATUS_SOCIAL) {
        lvHeading += CRLF + QStringLiteral("The new member will be a Social member: Full "
                                           "members are at their maximum.");
    }
    return lvHeading;
}

// The nicknames as typed; a new member's shorter editor has none.
QStringList NickNamesTyped(const TMemberEditorDialog& pvEditor) {
    QStringList lvNames;
    for (const TgxEdit* lvEdit : {pvEditor.uvEditNickIn, pvEditor.uvEditNickOut}) {
        if (lvEdit) {
            lvNames.append(lvEdit->text());
        }
    }
    return lvNames;
}
} // namespace

TMemberEditorSession::TMemberEditorSession(TKioskState& pvState, TKioskServices& pvServices,
                                           TKiosk& pvKiosk, QListWidget& pvMainList,
                                           std::function<void(int)> pvShowMember)
    : FState(pvState), FServices(pvServices), FKiosk(pvKiosk), FMainList(pvMainList),
      FShowMember(std::move(pvShowMember)) {}

// Zero means that nobody is selected: a negative answer from the lookup is raised to 0, so callers
// have one value to test.
int TMemberEditorSession::SelectedMember() const {
    return qMax(0, GetMemberNumberFromList(TListWidgetLines(FMainList), FMainList.currentRow()));
}

// Messages alone don't refuse the new member; an empty status list does, and so does a lack of
// unused bar codes. pvStatuses is replaced by the statuses that still have room.
bool TMemberEditorSession::RoomForNewMember(QList<int>& pvStatuses) {
    const TSettings& lvSettings = FState.Settings;
    const TNewMemberRoom lvRoom = NewMemberRoom(FState.Register, lvSettings);
    for (const QString& lvError : lvRoom.Errors) {
        PopupError(lvError, nullptr, lvSettings.uvSoundAwaitingReply);
    }
    if (lvRoom.Statuses.isEmpty()) {
        return false;
    }
    pvStatuses = lvRoom.Statuses;
    if (UnusedBarCodes(FState.Register, lvSettings.uvKeyCodeMin, lvSettings.uvKeyCodeMax)
            .isEmpty()) {
        PopupError(NoUnusedBarCodeText(lvSettings), nullptr, lvSettings.uvSoundAwaitingReply);
        return false;
    }
    return true;
}

// Returns the new member's number when one was added and saved, and 0 in the other cases,
// including a saved edit of an existing member.
int TMemberEditorSession::Run(bool pvNewMember, const QFont& pvFont) {
    TSettings& lvSettings = FState.Settings;
    TMemberRegister& lvRegister = FState.Register;
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(CALLER, QStringLiteral("aborted, rollback mode"));
        return 0;
    }
    QList<int> lvStatuses = {STATUS_FULL, STATUS_UNFINANCIAL, STATUS_VISITOR, STATUS_SOCIAL};
    // A new member needs an open status and an unused bar code, and RoomForNewMember narrows
    // lvStatuses to match; an edit just needs a selected member.
    if (pvNewMember ? !RoomForNewMember(lvStatuses) : SelectedMember() == 0) {
        return 0;
    }
    TMemberEditorDialog lvEditor(lvSettings, lvRegister, FState.uvVoiceEngines, lvStatuses,
                                 pvNewMember, pvFont);
    // Points at a local object, so the handlers that use it must not run once it is cleared below.
    FEditor = &lvEditor;
    TCustomDialogForm* lvDialog = lvEditor.Dialog;
    Wire();
    bool lvShown = false;
    int lvNewMember = 0;
    for (;;) {
        // The hold is taken once per pass, and EndPass is called once on each way out of it. While
        // it is on, SaveSettings queues its save, so a half-edited member isn't written to disk.
        FState.SaveHold.Hold(pvNewMember ? QStringLiteral("Add New Member")
                                         : QStringLiteral("Low Level Edit"));
        lvDialog->ChangesMade = 0;
        int m = SelectedMember();
        if (pvNewMember) {
            const QList<int> lvFree =
                UnusedBarCodes(lvRegister, lvSettings.uvKeyCodeMin, lvSettings.uvKeyCodeMax);
            // The member has to exist in the register before the fields can be bound to it. It
            // starts with the first unused code, so free codes 12 and 15 give it 12, and with the
            // first status offered. The blank list item carries its number.
            m = AddNewMemberInMemory(lvRegister, lvSettings, lvFree.value(0), lvStatuses.first());
            auto* lvItem = new QListWidgetItem(QStringLiteral(" "));
            lvItem->setData(MEMBER_ROLE, m);
            FMainList.addItem(lvItem);
            FMainList.setCurrentItem(lvItem);
        }
        FMember = m;
        const int lvStatusBefore = lvRegister.uvMembersStatus.GetValue(m);
        const QString lvPhotoBefore = lvRegister.uvMembersImages.GetValue(m);
        PrepareMember(m, lvStatuses);
        const int lvResult = lvDialog->ShowLockAndWait(lvShown);
        lvShown = true;

        // Names are checked just for OK. A problem isn't offered for correction in the open
        // window: the pass ends unsaved, and so does the whole edit.
        const QString lvNameProblem =
            lvResult == mrOk
                ? MemberNameProblem(lvEditor.FirstNameEdit->text(), lvEditor.uvLastNameEdit->text(),
                                    pvNewMember, NickNamesTyped(lvEditor))
                : QString();
        if (!lvNameProblem.isEmpty()) {
            PopupError(lvNameProblem, nullptr, lvSettings.uvSoundAwaitingReply);
            EndPass(false);
            break;
        }
        // The duplicate check reads the register, so the typed code has to be written there first,
        // ahead of WriteBack and before it is known whether the changes are kept. A duplicate
        // drops the pass whatever button was used.
        lvEditor.BarCodeEdit->Close();
        if (lvRegister.CheckForDuplicatBarCodes(false)) {
            EndPass(false);
            break;
        }
        bool lvSave = lvResult == mrOk;
        // lvSave starts as true for OK. When AskToKeepMemberChanges, given the result and the
        // change count, calls for a question, the answer replaces it.
        if (AskToKeepMemberChanges(lvResult, lvDialog->ChangesMade)) {
            lvSave =
                PopupAskYesNo(QStringLiteral("Save Changes"),
                              QStringLiteral("Save changes made for ") + CRLF +
                                  InertMarkup(lvRegister.FullName(m)) + QLatin1Char('?') + CRLF +
                                  QStringLiteral("\"No\" will discard changes for this member"),
                              nullptr, lvSettings.uvSoundAwaitingReply);
        }
        if (lvSave && lvEditor.uvEditImage) {
            // A photo name that leads out of the photo folder is refused; the
            // member's other changes are kept.
            const QString lvPhotoProblem = PhotoNameProblem(lvEditor.uvEditImage->text());
            if (!lvPhotoProblem.isEmpty()) {
                PopupError(InertMarkup(lvPhotoProblem), nullptr, lvSettings.uvSoundAwaitingReply);
                // The edit is reset as well as the register, since WriteBack would otherwise copy
                // the refused name from the edit.
                lvEditor.uvEditImage->setText(lvPhotoBefore);
                lvRegister.uvMembersImages.SetValue(m, lvPhotoBefore);
            }
        }
        if (lvSave) {
            lvEditor.WriteBack();
            // Compared after WriteBack, when the register holds the new status. With shortcuts
            // shown in the list, a member moved from Full to Visitor gets the warnings set again;
            // one whose status stayed doesn't.
            if ((pvNewMember || lvRegister.uvMembersStatus.GetValue(m) != lvStatusBefore) &&
                lvSettings.uvDisplayShortcutsInList) {
                SetWarningsForShortcuts(lvRegister, lvSettings, m);
            }
            lvNewMember = pvNewMember ? m : 0;
        }
        EndPass(lvSave);
        if (lvResult != EDITOR_OTHER_MEMBER) {
            break;
        }
        // The next pass asks SelectedMember, which reads the main list, so the choice has to be
        // passed on through FShowMember. With no current item the same member is shown again.
        const QListWidgetItem* lvChosen = lvEditor.MemberList->currentItem();
        FShowMember(lvChosen ? lvChosen->data(MEMBER_ROLE).toInt() : m);
    }
    FEditor = nullptr;
    lvDialog->CloseLock();
    return lvNewMember;
}

// The dialog's heading and the fields that are not bound, for member m.
void TMemberEditorSession::PrepareMember(int m, const QList<int>& pvStatuses) {
    TMemberEditorDialog& lvEditor = *FEditor;
    TMemberRegister& lvRegister = FState.Register;
    const bool lvNew = lvEditor.NewMember;
    const QString lvName = lvRegister.FullName(m);
    FKiosk.Say(lvNew ? QStringLiteral("Low level edit for new member")
                     : QStringLiteral("Low level edit for: ") + lvName,
               lvNew ? -1 : m);
    if (lvNew) {
        lvEditor.Dialog->SetText(NewMemberHeading(pvStatuses.first()));
        lvEditor.Dialog->setWindowTitle(QStringLiteral("New Member"));
    } else {
        lvEditor.Dialog->SetText(QStringLiteral("{b{f14Editing for: ") + InertMarkup(lvName) +
                                 QStringLiteral("}f}b"));
        lvEditor.Dialog->setWindowTitle(QStringLiteral("Edit a Member"));
        FillMemberList();
    }
    lvEditor.Bind(lvRegister, m);
    {
        // Each pass starts with case conversion on. Signals are blocked while the box is ticked,
        // and LastNameCasefoldClick then brings the edit into line by a direct call.
        const QSignalBlocker lvQuiet(lvEditor.uvLastNameCasefold);
        lvEditor.uvLastNameCasefold->setChecked(true);
    }
    LastNameCasefoldClick();
    if (!lvNew) {
        DisplayPhoto(lvRegister.uvMembersImages.GetValue(m));
        lvEditor.PrePaidList->clear();
        lvEditor.PrePaidList->addItems(
            PrePaidHistoryLines(lvRegister, m, FState.Settings.uvDateTimeFormat));
        ShowLogHistory();
        SetupAltBarCode(false);
    }
}

// EndMemberEdit finishes the edit as saved or dropped and hands back the work that waited for it.
// That work runs last, so a deferred settings save sees the register as the pass left it, after
// the officers were checked.
void TMemberEditorSession::EndPass(bool pvSave) {
    std::vector<TSaveHold::TWaiting> lvWaiting = EndMemberEdit(FState, pvSave);
    FKiosk.CheckOfficers();
    RunHeldWork(lvWaiting);
}

// Connected once, before the first pass. The handlers look up FEditor and FMember when they run,
// so they follow the editor from one member to the next without being connected again.
void TMemberEditorSession::Wire() {
    TMemberEditorDialog& lvEditor = *FEditor;
    connect(lvEditor.uvLastNameCasefold, &QCheckBox::clicked, this,
            [this] { LastNameCasefoldClick(); });
    if (lvEditor.NewMember) {
        return;
    }
    // Choosing another member ends this member's pass.
    const auto lvOtherMember = [this] { FEditor->Dialog->SetResult(EDITOR_OTHER_MEMBER); };
    connect(lvEditor.MemberList, &QListWidget::itemClicked, this, lvOtherMember);
    connect(lvEditor.MemberList, &QListWidget::itemActivated, this, lvOtherMember);
    lvEditor.uvEditImage->OnExit = [this] { DisplayPhoto(FEditor->uvEditImage->text()); };
    connect(lvEditor.BrowseButton, &QPushButton::clicked, this, [this] { BrowsePhoto(); });
    connect(lvEditor.uvAltCodeCheckBox, &QCheckBox::clicked, this, [this] { AltBarCodeClick(); });
    connect(lvEditor.DeleteLastButton, &QPushButton::clicked, this, [this] { DeleteLastEntry(); });
    connect(lvEditor.AppendNewButton, &QPushButton::clicked, this, [this] { AppendEntry(); });
    lvEditor.NickInImage->setPixmap(SpeakerPicture());
    lvEditor.NickOutImage->setPixmap(SpeakerPicture());
    lvEditor.NickInImage->OnClick = [this] { FKiosk.Say(FEditor->uvEditNickIn->text(), FMember); };
    lvEditor.NickOutImage->OnClick = [this] {
        FKiosk.Say(FEditor->uvEditNickOut->text(), FMember);
    };
}

// Rebuilt from the main list in the same order, so the current row number can be copied over at
// the end. The text is cut at the first MEMBER_LIST_FIELD, and the member number travels under
// MEMBER_ROLE, which Run reads when a row is chosen.
void TMemberEditorSession::FillMemberList() {
    QListWidget* lvList = FEditor->MemberList;
    lvList->clear();
    DrawMemberLines(lvList, FState.Settings);
    lvList->setStyleSheet(FMainList.styleSheet());
    lvList->setPalette(FMainList.palette());
    for (int i = 0; i < FMainList.count(); ++i) {
        const QListWidgetItem* lvMain = FMainList.item(i);
        auto* lvItem = new QListWidgetItem(lvMain->text().section(MEMBER_LIST_FIELD, 0, 0));
        lvItem->setData(MEMBER_ROLE, lvMain->data(MEMBER_ROLE));
        lvItem->setData(Qt::ForegroundRole, lvMain->data(Qt::ForegroundRole));
        lvList->addItem(lvItem);
    }
    lvList->setCurrentRow(FMainList.currentRow());
}

void TMemberEditorSession::LastNameCasefoldClick() {
    FEditor->uvLastNameEdit->DoNotUseCaseConversion = !FEditor->uvLastNameCasefold->isChecked();
}

// An empty path skips the read, and a failed read gives a null picture; both end with the blank
// picture. Scaling keeps the proportions, so a 400 by 200 image in a 100 by 80 label becomes 100
// by 50.
void TMemberEditorSession::DisplayPhoto(const QString& pvFilename) {
    QLabel* lvPhoto = FEditor->uvMembersPhoto;
    const QString lvPath = MemberPhotoPath(FState.uvHomeDir, FState.Settings, pvFilename);
    QPixmap lvPicture;
    if (!lvPath.isEmpty()) {
        QString lvWhy;
        lvPicture = QPixmap::fromImage(ReadOutsidePicture(lvPath, lvPhoto->size(), lvWhy));
    }
    if (lvPicture.isNull()) {
        lvPicture = BlankMemberPicture();
    }
    lvPhoto->setPixmap(
        lvPicture.scaled(lvPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The editor's "Browse": the photograph is kept with the rest of the
// member's changes.
void TMemberEditorSession::BrowsePhoto() {
    const TSettings& lvSettings = FState.Settings;
    TMemberRegister& lvRegister = FState.Register;
    const int m = FMember;
    const QString lvName = lvRegister.FullName(m);
    PopupOk(AllocatePhotoIntro(lvName), nullptr, lvSettings.uvSoundAwaitingReply);
    const QString lvChosen = FServices.ChooseFile({QStringLiteral("Member Photo"),
                                                   PhotoFolder(FState.uvHomeDir, lvSettings),
                                                   QStringLiteral("Photos (*.jpg *.jpeg)"), false});
    if (lvChosen.isEmpty()) {
        return;
    }
    const TPhotoCopy lvCopy =
        AllocatePhotoFile(FState.uvHomeDir, lvSettings, lvRegister.uvMembersFirstNames.GetValue(m),
                          lvRegister.uvMembersLastNames.GetValue(m), lvChosen);
    if (!lvCopy.Ok) {
        LoggingSystemLogMessage(QStringLiteral("AllocateMemberPhotoClick"),
                                QStringLiteral("=== ERROR ") + lvCopy.Error);
        PopupError(lvCopy.Error, nullptr, lvSettings.uvSoundAwaitingReply);
        return;
    }
    lvRegister.uvMembersImages.SetValue(m, lvCopy.ImageName);
    // Bound again so that the edit shows the new name. Without it the edit would hold the old
    // text, and WriteBack would put that back into the register.
    FEditor->uvEditImage->Setup(TgxBinding(&lvRegister.uvMembersImages, m), GX_LONG_STRING);
    ++FEditor->Dialog->ChangesMade;
    DisplayPhoto(lvCopy.ImageName);
    PopupOk((lvCopy.Copied ? QStringLiteral("Image copied, renamed and applied to member: ")
                           : QStringLiteral("Image applied to member: ")) +
                InertMarkup(lvName),
            nullptr, lvSettings.uvSoundAwaitingReply);
}

void TMemberEditorSession::RefreshUnusedBarCodes() {
    const TSettings& lvSettings = FState.Settings;
    FEditor->uvUnallocatedList->clear();
    for (int lvCode :
         UnusedBarCodes(FState.Register, lvSettings.uvKeyCodeMin, lvSettings.uvKeyCodeMax)) {
        FEditor->uvUnallocatedList->addItem(QString::number(lvCode));
    }
}

// Serves both the first display of a member, with pvFromClick false, and a click on the box. A
// click changes the register first: ticked takes the first unused code, unticked stores 0. The
// controls are then set from the register in both cases. With 12 and 15 unused, a tick stores 12,
// shows the edit and refreshes the list.
void TMemberEditorSession::SetupAltBarCode(bool pvFromClick) {
    TMemberEditorDialog& lvEditor = *FEditor;
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const int m = FMember;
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
            // With no code left, 0 is stored and the box is unticked again further down.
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
        // Zero stands for no alternate code. The hidden edit is still closed by WriteBack, so its
        // lower limit has to admit 0.
        lvEdit->MinValue = 0;
        lvRegister.uvMembersAltBarCode.SetValue(m, 0);
    }
    lvEdit->Setup(TgxBinding(&lvRegister.uvMembersAltBarCode, m), GX_INTEGER_NUMBER);
    lvEdit->setVisible(lvHasCode);
    lvEditor.uvAltCodeCheckBox->setChecked(lvHasCode);
    RefreshUnusedBarCodes();
}

// The box is compared with what the person asked for, since SetupAltBarCode may untick it. A tick
// that found no free code leaves the change count alone.
void TMemberEditorSession::AltBarCodeClick() {
    const bool lvWanted = FEditor->uvAltCodeCheckBox->isChecked();
    SetupAltBarCode(true);
    if (FEditor->uvAltCodeCheckBox->isChecked() == lvWanted) {
        ++FEditor->Dialog->ChangesMade;
    }
}

void TMemberEditorSession::ShowLogHistory() {
    QListWidget* lvList = FEditor->LogHistoryList;
    lvList->clear();
    lvList->addItems(LogHistoryLines(FState.Register, FMember, FState.Settings.uvDateTimeFormat));
    // Once the list is laid out, its end is in view.
    QTimer::singleShot(0, lvList, [lvList] { lvList->scrollToBottom(); });
}

void TMemberEditorSession::DeleteLastEntry() {
    if (FEditor->LogHistoryList->count() == 0) {
        return;
    }
    // Works on the register directly, without WriteBack, so the list is redrawn from it and the
    // change is counted by hand.
    DeleteLastLogEntry(FState.Register, FMember);
    ShowLogHistory();
    ++FEditor->Dialog->ChangesMade;
}

void TMemberEditorSession::AppendEntry() {
    if (FEditor->LogHistoryList->count() == 0) {
        return;
    }
    TMemberRegister& lvRegister = FState.Register;
    const QString& lvFormat = FState.Settings.uvDateTimeFormat;
    const int m = FMember;
    // The sign of a stored time tells its kind and the size tells the moment. A last entry of
    // 45000.5 is a log in, so the new one is a log out; -45000.5 calls for a log in. The absolute
    // value gives the date to show.
    const double lvLastEntry = lvRegister.uvMembersTimes.GetValue(m, LastLogEntry(lvRegister, m));
    const TDateTime lvLastTime = std::fabs(lvLastEntry);
    auto* lvDialog = new TCustomDialogForm(nullptr, 470);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(QStringLiteral("Append New Log Record"));
    lvDialog->SetText(
        QStringLiteral("{bMember Name: ") + InertMarkup(lvRegister.FullName(m)) +
        QStringLiteral("}b") + CRLF + CRLF + QStringLiteral("Enter data for a new log record: {b") +
        (lvLastEntry > 0 ? QStringLiteral(" Log OUT record") : QStringLiteral(" Log IN record")) +
        QStringLiteral("}b") + CRLF + CRLF +
        QStringLiteral("{bNOTE the time and date needs to be after ") +
        FormatDateTime(lvFormat, lvLastTime) + QStringLiteral("}b"));
    TDateTime lvPicked = lvLastTime;
    auto* lvPick = new TgxDateTimePick(lvDialog);
    lvPick->setObjectName(QStringLiteral("AppendRecordPick"));
    lvPick->SetUseTimes(true);
    lvPick->SetUseDates(true);
    lvPick->SetPosition(DIALOG_MARGIN, AdjustforWindowsScaling(140));
    lvPick->Setup(&lvPicked, GX_REAL_NUMBER);
    lvDialog->SetupCountdownTimer(QString(), QString(), -1);
    if (RunDialog(lvDialog) != mrOk) {
        return;
    }
    // An empty text means the entry was added. A refusal is shown and leaves the list and the
    // change count as they were.
    const QString lvError = AppendLogEntry(lvRegister, m, lvPicked, lvFormat);
    if (!lvError.isEmpty()) {
        PopupError(lvError, nullptr, FState.Settings.uvSoundAwaitingReply);
        return;
    }
    ShowLogHistory();
    ++FEditor->Dialog->ChangesMade;
}
