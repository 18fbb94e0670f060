/*
 * Checks how the member register is read from its data file and written back. The tests put bytes
 * into a temporary home folder, load them into the fixture's register or into a second one over
 * the same folder, then compare values, saved bytes, the rollback copy and the recorded messages.
 * They cover files that are shortened, damaged, cut off or reached through a link, and saves that
 * fail or are refused. An abandoned load matters beyond the load itself, because it also blocks
 * later saves. The last test covers the separate access file.
 */
#include "fakes/FailingFileOps.h"
#include "fakes/FileSizeLimit.h"
#include "register/RegisterFixture.h"
#include "support/LoggingLibrary.h"

#include <QDir>
#include <QFileInfo>

namespace {

using MemberRegisterFile = RegisterFixture;

// Loads a complete file, spot-checks values from different arrays and saves without changing
// anything. A reader or writer that drops, reorders or reformats an array shows up in the byte
// comparison even if no single value here catches it.
TEST_F(MemberRegisterFile, HandWrittenFileLoadsAndSavesBackUnchanged) {
    WriteDataFile(FixtureBytes());
    FRegister.LoadFromDisk();
    ASSERT_FALSE(FRegister.LoadAbandoned());
    EXPECT_EQ(FRegister.MemberCount(), 3);
    EXPECT_EQ(FRegister.uvMembersLastNames.GetValue(3), QStringLiteral("O'Brien"));
    // Log times carry their direction in the sign: a log-on is stored as a positive date-time and
    // a log-off as its negative. This is a log-off on day 46369 at 15:00, since 0.625 of 24 hours
    // is 15.
    EXPECT_EQ(FRegister.uvMembersTimes.GetValue(1, 2), -46369.625);
    EXPECT_EQ(FRegister.uvMembersLogMethod.GetValue(2, 1), u'2');
    EXPECT_EQ(FRegister.uvMembersHolidayEnd.GetValue(2), 46390);
    EXPECT_EQ(FRegister.uvMembersVoice.GetValue(2), 2);
    EXPECT_EQ(FRegister.uvMembersMessages.GetValue(1), QStringLiteral("2,Hello Bob"));
    EXPECT_TRUE(FRegister.uvMembersRequireCard.GetValue(3));
    EXPECT_TRUE(FRegister.uvWarnIfShortcutChanged.GetValue(2));
    EXPECT_TRUE(FPopups.Errors.isEmpty());
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());

    ASSERT_TRUE(FRegister.SaveToDisk());
    const QByteArray lvSaved = ReadFile(DataFile());
    EXPECT_TRUE(lvSaved.startsWith(";Build: "));
    // The first line names the build that wrote the file, so it may differ from the fixture's.
    // From the second line on, the bytes must be identical.
    EXPECT_EQ(WithoutVersionLine(lvSaved), WithoutVersionLine(FixtureBytes()));
    EXPECT_EQ(ReadFile(FHome.path() + QStringLiteral("/Rollback/MembersData.bak1")), FixtureBytes())
        << "the file as it was is kept before the save";
}

// One place to cut the fixture file, with the values expected afterwards. Arrays stand in a fixed
// order, so a cut takes away the named array and those behind it. A flag is true when its array
// stands before the cut: with "LogMethod", the course and card flags still come from the file but
// the methods do not.
struct ShortFileCase {
    const char* EndsBefore; // the first array the file lacks
    bool CourseFromFile;
    bool RequireCardFromFile;
    bool MethodsFromFile;
    // GoogleTest finds this through argument-dependent lookup, so a failing case is printed by its
    // array name instead of as raw bytes.
    friend void PrintTo(const ShortFileCase& pvCase, std::ostream* pvOut) {
        *pvOut << pvCase.EndsBefore;
    }
};

class ShortRegisterFile : public RegisterFixture,
                          public ::testing::WithParamInterface<ShortFileCase> {};

