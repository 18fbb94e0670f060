#pragma once

#include "support/DateTimeRoutines.h"

#include <QList>
#include <QString>
#include <QStringList>

class TMemberRegister;
struct TSettings;

// Default names of a member being added; a member still holding them is
// never stored.
inline const QString DEFAULT_FIRST_NAME = QStringLiteral("FirstName");
inline const QString DEFAULT_LAST_NAME = QStringLiteral("LastName");

// How many unused codes the member editor lists: the first free ones, however
// wide the range (a range of eight-digit cards has millions).
inline constexpr int UNUSED_CODES_LISTED = 200;

// The first pvLimit codes from pvMin to pvMax that are neither a card nor an
// alternate code of any member, ascending.
QList<int> UnusedBarCodes(const TMemberRegister& pvRegister, int pvMin, int pvMax,
                          int pvLimit = UNUSED_CODES_LISTED);
// Said when a member or an alternate card needs a code and none is free.
QString NoUnusedBarCodeText(const TSettings& pvSettings);

// Which statuses a member being added may take, most usual first, and the
// errors to show for the statuses whose maximum is reached. No status left:
// no member can be added.
struct TNewMemberRoom {
    QList<int> Statuses;
    QStringList Errors;
};
TNewMemberRoom NewMemberRoom(const TMemberRegister& pvRegister, const TSettings& pvSettings);

// Adds member count + 1 in memory only, with the defaults of a new member;
// answers its number. Reloading the register removes it again.
int AddNewMemberInMemory(TMemberRegister& pvRegister, const TSettings& pvSettings,
                         int pvBarCode, int pvStatus);

// One line per pre-paid tea purchase: "Days: n on date". An emptied row is
// stored as a single 0, which is not a purchase and is not listed.
QStringList PrePaidHistoryLines(const TMemberRegister& pvRegister, int pvMember,
                                const QString& pvDateTimeFormat);

// The history editor of the member editor. Entries of 0 are fillers (a row
// with nothing in it is stored as one 0) and are neither listed nor counted.
QStringList LogHistoryLines(const TMemberRegister& pvRegister, int pvMember,
                            const QString& pvDateTimeFormat);
// The last real entry's place in the history; 0 when there is none.
int LastLogEntry(const TMemberRegister& pvRegister, int pvMember);
// Removes the last entry; the method row stays as it is. Answers whether
// there was one.
bool DeleteLastLogEntry(TMemberRegister& pvRegister, int pvMember);
// Appends pvWhen after the last entry: a log-out (negative) after a log-in,
// else a log-in. Answers the error to show when pvWhen is not later than the
// last entry; empty when appended.
QString AppendLogEntry(TMemberRegister& pvRegister, int pvMember, TDateTime pvWhen,
                       const QString& pvDateTimeFormat);
