// The data desk and the housekeeping driven without a window: what they
// change is read back from the files, what they tell is in the notices.
#include "kiosk/Kiosk.h"
#include "kiosk/KioskFixture.h"
#include "kiosk/QuarterHourCalls.h"
#include "register/MemberRegister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Adds access to the data desk and a file writer to the door fixture. Files go into the kiosk's
// home folder, and leaving WriteFile closes them, so they can be read straight afterwards.
class DataDesk : public DoorRules {
protected:
    TDataDesk& Desk() { return FKiosk.Data(); }
    void WriteFile(const QString& pvName, const QByteArray& pvText) const {
        QFile lvFile(FState.uvHomeDir + pvName);
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvText);
    }
};

TEST_F(DataDesk, TheArchiveTakesOutOldRecordsOnlyAfterItsDatedCopy) {
    TMemberRegister& lvRegister = FState.Register;
    const TDateTime lvLongAgo = EncodeDateTime(2019, 3, 4, 10, 0, 0);
    // Times count in days, so 0.1 is 2 hours 24 minutes. The second entry of both pairs is stored
    // negated. One pair dates from 2019 and the other is about ten days old, so a limit of five
    // years splits them.
    AppendLogEntry(lvRegister, 1, lvLongAgo, LOG_BY_MOUSE);
    AppendLogEntry(lvRegister, 1, -(lvLongAgo + 0.1), LOG_BY_MOUSE);
    AppendLogEntry(lvRegister, 1, Now() - 10, LOG_BY_MOUSE);
    AppendLogEntry(lvRegister, 1, -(Now() - 9.9), LOG_BY_MOUSE);
    // Before SaveArchiveCopy has run, the call returns an empty result and all four entries stay.
    EXPECT_TRUE(Desk().TakeOutOldRecords(5, {}).isEmpty()) << "no copy, nothing taken";
    EXPECT_EQ(Entries(1), 4);

    // Planning counts without removing: the two entries from 2019 are older than five years. With
    // zero years kept, the plan flags that nothing would be left.
    const TDataDesk::TArchivePlan lvPlan = Desk().PlanArchive(5);
    EXPECT_EQ(lvPlan.Entries, 2);
    EXPECT_FALSE(lvPlan.TakesEverything);
    EXPECT_TRUE(Desk().PlanArchive(0).TakesEverything) << "keeping no years is asked first";

    const QString lvCopy = Desk().SaveArchiveCopy();
    ASSERT_FALSE(lvCopy.isEmpty());
    EXPECT_TRUE(QFile::exists(lvCopy));
    // The same call as above now works, because the dated copy has been written in between.
    Desk().TakeOutOldRecords(5, {});
    EXPECT_EQ(Entries(*Saved(), 1), 2) << "the register on disk keeps the last years";
    // A second register is pointed at the copy to read it back. It is built on the home folder
    // already, so it is given the bare file name.
    TMemberRegister lvCopied(FSavedSettings, FState.uvHomeDir);
    lvCopied.uvMembersDataFilename = QFileInfo(lvCopy).fileName();
    lvCopied.LoadFromDisk();
    EXPECT_EQ(Entries(lvCopied, 1), 4) << "the dated copy keeps everything";
}

TEST_F(DataDesk, ASavedCopyIsShownReadOnlyAndLiveComesBack) {
    Type(QStringLiteral("1001\r")); // saving takes a copy of the register before it
    const QList<TRollbackFile> lvCopies = Desk().SavedCopies();
    ASSERT_FALSE(lvCopies.isEmpty());
    Desk().ShowSavedCopy(lvCopies.first().Path);
    EXPECT_TRUE(FKiosk.ShowingSavedCopy());
    // While the copy is shown, the register in memory holds the copy's data, so the scan typed
    // above is missing from it.
    EXPECT_EQ(Entries(1), 0) << "the copy from before the scan";
    FClock.Advance(6000);
    Type(QStringLiteral("1002\r"));
    EXPECT_EQ(Entries(2), 0) << "no scan is taken on a saved copy";
    // Returns true when it leaves a saved copy and false when the register is live already. Coming
    // back restores the scan of member 1, so nothing done before the copy was shown is lost.
    EXPECT_TRUE(Desk().BackToLive());
    EXPECT_FALSE(FKiosk.ShowingSavedCopy());
    EXPECT_EQ(Entries(1), 1);
    EXPECT_FALSE(Desk().BackToLive()) << "already live";
}

