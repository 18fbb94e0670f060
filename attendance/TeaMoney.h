#pragma once

#include "support/DateTimeRoutines.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TMemberRegister;
struct TSettings;

// What the tea-money dialog is asked to do.
inline constexpr QChar TEA_SETUP = u'S';  // a new period
inline constexpr QChar TEA_EXTEND = u'E'; // more days for the current period
inline constexpr QChar TEA_CLOSE = u'R';  // the period ran out at a log-in
// The longest pre-paid period, in days: about ten years.
inline constexpr int TEA_DAYS_MAX = 3653;

// The latest purchase made on or before the day of pvLogonDate: its place in
// the member's purchase rows; 0 when there is none.
int GetPreviousPrePaid(const TMemberRegister& pvRegister, int pvMember, TDateTime pvLogonDate);

// The text of the "Set up Tea Money" popup.
QString TeaSetupText(const TMemberRegister& pvRegister, int pvMember, QChar pvOption);

// What a set-up or extension did: what to say and show, what to log, and
// whether the register changed enough to be saved and shown again.
struct TTeaSetupOutcome {
    QStringList Said;
    QString Popup; // an information popup, when not empty
    QStringList Logged;
    bool SaveAndShow = false;
};

// Applies the answer of the popup. pvConfirmed: OK was clicked; pvDays the
// number entered. pvExpiredToday: the member's period ran out at today's
// log-in.
TTeaSetupOutcome ApplyTeaSetup(TMemberRegister& pvRegister, const TSettings& pvSettings,
                               int pvMember, QChar pvOption, bool pvConfirmed, int pvDays,
                               bool pvExpiredToday, TDateTime pvNow);

// Ends a period that ran out: what is said, then used and total back to 0.
QStringList CloseTeaPeriod(TMemberRegister& pvRegister, const TSettings& pvSettings, int pvMember);
