// The archive's walk over the attendance history, its cut-off and the name of
// the copy saved before it.
#include "register/MemberRegister.h"
#include "safety/Archive.h"
#include "support/DateTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tries out the removal of attendance entries older than a cut-off, on a register built in memory
// with a temporary folder as its home. A test fills members through the fixture, lets
// ArchivedEntryCount foretell how many entries will go, runs ArchiveOldRecords and reads the
// histories back. The report lines and the progress calls are checked as well, and one test saves
// the result and loads it into a second register. Dates are fixed, so the outcome does not hang on
// the day of the run.
TDateTime At(int pvYear, int pvMonth, int pvDay, int pvHour = 9) {
    return FromQDateTime(QDateTime(QDate(pvYear, pvMonth, pvDay), QTime(pvHour, 0)));
}

class Archive : public ::testing::Test {
protected:
    // The home folder ends in a slash because file names are joined straight onto uvHomeDir. FHome
    // and FSettings must stay declared above FRegister, since members are built in that order and
    // the register takes both.
    Archive() : FRegister(FSettings, FHome.path() + QLatin1Char('/')) {}

    // A member with the history given: log-ins positive, log-outs negative,
    // each made by the scanner ("B") but for a log-out ("K").
    void Member(int m, const QString& pvFirst, const QList<double>& pvTimes) {
        FRegister.uvMembersFirstNames.SetValue(m, pvFirst);
        FRegister.uvMembersLastNames.SetValue(m, QStringLiteral("Smith"));
        FRegister.uvMembersBarCode.SetValue(m, 1000 + m);
        // Histories count from 1 and the list from 0, hence j - 1. Time and method lie in two
        // tables under the same (m, j), so whatever removes an entry has to shift both.
        for (int j = 1; j <= pvTimes.size(); ++j) {
            FRegister.uvMembersTimes.SetValue(m, j, pvTimes.at(j - 1));
            FRegister.uvMembersLogMethod.SetValue(m, j, pvTimes.at(j - 1) < 0 ? u'K' : u'B');
        }
    }
    // Reads as far as the row's present length, so a history emptied by the archive comes back as
    // an empty list.
    QList<double> Times(int m) const {
        QList<double> lvTimes;
        for (int j = 1; j <= FRegister.uvMembersTimes.GetLength(m); ++j) {
            lvTimes.append(FRegister.uvMembersTimes.GetValue(m, j));
        }
        return lvTimes;
    }

    QTemporaryDir FHome;
    TSettings FSettings;
    TMemberRegister FRegister;
    // Five years before 14 Dec 2026 10:00 is 14 Dec 2021 10:00: the entries of 2019 and 2020 below
    // are old, those of 2026 are not.
    const TDateTime FCutOff = ArchiveCutOff(At(2026, 12, 14, 10), 5);
};

TEST_F(Archive, TheCutOffIsWholeYearsBackAndTheCopyIsNamedForTheMoment) {
    EXPECT_EQ(ToQDateTime(FCutOff), QDateTime(QDate(2021, 12, 14), QTime(10, 0)));
    EXPECT_EQ(ToQDateTime(ArchiveCutOff(At(2024, 2, 29), 1)).date(), QDate(2023, 2, 28))
        << "a leap day a year back is the last day of February";

    EXPECT_EQ(ArchiveBackupName(FRegister, FSettings.uvDateTimeFormat, At(2026, 12, 14, 10)),
              FRegister.uvHomeDir + QStringLiteral("MembersData Archive 10_00 Mon 14 Dec 2026.dat"));
    // This format gives 14/12/2026 10:00; in the file name the slashes become dashes and the colon
    // an underscore.
    EXPECT_EQ(ArchiveBackupName(FRegister, QStringLiteral("dd/mm/yyyy hh:nn"), At(2026, 12, 14, 10)),
              FRegister.uvHomeDir + QStringLiteral("MembersData Archive 14-12-2026 10_00.dat"))
        << "a slash of the date format cannot make a folder";

    // Two archives in the same minute never share a file.
    for (const char* lvTaken : {"MembersData Archive 10_00 Mon 14 Dec 2026.dat",
                                "MembersData Archive 10_00 Mon 14 Dec 2026 2.dat"}) {
        // Opening for writing is enough to create the file. With the plain name and number 2 both
        // taken, the next free number is 3.
        QFile lvFile(FRegister.uvHomeDir + QLatin1String(lvTaken));
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ArchiveBackupName(FRegister, FSettings.uvDateTimeFormat, At(2026, 12, 14, 10)),
              FRegister.uvHomeDir +
                  QStringLiteral("MembersData Archive 10_00 Mon 14 Dec 2026 3.dat"));
}

