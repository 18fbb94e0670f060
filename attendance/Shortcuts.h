#pragma once

#include <QChar>
#include <QString>

#include <vector>

class TMemberRegister;
struct TSettings;

// The typed shortcuts: the first letter of the last name for the first
// member of a letter (in last-name order, unfinancial members not counted),
// then the letter with 2 to 9; members who share a last name share a
// shortcut, and an unfinancial member has one only through a member of the
// same name who is not.

// Every member's shortcut, indexed by member number, from one sort of the
// table; empty where a member has none.
std::vector<QString> ComputeShortcuts(const TMemberRegister& pvRegister);

// One member's shortcut as the list shows it: empty when shortcuts are not
// shown in the list.
QString GetCodeFromMemberNo(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                            int pvMember);

// The member a typed search text names: the first last name it begins, or a
// letter and a digit counting the letter's members. pvMember is -1 when
// nothing matches.
void GetMemberNoFromShortcut(const TMemberRegister& pvRegister, const QString& pvBuffer,
                             int& pvMember, QChar& pvMethod);

// Marks the members after pvMember in its letter, whose shortcuts may have
// moved because of a change to pvMember.
void SetWarningsForShortcuts(TMemberRegister& pvRegister, const TSettings& pvSettings,
                             int pvMember);
