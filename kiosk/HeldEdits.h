#pragma once

#include "register/SaveHold.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TKioskState;

// The member editor and System Setup change the register and the settings in
// place while their dialogs are open, so nothing else saves meanwhile (the
// state's save hold). These are their rules outside the windows: what a new
// member must have, and what the end of an edit saves, reads back and lets
// run.

// The member editor's result when another member is chosen in its list.
inline constexpr int EDITOR_OTHER_MEMBER = 4;

// Why a member's names cannot be kept; empty when they can. A member needs a
// first or a last name; one being added needs names other than the offered;
// no name, nicknames included, holds a control character or an override.
QString MemberNameProblem(const QString& pvFirstName, const QString& pvLastName, bool pvNewMember,
                          const QStringList& pvNickNames = {});

// Whether leaving a member (Cancel, or another member chosen) asks first
// whether to keep the changes made.
bool AskToKeepMemberChanges(int pvResult, int pvChangesMade);

// Ends a pass of the member editor: kept changes are saved (the register, the
// access file, a copy into the log) and the cards checked; discarded ones are
// read back from the register's file. Answers the work that waited.
std::vector<TSaveHold::TWaiting> EndMemberEdit(TKioskState& pvState, bool pvKeep);

// Ends System Setup: kept changes are written to the settings file, with the
// autostart entry; discarded ones are read back from the file (a rollback
// copy on display stays shown). Nothing is done when nothing was changed.
// Answers the work that waited, and whether kept changes reached the file.
struct TSetupEnd {
    std::vector<TSaveHold::TWaiting> Waiting;
    bool Saved = true;
};
TSetupEnd EndSystemSetup(TKioskState& pvState, bool pvChanged, bool pvKeep);

// Runs the work that waited for an edit, oldest first.
void RunHeldWork(std::vector<TSaveHold::TWaiting>& pvWaiting);