// A file that stops between two arrays is a valid shorter file, not a damaged one. It must load
// without a box, and the arrays it lacks get default or derived values.
TEST_P(ShortRegisterFile, LaterArraysKeepTheirDefaults) {
    const ShortFileCase& lvCase = GetParam();
    QByteArray lvBytes = FixtureBytes();
    // Cuts just in front of the array's header line, so the array before it stays whole. A cut
    // inside an array would abandon the load instead. The semicolon and the CR LF make the search
    // match a complete header line, not part of a longer name.
    lvBytes.truncate(lvBytes.indexOf(QByteArray(";") + lvCase.EndsBefore + "\r\n"));
    WriteDataFile(lvBytes);
    FRegister.LoadFromDisk();
    ASSERT_FALSE(FRegister.LoadAbandoned());
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());

    // The file's course flags are (TRUE, FALSE, TRUE); derived from the first-aid
    // expiry (1, 0, 0) they are (true, false, false).
    EXPECT_TRUE(FRegister.uvMembersFirstAidCourse.GetValue(1));
    // Member 3 is the one that tells the two sources apart: TRUE in the file, false when derived.
    // That is why the case's flag can serve as the expected value itself.
    EXPECT_EQ(FRegister.uvMembersFirstAidCourse.GetValue(3), lvCase.CourseFromFile);
    EXPECT_EQ(FRegister.uvMembersRequireCard.GetValue(3), lvCase.RequireCardFromFile);
    // The file holds '1' for this log entry, while '0' is what the entry gets when the array is
    // absent.
    EXPECT_EQ(FRegister.uvMembersLogMethod.GetValue(1, 1), lvCase.MethodsFromFile ? u'1' : u'0');
    // The shortcut array is cut off in all four cases, so the flag that the whole file sets for
    // member 2 stays false throughout.
    EXPECT_FALSE(FRegister.uvWarnIfShortcutChanged.GetValue(2));
}

// The cuts move one tested array further down the file from case to case. The array name becomes
// the test's suffix, which GoogleTest requires to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EndsAfter, ShortRegisterFile,
                         ::testing::Values(ShortFileCase{"MemberFirstAidCourse", false, false,
                                                         false},
                                           ShortFileCase{"RequireCard", true, false, false},
                                           ShortFileCase{"LogMethod", true, true, false},
                                           ShortFileCase{"WarnShortcuts", true, true, true}),
                         [](const auto& pvInfo) { return std::string(pvInfo.param.EndsBefore); });

// Saves values that are missing or out of range and checks what a fresh register makes of them.
// The repairs belong to loading, so reading the values back from FRegister would prove nothing.
TEST_F(MemberRegisterFile, HolidayAndAccessRepairsOnLoad) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"), 1002);
    AddMember(QStringLiteral("Cy"), QStringLiteral("Ng"), 1003);
    // Member 2 gets a real start but a zero end, while members 1 and 3 get no holiday dates. This
    // shows that each date is repaired on its own: the good start survives next to the bad end.
    FRegister.uvMembersHolidayStart.SetValue(2, 46380);
    FRegister.uvMembersHolidayEnd.SetValue(2, 0);
    FRegister.uvMembersAccess.SetValue(1, 0);
    FRegister.uvMembersAccess.SetValue(2, 5);
    FRegister.uvMembersAccess.SetValue(3, 3);
    ASSERT_TRUE(FRegister.SaveToDisk());

    TMemberRegister lvLoaded(FSettings, FRegister.uvHomeDir);
    // The fixture fills the access colours of FRegister alone. The second register needs the same
    // three before it loads, because the check of access levels below counts on three levels.
    FRegister.uvAccessColours.CopyTo(lvLoaded.uvAccessColours);
    lvLoaded.LoadFromDisk();
    EXPECT_EQ(lvLoaded.uvMembersHolidayStart.GetValue(1), 44000);
    EXPECT_EQ(lvLoaded.uvMembersHolidayStart.GetValue(2), 46380);
    EXPECT_EQ(lvLoaded.uvMembersHolidayEnd.GetValue(2), 44000);
    EXPECT_EQ(lvLoaded.uvMembersHolidayEnd.GetValue(3), 44000);
    // An access level outside 1 to 3 falls back to 1, whether it is too low (0) or too high (5).
    // The highest valid level, 3, is kept.
    EXPECT_EQ(lvLoaded.uvMembersAccess.GetValue(1), 1);
    EXPECT_EQ(lvLoaded.uvMembersAccess.GetValue(2), 1) << "5 with three access levels";
    EXPECT_EQ(lvLoaded.uvMembersAccess.GetValue(3), 3);
}

