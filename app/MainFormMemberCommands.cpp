// The commands that change one member's stored data outside the editor: the
// photograph, the unfinancial mark, the duplicate check, and the editor's log
// history buttons.
#include "kiosk/KioskServices.h"
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "app/MemberEditorDialog.h"
#include "attendance/MemberEditing.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Shortcuts.h"
#include "library/CustomDialog.h"
#include "library/gxDateTimePick.h"
#include "library/gxEdit.h"
#include "library/gxListBox.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QTimer>

#include <cmath>

namespace {
const QString CRLF = QStringLiteral("\r\n");
} // namespace

void TMainForm::AllocateMemberPhotoClick(bool pvFromEditor) {
    TSettings& lvSettings = FState.Settings;
    TMemberRegister& lvRegister = FState.Register;
    if (!pvFromEditor && !CheckForKeystrokeAccess(lvSettings.uvKeysAllocatePhoto)) {
        return;
    }
    const int m = pvFromEditor ? uvEditMemberNo : SelectedMember();
    if (m == 0 || lvRegister.InRollbackMode()) {
        return;
    }
    const QString lvName = lvRegister.FullName(m);
    PopupOk(QStringLiteral("Allocate Member Photo:") + CRLF + CRLF +
                QStringLiteral("This will allocate a photo to the selected member") + CRLF +
                QStringLiteral("{b") + InertMarkup(lvName) + QStringLiteral("}b") + CRLF + CRLF +
                QStringLiteral("{bA photo from outside the photo folder}b is copied into the "
                               "photo folder, named after the member (first name, a space, last "
                               "name).") +
                CRLF + CRLF +
                QStringLiteral("{bA photo already in the photo folder}b is used as it is, "
                               "without copying."),
            nullptr, lvSettings.uvSoundAwaitingReply);
    const QString lvFolder = PhotoFolder(FState.uvHomeDir, lvSettings);
    const QString lvChosen = FServices.ChooseFile(
        {QStringLiteral("Member Photo"), lvFolder, QStringLiteral("Photos (*.jpg *.jpeg)"), false});
    if (lvChosen.isEmpty()) {
        return;
    }
    if (!pvFromEditor) {
        const TDeskOutcome lvOutcome = FKiosk->Members().AllocatePhoto(m, lvChosen);
        if (!lvOutcome.Error.isEmpty()) {
            PopupError(lvOutcome.Error, nullptr, lvOutcome.PopupSpeech);
        } else if (!lvOutcome.Popup.isEmpty()) {
            PopupOk(lvOutcome.Popup, nullptr, lvOutcome.PopupSpeech);
        }
        return;
    }
    // The editor keeps the photograph with the rest of its changes.
    const TPhotoCopy lvCopy = AllocatePhotoFile(FState.uvHomeDir, lvSettings,
                                                lvRegister.uvMembersFirstNames.GetValue(m),
                                                lvRegister.uvMembersLastNames.GetValue(m), lvChosen);
    if (!lvCopy.Ok) {
        LoggingSystemLogMessage(QStringLiteral("AllocateMemberPhotoClick"),
                                QStringLiteral("=== ERROR ") + lvCopy.Error);
        PopupError(lvCopy.Error, nullptr, lvSettings.uvSoundAwaitingReply);
        return;
    }
    lvRegister.uvMembersImages.SetValue(m, lvCopy.ImageName);
    if (FEditor) {
        FEditor->uvEditImage->Setup(TgxBinding(&lvRegister.uvMembersImages, m), GX_LONG_STRING);
        ++FEditor->Dialog->ChangesMade;
        EditMemberDisplayPhoto(lvCopy.ImageName);
    }
    PopupOk((lvCopy.Copied ? QStringLiteral("Image copied, renamed and applied to member: ")
                           : QStringLiteral("Image applied to member: ")) +
                InertMarkup(lvName),
            nullptr, lvSettings.uvSoundAwaitingReply);
}

