// The rules behind the member editor, the photo commands and System Setup,
// without windows.
#include "attendance/MemberEditing.h"
#include "attendance/MemberPhotos.h"
#include "register/RegisterFixture.h"
#include "register/SystemSetupRules.h"
#include "support/DateTime.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>

#include <climits>

namespace {

constexpr TDateTime MONDAY = 46370; // 14 December 2026
const QString FORMAT = QStringLiteral("hh:mm ddd dd mmm yyyy");

using MemberEditingRules = RegisterFixture;

// Both ends of the range are included, and a code counts as used whether it is a member's main
// card or an alternate. Of 1001 to 1006, cards take 1001 and 1003 and Bob's alternate takes 1004,
// which leaves 1002, 1005 and 1006.
TEST_F(MemberEditingRules, UnusedCodesSkipCardsAndAlternatesAndNewMembersTakeTheDefaults) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1003);
    FRegister.uvMembersAltBarCode.SetValue(2, 1004);
    EXPECT_EQ(UnusedBarCodes(FRegister, 1001, 1006), (QList<int>{1002, 1005, 1006}));
    EXPECT_TRUE(UnusedBarCodes(FRegister, 1003, 1004).isEmpty());

    // The new member takes the next number after the two present, and that number is the return
    // value. Names, holiday dates and purchases start from defaults, so each field is checked for
    // what a later reader will find.
    const int m = AddNewMemberInMemory(FRegister, FSettings, 1002, STATUS_SOCIAL);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(FRegister.FullName(m), QStringLiteral("FirstName LastName"));
    EXPECT_EQ(FRegister.uvMembersBarCode.GetValue(m), 1002);
    EXPECT_EQ(FRegister.uvMembersStatus.GetValue(m), STATUS_SOCIAL);
    EXPECT_EQ(FRegister.uvMembersHolidayStart.GetValue(m), FSettings.uvNILDate);
    EXPECT_TRUE(PrePaidHistoryLines(FRegister, m, FORMAT).isEmpty())
        << "the emptied purchase row is no purchase";
    // Code 1002 is gone from the list straight away, without a save, because the search reads the
    // register in memory.
    EXPECT_EQ(UnusedBarCodes(FRegister, 1001, 1006), (QList<int>{1005, 1006}));
}

// Eight-digit cards: the first free codes come from the used ones, not from
// a walk over a hundred million codes; the top of the range does not wrap.
TEST_F(MemberEditingRules, AWideRangeGivesItsFirstFreeCodesAndEndsAtItsTop) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 10000000);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 10000002);
    FRegister.uvMembersAltBarCode.SetValue(1, 10000001);
    // Codes 10000000 and 10000002 are main cards and 10000001 is an alternate, so the first free
    // one is 10000003.
    const QList<int> lvFree = UnusedBarCodes(FRegister, 10000000, 99999999);
    // Without a fourth argument the list stops at UNUSED_CODES_LISTED entries. The size is
    // asserted first because the next check takes the front of the list.
    ASSERT_EQ(lvFree.size(), UNUSED_CODES_LISTED);
    EXPECT_EQ(lvFree.mid(0, 3), (QList<int>{10000003, 10000004, 10000005}));
    EXPECT_EQ(UnusedBarCodes(FRegister, 10000000, 99999999, 1), QList<int>{10000003});

    // With the upper bound at INT_MAX, a loop that steps an int past the bound would overflow
    // instead of ending. Only the middle one of the three codes is used, so the two ends must be
    // returned.
    AddMember(QStringLiteral("Cal"), QStringLiteral("Cole"), INT_MAX - 1);
    EXPECT_EQ(UnusedBarCodes(FRegister, INT_MAX - 2, INT_MAX), (QList<int>{INT_MAX - 2, INT_MAX}));
}