TEST_F(DataDesk, AMemberListIsReadCheckedAndCompared) {
    WriteFile(QStringLiteral("list.csv"), "Last,First,Card\r\nAdams,Ann,1001\r\nNew,Nina,1099\r\n");
    const TCsvRead lvRead =
        Desk().ReadMemberList(FState.uvHomeDir + QStringLiteral("list.csv"), false, {});
    ASSERT_TRUE(lvRead.Error.isEmpty()) << lvRead.Error.toStdString();
    const TSyncLists lvLists = Desk().CompareWithMemberList(lvRead.Members);
    // Ann Adams is matched with a live member, which leaves Nina as the one new name. The other
    // direction lists live members that the file does not mention.
    EXPECT_EQ(lvLists.FileNotInLive.size(), 1);
    EXPECT_TRUE(lvLists.FileNotInLive.first().contains(QStringLiteral("Nina")));
    EXPECT_FALSE(lvLists.LiveNotInFile.isEmpty());

    // Nina's card 1099 is now above the highest allowed code of 1050. The file is unchanged since
    // it was read without an error above; the lower limit and the import flag make the difference.
    FState.Settings.uvKeyCodeMax = 1050;
    EXPECT_FALSE(Desk()
                     .ReadMemberList(FState.uvHomeDir + QStringLiteral("list.csv"), true, {})
                     .Error.isEmpty())
        << "an import refuses cards the scanner cannot read";
}

// A day of quarter-hours with the backup stick missing: every quarter runs
// its housekeeping, the stick is told as a notice (said once), an ended
// holiday is cleared and saved, and nobody is ever asked anything.
TEST_F(DataDesk, ADayOfQuarterHoursIsWorkedWithoutAQuestion) {
    // With no drive plugged in, the backup has nowhere to go for the whole run.
    FFakes.Drives->Plugged.clear();
    TMemberRegister& lvRegister = FState.Register;
    const int lvToday = WholeDay(Now());
    // The holiday ran from nine days ago until yesterday, so it is already over when the first
    // quarter is worked.
    lvRegister.uvMembersHolidayStart.SetValue(3, lvToday - 9);
    lvRegister.uvMembersHolidayEnd.SetValue(3, lvToday - 1);
    FKiosk.PlanQuarterHours();
    FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    // Marks the quarter of 9:00, number 36, as done. Without it the schedule would take its first
    // tick as the starting quarter, and the count below would depend on when that tick came.
    FState.Schedule.uvPreviousQHour = QuarterHourOf(Now());
    int lvNewsShown = FView.NewsShown;
    // 480 ticks, one a minute, run from 9:01 to 17:00. They cross into quarters 37 to 68, which
    // makes the 32 showings of the news expected below.
    for (int lvMinute = 1; lvMinute <= 8 * 60; ++lvMinute) {
        FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)).addSecs(lvMinute * 60));
        FKiosk.ClockTick();
    }
    EXPECT_EQ(FView.NewsShown - lvNewsShown, 32) << "each quarter from 9:15 to 17:00";
    // Read back from disk, so this proves the cleared holiday was saved and not just changed in
    // memory.
    EXPECT_EQ(Saved()->uvMembersHolidayEnd.GetValue(3), FState.Settings.uvNILDate);
    // The stick is missing through all 32 quarters, yet one notice stands and the sentence is
    // spoken once.
    ASSERT_EQ(FState.Notices.Shown().size(), 1);
    EXPECT_TRUE(
        FState.Notices.Shown().first().contains(QStringLiteral("Backups: cannot find a drive")));
    EXPECT_EQ(Spoken().count(QStringLiteral("The backup memory stick is missing")), 1);
    EXPECT_TRUE(FPopups.isEmpty()) << FPopups.join(QLatin1Char('\n')).toStdString();
}

