#pragma once

#include "attendance/Messages.h"
#include "attendance/Officers.h"
#include "kiosk/DeskOutcome.h"

#include <QList>

#include <QChar>
#include <QString>

#include <optional>

class TKioskView;
struct TKioskState;

// A question the person at the kiosk is asked before a command, with what
// its countdown says.
struct TDeskQuestion {
    QString Caption;
    QString Text;
    QString AwaitingSpeech;
    QString TimedOutSpeech;
};

// The commands on one member: each checks that the live register is shown,
// makes the change, saves it through the kiosk's writer, says what goes with
// it and has it shown. A command that needs an answer first is split in two:
// Ask... says its opening line and gives the question (nothing when the
// command is refused), the command itself takes the answer.
class TMemberDesk {
public:
    TMemberDesk(TKioskState& pvState, TKioskView& pvView) : FState(pvState), FView(pvView) {}

    // The day's coordinator and first-aid officer: pvMember takes the role or
    // gives it up (whichever they do not hold now).
    TDeskQuestion AskRole(TRole pvRole, int pvMember);
    TDeskOutcome ChangeRole(TRole pvRole, int pvMember);
    bool HoldsRole(TRole pvRole, int pvMember) const;

    // Pre-paid tea money, set up or extended (TEA_SETUP, TEA_EXTEND).
    std::optional<TDeskQuestion> AskTea(int pvMember, QChar pvOption);
    TDeskOutcome SetUpTea(int pvMember, QChar pvOption, bool pvConfirmed, int pvDays);

    // Holidays: the question with the dates held now (the day that stands
    // for no date when none are set), a date picked or cleared in it (said
    // once more, nothing kept yet), and the dates kept.
    struct THolidayQuestion {
        TDeskQuestion Question;
        int Start = 0;
        int End = 0;
        bool NoneEntered = false;
    };
    THolidayQuestion AskHolidays(int pvMember);
    // False while a saved copy is on show: nothing may be cleared then.
    bool HolidaysPicked(int pvMember);
    TDeskOutcome SetHolidays(int pvMember, int pvStart, int pvEnd);

    // Messages left for a member, listed and withdrawn.
    TDeskOutcome LeaveMessage(int pvRecipient, int pvSender, const QString& pvText);
    QList<TMemberMessage> MessagesTo(int pvMember) const;
    QList<TMemberMessage> MessagesFrom(int pvMember) const;
    TDeskOutcome WithdrawMessage(const TMemberMessage& pvMessage);

    // "Set Unfinancial": the member is marked so, after the question.
    TDeskOutcome SetUnfinancial(int pvMember);
    // A photograph chosen for the member: copied into the photo folder (or
    // used where it is) and kept; the popup says which.
    TDeskOutcome AllocatePhoto(int pvMember, const QString& pvChosenFile);

private:
    // The queue's messages whose recipient or sender (pvWho) is pvMember,
    // each logged under pvCaller as it is read.
    QList<TMemberMessage> QueuedMessagesOf(int pvMember, int TMemberMessage::*pvWho,
                                           const QString& pvCaller) const;
    bool RefusedInRollbackMode(const QString& pvCaller) const;

    TKioskState& FState;
    TKioskView& FView;
};