// A status has room while its member count is below its maximum. With three full members and one
// social member, maximums of 4 and 2 leave room in both, while 3 and 1 leave none and give one
// error for each status.
TEST_F(MemberEditingRules, ANewMemberMayOnlyTakeAStatusWithRoomLeft) {
    for (int n = 1; n <= 3; ++n) {
        AddMember(QStringLiteral("Full"), QString::number(n), 1000 + n);
    }
    AddMember(QStringLiteral("Social"), QStringLiteral("One"), 1004);
    // Members are numbered from 1 in the order added, so 4 is the one just created.
    FRegister.uvMembersStatus.SetValue(4, STATUS_SOCIAL);
    const struct {
        int MaxFull, MaxSocial;
        QList<int> Statuses;
        int Errors;
    } CASES[] = {
        {4, 2, {STATUS_FULL, STATUS_SOCIAL}, 0},
        {3, 2, {STATUS_SOCIAL}, 1},
        {4, 1, {STATUS_FULL}, 1},
        {3, 1, {}, 2},
    };
    for (const auto& lvCase : CASES) {
        FSettings.uvMaxNumberFullMembers = lvCase.MaxFull;
        FSettings.uvMaxNumberSocialMembers = lvCase.MaxSocial;
        const TNewMemberRoom lvRoom = NewMemberRoom(FRegister, FSettings);
        EXPECT_EQ(lvRoom.Statuses, lvCase.Statuses) << lvCase.MaxFull << " " << lvCase.MaxSocial;
        EXPECT_EQ(lvRoom.Errors.size(), lvCase.Errors);
    }
    // The social maximum is still 1 from the last case, so both statuses are full here and there
    // are two errors. The full-member message must come first.
    FSettings.uvMaxNumberFullMembers = 3;
    EXPECT_EQ(NewMemberRoom(FRegister, FSettings).Errors.value(0),
              QStringLiteral("Cannot add another Full member, maximum number reached: 3"));
}

TEST_F(MemberEditingRules, PrePaidHistoryListsPurchasesAndSkipsFillers) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    FRegister.uvMembersNewTotalTea.SetValue(1, 1, 10);
    FRegister.uvMembersNewTotalTeaDate.SetValue(1, 1, MONDAY + 0.5);
    // Row 3 is set while row 2 stays empty: the gap is skipped as a filler, and row 3 is still
    // listed because its amount is not zero. Its missing date reads as 0, which prints as 30
    // December 1899.
    FRegister.uvMembersNewTotalTea.SetValue(1, 3, 5); // a row longer than its dates
    EXPECT_EQ(PrePaidHistoryLines(FRegister, 1, FORMAT),
              (QStringList{QStringLiteral("Days: 10 on 12:00 Mon 14 Dec 2026"),
                           QStringLiteral("Days: 5 on 00:00 Sat 30 Dec 1899")}));
}

// An appended entry has no direction argument: it becomes the opposite of the last entry. An empty
// return means it was stored, and any other text is the reason for refusing it.
TEST_F(MemberEditingRules, DeleteLastAndAppendNewKeepTheHistoryInOrder) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    AddLog(1, MONDAY + 0.4, true);
    AddLog(1, MONDAY + 0.5, false);
    AddLog(1, MONDAY + 1.4, true);
    EXPECT_EQ(LogHistoryLines(FRegister, 1, FORMAT).size(), 3);

    // Removing the Tuesday log-in makes Monday's noon log-out the last entry again, and the
    // appends below are compared with that one.
    EXPECT_TRUE(DeleteLastLogEntry(FRegister, 1));
    EXPECT_EQ(LogHistoryLines(FRegister, 1, FORMAT).last(),
              QStringLiteral("Out 12:00 Mon 14 Dec 2026"));

    // The message gives the last entry's time first and the refused time second: 12:00, then 10:48
    // for 0.45 of a day.
    const QString lvRefused = AppendLogEntry(FRegister, 1, MONDAY + 0.45, FORMAT);
    EXPECT_EQ(lvRefused, QStringLiteral("Cannot set a date record prior to last entry: \r\n"
                                        "12:00 Mon 14 Dec 2026\r\n10:48 Mon 14 Dec 2026"));
    EXPECT_EQ(AppendLogEntry(FRegister, 1, MONDAY + 0.5, FORMAT).isEmpty(), false)
        << "the same time is not later";
    // Tuesday at 09:00 is later than the last entry, so it is taken. It lands in slot 3, the one
    // the deleted entry had, which shows that the earlier refusals stored nothing.
    EXPECT_TRUE(AppendLogEntry(FRegister, 1, MONDAY + 1.375, FORMAT).isEmpty());
    EXPECT_EQ(FRegister.uvMembersTimes.GetValue(1, 3), MONDAY + 1.375) << "a log-in after a log-out";
    EXPECT_TRUE(AppendLogEntry(FRegister, 1, MONDAY + 1.5, FORMAT).isEmpty());
    // The minus sign marks a log-out, chosen because the entry before it is a log-in. The fraction
    // .5 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(FRegister.uvMembersTimes.GetValue(1, 4), -(MONDAY + 1.5));
}

