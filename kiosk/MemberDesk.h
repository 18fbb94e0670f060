#pragma once

#include "attendance/Officers.h"
#include "kiosk/DeskOutcome.h"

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

private:
    bool RefusedInRollbackMode(const QString& pvCaller) const;

    TKioskState& FState;
    TKioskView& FView;
};