// Rows in the file belong to members by position. If an emptied row were skipped when saving, the
// rows behind it would move up and members would load each other's history.
TEST_F(MemberRegisterFile, EmptiedHistoryRowsKeepLaterMembersInPlace) {
    // The values depend on n, so a shifted row is recognisable. Member 4, for example, logs on at
    // 46373.375 and off at 46373.625, and has a tea total of 40 dated 46304.
    for (int n = 1; n <= 4; ++n) {
        AddMember(QStringLiteral("M%1").arg(n), QStringLiteral("Member"), 1000 + n);
        AddLog(n, 46369.375 + n, true);
        AddLog(n, 46369.625 + n, false);
        FRegister.uvMembersNewTotalTea.SetValue(n, 1, 10 * n);
        FRegister.uvMembersNewTotalTeaDate.SetValue(n, 1, 46300.0 + n);
    }
    // The history editor and the archive can empty whole rows.
    FRegister.uvMembersTimes.TrimLength(2, 0);
    FRegister.uvMembersLogMethod.Clear(2);
    FRegister.uvMembersNewTotalTea.Clear(3);
    FRegister.uvMembersNewTotalTeaDate.Clear(3);
    ASSERT_TRUE(FRegister.SaveToDisk());

    TMemberRegister lvLoaded(FSettings, FRegister.uvHomeDir);
    lvLoaded.LoadFromDisk();
    ASSERT_FALSE(lvLoaded.LoadAbandoned());
    EXPECT_TRUE(FBoxes.Boxes.isEmpty());
    EXPECT_FALSE(lvLoaded.IsMemberLoggedIn(2));
    // Day 46371 held member 2's only log-on before the row was trimmed, so a true result would
    // mean that old or foreign times came back.
    EXPECT_FALSE(lvLoaded.DidMemberLoginOnDay(2, 46371.0));
    EXPECT_EQ(lvLoaded.uvMembersTimes.GetValue(3, 1), 46372.375);
    EXPECT_EQ(lvLoaded.uvMembersTimes.GetValue(4, 2), -46373.625);
    EXPECT_EQ(lvLoaded.uvMembersLogMethod.GetValue(4, 2), LOG_BY_MOUSE);
    EXPECT_EQ(lvLoaded.uvMembersNewTotalTea.GetValue(4, 1), 40);
    EXPECT_EQ(lvLoaded.uvMembersNewTotalTeaDate.GetValue(4, 1), 46304.0);
    // The emptied row reads as 0. A value of 40 here would mean that member 4's row had slid into
    // member 3's place.
    EXPECT_EQ(lvLoaded.uvMembersNewTotalTea.GetValue(3, 1), 0);
}

// Follows the rollback copy through one good save and one failed save. The copy holds the file as
// it was before the save, not the new content.
TEST_F(MemberRegisterFile, TheRollbackCopyKeepsTheOldBytesUnderItsOwnNameAndTime) {
    WriteDataFile(FixtureBytes());
    FRegister.LoadFromDisk();
    const QString lvCopy = FHome.path() + QStringLiteral("/Rollback/MembersData.bak1");
    FRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Changed"));
    ASSERT_TRUE(FRegister.SaveToDisk());
    const QByteArray lvSaved = ReadFile(DataFile());
    EXPECT_EQ(ReadFile(lvCopy), FixtureBytes());
    EXPECT_NE(lvSaved, FixtureBytes());
    // The fixture's clock stands at 14 December 2026, 13:00. The copy's file time must equal that,
    // so it cannot be the time at which the old data was written.
    EXPECT_EQ(QFileInfo(lvCopy).lastModified(), ToQDateTime(Now())) << "dated when made";

    // A save that fails leaves the live file and the copies as they were.
    FRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Again"));
    FailingOps lvOps;
    // Makes the flush to disk report an input/output error, so the save fails after it has begun,
    // when a second copy may already have been made.
    lvOps.FailingFsyncErrno = EIO;
    FRegister.SetFileOps(&lvOps);
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), lvSaved);
    EXPECT_EQ(ReadFile(lvCopy), FixtureBytes());
    EXPECT_FALSE(QFile::exists(FHome.path() + QStringLiteral("/Rollback/MembersData.bak2")))
        << "the failed save's copy is gone; the next save makes its own";
}