// An emptied history and one read back from the file differ in length, since the file keeps a
// filler. Every reader must therefore treat a lone 0 as no history: no lines, not logged in, and a
// last entry of 0.
TEST_F(MemberEditingRules, DeletingTheOnlyEntryLeavesAnEmptyHistoryThroughTheFile) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    AddLog(1, MONDAY + 0.4, true);
    AddLog(2, MONDAY + 0.4, true);
    ASSERT_TRUE(DeleteLastLogEntry(FRegister, 1));
    // A second delete finds nothing to remove and reports false.
    EXPECT_FALSE(DeleteLastLogEntry(FRegister, 1));
    ASSERT_TRUE(FRegister.SaveToDisk());
    FRegister.LoadFromDisk();
    EXPECT_EQ(FRegister.uvMembersTimes.GetLength(1), 1) << "the file keeps one filler";
    EXPECT_TRUE(LogHistoryLines(FRegister, 1, FORMAT).isEmpty());
    EXPECT_FALSE(FRegister.IsMemberLoggedIn(1));
    EXPECT_EQ(LastLogEntry(FRegister, 1), 0);
}

// While a hold is on, saving the register's own file returns false and is queued. Release hands
// the queued work back to the caller, who has to run it.
TEST_F(MemberEditingRules, SavesWaitWhileHeldAndRunOnceAfter) {
    AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    // Puts a complete file on disk, the reference for showing that held saves write nothing.
    ASSERT_TRUE(FRegister.SaveToDisk());
    const QByteArray lvBefore = ReadFile(DataFile());
    TSaveHold lvHold;
    FRegister.SetSaveHold(&lvHold);
    lvHold.Hold(QStringLiteral("Low Level Edit"));

    FRegister.uvMembersFirstNames.SetValue(1, QStringLiteral("Half-edited"));
    // Two refused saves leave one waiting entry, as the name list below shows, so releasing the
    // hold does not write the file twice.
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_FALSE(FRegister.SaveToDisk());
    EXPECT_EQ(ReadFile(DataFile()), lvBefore);
    EXPECT_EQ(lvHold.WaitingNames(), QStringList{QStringLiteral("register save")});
    const QString lvCopy = FHome.path() + QStringLiteral("/copy.dat");
    EXPECT_TRUE(FRegister.SaveToDisk(lvCopy)) << "a copy under another name is no save of the file";

    // The reload must come before the queued save runs. That save writes the register as it stands
    // when it runs, not as it stood when it was asked for, so without the reload the half-edited
    // name would reach the file.
    FRegister.LoadFromDisk(); // the editor discards
    std::vector<TSaveHold::TWaiting> lvWaiting = lvHold.Release();
    ASSERT_EQ(lvWaiting.size(), 1U);
    lvWaiting.front().Run();
    EXPECT_EQ(FRegister.FullName(1), QStringLiteral("Ann Adams"));
    const QByteArray lvAfter = ReadFile(DataFile());
    EXPECT_FALSE(lvAfter.contains("Half-edited"));
    EXPECT_TRUE(lvAfter.contains("\r\nAnn\r\n"));
    // The first Release emptied the queue, so a second one has nothing to repeat.
    EXPECT_TRUE(lvHold.Release().empty());
    // The register keeps a pointer to the hold, which is a local of this test. The register
    // belongs to the fixture and outlives it, so the pointer is cleared before the hold is
    // destroyed.
    FRegister.SetSaveHold(nullptr);
}

// A file name is built from the two names with a dash for each character that is not allowed: dot,
// slash, backslash, apostrophe, tab or newline. The replacement is one for one, so the six
// characters of ../../ become six dashes.
TEST(MemberPhotoNames, NamesNeverLeaveThePhotoFolder) {
    const struct {
        const char* First;
        const char* Last;
        const char* File;
    } CASES[] = {
        {"Ann", "Adams", "Ann Adams.jpeg"},
        {"Ann", "O'Brien", "Ann O-Brien.jpeg"},
        {"..", "..", "-- --.jpeg"},
        {"a/b", "c\\d", "a-b c-d.jpeg"},
        {"Tab\t", "New\nLine", "Tab- New-Line.jpeg"},
        {"../../etc", "passwd", "------etc passwd.jpeg"},
    };
    for (const auto& lvCase : CASES) {
        EXPECT_EQ(PhotoFileNameFor(QString::fromUtf8(lvCase.First), QString::fromUtf8(lvCase.Last)),
                  QString::fromUtf8(lvCase.File));
    }

    QTemporaryDir lvHome;
    // The home folder is passed with its closing slash, since folder names are appended to it
    // directly.
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    const TSettings lvSettings;
    // An empty path is the refusal. A stored image name has to be a bare file name, so an empty
    // one, a parent folder and a name with either kind of slash are all turned down.
    for (const char* lvRefused : {"", "..", "../MembersData.dat", "sub/photo.jpeg",
                                  "..\\photo.jpeg", "/etc/passwd"}) {
        EXPECT_TRUE(MemberPhotoPath(lvHomeDir, lvSettings, QString::fromUtf8(lvRefused)).isEmpty())
            << lvRefused;
    }
    EXPECT_EQ(MemberPhotoPath(lvHomeDir, lvSettings, QStringLiteral("Ann Adams.jpeg")),
              lvHomeDir + QStringLiteral("MembersImages/Ann Adams.jpeg"));
    QDir(lvHomeDir).mkpath(QStringLiteral("MembersImages"));
    // The link's name is an acceptable one, so it can be refused only by looking at the entry on
    // disk, which leads outside the photo folder. The folder has to exist before the link can be
    // made in it.
    QFile::link(QStringLiteral("/etc/hostname"),
                lvHomeDir + QStringLiteral("MembersImages/link.jpeg"));
    EXPECT_TRUE(MemberPhotoPath(lvHomeDir, lvSettings, QStringLiteral("link.jpeg")).isEmpty());
}

