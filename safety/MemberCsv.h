#pragma once

#include "support/DateTimeRoutines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TMemberRegister;
struct TSettings;

// A membership list from another system: a header line, then last name,
// first name and card number on each line; quotation marks are part of the
// text; later fields are ignored. A list whose header names the columns
// FirstName, LastName and Code (as this kiosk's export writes, after its
// ";Build" line) is read by those names, quoted fields and nicknames too.
struct TCsvMember {
    int Line = 0; // in the file, from 1
    QString LastName;
    QString FirstName;
    QString NickNameIn;
    QString NickNameOut;
    int Code = 0;
    // Both names empty: the line adds no member, but it takes a number.
    bool Named() const { return !(LastName + FirstName).isEmpty(); }
};

struct TCsvRead {
    QList<TCsvMember> Members; // one per non-empty data line, in order
    QString Error;             // the reason nothing can be taken; empty when all is well
};

// The largest list file taken, so that a wrong file is not read without bound.
inline constexpr qint64 MEMBER_CSV_LIMIT = 10 * 1024 * 1024;

// Reads the whole file first: any line that cannot be a member (a NUL byte,
// a name cut by a line break inside quotation marks, a card number that is
// not a whole number, a line too long) refuses the file with its line
// number, so that an import never takes half a list. Bytes that are not
// UTF-8 are read as Windows-1252.
// pvProgress, when given, hears how much of the file is read, in percent,
// each time that changes.
TCsvRead ReadMemberCsv(const QString& pvFilename,
                       const std::function<void(int pvPercent)>& pvProgress = {});

// Why the list cannot make a register this kiosk can use: the first card
// number outside the numbers the scanner takes, or the first card given to
// two members, with their lines (0 is no card, and any number may have it);
// empty when every card can be scanned and is one member's.
QString CardsTheKioskCannotUse(const QList<TCsvMember>& pvMembers, const TSettings& pvSettings);

// A new register from the list: member n is the n-th member line.
void ImportMembers(TMemberRegister& pvRegister, const TSettings& pvSettings,
                   const QList<TCsvMember>& pvMembers);

// What a sync shows: the register's full members not in the file, and the
// file's members not in the register, each numbered.
struct TSyncLists {
    QStringList LiveNotInFile;
    QStringList FileNotInLive;
};
TSyncLists SyncLists(const TMemberRegister& pvRegister, const QList<TCsvMember>& pvMembers);

// The whole register as CSV, log history included, and its file name.
QString ExportFileName(const TMemberRegister& pvRegister);
QByteArray ExportMembers(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                         TDateTime pvBuildTime);