// Lets a save run out of room and then repeats it without the limit. A failure must leave the old
// bytes in place, give one message with the system's reason and not spoil the next save.
TEST_F(MemberRegisterFile, AFailedSaveLeavesTheOldFileAndSaysSo) {
    WriteDataFile(FixtureBytes());
    FRegister.LoadFromDisk();
    FRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Changed"));
    bool lvSaved = true;
    {
        // No file may grow past the fixture's size while this object lives. The inner block ends
        // the limit before the checks, and the save that must succeed further down depends on
        // that.
        FileSizeLimit lvNearlyFull(FixtureBytes().size());
        lvSaved = FRegister.SaveToDisk();
    }
    EXPECT_FALSE(lvSaved);
    EXPECT_EQ(ReadFile(DataFile()), FixtureBytes());
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_TRUE(FPopups.Errors[0].startsWith(QStringLiteral("Unable to save the member register")));
    EXPECT_TRUE(FPopups.Errors[0].contains(QStringLiteral("File too large")));
    EXPECT_EQ(QDir(FHome.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("MembersData.dat")})
        << "no half-written file is left beside it";
    EXPECT_TRUE(QDir(FHome.path() + QStringLiteral("/Rollback")).entryList(QDir::Files).isEmpty())
        << "the failed save's copy (the live file under a second name) is gone";
    // This save succeeds, so its copy takes the free name bak1. It holds the fixture bytes because
    // the failed attempt never touched the live file.
    EXPECT_TRUE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(FHome.path() + QStringLiteral("/Rollback/MembersData.bak1")), FixtureBytes())
        << "the next save takes its own copy";
}

// New content has to be flushed before it takes the live file's name. If the rename came first, a
// failed flush could leave a file under the real name whose content never reached the disk.
TEST_F(MemberRegisterFile, AFlushFailingBeforeTheRenameLeavesTheOldFile) {
    WriteDataFile(FixtureBytes());
    FRegister.LoadFromDisk();
    FRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Changed"));
    FailingOps lvOps;
    lvOps.FailingFsyncErrno = EIO;
    FRegister.SetFileOps(&lvOps);
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), FixtureBytes());
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_TRUE(FPopups.Errors[0].contains(QStringLiteral("Input/output error")));

    // The register is a fixture member and outlives lvOps, so the pointer is withdrawn before the
    // local object goes away.
    FRegister.SetFileOps(nullptr);
}

// A partly read register must not replace the file it came from, or the unread remainder would be
// lost for good.
TEST_F(MemberRegisterFile, AnAbandonedLoadIsNeverSavedOverItsFile) {
    QByteArray lvBytes = FixtureBytes();
    // Cuts in the middle of an array's values, so its end mark is missing. This is the difference
    // from a file that merely ends between two arrays.
    lvBytes.truncate(lvBytes.indexOf("46370.40000"));
    WriteDataFile(lvBytes);
    FRegister.LoadFromDisk();
    EXPECT_TRUE(FRegister.LoadAbandoned());
    ASSERT_EQ(FBoxes.Boxes.size(), 1);
    EXPECT_TRUE(FBoxes.Boxes[0].startsWith(QStringLiteral("Unexpected EOF reading data")));
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_TRUE(FPopups.Errors[0].contains(QStringLiteral("could not be read completely")));

    EXPECT_EQ(FRegister.MemberCount(), 3) << "what was read stays on show";
    // Three members are in memory, so the refusal comes from the abandoned load and not from the
    // rule against saving an empty register.
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), lvBytes);
    // The refusal comes before any rollback copy is made, since not even the folder exists.
    EXPECT_FALSE(QDir(FHome.path() + QStringLiteral("/Rollback")).exists());
}