void TMainForm::ExportPhotoButtonClick() {
    const TSettings& lvSettings = FState.Settings;
    const TMemberRegister& lvRegister = FState.Register;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysExportPhoto)) {
        return;
    }
    const int m = SelectedMember();
    if (m == 0) {
        return;
    }
    const QString lvFolder =
        FServices.ChooseFile({QStringLiteral("Export Photo to"), QString(), QString(), true});
    if (lvFolder.isEmpty()) {
        return;
    }
    const TPhotoCopy lvCopy = ExportPhotoFile(FState.uvHomeDir, lvSettings,
                                              lvRegister.uvMembersImages.GetValue(m), lvFolder);
    if (!lvCopy.Ok) {
        LoggingSystemLogMessage(QStringLiteral("ExportPhotoButtonClick"),
                                QStringLiteral("=== ERROR ") + lvCopy.Error);
        PopupError(lvCopy.Error, nullptr, lvSettings.uvSoundAwaitingReply);
        return;
    }
    PopupOk(QStringLiteral("Photo for: ") + InertMarkup(lvRegister.FullName(m)) + CRLF +
                QStringLiteral("Copied to ") + lvFolder + QLatin1Char('/') + lvCopy.ImageName,
            nullptr, lvSettings.uvSoundAwaitingReply);
}

void TMainForm::SetUnfinancialClick() {
    const TSettings& lvSettings = FState.Settings;
    TMemberRegister& lvRegister = FState.Register;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysSetUnfinancial)) {
        return;
    }
    const int m = SelectedMember();
    if (m == 0 || lvRegister.InRollbackMode()) {
        return;
    }
    if (!PopupAskYesNo(QStringLiteral("Mark member Unfinancial"),
                       QStringLiteral("Mark member as Unfinancial: ") +
                           InertMarkup(lvRegister.FullName(m)) +
                           QLatin1Char('?'),
                       nullptr, lvSettings.uvSoundAwaitingReply)) {
        return;
    }
    FKiosk->Members().SetUnfinancial(m);
}

void TMainForm::CheckDupCodesClick() {
    if (CheckForKeystrokeAccess(FState.Settings.uvKeysCheckDupCodes)) {
        FState.Register.CheckForDuplicatBarCodes(true);
    }
}

void TMainForm::LogHistoryDisplay(QListWidget* pvListBox) {
    pvListBox->clear();
    pvListBox->addItems(
        LogHistoryLines(FState.Register, uvEditMemberNo, FState.Settings.uvDateTimeFormat));
    // Once the list is laid out, its end is in view.
    QTimer::singleShot(0, pvListBox, [pvListBox] { pvListBox->scrollToBottom(); });
}

void TMainForm::LogHistoryDeleteButtonClick() {
    if (!FEditor || FEditor->LogHistoryList->count() == 0) {
        return;
    }
    DeleteLastLogEntry(FState.Register, uvEditMemberNo);
    LogHistoryDisplay(FEditor->LogHistoryList);
    ++FEditor->Dialog->ChangesMade;
}

void TMainForm::LogHistoryAppendButtonClick() {
    if (!FEditor || FEditor->LogHistoryList->count() == 0) {
        return;
    }
    ClearProgressiveSearch();
    TMemberRegister& lvRegister = FState.Register;
    const QString& lvFormat = FState.Settings.uvDateTimeFormat;
    const int m = uvEditMemberNo;
    const double lvLastEntry =
        lvRegister.uvMembersTimes.GetValue(m, LastLogEntry(lvRegister, m));
    const TDateTime lvLastTime = std::fabs(lvLastEntry);
    auto* lvDialog = new TCustomDialogForm(nullptr, 470);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(QStringLiteral("Append New Log Record"));
    lvDialog->SetText(QStringLiteral("{bMember Name: ") + InertMarkup(lvRegister.FullName(m)) +
                      QStringLiteral("}b") + CRLF + CRLF +
                      QStringLiteral("Enter data for a new log record: {b") +
                      (lvLastEntry > 0 ? QStringLiteral(" Log OUT record")
                                       : QStringLiteral(" Log IN record")) +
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
    const QString lvError = AppendLogEntry(lvRegister, m, lvPicked, lvFormat);
    if (!lvError.isEmpty()) {
        PopupError(lvError, nullptr, FState.Settings.uvSoundAwaitingReply);
        return;
    }
    LogHistoryDisplay(FEditor->LogHistoryList);
    ++FEditor->Dialog->ChangesMade;
}
