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

// What the check of the two roles decided, for the window to show and say.
struct TOfficerCheck {
    bool NoOneIn = false;
    bool Checked = false; // a member was selected and the rules were applied
    bool UntickFirstAid = false;
    bool BothRolesRefused = false;
    QStringList Announcements;
    QString CoordinatorCaption;
    QString FirstAidCaption;
    QStringList Logged;
};

// Re-applies the rules of the two roles for the member shown (0 for none),
// given the ticks of the member panel's two boxes.
TOfficerCheck CheckCoordinatorFirstAid(const TMemberRegister& pvRegister,
                                       const TSettings& pvSettings, TOfficers& pvOfficers,
                                       int pvSelected, bool pvCoordinatorTicked,
                                       bool pvFirstAidTicked);

// The first-aid caption's first line with a second: how many qualified
// members are in today.
QString GetTotalFirstAidLoggedIn(const TMemberRegister& pvRegister, const QString& pvCaption);