struct ImportCase {
    const char* Name;
    QByteArray Csv;
    int Members; // -1: refused
};

class ImportedList : public DataDesk, public ::testing::WithParamInterface<ImportCase> {};

// A new installation takes a membership list whole, or nothing of it.
TEST_P(ImportedList, ANewInstallationTakesTheWholeListOrNothing) {
    const ImportCase& lvCase = GetParam();
    QTemporaryDir lvHome;
    // A state of its own in an empty folder, apart from the fixture's register, so the member
    // count comes from the list alone.
    TKioskState lvState(lvHome.path() + QLatin1Char('/'));
    TKiosk lvKiosk(lvState, FFakes.Services, FView);
    const QString lvCsv = lvState.uvHomeDir + QStringLiteral("members.csv");
    QFile lvFile(lvCsv);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    lvFile.write(lvCase.Csv);
    // Closed by hand because the file object lives on to the end of the test, and unwritten bytes
    // would be missing when the list is read.
    lvFile.close();

    const TCsvRead lvRead = lvKiosk.Data().ReadMemberList(lvCsv, true, {});
    const QString lvData = lvState.uvHomeDir + QStringLiteral("MembersData.dat");
    if (lvCase.Members < 0) {
        EXPECT_TRUE(lvRead.Error.contains(QStringLiteral("Line 3 of the file")))
            << lvRead.Error.toStdString();
        EXPECT_FALSE(QFile::exists(lvData));
        return;
    }
    ASSERT_TRUE(lvRead.Error.isEmpty()) << lvRead.Error.toStdString();
    ASSERT_TRUE(lvKiosk.Data().ImportMemberList(lvRead.Members));
    // Fresh settings and a fresh register read the file from disk, so the count does not rest on
    // what the importing kiosk holds in memory.
    TSettings lvSettings;
    TMemberRegister lvSaved(lvSettings, lvState.uvHomeDir);
    lvSaved.LoadFromDisk();
    EXPECT_FALSE(lvSaved.LoadAbandoned());
    EXPECT_EQ(lvSaved.MemberCount(), lvCase.Members);
}

// A row without names or card still counts as a member: ",," in ThreeLines and the blank row in
// AnotherKiosksExport both bring the total to 3. A header alone is a valid list of none. BadCard
// has the letter O in "1O03", so it is no number, while 123456 is a number but out of range. The
// export also shows that a leading ";Build" line is not counted and that a quoted comma, as in
// "Adams, Jr", does not split the field.
INSTANTIATE_TEST_SUITE_P(
    Lists, ImportedList,
    ::testing::Values(
        ImportCase{"ThreeLines", "Surname,Given,Card\r\nAdams,Ann,1001\r\n,,\r\nCole,Cal,1003\r\n",
                   3},
        ImportCase{"HeaderOnly", "Surname,Given,Card\r\n", 0},
        ImportCase{"BadCard", "Surname,Given,Card\r\nAdams,Ann,1001\r\nCole,Cal,1O03\r\n", -1},
        ImportCase{"CardTheScannerCannotRead",
                   "Surname,Given,Card\r\nAdams,Ann,1001\r\nCole,Cal,123456\r\n", -1},
        ImportCase{"AnotherKiosksExport",
                   ";Build: 09:00 Mon 14 Dec 2026\r\n"
                   "FirstName,LastName,NickNameIn,NickNameOut,Code,ProgTea\r\n"
                   "Ann,\"Adams, Jr\",Annie,\" \",1001,0\r\n\" \",\" \",,,0,0\r\n"
                   "Cal,Cole,,,1003,0\r\n",
                   3}),
    [](const ::testing::TestParamInfo<ImportCase>& pvInfo) {
        // The name becomes part of the test name, so it must be unique and made of letters, digits
        // or underscores, without spaces.
        return std::string(pvInfo.param.Name);
    });

} // namespace
