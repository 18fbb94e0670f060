#pragma once

#include <QString>
#include <QStringList>

class TMemberRegister;
struct TSettings;

// The day's coordinator and first-aid officer: member numbers, 0 for nobody.
// Kept in memory only; a restart starts with both vacant.
struct TOfficers {
    int Coordinator = 0;
    int FirstAid = 0;
};

// What the check of the two roles decided, for a front end to show and say.
struct TOfficerCheck {
    bool NoOneIn = false;
    QStringList Announcements;
    QString CoordinatorCaption;
    QString FirstAidCaption;
    QStringList Logged;
};

// Re-applies the rules of the two roles after a change: a first-aid officer
// without the course, or the only member in holding both roles, gives up
// first aid; the roles still vacant are announced. Nobody is given a role
// here: a role changes hands only through ChangeRole.
TOfficerCheck CheckOfficerRules(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                                TOfficers& pvOfficers);

enum class TRole { Coordinator, FirstAid };

// pvMember takes the role (pvTake) or gives it up. Empty when done;
// otherwise why it was refused, and nothing changed.
QString ChangeRole(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                   TOfficers& pvOfficers, TRole pvRole, int pvMember, bool pvTake);

// The first-aid caption's first line with a second: how many qualified
// members are in today.
QString GetTotalFirstAidLoggedIn(const TMemberRegister& pvRegister, const QString& pvCaption);
