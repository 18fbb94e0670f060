/*
 * Carries out the commands on one member: roles, tea money, holidays, messages, standing and
 * photograph. Most dialogs take two calls: an Ask method speaks and returns the texts, and a
 * second method applies the answer. A change goes into the shared register, is saved, and is then
 * shown through the view; a TDeskOutcome carries back a refusal or a popup. Apart from ChangeRole,
 * which takes its refusal from the function it calls, the methods that change the register turn
 * back first while a saved copy is on show.
 */
#include "kiosk/MemberDesk.h"

#include "attendance/Holidays.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Shortcuts.h"
#include "attendance/TeaMoney.h"
#include "kiosk/KioskState.h"
#include "kiosk/KioskView.h"
#include "kiosk/OfficersCheck.h"
#include "kiosk/RegisterWriter.h"
#include "library/DialogMarkup.h"
#include "support/DateTimeRoutines.h"
#include "support/LoggingLibrary.h"
#include "voice/PlaySound.h"

// Logs the refusal as well as answering, so callers just return when it is true.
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
    // The question follows the role as it stands now: a holder is asked about giving it up, anyone
    // else about taking it.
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
    // The name appears twice: made inert for the dialog, whose text is markup, and plain for the
    // spoken line. The last text is empty, so a role question has nothing to say when it times
    // out.
    return TDeskQuestion{lvLine, lvLine + QLatin1Char(' ') + InertMarkup(lvName),
                         lvLine + QLatin1Char(' ') + lvName, QString()};
}

TDeskOutcome TMemberDesk::ChangeRole(TRole pvRole, int pvMember) {
    // Worked out afresh and not taken from the question, so this call is a toggle: if member 7
    // holds the role it is given up, otherwise 7 takes it. Should the role change hands while the
    // dialog is open, the answer acts on the new holder.
    const bool lvTake = !HoldsRole(pvRole, pvMember);
    const QString lvRefused =
        ::ChangeRole(FState.Register, FState.Settings, FState.Officers, pvRole, pvMember, lvTake);
    LoggingSystemLogMessage(QStringLiteral("CoordinatorCheckBoxClick"),
                            lvRefused.isEmpty()
                                ? (lvTake ? QStringLiteral("Set") : QStringLiteral("Clear"))
                                : lvRefused);
    // Runs after a refusal too, so the screen goes back to the role as it really stands.
    CheckOfficers(FState, FView);
    FView.ShowMember(pvMember);
    return lvRefused.isEmpty() ? TDeskOutcome() : TDeskOutcome::Refusal(lvRefused);
}

std::optional<TDeskQuestion> TMemberDesk::AskTea(int pvMember, QChar pvOption) {
    const QString lvCaller = QStringLiteral("SetupPrePaidTeaMoney");
    LoggingSystemLogMessage(lvCaller, QString::number(pvMember) + QStringLiteral(", ") + pvOption);
    // No question is returned for a saved copy, so the caller must test the result before opening
    // a dialog.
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
    // Tested again because asking and applying are separate calls, and a saved copy may have come
    // on show between them.
    if (RefusedInRollbackMode(lvCaller)) {
        return TDeskOutcome::Refusal();
    }
    TMemberRegister& lvRegister = FState.Register;
    // An unconfirmed answer is passed on as well; ApplyTeaSetup decides what it means and reports
    // what to log, say, show and save. Nothing is spoken or saved until it has returned.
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
    // Unless this is set, neither the file nor the screen is touched, though lines may still have
    // been logged and spoken.
    if (lvTea.SaveAndShow) {
        SaveRegister(FState, WITH_LOG_COPY);
        FView.ShowMember(pvMember);
        FView.RefreshMemberList();
    }
    return lvOutcome;
}

