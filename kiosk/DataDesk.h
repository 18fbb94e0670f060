#pragma once

#include "safety/MemberCsv.h"
#include "safety/RollbackFiles.h"
#include "support/DateTimeRoutines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TKioskView;
struct TKioskState;

// The commands on the register as a whole: the archive of old attendance,
// a membership list read, imported or compared, and the read-only view of a
// saved copy. Like the member desk it asks nothing: a front end asks, then
// gives the answer here.
class TDataDesk {
public:
    TDataDesk(TKioskState& pvState, TKioskView& pvView) : FState(pvState), FView(pvView) {}

    // Before the archive: the day before which records go for pvYears kept,
    // how many entries that is, and whether to ask "everything?" first.
    struct TArchivePlan {
        TDateTime CutOff = 0;
        int Entries = 0;
        bool TakesEverything = false;
        QString Question;
    };
    TArchivePlan PlanArchive(int pvYears) const;
    // First a dated copy of the whole register beside it: its name, empty
    // when it could not be saved. Then, and only after such a copy, the old
    // records taken out and the register saved: what went, a line a member.
    QString SaveArchiveCopy();
    QStringList TakeOutOldRecords(int pvYears, const std::function<void(int, int)>& pvProgress);

    // A membership list read for an import (its cards checked against the
    // scanner's range) or a comparison; Error says why nothing can be taken.
    TCsvRead ReadMemberList(const QString& pvFilename, bool pvForImport,
                            const std::function<void(int)>& pvProgress) const;
    // A new installation's register made from the list; false when the file
    // could not be written (which was said).
    bool ImportMemberList(const QList<TCsvMember>& pvMembers);
    TSyncLists CompareWithMemberList(const QList<TCsvMember>& pvMembers) const;

    // The saved copies of the register, newest first; one shown in place of
    // the live register; the live one again.
    QList<TRollbackFile> SavedCopies() const;
    void ShowSavedCopy(const QString& pvPath);
    bool BackToLive();

private:
    void ShowRegisterAgain();

    TKioskState& FState;
    TKioskView& FView;
    bool FArchiveCopySaved = false;
};