// Follows a picture into the photo folder and out again. A file from outside is copied under the
// member's name, while one already in the folder keeps its own name and is not copied.
TEST(MemberPhotoFiles, AllocateCopiesFromOutsideAndExportCopiesOut) {
    QTemporaryDir lvHome;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    const TSettings lvSettings;
    const QString lvFolder = PhotoFolder(lvHomeDir, lvSettings);
    ASSERT_TRUE(QDir().mkpath(lvFolder));
    const QString lvOutside = lvHomeDir + QStringLiteral("camera.jpg");
    // A real JPEG is encoded in memory because the content of an outside file is checked before
    // the copy.
    QByteArray lvNewPhoto;
    QBuffer lvJpeg(&lvNewPhoto);
    lvJpeg.open(QIODevice::WriteOnly);
    QImage lvPicture(16, 12, QImage::Format_RGB32);
    lvPicture.fill(Qt::darkGreen);
    ASSERT_TRUE(lvPicture.save(&lvJpeg, "JPG"));
    for (const auto& [lvPath, lvBytes] :
         {std::pair{lvOutside, lvNewPhoto},
          std::pair{lvFolder + QStringLiteral("Ann Adams.jpeg"), QByteArray("old photo")},
          std::pair{lvFolder + QStringLiteral("in folder.jpg"), QByteArray("kept")}}) {
        // The file closes at the end of each pass, so its bytes are on disk before the calls below
        // read them.
        QFile lvFile(lvPath);
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(lvBytes);
    }

    // The source is camera.jpg, but the stored name comes from the member. That name is already
    // taken by the old photo, and QFile::copy does not overwrite, so replacing needs a step of its
    // own.
    const TPhotoCopy lvCopied = AllocatePhotoFile(lvHomeDir, lvSettings, QStringLiteral("Ann"),
                                                  QStringLiteral("Adams"), lvOutside);
    EXPECT_TRUE(lvCopied.Ok && lvCopied.Copied);
    EXPECT_EQ(lvCopied.ImageName, QStringLiteral("Ann Adams.jpeg"));
    QFile lvReplaced(lvFolder + lvCopied.ImageName);
    ASSERT_TRUE(lvReplaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvReplaced.readAll(), lvNewPhoto) << "an older photo is replaced";

    // A picture that is not what its name says is refused before it is copied.
    const QString lvPretend = lvHomeDir + QStringLiteral("pretend.jpg");
    QFile lvText(lvPretend);
    ASSERT_TRUE(lvText.open(QIODevice::WriteOnly));
    lvText.write("not really a jpeg");
    // Closing writes out the buffered text, so the check sees the content and not an empty file.
    lvText.close();
    const TPhotoCopy lvRefused = AllocatePhotoFile(lvHomeDir, lvSettings, QStringLiteral("Dee"),
                                                   QStringLiteral("Dunn"), lvPretend);
    EXPECT_FALSE(lvRefused.Ok);
    EXPECT_TRUE(lvRefused.Error.contains(QStringLiteral("is not a JPEG picture")))
        << lvRefused.Error.toStdString();
    EXPECT_FALSE(QFile::exists(lvFolder + QStringLiteral("Dee Dunn.jpeg")));

    const TPhotoCopy lvInFolder =
        AllocatePhotoFile(lvHomeDir, lvSettings, QStringLiteral("Bob"), QStringLiteral("Baker"),
                          lvFolder + QStringLiteral("in folder.jpg"));
    EXPECT_TRUE(lvInFolder.Ok);
    EXPECT_FALSE(lvInFolder.Copied);
    // The existing name and its .jpg ending are kept, as nothing is copied.
    EXPECT_EQ(lvInFolder.ImageName, QStringLiteral("in folder.jpg"));

    const TPhotoCopy lvMissing = AllocatePhotoFile(lvHomeDir, lvSettings, QStringLiteral("Cal"),
                                                   QStringLiteral("Cole"),
                                                   lvHomeDir + QStringLiteral("gone.jpg"));
    EXPECT_FALSE(lvMissing.Ok);
    EXPECT_TRUE(lvMissing.Error.startsWith(QStringLiteral("Error copying image file: ")));
    // A failed copy must leave no file under the member's name.
    EXPECT_FALSE(QFile::exists(lvFolder + QStringLiteral("Cal Cole.jpeg")));

    const QString lvStick = lvHomeDir + QStringLiteral("stick");
    ASSERT_TRUE(QDir().mkpath(lvStick));
    // The export keeps the image name and puts the file into the folder given.
    const TPhotoCopy lvExported =
        ExportPhotoFile(lvHomeDir, lvSettings, QStringLiteral("Ann Adams.jpeg"), lvStick);
    EXPECT_TRUE(lvExported.Ok);
    EXPECT_TRUE(QFile::exists(lvStick + QStringLiteral("/Ann Adams.jpeg")));
    // The file named here does exist above the photo folder. It is refused because export takes
    // its source from the photo folder alone.
    EXPECT_FALSE(ExportPhotoFile(lvHomeDir, lvSettings, QStringLiteral("../camera.jpg"), lvStick).Ok);
    const TPhotoCopy lvNoFolder = ExportPhotoFile(lvHomeDir, lvSettings,
                                                  QStringLiteral("Ann Adams.jpeg"),
                                                  lvHomeDir + QStringLiteral("no/such/folder"));
    EXPECT_FALSE(lvNoFolder.Ok) << "a failed copy is never reported as copied";
    EXPECT_TRUE(lvNoFolder.Error.startsWith(QStringLiteral("Error copying: ")));
}

