// The day's coordinator and first-aid officer: the boxes on the member panel,
// the captions on the top bar and the announcements of a vacant role.
#include "app/MainForm.h"
#include "kiosk/KioskState.h"
#include "app/MemberPanel.h"
#include "attendance/Officers.h"
#include "library/CustomDialog.h"
#include "library/gxCheckBox.h"
#include "library/gxControls.h"
#include "support/LoggingLibrary.h"
#include "voice/PlaySound.h"

#include <QSignalBlocker>

void TMainForm::CheckCoordinatorFirstAid() {
    const QString lvCaller = QStringLiteral("CheckCoordinatorFirstAid");
    LoggingSystemEnterProc(lvCaller);
    const TSettings& lvSettings = FState.Settings;
    const bool lvFirstAidUsed = lvSettings.uvUseFirstAid;
    FirstAidLabel->setVisible(lvFirstAidUsed);
    FirstAidImage->setVisible(lvFirstAidUsed);
    MemberPanel->FirstAidCheckBox->setVisible(lvFirstAidUsed);
    if (!lvFirstAidUsed) {
        const QSignalBlocker lvQuiet(MemberPanel->FirstAidCheckBox);
        MemberPanel->FirstAidCheckBox->setChecked(false);
    }
    const TOfficerCheck lvCheck = ::CheckCoordinatorFirstAid(
        FState.Register, lvSettings, FState.Officers, SelectedMember(),
        MemberPanel->CoordinatorCheckBox->isChecked(), MemberPanel->FirstAidCheckBox->isChecked());
    for (const QString& lvLine : lvCheck.Logged) {
        LoggingSystemLogMessage(lvCaller, lvLine);
    }
    if (lvCheck.NoOneIn) {
        CoordinatorLabel->setText(lvCheck.CoordinatorCaption);
        FirstAidLabel->setText(lvCheck.FirstAidCaption);
        LoggingSystemExitProc(lvCaller);
        return;
    }
    if (!lvCheck.Checked) {
        LoggingSystemExitProc(lvCaller);
        return;
    }
    if (lvCheck.UntickFirstAid) {
        const QSignalBlocker lvQuiet(MemberPanel->FirstAidCheckBox);
        MemberPanel->FirstAidCheckBox->setChecked(false);
    }
    if (lvCheck.BothRolesRefused) {
        PopupError(QStringLiteral("One member cannot be set as Coordinator AND First Aid Officer "
                                  "wth no other members logged in!\r\n"),
                   nullptr, lvSettings.uvSoundAwaitingReply);
    }
    MemberPanel->ShowRoleBadges();
    for (const QString& lvText : lvCheck.Announcements) {
        PlaySound(FState.Voices(), lvText, -1, SPEECH_BUSY_QUEUE);
    }
    CoordinatorLabel->setText(lvCheck.CoordinatorCaption);
    FirstAidLabel->setText(lvCheck.FirstAidCaption);
    LoggingSystemExitProc(lvCaller);
}

void TMainForm::CoordinatorCheckBoxClick(QCheckBox* pvBox) {
    const QString lvCaller = QStringLiteral("CoordinatorCheckBoxClick");
    LoggingSystemEnterProc(lvCaller);
    ClearProgressiveSearch();
    const int lvMember = SelectedMember();
    if (lvMember < 1) {
        return;
    }
    const TSettings& lvSettings = FState.Settings;
    const bool lvCoordinatorBox = pvBox == MemberPanel->CoordinatorCheckBox;
    const QString lvSet =
        lvCoordinatorBox ? lvSettings.uvSoundCoordinatorSet : lvSettings.uvSoundFirstAidSet;
    const QString lvRemove =
        lvCoordinatorBox ? lvSettings.uvSoundCoordinatorRemove : lvSettings.uvSoundFirstAidRemove;
    int& lvRole = lvCoordinatorBox ? FState.Officers.Coordinator : FState.Officers.FirstAid;
    const bool lvCurrent = lvRole == lvMember;
    LoggingSystemLogMessage(lvCaller,
                            QString::number(lvMember) + QStringLiteral(", ") +
                                (lvCurrent ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    const QString lvName = FState.Register.FullName(lvMember);
    PlaySound(FState.Voices(), (lvCurrent ? lvRemove : lvSet) + QLatin1Char(' ') + lvName, lvMember,
              SPEECH_BUSY_QUEUE);
    {
        // The box is set here by the program, not by a click.
        const QSignalBlocker lvQuiet(pvBox);
        const QString lvText = lvCurrent ? lvRemove : lvSet;
        LoggingSystemLogMessage(lvCaller,
                                lvCurrent ? QStringLiteral("Clear") : QStringLiteral("Set"));
        const bool lvYes = PopupAskYesNo(lvText, lvText + QLatin1Char(' ') + InertMarkup(lvName), nullptr,
                                         lvText + QLatin1Char(' ') + lvName);
        LoggingSystemLogMessage(lvCaller,
                                QStringLiteral("Result: ") +
                                    (lvYes ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        if (lvCurrent) {
            if (lvYes) {
                lvRole = 0;
            } else {
                pvBox->setChecked(true);
            }
        } else if (lvYes) {
            lvRole = lvMember;
        } else {
            pvBox->setChecked(false);
            lvRole = 0;
        }
    }
    CheckCoordinatorFirstAid();
    ReturnFocus();
    LoggingSystemExitProc(lvCaller);
}
