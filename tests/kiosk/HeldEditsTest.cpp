// The rules of the member editor and System Setup without their windows:
// what a new member needs, when leaving asks first, and what the end of an
// edit saves, reads back and lets run.
#include "kiosk/HeldEdits.h"
#include "attendance/MemberEditing.h"
#include "kiosk/KioskState.h"
#include "library/DialogCountdown.h"
#include "register/SettingsFile.h"
#include "support/LoggingLibrary.h"
#include "support/RollBack.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets up real files in a temporary folder: a register with Ann Adams as its one member and a
// settings file naming Riverside Shed. Both are written before a test starts, because a discarded
// edit is undone by reading them back. Tests change the state in memory under a hold, end the
// edit, and compare memory with the files.
class HeldEdits : public ::testing::Test {
protected:
    // The home folder is joined to file names as it stands, so it has to end in a slash.
    HeldEdits() : FState(FHome.path() + QLatin1Char('/')) {
        // The rollback settings are shared by the whole program, so they are put back to their
        // defaults before each test.
        RollBackSettings() = TRollBackSettings();
        FState.Register.uvMembersFirstNames.SetValue(1, QStringLiteral("Ann"));
        FState.Register.uvMembersLastNames.SetValue(1, QStringLiteral("Adams"));
        FState.Register.uvMembersBarCode.SetValue(1, 1001);
        EXPECT_TRUE(FState.Register.SaveToDisk(FState.Register.DataFilePath()));
        FState.Settings.uvShedName = QStringLiteral("Riverside Shed");
        EXPECT_TRUE(SaveToIni(FState.IniFile, FState.Settings, FState.Register));
    }
    ~HeldEdits() override { LoggingSystemClose(QStringLiteral("test over")); }

    // The register as its file holds it.
    QString SavedFirstName() const {
        // Loads a second register from the same folder, so an edit that is still only in memory
        // does not show here.
        TSettings lvSettings;
        TMemberRegister lvRegister(lvSettings, FState.uvHomeDir);
        lvRegister.LoadFromDisk();
        return lvRegister.uvMembersFirstNames.GetValue(1);
    }
    QByteArray IniBytes() const {
        QFile lvFile(FState.IniFile.FileName());
        return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
    }
    // A quarter-hour's save asked for while the edit holds the files.
    void QuarterHourWaits() {
        // While the hold is on, the work is queued and the counter stays at 0; it rises when the
        // queue is run after the edit.
        FState.SaveHold.RunOrDefer(QStringLiteral("quarter-hour"), [this] { ++FQuarterHours; });
    }

    // Declared ahead of FState, whose constructor takes this folder's path.
    QTemporaryDir FHome;
    TKioskState FState;
    int FQuarterHours = 0;
};

TEST_F(HeldEdits, AMemberNeedsANameAndANewOneNamesOtherThanTheOffered) {
    // One name is enough, whichever it is, and spaces alone do not count as one. The offered texts
    // FirstName and LastName are refused for a new member but kept for an existing one, who may
    // really be called that. The last two rows put a character that is not allowed into either
    // name. The final literal is split because the A and d of Adams are hex digits and would be
    // read as part of the escape before them.
    const struct {
        const char* First;
        const char* Last;
        bool New;
        bool Kept;
    } CASES[] = {{"Ann", "Adams", true, true},
                 {"FirstName", "Adams", true, false},
                 {"Ann", "LastName", true, false},
                 {"FirstName", "LastName", true, false},
                 {"FirstName", "Adams", false, true},
                 {"", "Adams", false, true},
                 {"Ann", "", true, true},
                 {"", "", true, false},
                 {" ", "  ", false, false},
                 {"Ann\x01", "Adams", false, false},
                 {"Ann",
                  "\xE2\x80\xAE"
                  "Adams",
                  false, false}};
    for (const auto& lvCase : CASES) {
        // An empty answer means that the names may be kept; otherwise it holds the text to show.
        EXPECT_EQ(MemberNameProblem(QString::fromUtf8(lvCase.First), QString::fromUtf8(lvCase.Last),
                                    lvCase.New)
                      .isEmpty(),
                  lvCase.Kept)
            << "'" << lvCase.First << "' '" << lvCase.Last << "' " << lvCase.New;
    }
}

TEST_F(HeldEdits, ANicknameWithACommandCharacterIsRefusedAndNamed) {
    // Nicknames come in as a list and follow the same rule on characters. The message gives the
    // code of the character, since it cannot be seen on a screen.
    EXPECT_EQ(MemberNameProblem(QStringLiteral("Ann"), QStringLiteral("Adams"), false,
                                {QStringLiteral("Annie"), QStringLiteral("Bye\u0007")}),
              QStringLiteral("A name holds a character that has no place in a name (U+0007): "
                             "nothing was saved."));
}

TEST_F(HeldEdits, LeavingAMemberAsksOnlyWhenSomethingChanged) {
    // The second argument is the number of changes. Cancelling and moving to another member both
    // ask as soon as there is one, and with none there is nothing to lose.
    EXPECT_TRUE(AskToKeepMemberChanges(mrCancel, 1));
    EXPECT_TRUE(AskToKeepMemberChanges(EDITOR_OTHER_MEMBER, 2));
    EXPECT_FALSE(AskToKeepMemberChanges(mrCancel, 0));
    EXPECT_FALSE(AskToKeepMemberChanges(mrOk, 1)) << "OK keeps without asking";
    EXPECT_FALSE(AskToKeepMemberChanges(mrAbort, 1)) << "a countdown that ran out discards";
}