TMemberDesk::THolidayQuestion TMemberDesk::AskHolidays(int pvMember) {
    const TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const QString lvName = lvRegister.FullName(pvMember);
    PlaySound(FState.Voices(), lvSettings.uvSoundSetupHolidays + QLatin1Char(' ') + lvName,
              pvMember, SPEECH_BUSY_QUEUE);
    THolidayQuestion lvAsk;
    lvAsk.Question = TDeskQuestion{
        QStringLiteral("Holidays"),
        QStringLiteral("{bMember Name: ") + InertMarkup(lvName) + QStringLiteral("}b\r\n\r\n") +
            QStringLiteral("Please select start data and end date for your holidays, then click "
                           "OK"),
        lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName,
        lvSettings.uvSoundAwaitingTimedOut + QLatin1Char(' ') + lvName};
    // When no holiday is set, both dates are offered as the settings' nil date, and NoneEntered
    // lets the dialog tell that apart from real dates.
    lvAsk.NoneEntered = !HolidaySet(lvRegister, lvSettings, pvMember);
    lvAsk.Start = lvAsk.NoneEntered ? lvSettings.uvNILDate
                                    : lvRegister.uvMembersHolidayStart.GetValue(pvMember);
    lvAsk.End = lvAsk.NoneEntered ? lvSettings.uvNILDate
                                  : lvRegister.uvMembersHolidayEnd.GetValue(pvMember);
    return lvAsk;
}

// Stores nothing: it answers whether picking may go on and says the holiday line. The dates are
// recorded by SetHolidays.
bool TMemberDesk::HolidaysPicked(int pvMember) {
    if (RefusedInRollbackMode(QStringLiteral("CleanHolidayButtonClick"))) {
        return false;
    }
    PlaySound(FState.Voices(),
              FState.Settings.uvSoundSetupHolidays + QLatin1Char(' ') +
                  FState.Register.FullName(pvMember),
              pvMember, SPEECH_BUSY_QUEUE);
    return true;
}

TDeskOutcome TMemberDesk::SetHolidays(int pvMember, int pvStart, int pvEnd) {
    if (RefusedInRollbackMode(QStringLiteral("SetupHolidaysLabelClick"))) {
        return TDeskOutcome::Refusal();
    }
    // The pair is checked before either date is stored, so a refused choice leaves the member's
    // earlier holiday as it was.
    const QString lvProblem = HolidayProblem(pvStart, pvEnd, FState.Settings.uvNILDate);
    if (!lvProblem.isEmpty()) {
        TDeskOutcome lvRefused = TDeskOutcome::Refusal(lvProblem);
        lvRefused.PopupSpeech = FState.Settings.uvSoundAwaitingReply;
        return lvRefused;
    }
    TMemberRegister& lvRegister = FState.Register;
    lvRegister.uvMembersHolidayStart.SetValue(pvMember, pvStart);
    lvRegister.uvMembersHolidayEnd.SetValue(pvMember, pvEnd);
    SaveRegister(FState);
    // The list, the holiday board and the totals all depend on these dates, so all three are drawn
    // again.
    FView.RefreshMemberList();
    FView.ShowHolidays();
    FView.ShowTotals();
    return TDeskOutcome();
}

TDeskOutcome TMemberDesk::LeaveMessage(int pvRecipient, int pvSender, const QString& pvText) {
    const QString lvCaller = QStringLiteral("LeaveMessageLabelClick");
    if (RefusedInRollbackMode(lvCaller)) {
        return TDeskOutcome::Refusal();
    }
    // Both ends must be real members, whose numbers start at 1. With nobody chosen the refusal
    // carries no text.
    if (pvRecipient < 1 || pvSender < 1) {
        return TDeskOutcome::Refusal();
    }
    AppendMessage(FState.Register, pvRecipient, pvSender, pvText);
    // The text of the message goes into the log as well as into the register.
    LoggingSystemLogMessage(lvCaller, MessageEntry(pvRecipient, pvSender, pvText));
    SaveRegister(FState);
    return TDeskOutcome();
}

QList<TMemberMessage> TMemberDesk::MessagesTo(int pvMember) const {
    // The pointer to a field tells the shared search which end of the message to compare.
    return QueuedMessagesOf(pvMember, &TMemberMessage::Recipient,
                            QStringLiteral("ShowMessagesToLabelClick"));
}

QList<TMemberMessage> TMemberDesk::MessagesFrom(int pvMember) const {
    return QueuedMessagesOf(pvMember, &TMemberMessage::Sender,
                            QStringLiteral("ShowMessagesFromLabelClick"));
}