// Names are free text inside a line-based format, so a name can look like the format itself.
// Saving has to mark such names in a way that loading undoes exactly.
TEST_F(MemberRegisterFile, EveryNameComesBackExactlyAsItWasSaved) {
    // The list holds names that resemble a header line or the end mark, leading spaces, line
    // breaks inside a name, quotes, letters outside ASCII and a name that is nothing but a CR.
    const QStringList NAMES = {
        QStringLiteral(";-) Smiley"),
        QStringLiteral("##_##"),
        QStringLiteral("  ;spaced"),
        QStringLiteral("  Leading"),
        QStringLiteral("Two\r\nLines"),
        QStringLiteral("Line\nFeed"),
        QStringLiteral("Zoë, \"Z\"; ß"),
        QStringLiteral("Ngā"),
        QStringLiteral("\r"),
    };
    for (int i = 0; i < NAMES.size(); ++i) {
        // Last names run through the list backwards, so the awkward texts meet different
        // neighbours. Member 1 is ";-) Smiley" with a lone CR as last name, and member 9 is the
        // reverse.
        AddMember(NAMES[i], NAMES[NAMES.size() - 1 - i], 1001 + i);
        FRegister.uvMembersNickNamesIn.SetValue(i + 1, NAMES[i]);
    }
    ASSERT_TRUE(FRegister.SaveToDisk());
    TSettings lvSettings;
    TMemberRegister lvRead(lvSettings, FHome.path() + QLatin1Char('/'));
    lvRead.LoadFromDisk();
    ASSERT_EQ(lvRead.MemberCount(), NAMES.size()) << "a lone CR as the last name keeps its member";
    for (int i = 0; i < NAMES.size(); ++i) {
        EXPECT_EQ(lvRead.uvMembersFirstNames.GetValue(i + 1), NAMES[i]) << i;
        EXPECT_EQ(lvRead.uvMembersLastNames.GetValue(i + 1), NAMES[NAMES.size() - 1 - i]) << i;
        EXPECT_EQ(lvRead.uvMembersNickNamesIn.GetValue(i + 1), NAMES[i]) << i;
    }
    // What the kiosk saves loads and saves again to the same bytes.
    ASSERT_TRUE(lvRead.SaveToDisk());
    const QByteArray lvSaved = ReadFile(DataFile());
    TMemberRegister lvAgain(lvSettings, FHome.path() + QLatin1Char('/'));
    lvAgain.LoadFromDisk();
    // The version line is compared too, as both texts come from the running program.
    EXPECT_EQ(lvAgain.RegisterText(), lvSaved);
}

// A file whose lines end in CR LF, with a lone CR as a last name's whole
// line: the CR is the name, not a line end, and every member is counted.
TEST_F(MemberRegisterFile, ALoneCrInsideACrLfFileIsTextNotALineEnd) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    ASSERT_TRUE(FRegister.SaveToDisk());
    QByteArray lvBytes = ReadFile(DataFile());
    // Makes sure the replacement below hits one place, the last-name line, and no other line that
    // happens to read "Baker".
    ASSERT_EQ(lvBytes.count("\r\nBaker\r\n"), 1);
    // The line "Baker" becomes a line whose whole text is one CR. A reader that takes that CR for
    // a line end would see an extra empty line, and the entries behind it would no longer match
    // their members.
    WriteDataFile(lvBytes.replace("\r\nBaker\r\n", "\r\n\r\r\n"));
    FRegister.LoadFromDisk();
    EXPECT_FALSE(FRegister.LoadAbandoned());
    ASSERT_EQ(FRegister.MemberCount(), 2);
    EXPECT_EQ(FRegister.uvMembersLastNames.GetValue(2), QStringLiteral("\r"));
    EXPECT_EQ(FRegister.uvMembersBarCode.GetValue(2), 1002);
    EXPECT_EQ(FRegister.uvMembersFirstNames.GetValue(2), QStringLiteral("Bob"));
    // Saved and read again, the same register.
    const QByteArray lvText = FRegister.RegisterText();
    ASSERT_TRUE(FRegister.SaveToDisk());
    TSettings lvSettings;
    TMemberRegister lvAgain(lvSettings, FHome.path() + QLatin1Char('/'));
    lvAgain.LoadFromDisk();
    EXPECT_EQ(lvAgain.MemberCount(), 2);
    EXPECT_EQ(lvAgain.RegisterText(), lvText);
}

