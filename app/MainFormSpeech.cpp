// The recent-speech list and the program's default voice.
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/gxComboBox.h"
#include "register/SettingsFile.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"
#include "voice/SoundLibrary.h"

#include <QComboBox>

// Replays a recent speech picked from the list, and lets a person who passes the keystroke check
// choose the program's default voice. The voice popup edits a local copy, and the outcome goes to
// the kiosk whether it was kept or not.
void TMainForm::RecentSoundComboBoxClick() {
    const int lvIndex = RecentSoundComboBox->currentIndex();
    // currentIndex() is -1 when nothing is chosen.
    if (lvIndex >= 0 && FState.Speech) {
        FState.Speech->Sound(RecentSoundComboBox->itemText(lvIndex));
    }
    ReturnFocus();
}

void TMainForm::SetVoiceClick() {
    TSettings& lvSettings = FState.Settings;
    if (!CheckForKeystrokeAccess(lvSettings.uvKeysSetVoice)) {
        return;
    }
    ClearProgressiveSearch();
    auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
    lvDialog->setWindowTitle(QStringLiteral("Program Default Voice"));
    lvDialog->SetText(
        QStringLiteral("Set the program default voice (can be overridden member by member)"));
    auto* lvVoices = new TgxComboBox(lvDialog);
    lvVoices->setObjectName(QStringLiteral("VoiceComboBox"));
    lvVoices->addItems(FState.uvVoiceEngines);
    // The combo is bound to this copy, so closing it after OK changes the copy; otherwise lvVoice
    // keeps the current setting.
    int lvVoice = lvSettings.uvSoundVoice;
    lvVoices->Setup(&lvVoice, GX_COMBOBOX_NUMBER_ZERO);
    lvVoices->setGeometry(DIALOG_MARGIN, lvDialog->TopOfUserArea + AdjustforWindowsScaling(10),
                          lvDialog->width() - 2 * DIALOG_MARGIN, lvVoices->sizeHint().height());
    lvDialog->SetupCountdownTimer(lvSettings.uvSoundAwaitingReply,
                                  lvSettings.uvSoundAwaitingTimedOut, 1);
    const bool lvKept = RunDialog(lvDialog) == mrOk;
    if (lvKept) {
        lvVoices->Close();
    }
    // Called after a cancel too, with lvKept false and the voice unchanged.
    FKiosk->SetDefaultVoice(lvVoice, lvKept);
    DisplayMember(-1);
    ReturnFocus();
}
