// The commands that change one member's stored data outside the editor: the
// photograph, the unfinancial mark and the duplicate check.
#include "app/MainForm.h"
#include "app/MemberEditorDialog.h"
#include "attendance/MemberEditing.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Shortcuts.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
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
// Runs the commands that allocate or export the selected member's photograph, mark the member
// unfinancial, and check the register for duplicate bar codes. Each one starts with a keystroke
// check against its own setting and ends there if that fails. The commands for one member then
// need a non-zero member number, and the two that change the member also stop while the register
// is in rollback mode. Those changes are made by the kiosk's Members() object, not here.
const QString CRLF = QStringLiteral("\r\n");
} // namespace

void TMainForm::AllocateMemberPhotoClick() {
    const TSettings& lvSettings = FState.Settings;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysAllocatePhoto)) {
        return;
    }
    // Taken once and kept, so the photograph goes to this member even if the selection moves while
    // the popup or the file dialog is open.
    const int m = SelectedMember();
    if (m == 0 || FState.Register.InRollbackMode()) {
        return;
    }
    PopupOk(AllocatePhotoIntro(FState.Register.FullName(m)), nullptr,
            lvSettings.uvSoundAwaitingReply);
    // The last field is false to pick a file; the export command passes true to pick a folder. An
    // empty answer ends the command before anything is stored.
    const QString lvChosen = FServices.ChooseFile({QStringLiteral("Member Photo"),
                                                   PhotoFolder(FState.uvHomeDir, lvSettings),
                                                   QStringLiteral("Photos (*.jpg *.jpeg)"), false});
    if (lvChosen.isEmpty()) {
        return;
    }
    const TDeskOutcome lvOutcome = FKiosk->Members().AllocatePhoto(m, lvChosen);
    // An error takes precedence over a message, and an outcome with neither shows nothing.
    if (!lvOutcome.Error.isEmpty()) {
        PopupError(lvOutcome.Error, nullptr, lvOutcome.PopupSpeech);
    } else if (!lvOutcome.Popup.isEmpty()) {
        PopupOk(lvOutcome.Popup, nullptr, lvOutcome.PopupSpeech);
    }
}

// Rollback mode is not tested here, unlike in the two commands that change a member, because the
// register is only read.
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
    // A failed copy is logged as well as shown, and the return keeps the success message from
    // following it.
    if (!lvCopy.Ok) {
        LoggingSystemLogMessage(QStringLiteral("ExportPhotoButtonClick"),
                                QStringLiteral("=== ERROR ") + lvCopy.Error);
        PopupError(lvCopy.Error, nullptr, lvSettings.uvSoundAwaitingReply);
        return;
    }
    // The path shown is put together from the folder and the copied name: "C:/Out" and "a.jpg"
    // read as "C:/Out/a.jpg".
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
    // Asked after the other checks, so the question only appears when the mark could be set. Any
    // answer but yes leaves the member as is.
    if (!PopupAskYesNo(QStringLiteral("Mark member Unfinancial"),
                       QStringLiteral("Mark member as Unfinancial: ") +
                           InertMarkup(lvRegister.FullName(m)) + QLatin1Char('?'),
                       nullptr, lvSettings.uvSoundAwaitingReply)) {
        return;
    }
    FKiosk->Members().SetUnfinancial(m);
}

void TMainForm::CheckDupCodesClick() {
    if (CheckForKeystrokeAccess(FState.Settings.uvKeysCheckDupCodes)) {
        // Works on the whole register, so no member has to be selected.
        FState.Register.CheckForDuplicatBarCodes(true);
    }
}