// Rewrites the fixture with LF and then with CR line ends. Both must give the same register as CR
// LF, and text produced from it uses CR LF again.
TEST_F(MemberRegisterFile, LineEndsOfEveryKindLoadTheSameRegister) {
    const QByteArray lvCrLf = FixtureBytes();
    for (const char* lvEnd : {"\n", "\r"}) {
        QByteArray lvOther = lvCrLf;
        lvOther.replace("\r\n", lvEnd);
        WriteDataFile(lvOther);
        // The second round loads into a register that is already filled. The comparison below
        // therefore also shows that a load replaces the old content and does not add to it.
        FRegister.LoadFromDisk();
        // The line end is printed as hex, 0a or 0d, because the character itself would be
        // invisible in the message.
        EXPECT_FALSE(FRegister.LoadAbandoned()) << QByteArray(lvEnd).toHex().toStdString();
        EXPECT_EQ(WithoutVersionLine(FRegister.RegisterText()), WithoutVersionLine(lvCrLf))
            << QByteArray(lvEnd).toHex().toStdString();
    }
}

TEST_F(MemberRegisterFile, ALineOverAMegabyteAbandonsTheLoadAndSaysWhatIsWrong) {
    QByteArray lvBytes = FixtureBytes();
    // Puts a line of 2 x 1024 x 1024 = 2097152 bytes in front of the first end mark, twice the
    // 1048576 bytes that the message gives as the limit.
    lvBytes.insert(lvBytes.indexOf("##_##"), QByteArray(2 * 1024 * 1024, 'x') + "\r\n");
    WriteDataFile(lvBytes);
    FRegister.LoadFromDisk();
    EXPECT_TRUE(FRegister.LoadAbandoned());
    ASSERT_EQ(FBoxes.Boxes.size(), 1);
    EXPECT_TRUE(FBoxes.Boxes[0].startsWith(QStringLiteral("Line too long reading data")));
    EXPECT_TRUE(FBoxes.Boxes[0].contains(QStringLiteral("longer than 1048576 bytes")));
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), lvBytes);
}

// The message has to describe the content that could not be read. File functions leave errno alone
// when the content is bad, so a text taken from errno would be about something else.
TEST_F(MemberRegisterFile, LoadErrorsSayWhatWasWrongNotTheLastSystemError) {
    QByteArray lvBytes = FixtureBytes();
    // The third character becomes the letter O, so the value looks like a number but cannot be
    // converted.
    lvBytes.replace("1001\r\n", "10O1\r\n");
    WriteDataFile(lvBytes);
    // With errno at 0, a message built from the system error would read "Success" on Linux, which
    // is what the check below looks for.
    errno = 0;
    FRegister.LoadFromDisk();
    ASSERT_EQ(FBoxes.Boxes.size(), 1);
    EXPECT_TRUE(FBoxes.Boxes[0].startsWith(QStringLiteral("Error converting variant")));
    EXPECT_TRUE(FBoxes.Boxes[0].contains(QStringLiteral(": \"10O1\"")))
        << FBoxes.Boxes[0].toStdString();
    EXPECT_FALSE(FBoxes.Boxes[0].contains(QStringLiteral("Success")));

    FBoxes.Boxes.clear();
    // The bad card number is still in these bytes, so more than one box may appear. The checks
    // look at the last box, which must name the missing end mark.
    lvBytes.truncate(lvBytes.indexOf("46370.40000"));
    WriteDataFile(lvBytes);
    FRegister.LoadFromDisk();
    ASSERT_FALSE(FBoxes.Boxes.isEmpty());
    EXPECT_TRUE(FBoxes.Boxes.last().endsWith(
        QStringLiteral("The file ends before the end mark \"##_##\" of an array.")))
        << FBoxes.Boxes.last().toStdString();
}

