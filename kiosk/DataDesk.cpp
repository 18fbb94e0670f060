/*
 * Carries out the commands that concern the member register as a whole: archiving old attendance,
 * reading, importing and comparing a membership list, and switching between the live register and
 * a saved copy. The archive goes in steps, plan, copy, removal, and FArchiveCopySaved ties the
 * last two together. A saved copy is shown by pointing uvMembersDataFilename at another file and
 * loading again, while uvMembersDataFilenameINI keeps the live name for the way back.
 */
#include "kiosk/DataDesk.h"

#include "kiosk/KioskState.h"
#include "kiosk/KioskView.h"
#include "kiosk/RegisterWriter.h"
#include "safety/Archive.h"
#include "support/LoggingLibrary.h"

TDataDesk::TArchivePlan TDataDesk::PlanArchive(int pvYears) const {
    TArchivePlan lvPlan;
    // A negative number of years counts as 0, here and in TakeOutOldRecords. Each takes Now()
    // afresh, so the cut-off moves with the clock between the question and the removal.
    lvPlan.CutOff = ArchiveCutOff(Now(), qMax(0, pvYears));
    lvPlan.Entries = ArchivedEntryCount(FState.Register, lvPlan.CutOff);
    // Keeping no years takes the whole history: said, with its size, first.
    lvPlan.TakesEverything = pvYears <= 0;
    // Filled in whatever pvYears is, but the wording fits only a plan with TakesEverything set.
    lvPlan.Question = QStringLiteral("Keeping 0 years deletes every log in/out record before "
                                     "now: %1 entries. A backup copy is saved first.")
                          .arg(lvPlan.Entries) +
                      QStringLiteral("\r\n\r\nDelete them?");
    return lvPlan;
}

QString TDataDesk::SaveArchiveCopy() {
    TMemberRegister& lvRegister = FState.Register;
    const QString lvCopy = ArchiveBackupName(lvRegister, FState.Settings.uvDateTimeFormat, Now());
    // The flag follows the latest attempt, so a failed copy also withdraws the permission an
    // earlier one gave.
    FArchiveCopySaved = lvRegister.SaveToDisk(lvCopy);
    if (!FArchiveCopySaved) {
        LoggingSystemLogMessage(QStringLiteral("ArchiveButtonClick"),
                                QStringLiteral("=== ERROR no backup, nothing deleted"));
        return QString();
    }
    return lvCopy;
}

QStringList TDataDesk::TakeOutOldRecords(int pvYears,
                                         const std::function<void(int, int)>& pvProgress) {
    if (!FArchiveCopySaved) {
        return {};
    }
    // Spent before the removal starts: one copy allows one removal, and another call returns an
    // empty list until SaveArchiveCopy succeeds again.
    FArchiveCopySaved = false;
    const QStringList lvLines = ArchiveOldRecords(
        FState.Register, FState.Settings, ArchiveCutOff(Now(), qMax(0, pvYears)), pvProgress);
    // Saved at once, like every other change to the register, so that a
    // restart does not bring the old records back.
    SaveRegister(FState);
    FView.RefreshMemberList();
    FView.ShowMember(-1);
    return lvLines;
}

TCsvRead TDataDesk::ReadMemberList(const QString& pvFilename, bool pvForImport,
                                   const std::function<void(int)>& pvProgress) const {
    LoggingSystemLogMessage(QStringLiteral("SyncClick"), pvFilename);
    TCsvRead lvRead = ReadMemberCsv(pvFilename, pvProgress);
    // The cards are checked only when the file itself was read without error, so the reading error
    // is not overwritten.
    if (pvForImport && lvRead.Error.isEmpty()) {
        lvRead.Error = CardsTheKioskCannotUse(lvRead.Members, FState.Settings);
    }
    if (!lvRead.Error.isEmpty()) {
        LoggingSystemLogMessage(QStringLiteral("SyncClick"),
                                QStringLiteral("=== ERROR ") + lvRead.Error);
    }
    return lvRead;
}

bool TDataDesk::ImportMemberList(const QList<TCsvMember>& pvMembers) {
    TMemberRegister& lvRegister = FState.Register;
    // The register in memory changes before the file is written, so a false result does not mean
    // the import was undone.
    ImportMembers(lvRegister, FState.Settings, pvMembers);
    LoggingSystemLogMessage(QStringLiteral("SyncClick"),
                            QStringLiteral("imported members: %1").arg(lvRegister.MemberCount()));
    return lvRegister.CreateDataFile();
}

TSyncLists TDataDesk::CompareWithMemberList(const QList<TCsvMember>& pvMembers) const {
    return SyncLists(FState.Register, pvMembers);
}

QList<TRollbackFile> TDataDesk::SavedCopies() const {
    // Searched by the live name, which stays the same while a copy is on show.
    return RollbackFiles(FState.uvHomeDir, FState.Register.uvMembersDataFilenameINI);
}

void TDataDesk::ShowSavedCopy(const QString& pvPath) {
    TMemberRegister& lvRegister = FState.Register;
    lvRegister.uvMembersDataFilename = pvPath;
    LoggingSystemLogMessage(QStringLiteral("RollbackButtonClick"), pvPath);
    // LoadFromDisk is given no path, so the filename has to be set before it.
    lvRegister.LoadFromDisk();
    ShowRegisterAgain();
}

bool TDataDesk::BackToLive() {
    TMemberRegister& lvRegister = FState.Register;
    if (!lvRegister.InRollbackMode()) {
        return false;
    }
    lvRegister.uvMembersDataFilename = lvRegister.uvMembersDataFilenameINI;
    lvRegister.LoadFromDisk();
    ShowRegisterAgain();
    return true;
}

void TDataDesk::ShowRegisterAgain() {
    FView.RefreshMemberList();
    FView.ShowMember(-1);
    FView.ShowTotals();
}