TEST_F(HeldEdits, AKeptMemberEditIsSavedThenTheWaitingWorkRuns) {
    FState.SaveHold.Hold(QStringLiteral("Low Level Edit"));
    // The edit goes straight into the shared register, so a save that ran now would write a
    // half-finished edit to the file.
    FState.Register.uvMembersFirstNames.SetValue(1, QStringLiteral("Anne"));
    QuarterHourWaits();
    EXPECT_EQ(FQuarterHours, 0) << "nothing runs while the editor is open";
    EXPECT_EQ(SavedFirstName(), QStringLiteral("Ann"));

    // Ending the edit saves the register, lifts the hold and hands the waiting work back instead
    // of running it; the caller runs it with RunHeldWork, by which time the file is up to date.
    std::vector<TSaveHold::TWaiting> lvWaiting = EndMemberEdit(FState, true);
    EXPECT_FALSE(FState.SaveHold.Held());
    EXPECT_EQ(SavedFirstName(), QStringLiteral("Anne"));
    ASSERT_EQ(lvWaiting.size(), 1U);
    RunHeldWork(lvWaiting);
    EXPECT_EQ(FQuarterHours, 1);
}

TEST_F(HeldEdits, ADiscardedMemberEditIsReadBackFromTheFile) {
    FState.SaveHold.Hold(QStringLiteral("Low Level Edit"));
    FState.Register.uvMembersFirstNames.SetValue(1, QStringLiteral("Anne"));
    FState.Register.uvMembersFirstNames.SetValue(2, QStringLiteral("Added"));
    // Discarding reloads the whole register, which undoes the changed name and drops member 2, who
    // was never in the file.
    std::vector<TSaveHold::TWaiting> lvWaiting = EndMemberEdit(FState, false);
    EXPECT_EQ(FState.Register.uvMembersFirstNames.GetValue(1), QStringLiteral("Ann"));
    EXPECT_EQ(FState.Register.MemberCount(), 1) << "a member being added is gone again";
    EXPECT_EQ(SavedFirstName(), QStringLiteral("Ann"));
    // No save was asked for during this edit, so there is nothing to hand back.
    EXPECT_TRUE(lvWaiting.empty());
}

TEST_F(HeldEdits, SystemSetupWritesKeptSettingsAndReadsBackDiscardedOnes) {
    const QByteArray lvBefore = IniBytes();
    FState.SaveHold.Hold(QStringLiteral("System Setup"));
    FState.Settings.uvShedName = QStringLiteral("Hillside Shed");
    QuarterHourWaits();
    // The first flag says whether the dialog changed anything and the second whether to keep it.
    // With no change the file stays byte for byte the same, even though the name in memory
    // differs, and the waiting save is still handed back.
    std::vector<TSaveHold::TWaiting> lvWaiting = EndSystemSetup(FState, false, true).Waiting;
    EXPECT_EQ(IniBytes(), lvBefore) << "nothing changed in the dialog: nothing written";
    EXPECT_EQ(lvWaiting.size(), 1U);

    FState.SaveHold.Hold(QStringLiteral("System Setup"));
    // Reading the settings back also concerns the name of the data file; a rollback copy being
    // looked at must not be swapped for the live file by that.
    FState.Register.uvMembersDataFilename = QStringLiteral("Rollback/MembersData.bak3");
    lvWaiting = EndSystemSetup(FState, true, false).Waiting;
    EXPECT_EQ(FState.Settings.uvShedName, QStringLiteral("Riverside Shed")) << "read back";
    EXPECT_EQ(FState.Register.uvMembersDataFilename, QStringLiteral("Rollback/MembersData.bak3"))
        << "the rollback copy on display stays shown";
    // Returns to the live data file before the kept changes are saved.
    FState.Register.uvMembersDataFilename = FState.Register.uvMembersDataFilenameINI;

    FState.SaveHold.Hold(QStringLiteral("System Setup"));
    FState.Settings.uvShedName = QStringLiteral("Hillside Shed");
    EXPECT_TRUE(EndSystemSetup(FState, true, true).Saved);
    EXPECT_TRUE(IniBytes().contains("ShedName=Hillside Shed"));

    // A settings file that cannot be read as the changes are saved: System
    // Setup is told, so that it does not say they are saved.
    QFile lvIni(FState.IniFile.FileName());
    ASSERT_TRUE(lvIni.open(QIODevice::Append));
    // Two mebibytes of filler after the settings make the file one that the save cannot read.
    lvIni.write(QByteArray(2 * 1024 * 1024, 'x'));
    lvIni.close();
    FState.SaveHold.Hold(QStringLiteral("System Setup"));
    FState.Settings.uvShedName = QStringLiteral("Lakeside Shed");
    EXPECT_FALSE(EndSystemSetup(FState, true, true).Saved);
    // The hold is lifted even when saving fails; otherwise each later save would go on waiting.
    EXPECT_FALSE(FState.SaveHold.Held());
}

} // namespace