// A damaged file gives one message for its values, not one box a value: the
// count, the first few with their lines and what happens next; nothing is
// saved over it. Line ends of another kind (CR CR LF) end the load at once.
TEST_F(MemberRegisterFile, BadValuesGiveOneMessageAndTheFileIsNeverSavedOver) {
    QByteArray lvBytes = FixtureBytes();
    for (const char* lvCode : {"1001\r\n", "1002\r\n", "1003\r\n", "1004\r\n"}) {
        // Both zeros of a code become the letter O, so 1001 turns into 1OO1 and several values
        // fail in one load.
        lvBytes.replace(lvCode, QByteArray(lvCode).replace('0', 'O'));
    }
    WriteDataFile(lvBytes);
    FRegister.LoadFromDisk();
    ASSERT_EQ(FBoxes.Boxes.size(), 1);
    const QString& lvBox = FBoxes.Boxes[0];
    EXPECT_TRUE(lvBox.startsWith(QStringLiteral("Error converting variant: ")))
        << lvBox.toStdString();
    EXPECT_TRUE(lvBox.contains(QStringLiteral(" values could not be read\n") + DataFile()));
    // Each listed value starts on a new line with its line number, so counting that prefix counts
    // the values named. The rest appear in the total alone.
    EXPECT_EQ(lvBox.count(QStringLiteral("\n line ")), 3) << "the first three";
    EXPECT_TRUE(lvBox.endsWith(QStringLiteral("Changes will not be saved until the program is "
                                              "restarted with a good register file.")));
    EXPECT_TRUE(FRegister.LoadAbandoned());
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), lvBytes);

    FBoxes.Boxes.clear();
    FPopups.Errors.clear();
    lvBytes = FixtureBytes();
    lvBytes.replace("\r\n", "\r\r\n");
    WriteDataFile(lvBytes);
    FRegister.LoadFromDisk();
    // Adds up both recorders, so the check limits the total and leaves open how the messages are
    // split. AnAbandonedLoadIsNeverSavedOverItsFile gets one box and one popup.
    EXPECT_EQ(FBoxes.Boxes.size() + FPopups.Errors.size(), 2) << "the cut file's two, no more";
    EXPECT_TRUE(FRegister.LoadAbandoned());
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), lvBytes);
}

// A save that renames a new file onto the link's path would replace the link with a plain file,
// and the shared target would silently stop receiving changes.
TEST_F(MemberRegisterFile, ARegisterThatIsALinkIsSavedThroughTheLink) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    QTemporaryDir lvElsewhere;
    const QString lvTarget = lvElsewhere.path() + QStringLiteral("/Shared.dat");
    QFile lvTargetFile(lvTarget);
    // Opening and closing creates an empty target, so the link points to an existing file in
    // another folder.
    ASSERT_TRUE(lvTargetFile.open(QIODevice::WriteOnly));
    lvTargetFile.close();
    ASSERT_TRUE(QFile::link(lvTarget, DataFile()));
    ASSERT_TRUE(FRegister.SaveToDisk());
    EXPECT_TRUE(QFileInfo(DataFile()).isSymLink());
    EXPECT_TRUE(ReadFile(lvTarget).contains("Smith"));
}

TEST_F(MemberRegisterFile, NothingIsWrittenInRollbackModeOrWithoutMembers) {
    EXPECT_FALSE(FRegister.SaveToDisk()) << "an empty register never overwrites a file";
    EXPECT_FALSE(QFile::exists(DataFile()));

    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    // A data file name inside the Rollback folder puts the register into rollback mode. It now has
    // a member, so this refusal has a different cause from the one above.
    FRegister.uvMembersDataFilename = QStringLiteral("Rollback/MembersData.bak3");
    EXPECT_TRUE(FRegister.InRollbackMode());
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_FALSE(QFile::exists(DataFile()));
    EXPECT_FALSE(QFile::exists(FRegister.DataFilePath()));
}

TEST_F(MemberRegisterFile, RollbackModeLogsItsRefusal) {
    QTemporaryDir lvLogs;
    // The logging system is shared by the whole test program. The directory is set before the log
    // is opened and cleared afterwards, so later tests do not log into a folder that is about to
    // be removed.
    TheLoggingSystem().LoggingSystemDirectory = lvLogs.path();
    LoggingSystemInitialize(QStringLiteral("Refusal.log"));
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    FRegister.uvMembersDataFilename = QStringLiteral("Rollback/MembersData.bak3");
    EXPECT_FALSE(FRegister.SaveToDisk());
    // Closing the log comes before reading it, so the lines written so far are in the file.
    LoggingSystemClose(QStringLiteral("done"));
    TheLoggingSystem().LoggingSystemDirectory.clear();
    EXPECT_TRUE(ReadFile(lvLogs.path() + QStringLiteral("/Refusal.log"))
                    .contains("SaveToDisk           : aborted, rollback mode"));
}

