#include "kiosk/MemberDesk.h"

#include "attendance/TeaMoney.h"
#include "kiosk/KioskState.h"
#include "kiosk/KioskView.h"
#include "kiosk/OfficersCheck.h"
#include "kiosk/RegisterWriter.h"
#include "library/DialogMarkup.h"
#include "support/DateTimeRoutines.h"
#include "support/LoggingLibrary.h"
#include "voice/PlaySound.h"

bool TMemberDesk::RefusedInRollbackMode(const QString& pvCaller) const {
    if (!FState.Register.InRollbackMode()) {
        return false;
    }
    LoggingSystemLogMessage(pvCaller, ROLLBACK_REFUSED_NOTE);
    return true;
}

bool TMemberDesk::HoldsRole(TRole pvRole, int pvMember) const {
    const TOfficers& lvOfficers = FState.Officers;
    return (pvRole == TRole::Coordinator ? lvOfficers.Coordinator : lvOfficers.FirstAid) ==
           pvMember;
}

TDeskQuestion TMemberDesk::AskRole(TRole pvRole, int pvMember) {
    const TSettings& lvSettings = FState.Settings;
    const bool lvCoordinator = pvRole == TRole::Coordinator;
    const bool lvHolds = HoldsRole(pvRole, pvMember);
    const QString lvLine = lvHolds ? (lvCoordinator ? lvSettings.uvSoundCoordinatorRemove
                                                    : lvSettings.uvSoundFirstAidRemove)
                                   : (lvCoordinator ? lvSettings.uvSoundCoordinatorSet
                                                    : lvSettings.uvSoundFirstAidSet);
    const QString lvName = FState.Register.FullName(pvMember);
    LoggingSystemLogMessage(QStringLiteral("CoordinatorCheckBoxClick"),
                            QString::number(pvMember) + QStringLiteral(", ") +
                                (lvHolds ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    PlaySound(FState.Voices(), lvLine + QLatin1Char(' ') + lvName, pvMember, SPEECH_BUSY_QUEUE);
    return TDeskQuestion{lvLine, lvLine + QLatin1Char(' ') + InertMarkup(lvName),
                         lvLine + QLatin1Char(' ') + lvName, QString()};
}

TDeskOutcome TMemberDesk::ChangeRole(TRole pvRole, int pvMember) {
    const bool lvTake = !HoldsRole(pvRole, pvMember);
    const QString lvRefused = ::ChangeRole(FState.Register, FState.Settings, FState.Officers,
                                           pvRole, pvMember, lvTake);
    LoggingSystemLogMessage(QStringLiteral("CoordinatorCheckBoxClick"),
                            lvRefused.isEmpty()
                                ? (lvTake ? QStringLiteral("Set") : QStringLiteral("Clear"))
                                : lvRefused);
    CheckOfficers(FState, FView);
    FView.ShowMember(pvMember);
    return lvRefused.isEmpty() ? TDeskOutcome() : TDeskOutcome::Refusal(lvRefused);
}

std::optional<TDeskQuestion> TMemberDesk::AskTea(int pvMember, QChar pvOption) {
    const QString lvCaller = QStringLiteral("SetupPrePaidTeaMoney");
    LoggingSystemLogMessage(lvCaller, QString::number(pvMember) + QStringLiteral(", ") + pvOption);
    if (RefusedInRollbackMode(lvCaller)) {
        return std::nullopt;
    }
    const TSettings& lvSettings = FState.Settings;
    const QString lvName = FState.Register.FullName(pvMember);
    PlaySound(FState.Voices(), lvSettings.uvSoundSetupTeaMoney + QLatin1Char(' ') + lvName,
              pvMember, SPEECH_BUSY_QUEUE);
    return TDeskQuestion{QStringLiteral("Set up Tea Money"),
                         TeaSetupText(FState.Register, pvMember, pvOption),
                         lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName,
                         lvSettings.uvSoundAwaitingTimedOut + QLatin1Char(' ') + lvName};
}

TDeskOutcome TMemberDesk::SetUpTea(int pvMember, QChar pvOption, bool pvConfirmed, int pvDays) {
    const QString lvCaller = QStringLiteral("SetupPrePaidTeaMoney");
    if (RefusedInRollbackMode(lvCaller)) {
        return TDeskOutcome::Refusal();
    }
    TMemberRegister& lvRegister = FState.Register;
    const TTeaSetupOutcome lvTea =
        ApplyTeaSetup(lvRegister, FState.Settings, pvMember, pvOption, pvConfirmed, pvDays,
                      lvRegister.uvTeaMoneyExpiredToday.GetValue(pvMember), Now());
    for (const QString& lvLine : lvTea.Logged) {
        LoggingSystemLogMessage(lvCaller, lvLine);
    }
    TDeskOutcome lvOutcome;
    lvOutcome.Popup = lvTea.Popup;
    lvOutcome.PopupSpeech =
        FState.Settings.uvSoundAwaitingReply + QLatin1Char(' ') + lvRegister.FullName(pvMember);
    for (const QString& lvText : lvTea.Said) {
        PlaySound(FState.Voices(), lvText, pvMember, SPEECH_BUSY_QUEUE);
    }
    if (lvTea.SaveAndShow) {
        SaveRegister(FState, WITH_LOG_COPY);
        FView.ShowMember(pvMember);
        FView.RefreshMemberList();
    }
    return lvOutcome;
}