TEST_F(Archive, OldLogInsGoWithTheirLogOutsAndEverythingElseStays) {
    const double lvOldIn = At(2020, 6, 1);
    const double lvOldOut = At(2020, 6, 1, 15);
    const double lvNewIn = At(2026, 12, 7);
    const double lvNewOut = At(2026, 12, 7, 15);
    Member(1, QStringLiteral("Ann"), {lvOldIn, -lvOldOut, lvNewIn, -lvNewOut});
    Member(2, QStringLiteral("Bob"), {-lvOldOut, lvNewIn, -lvNewOut}); // a log-out alone stays
    // The first pair goes, then the second log-in alone: three entries. The 0 and the log-out
    // after it stay.
    Member(3, QStringLiteral("Cal"), {lvOldIn, -lvOldOut, lvOldIn, 0, -lvOldOut});
    // The %2 in the name would be swallowed if the report filled its placeholders one after
    // another with the name among them; it must come out unchanged.
    Member(4, QStringLiteral("Dot %2"), {lvOldIn}); // still logged in since long ago
    Member(5, QStringLiteral("Eve"), {lvNewIn, -lvNewOut});

    // Entries are counted here, log-ins in the report: these 6 entries are 4 log-ins (Ann 1, Cal
    // 2, Dot 1) and 2 log-outs.
    EXPECT_EQ(ArchivedEntryCount(FRegister, FCutOff), 2 + 3 + 1) << "Ann, Cal, Dot";
    QList<int> lvWalked;
    const QStringList lvLines =
        ArchiveOldRecords(FRegister, FSettings, FCutOff, [&lvWalked](int pvDone, int pvAll) {
            EXPECT_EQ(pvAll, 5);
            lvWalked.append(pvDone);
        });
    EXPECT_EQ(lvWalked, (QList<int>{1, 2, 3, 4, 5})) << "the walk over the members, as it goes";

    EXPECT_EQ(Times(1), (QList<double>{lvNewIn, -lvNewOut}));
    EXPECT_EQ(FRegister.uvMembersLogMethod.GetValue(1, 1), u'B') << "methods move with entries";
    EXPECT_EQ(FRegister.uvMembersLogMethod.GetValue(1, 2), u'K');
    EXPECT_EQ(Times(2), (QList<double>{-lvOldOut, lvNewIn, -lvNewOut}));
    EXPECT_EQ(Times(3), (QList<double>{0, -lvOldOut})) << "a filler parts the log-in from its log-out";
    EXPECT_TRUE(Times(4).isEmpty());
    EXPECT_EQ(Times(5), (QList<double>{lvNewIn, -lvNewOut}));

    // A line a member and the total: a ten-year history is summed up, never
    // listed entry by entry.
    const QString lvOldOutShown = FormatDateTime(FSettings.uvDateTimeFormat, lvOldOut);
    // Ann's line ends with her log-out, shown as a positive time; Cal's and Dot's end with a
    // log-in, because the last one removed had no log-out beside it.
    EXPECT_EQ(lvLines,
              (QStringList{
                  QStringLiteral("Member: Ann Smith: deleted 1 old log-in, the last ending ") +
                      lvOldOutShown,
                  QStringLiteral("Checked member: Bob Smith no old records found"),
                  QStringLiteral("Member: Cal Smith: deleted 2 old log-ins, the last ending ") +
                      FormatDateTime(FSettings.uvDateTimeFormat, lvOldIn),
                  QStringLiteral("Member: Dot %2 Smith: deleted 1 old log-in, the last ending ") +
                      FormatDateTime(FSettings.uvDateTimeFormat, lvOldIn),
                  QStringLiteral("Checked member: Eve Smith no old records found"),
                  QStringLiteral("Deleted 4 old log-ins in all."),
              }));
    EXPECT_EQ(ArchivedEntryCount(FRegister, FCutOff), 0);
}

TEST_F(Archive, AMemberLeftWithNoHistoryKeepsTheMembersAfterThemInTheFile) {
    // Ann loses both entries, which leaves an empty row in front of Bob's; Bob must still be
    // member 2 after loading.
    Member(1, QStringLiteral("Ann"), {At(2019, 1, 1), -At(2019, 1, 1, 12)});
    Member(2, QStringLiteral("Bob"), {At(2026, 12, 7), -At(2026, 12, 7, 15)});
    ArchiveOldRecords(FRegister, FSettings, FCutOff);
    ASSERT_TRUE(FRegister.SaveToDisk());

    // Fresh settings and a second register on the same folder, so that what is checked comes from
    // the file and not from memory.
    TSettings lvSettings;
    TMemberRegister lvRead(lvSettings, FRegister.uvHomeDir);
    lvRead.LoadFromDisk();
    ASSERT_FALSE(lvRead.LoadAbandoned());
    EXPECT_EQ(lvRead.MemberCount(), 2);
    // Compared exactly: the file has to give back the same double, sign included.
    EXPECT_EQ(lvRead.uvMembersTimes.GetValue(2, 1), At(2026, 12, 7));
    EXPECT_EQ(lvRead.uvMembersTimes.GetValue(2, 2), -At(2026, 12, 7, 15));
}

} // namespace