// A path given by the caller means an export beside the live file. The live file is not replaced,
// so there is nothing to keep a copy of.
TEST_F(MemberRegisterFile, AnExplicitPathGetsNoRollbackCopy) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    const QString lvArchive = FHome.path() + QStringLiteral("/Archive.dat");
    ASSERT_TRUE(FRegister.SaveToDisk(lvArchive));
    EXPECT_TRUE(QFile::exists(lvArchive));
    EXPECT_FALSE(QDir(FHome.path() + QStringLiteral("/Rollback")).exists());
}

// Compares the access file line by line after its version line. The order of blocks is part of the
// format, and some blocks have no header, so a reader can tell those apart by position alone.
TEST_F(MemberRegisterFile, AccessFileListsWhoIsInTodayAndTheLevels) {
    FRegister.uvAccessDescriptions.SetValue(1, QStringLiteral("No access"));
    FRegister.uvAccessDescriptions.SetValue(2, QStringLiteral("Limited"));
    AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"), 1002);
    AddLog(1, EncodeDateTime(2026, 12, 14, 9, 0, 0), true);
    // The clock stands on 14 December, so this log-on is yesterday's. Bob is still logged in but
    // not in today, and his flag must therefore be FALSE.
    AddLog(2, EncodeDateTime(2026, 12, 13, 9, 0, 0), true);
    FRegister.uvMembersAccess.SetValue(1, 2);
    FRegister.uvMembersAccess.SetValue(2, 1);
    FRegister.uvMembersImages.SetValue(1, QStringLiteral("ann.jpg"));

    FRegister.SaveAccessToDisk();
    EXPECT_EQ(QDir(FHome.path()).entryList(QDir::Files).size(), 0) << "no file configured";

    // The name is taken relative to the home folder. The test does not create the Access
    // subfolder, so saving has to.
    FSettings.uvAccessFilename = QStringLiteral("Access/Access.dat");
    FRegister.SaveAccessToDisk();
    const QStringList lvLines =
        QString::fromUtf8(ReadFile(FHome.path() + QStringLiteral("/Access/Access.dat")))
            .split(QStringLiteral("\r\n"));
    // Stops here if the file is missing or nearly empty, before lvLines[0] is used.
    ASSERT_GT(lvLines.size(), 2);
    EXPECT_TRUE(lvLines[0].startsWith(QStringLiteral(";Build: ")));
    // Blocks need not be equally long: two members have one image line, and three colours stand
    // beside two descriptions. The empty last entry comes from splitting after the final CR LF.
    EXPECT_EQ(lvLines.mid(1), (QStringList{QStringLiteral(";FirstNames"),
                                           QStringLiteral("Ann"),
                                           QStringLiteral("Bob"),
                                           QStringLiteral("##_##"),
                                           QStringLiteral(";LastNames"),
                                           QStringLiteral("Smith"),
                                           QStringLiteral("Jones"),
                                           QStringLiteral("##_##"),
                                           QStringLiteral(";MembersAccess"),
                                           QStringLiteral("2"),
                                           QStringLiteral("1"),
                                           QStringLiteral("##_##"),
                                           QStringLiteral("TRUE"),
                                           QStringLiteral("FALSE"),
                                           QStringLiteral("##_##"),
                                           QStringLiteral("$FF0000"),
                                           QStringLiteral("$FFFF00"),
                                           QStringLiteral("$008000"),
                                           QStringLiteral("##_##"),
                                           QStringLiteral(";Images"),
                                           QStringLiteral("ann.jpg"),
                                           QStringLiteral("##_##"),
                                           QStringLiteral("No access"),
                                           QStringLiteral("Limited"),
                                           QStringLiteral("##_##"),
                                           QString()}));
}

} // namespace
