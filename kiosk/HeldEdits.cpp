/*
 * Decides what happens to an edit when its dialog closes. While the editor or System Setup is open
 * the state's save hold makes saves wait. The two End functions release that hold, then either
 * write the changes or read the old values back, and hand the waiting work to the caller.
 * RunHeldWork is a separate step, so that work runs after the register or settings have settled.
 */
#include "kiosk/HeldEdits.h"

#include "attendance/MemberEditing.h"
#include "kiosk/AutoLoad.h"
#include "kiosk/KioskState.h"
#include "library/DialogCountdown.h"
#include "register/SettingsFile.h"
#include "support/ApplicationsConstants.h"
#include "support/LoggingLibrary.h"
#include "support/StringConversions.h"

QString MemberNameProblem(const QString& pvFirstName, const QString& pvLastName, bool pvNewMember,
                          const QStringList& pvNickNames) {
    // One loop covers both names and the nicknames, and the first unfit character found decides
    // the message.
    for (const QString& lvName : QStringList{pvFirstName, pvLastName} + pvNickNames) {
        if (const std::optional<QChar> lvChar = CharacterNotForAName(lvName)) {
            return QStringLiteral("A name holds a character that has no place in a name "
                                  "(U+%1): nothing was saved.")
                .arg(UnicodeNumber(*lvChar));
        }
    }
    // For a new member one untouched default is enough to refuse, while the blank test below
    // refuses only when both names are blank: "Ann" with an empty last name passes.
    if (pvNewMember && (pvFirstName == DEFAULT_FIRST_NAME || pvLastName == DEFAULT_LAST_NAME)) {
        return QStringLiteral("No first name or last name entered!");
    }
    if (pvFirstName.trimmed().isEmpty() && pvLastName.trimmed().isEmpty()) {
        return QStringLiteral("A member needs a first or a last name: nothing was saved.");
    }
    return QString();
}

bool AskToKeepMemberChanges(int pvResult, int pvChangesMade) {
    return (pvResult == mrCancel || pvResult == EDITOR_OTHER_MEMBER) && pvChangesMade != 0;
}

std::vector<TSaveHold::TWaiting> EndMemberEdit(TKioskState& pvState, bool pvKeep) {
    TMemberRegister& lvRegister = pvState.Register;
    // Released before anything is saved, because the register was given this same hold.
    std::vector<TSaveHold::TWaiting> lvWaiting = pvState.SaveHold.Release();
    if (pvKeep) {
        lvRegister.SaveToDisk();
        lvRegister.SaveAccessToDisk();
        LoggingSystemCopyToLogFile(lvRegister.DataFilePath());
        lvRegister.CheckForDuplicatBarCodes(false);
    } else {
        // The load checks the bar codes itself.
        lvRegister.LoadFromDisk();
    }
    return lvWaiting;
}

TSetupEnd EndSystemSetup(TKioskState& pvState, bool pvChanged, bool pvKeep) {
    // Saved starts as true, so it turns false only when a write was tried and failed.
    TSetupEnd lvEnd{pvState.SaveHold.Release(), true};
    TSettings& lvSettings = pvState.Settings;
    // A kept setup (the first one of a new home included) sets the autostart.
    if (pvKeep) {
        SetToAutoLoad(lvSettings.uvAutoLoadWithWindows, ExecutablePath(), pvState.uvHomeDir,
                      DEVELOPMENT_RUN());
    }
    if (!pvChanged) {
        return lvEnd;
    }
    if (pvKeep) {
        lvEnd.Saved = SaveToIni(pvState.IniFile, lvSettings, pvState.Register);
    } else {
        // LoadFromIni is handed the register too, so the file name on show is kept aside and put
        // back after it.
        const QString lvShown = pvState.Register.uvMembersDataFilename;
        LoadFromIni(pvState.IniFile, lvSettings, pvState.Register);
        pvState.Register.uvMembersDataFilename = lvShown;
    }
    return lvEnd;
}

void RunHeldWork(std::vector<TSaveHold::TWaiting>& pvWaiting) {
    for (TSaveHold::TWaiting& lvWork : pvWaiting) {
        LoggingSystemLogMessage(QStringLiteral("SaveHold"),
                                lvWork.Name + QStringLiteral(", held while editing, runs now"));
        lvWork.Run();
    }
}