// Every case starts from fresh settings and makes one change, so a message can come only from that
// change. An empty Field means the settings must pass; otherwise the message has to contain that
// text.
TEST(SystemSetupChecks, RefuseSettingsThatBreakTheKioskNamingTheField) {
    const struct {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Change)(TSettings&);
        const char* Field;
    } CASES[] = {
        {"sound", [](TSettings&) {}, ""},
        {"empty shed name", [](TSettings& s) { s.uvShedName = QStringLiteral("  "); }, "Shed Name"},
        {"minimum above maximum", [](TSettings& s) { s.uvKeyCodeMin = 1300; },
         "Bar Codes - minimum"},
        {"negative countdown", [](TSettings& s) { s.DefaultCountdownMax = -1; },
         "Auto close dialog boxes"},
        {"prefix over 255", [](TSettings& s) { s.uvKeyCodePrefix = 256; }, "prefix"},
        {"negative suffix", [](TSettings& s) { s.uvKeyCodeSuffix = -2; }, "suffix"},
        {"equal bounds", [](TSettings& s) { s.uvKeyCodeMin = s.uvKeyCodeMax; }, ""},
    };
    for (const auto& lvCase : CASES) {
        TSettings lvSettings;
        // A blank shed name is refused, and spaces alone count as blank, so a name is set before
        // the change is applied.
        lvSettings.uvShedName = QStringLiteral("Riverside");
        lvCase.Change(lvSettings);
        const QString lvProblem = CheckSystemSettings(lvSettings);
        if (*lvCase.Field == '\0') {
            EXPECT_TRUE(lvProblem.isEmpty()) << lvCase.Name << ": " << lvProblem.toStdString();
        } else {
            EXPECT_TRUE(lvProblem.contains(QString::fromUtf8(lvCase.Field))) << lvCase.Name;
        }
    }
    TSettings lvSettings;
    EXPECT_EQ(ColourSettings().size(), 17);
    // Colours are looked up by number, and the result points into the settings object passed in,
    // so writing through it changes that object. Number 18 is beyond the 17 listed and gives a
    // null pointer, which a caller has to test for.
    EXPECT_EQ(ColourSettingOf(lvSettings, 9), &lvSettings.uvColourMembersListBackground);
    EXPECT_EQ(ColourSettingOf(lvSettings, 18), nullptr);
}

} // namespace