// One search serves both directions. With messages from 3 to 5 and from 5 to 7, MessagesTo(5)
// finds the first and MessagesFrom(5) the second. The order of the queue is kept, and an empty
// list means there are none.
QList<TMemberMessage> TMemberDesk::QueuedMessagesOf(int pvMember, int TMemberMessage::*pvWho,
                                                    const QString& pvCaller) const {
    QList<TMemberMessage> lvOf;
    for (const TMemberMessage& lvMessage : QueuedMessages(FState.Register)) {
        // Logged before the comparison, so the log shows the whole queue and not just this
        // member's messages.
        LoggingSystemLogMessage(pvCaller, lvMessage.Entry);
        if (lvMessage.*pvWho == pvMember) {
            lvOf.append(lvMessage);
        }
    }
    return lvOf;
}

TDeskOutcome TMemberDesk::WithdrawMessage(const TMemberMessage& pvMessage) {
    if (RefusedInRollbackMode(QStringLiteral("DeleteMessageClick"))) {
        return TDeskOutcome::Refusal();
    }
    // The message may have left the queue since the list was shown. That is logged and refused
    // without a save, as nothing changed. The leading :: calls the free function, which this
    // method's own name would otherwise hide.
    if (!::WithdrawMessage(FState.Register, pvMessage)) {
        LoggingSystemLogMessage(QStringLiteral("DeleteMessageClick"),
                                QStringLiteral("already gone: ") + pvMessage.Entry);
        return TDeskOutcome::Refusal();
    }
    SaveRegister(FState);
    return TDeskOutcome();
}

TDeskOutcome TMemberDesk::SetUnfinancial(int pvMember) {
    if (pvMember < 1 || RefusedInRollbackMode(QStringLiteral("SetUnfinancialClick"))) {
        return TDeskOutcome::Refusal();
    }
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    // Done while the member still has the old status; keep it ahead of the status change, as it is
    // handed the whole register.
    if (lvSettings.uvDisplayShortcutsInList) {
        SetWarningsForShortcuts(lvRegister, lvSettings, pvMember);
    }
    lvRegister.uvMembersStatus.SetValue(pvMember, STATUS_UNFINANCIAL);
    SaveRegister(FState, WITH_LOG_COPY);
    FView.RefreshMemberList();
    // Shows the member on the list's selected line, which need not be pvMember, so it comes after
    // the list has been refreshed.
    FView.ShowMember(-1);
    FView.ShowTotals();
    return TDeskOutcome();
}

TDeskOutcome TMemberDesk::AllocatePhoto(int pvMember, const QString& pvChosenFile) {
    if (pvMember < 1 || RefusedInRollbackMode(QStringLiteral("AllocateMemberPhotoClick"))) {
        return TDeskOutcome::Refusal();
    }
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    // The file is dealt with before the register is touched, so a failed copy leaves the member's
    // present picture in place.
    const TPhotoCopy lvCopy = AllocatePhotoFile(
        FState.uvHomeDir, lvSettings, lvRegister.uvMembersFirstNames.GetValue(pvMember),
        lvRegister.uvMembersLastNames.GetValue(pvMember), pvChosenFile);
    if (!lvCopy.Ok) {
        LoggingSystemLogMessage(QStringLiteral("AllocateMemberPhotoClick"),
                                QStringLiteral("=== ERROR ") + lvCopy.Error);
        TDeskOutcome lvRefused = TDeskOutcome::Refusal(lvCopy.Error);
        lvRefused.PopupSpeech = lvSettings.uvSoundAwaitingReply;
        return lvRefused;
    }
    // The name recorded is the one AllocatePhotoFile answers, which can differ from the chosen
    // file's because a copied picture is renamed.
    lvRegister.uvMembersImages.SetValue(pvMember, lvCopy.ImageName);
    // This change also asks for the machine-access file to be written, unlike the other saves
    // here.
    SaveRegister(FState, WITH_ACCESS_FILE);
    FView.ShowMember(pvMember);
    TDeskOutcome lvOutcome;
    // The wording tells whether a copy was made or the chosen file was used as it is. The popup is
    // markup, so the name is made inert first.
    lvOutcome.Popup =
        (lvCopy.Copied ? QStringLiteral("Image copied, renamed and applied to member: ")
                       : QStringLiteral("Image applied to member: ")) +
        InertMarkup(lvRegister.FullName(pvMember));
    lvOutcome.PopupSpeech = lvSettings.uvSoundAwaitingReply;
    return lvOutcome;
}
