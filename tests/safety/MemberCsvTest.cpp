// Membership lists read from other systems, the register built from one, the
// comparison with one, and the register written out as CSV.
#include "safety/MemberCsv.h"
#include "register/MemberRegister.h"
#include "support/DateTime.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace {

QStringList Words(std::initializer_list<const char*> pvWords) {
    QStringList lvWords;
    for (const char* lvWord : pvWords) {
        lvWords.append(QString::fromUtf8(lvWord));
    }
    return lvWords;
}

// FRegister is built from FSettings and FHome, and members are constructed in the order they are
// declared, so those two must stay above it.
class MemberCsv : public ::testing::Test {
protected:
    MemberCsv() : FRegister(FSettings, FHome.path() + QLatin1Char('/')) {}

    // Takes bytes, not text, so a test can write a NUL or a lone Windows-1252 byte exactly as
    // given. The counter gives each call a new name, list1.csv, then list2.csv. The file is closed
    // as lvFile goes out of scope, before the caller reads it.
    QString WriteCsv(const QByteArray& pvBytes) {
        const QString lvPath = FHome.path() + QStringLiteral("/list%1.csv").arg(++FFiles);
        QFile lvFile(lvPath);
        EXPECT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvBytes);
        return lvPath;
    }
    // Fills place m directly in the register's columns, with card 1000 + m: member 2 carries card
    // 1002. Holiday dates, times and tea are left as they are, so a test that needs them sets them
    // itself.
    void Member(int m, const QString& pvFirst, const QString& pvLast, int pvStatus = STATUS_FULL) {
        FRegister.uvMembersFirstNames.SetValue(m, pvFirst);
        FRegister.uvMembersLastNames.SetValue(m, pvLast);
        FRegister.uvMembersBarCode.SetValue(m, 1000 + m);
        FRegister.uvMembersStatus.SetValue(m, pvStatus);
    }
    // Splits "Last,First" at the comma without going through ReadMemberCsv. Quotation marks
    // therefore stay part of the name, and neither a card nor a line number is filled in.
    QList<TCsvMember> Listed(const QStringList& pvNames) {
        QList<TCsvMember> lvMembers;
        for (const QString& lvName : pvNames) {
            TCsvMember lvMember;
            lvMember.LastName = lvName.section(QLatin1Char(','), 0, 0);
            lvMember.FirstName = lvName.section(QLatin1Char(','), 1, 1);
            lvMembers.append(lvMember);
        }
        return lvMembers;
    }

    QTemporaryDir FHome;
    TSettings FSettings;
    TMemberRegister FRegister;
    int FFiles = 0;
};

// One file mixes CRLF with a bare LF, ends without a line end, and holds one line in UTF-8 and
// another in Windows-1252. Both names must come out right, so choosing one encoding for the whole
// file would fail here.
TEST_F(MemberCsv, AListIsReadAsItsLinesStandWithTheHeaderAndBlankLinesSkipped) {
    const TCsvRead lvRead = ReadMemberCsv(WriteCsv("Surname,Given,Card,Phone\r\n"
                                                   "Adams,Ann,1001,555\r\n"
                                                   "\r\n"
                                                   "\"Baker\",\"Bob\",1002\n"
                                                   ",,\r\n"
                                                   "M\xc3\xbcller,Ann,  1004 \r\n" // UTF-8
                                                   "O'Neil,Zo\xeb,1005"));         // Windows-1252
    ASSERT_TRUE(lvRead.Error.isEmpty()) << qPrintable(lvRead.Error);
    ASSERT_EQ(lvRead.Members.size(), 5);
    EXPECT_EQ(lvRead.Members[0].LastName, QStringLiteral("Adams"));
    EXPECT_EQ(lvRead.Members[0].Code, 1001);
    // Here the quotation marks stay in the name, while a list written by ExportMembers comes back
    // without them, as the round trip further down shows. A change to the quote handling has to
    // satisfy both.
    EXPECT_EQ(lvRead.Members[1].LastName, QStringLiteral("\"Baker\"")) << "quotation marks stay";
    EXPECT_FALSE(lvRead.Members[2].Named()) << "a line without names still takes a number";
    EXPECT_EQ(lvRead.Members[3].LastName, QString::fromUtf8("Müller"));
    EXPECT_EQ(lvRead.Members[3].Code, 1004);
    EXPECT_EQ(lvRead.Members[4].FirstName, QString::fromUtf8("Zoë"));
    // Line counts lines of the file, not members: header 1, Adams 2, the blank 3, Baker 4, the
    // bare commas 5, Müller 6, though Müller is only the fourth member.
    EXPECT_EQ(lvRead.Members[3].Line, 6);

    EXPECT_TRUE(ReadMemberCsv(WriteCsv("Surname,Given,Card\r\n")).Members.isEmpty());
}

TEST_F(MemberCsv, ALongListSaysHowMuchOfItIsRead) {
    QByteArray lvList = "Surname,Given,Card\r\n";
    for (int i = 1; i <= 20000; ++i) {
        lvList += "Adams,Ann," + QByteArray::number(1000 + i) + "\r\n";
    }
    QList<int> lvSaid;
    const TCsvRead lvRead =
        ReadMemberCsv(WriteCsv(lvList), [&lvSaid](int pvPercent) { lvSaid.append(pvPercent); });
    ASSERT_TRUE(lvRead.Error.isEmpty());
    ASSERT_GE(lvSaid.size(), 3) << "more than a start and an end";
    // A percentage may be repeated but must not fall, and the last one has to be 100.
    EXPECT_TRUE(std::is_sorted(lvSaid.begin(), lvSaid.end()));
    EXPECT_EQ(lvSaid.last(), 100);
}

TEST_F(MemberCsv, ALineThatCannotBeAMemberRefusesTheWholeFileWithItsNumber) {
    // Its size is passed along below, since a QByteArray made from a plain C string would end at
    // the NUL. sizeof also counts the literal's own terminator, hence the - 1.
    static constexpr char WITH_NUL[] = "h\r\nAdams,A\0nn,1001\r\n";
    struct Case {
        QByteArray Bytes;
        const char* Expected;
    };
    const Case lvCases[] = {
        {QByteArray("h\r\nAdams,Ann,1001\r\nBaker,Bob,12a\r\n"),
         "Line 3 of the file: the card number \"12a\""},
        {QByteArray("h\r\nAdams,Ann,1001\r\nBaker,Bob,\r\n"),
         "Line 3 of the file: the card number \"\""},
        {QByteArray("h\r\nAdams,Ann,1001\r\n\"Baker\nSmith\",Bob,1002\r\n"),
         "Line 3 of the file: a quotation mark is not closed"},
        {QByteArray(WITH_NUL, sizeof(WITH_NUL) - 1),
         "Line 2 of the file: it holds a NUL character"},
        {QByteArray("h\r\nAdams,A\x01nn,1001\r\n"),
         "Line 2 of the file: a name holds a character that has no place in a name (U+0001)"},
        {QByteArray("h\r\nAdams,Ann,1001\r\n\"Bob\xE2\x80\xAE\",Baker,1002\r\n"),
         "Line 3 of the file: a name holds a character that has no place in a name (U+202E)"},
    };
    for (const Case& lvCase : lvCases) {
        const TCsvRead lvRead = ReadMemberCsv(WriteCsv(lvCase.Bytes));
        EXPECT_TRUE(lvRead.Error.startsWith(QString::fromUtf8(lvCase.Expected)))
            << qPrintable(lvRead.Error);
        EXPECT_TRUE(lvRead.Error.contains(QStringLiteral("Nothing was taken")));
        EXPECT_TRUE(lvRead.Members.isEmpty()) << "an import never takes half a list";
    }

    const QString lvHuge = WriteCsv("h\r\n");
    QFile lvFile(lvHuge);
    // resize gives the file its length, one byte past the limit, without the test having to build
    // that much data.
    ASSERT_TRUE(lvFile.resize(MEMBER_CSV_LIMIT + 1));
    EXPECT_TRUE(ReadMemberCsv(lvHuge).Error.startsWith(QStringLiteral("The file is too large")));
    EXPECT_TRUE(ReadMemberCsv(FHome.path() + QStringLiteral("/none.csv"))
                    .Error.startsWith(QStringLiteral("Cannot read")));
    // A FIFO would wait for a writer for ever: it is refused at once.
    const QString lvFifo = FHome.path() + QStringLiteral("/members.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(lvFifo).constData(), 0600), 0);
    EXPECT_EQ(ReadMemberCsv(lvFifo).Error, lvFifo + QStringLiteral(" is not a plain file"));
}

// The number comes from the place in the list: the bare commas become member 2 with an empty name,
// so Cole is member 3. Dropping that line would make Cole member 2.
TEST_F(MemberCsv, TheNthListedLineIsMemberNWithNoHoliday) {
    ImportMembers(
        FRegister, FSettings,
        ReadMemberCsv(WriteCsv("h\r\nAdams,Ann,1001\r\n,,\r\nCole,Cal,1003\r\n")).Members);
    EXPECT_EQ(FRegister.MemberCount(), 3);
    EXPECT_EQ(FRegister.FullName(1), QStringLiteral("Ann Adams"));
    EXPECT_TRUE(FRegister.uvMembersLastNames.GetValue(2).trimmed().isEmpty());
    EXPECT_EQ(FRegister.FullName(3), QStringLiteral("Cal Cole"));
    EXPECT_EQ(FRegister.uvMembersBarCode.GetValue(3), 1003);
    EXPECT_EQ(FRegister.uvMembersHolidayStart.GetValue(1), FSettings.uvNILDate);
    EXPECT_EQ(FRegister.uvMembersHolidayEnd.GetValue(3), FSettings.uvNILDate);
}

// Listed gives no cards, so the pairing here rests on names. Dunn is unfinancial and is not
// reported as missing from the file, although neither list names Dunn.
TEST_F(MemberCsv, ASyncListsWhoIsMissingOnEachSide) {
    Member(1, QStringLiteral("Ann"), QStringLiteral("Adams"));
    Member(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    Member(3, QStringLiteral("Dot"), QStringLiteral("Dunn"), STATUS_UNFINANCIAL);
    Member(4, QStringLiteral("Cal"), QStringLiteral("van Cole"));

    const TSyncLists lvSame =
        SyncLists(FRegister, Listed({QStringLiteral("Adams,Ann"), QStringLiteral("Baker,Bob"),
                                     QStringLiteral("van Cole,Cal")}));
    EXPECT_TRUE(lvSame.LiveNotInFile.isEmpty());
    EXPECT_TRUE(lvSame.FileNotInLive.isEmpty());

    // The second pass pairs the same first word of the last name, in any case.
    const TSyncLists lvNames = SyncLists(
        FRegister, Listed({QStringLiteral("ADAMS,Annie"), QStringLiteral("\"Baker\",\"Bob\""),
                           QStringLiteral("Van Dyke,Cal"), QStringLiteral("Zeal,Zed")}));
    // ADAMS,Annie pairs with Ann Adams on "adams", and Van Dyke with van Cole on "van" alone.
    // Baker with quotation marks is a different word from Baker, so the same person turns up on
    // both sides.
    EXPECT_EQ(lvNames.LiveNotInFile, QStringList{QStringLiteral("2 Baker Bob")})
        << "quoted names do not match";
    EXPECT_EQ(lvNames.FileNotInLive,
              (QStringList{QStringLiteral("1 \"Baker\" \"Bob\""), QStringLiteral("4 Zeal Zed")}));
}

// A line has 36 columns: five for names and card, twelve pairs of marker and time at indexes 5 to
// 28, and seven more from index 29. The indexes used below rest on that layout, so a new column
// shifts them.
TEST_F(MemberCsv, TheExportNamesEveryColumnItsLinesCarry) {
    Member(1, QStringLiteral("Ann"), QStringLiteral("Adams"));
    Member(2, QStringLiteral("Bob"), QStringLiteral("Baker, Jr"));
    FRegister.uvMembersNickNamesIn.SetValue(1, QStringLiteral("Annie"));
    const TDateTime lvDay = FromQDateTime(QDateTime(QDate(2026, 12, 7), QTime(9, 5)));
    // The sign of a stored time tells a log-in from a log-out. Position 1 holds 8 December 09:05
    // as a positive number; position 2 holds 9 December 09:05 negated, which must come out as an
    // ordinary time marked OUT.
    for (int j = 1; j <= 12; ++j) {
        FRegister.uvMembersTimes.SetValue(1, j, (j % 2 ? 1 : -1) * (lvDay + j));
    }
    FRegister.uvMembersTimes.SetValue(2, 1, lvDay);
    FRegister.uvMembersTotalTea.SetValue(1, 700);
    FRegister.uvMembersNewTotalTea.SetValue(1, 1, 500);
    FRegister.uvMembersNewTotalTea.SetValue(1, 2, 200);
    FRegister.uvMembersNewTotalTeaDate.SetValue(1, 1, lvDay);
    FRegister.uvMembersHolidayStart.SetValue(2, FSettings.uvNILDate);
    FRegister.uvMembersHolidayEnd.SetValue(2, FSettings.uvNILDate);

    const QStringList lvLines =
        QString::fromUtf8(ExportMembers(FRegister, FSettings, lvDay)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lvLines.size(), 5) << "build line, header, two members, and the end";
    EXPECT_EQ(lvLines[0],
              QStringLiteral(";Build: ") + FormatDateTime(FSettings.uvDateTimeFormat, lvDay));
    const QStringList lvHeader = lvLines[1].split(QLatin1Char(','));
    EXPECT_EQ(lvHeader.mid(0, 7), (Words({"FirstName", "LastName", "NickNameIn", "NickNameOut",
                                          "Code", "\" \"", "Times"})));
    EXPECT_EQ(lvHeader.mid(29), (Words({"ProgTea", "TotalTea", "HolidayStart", "HolidayEnd",
                                        "NewTotalTea", "NewTotalTea", "NewTeaDate"})));

    const QStringList lvAnn = lvLines[2].split(QLatin1Char(','));
    EXPECT_EQ(lvAnn.size(), lvHeader.size());
    EXPECT_EQ(lvAnn.mid(0, 7),
              (Words({"Ann", "Adams", "Annie", "\" \"", "1001", "INX", "\"08/12/2026 09:05\""})));
    EXPECT_EQ(lvAnn[8], QStringLiteral("\"09/12/2026 09:05\"")) << "log-outs are shown as times";
    EXPECT_EQ(lvAnn[7], QStringLiteral("OUT"));
    EXPECT_EQ(lvAnn.mid(30),
              (Words({"700", "NIL_DATE", "NIL_DATE", "500", "200", "\"07/12/2026 09:05\""})))
        << "each purchase, not the total repeated";

    // A line split on commas would cut the quoted "Baker, Jr": count the pairs by marker.
    const QString& lvBob = lvLines[3];
    EXPECT_TRUE(lvBob.startsWith(QStringLiteral("Bob,\"Baker, Jr\",")));
    // Bob has one time, so 11 of the 12 positions are empty. The blank nicknames are not counted
    // with them: the first is followed by another blank and the second by the card 1002.
    EXPECT_EQ(lvBob.count(QStringLiteral("\" \",NIL_DATE")), 11) << "missing positions are blank";
    EXPECT_TRUE(lvBob.endsWith(QStringLiteral(",0,0,NIL_DATE")));
}

// A stored time a hair under its minute (as the register's doubles hold
// 12:30) is exported at that minute, as the reports show it.
TEST_F(MemberCsv, AStoredTimeIsExportedAtItsNearestSecond) {
    Member(1, QStringLiteral("Ann"), QStringLiteral("Adams"));
    // This is 0.4 of a second before 12:30, a day having 86400 seconds, so cutting the seconds off
    // would print 12:29. Position 2 is an hour later and negated, and must round to 13:30 despite
    // its sign.
    const TDateTime lvHalfPast = EncodeDateTime(2026, 3, 18, 12, 30, 0) - 0.4 / 86400;
    FRegister.uvMembersTimes.SetValue(1, 1, lvHalfPast);
    FRegister.uvMembersTimes.SetValue(1, 2, -(lvHalfPast + 1.0 / 24));
    const QStringList lvAnn =
        QString::fromUtf8(ExportMembers(FRegister, FSettings, lvHalfPast))
            .split(QStringLiteral("\r\n"))
            .value(2)
            .split(QLatin1Char(','));
    EXPECT_EQ(lvAnn.value(6), QStringLiteral("\"18/03/2026 12:30\""));
    EXPECT_EQ(lvAnn.value(8), QStringLiteral("\"18/03/2026 13:30\""));
}

// The export is a list the import takes: names with commas, quotes, spaces
// and macrons, nicknames, cards and an empty member place come back as they
// were, so a second export of the new register is the first one again.
TEST_F(MemberCsv, AnExportImportsIntoANewRegisterThatExportsTheSame) {
    // Member 3 is never filled, so the export has an empty place that the import must keep for
    // Mere to remain member 4. No times or tea are set, so the equality at the end says nothing
    // about those.
    Member(1, QStringLiteral("Ann"), QStringLiteral("Adams"));
    Member(2, QStringLiteral("Bob \"Chips\""), QStringLiteral("Baker, Jr"));
    Member(4, QString::fromUtf8("Mere"), QString::fromUtf8("T\u0101ne"));
    Member(5, QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("-Dash"));
    FRegister.uvMembersNickNamesIn.SetValue(1, QStringLiteral("Annie"));
    FRegister.uvMembersNickNamesOut.SetValue(4, QStringLiteral("Ka kite"));
    FRegister.uvMembersHolidayStart.SetValue(1, FSettings.uvNILDate);
    FRegister.uvMembersHolidayEnd.SetValue(1, FSettings.uvNILDate);
    const TDateTime lvBuilt = FromQDateTime(QDateTime(QDate(2026, 12, 7), QTime(9, 5)));
    // Both exports get the same lvBuilt, because their first line carries that time and would
    // otherwise differ.
    const QByteArray lvFirst = ExportMembers(FRegister, FSettings, lvBuilt);

    const TCsvRead lvRead = ReadMemberCsv(WriteCsv(lvFirst));
    ASSERT_TRUE(lvRead.Error.isEmpty()) << qPrintable(lvRead.Error);
    EXPECT_TRUE(CardsTheKioskCannotUse(lvRead.Members, FSettings).isEmpty());
    QTemporaryDir lvNewHome;
    TSettings lvNewSettings;
    TMemberRegister lvNew(lvNewSettings, lvNewHome.path() + QLatin1Char('/'));
    ImportMembers(lvNew, lvNewSettings, lvRead.Members);
    EXPECT_EQ(lvNew.MemberCount(), 5);
    EXPECT_EQ(lvNew.FullName(2), QStringLiteral("Bob \"Chips\" Baker, Jr"));
    EXPECT_EQ(lvNew.FullName(5), QStringLiteral("=cmd|' /C calc'!A0 -Dash"))
        << "a name a spreadsheet would run is written as text and read back as it was";
    // In the file an apostrophe stands before the equals sign, the usual way to have a spreadsheet
    // take a cell as text. The reader has to take it off again, or FullName(5) would show it.
    EXPECT_TRUE(lvFirst.contains("'=cmd|"));
    EXPECT_EQ(lvNew.uvMembersBarCode.GetValue(4), 1004);
    EXPECT_EQ(ExportMembers(lvNew, lvNewSettings, lvBuilt), lvFirst);
}

// The scanner's range is checked in a step of its own: ReadMemberCsv takes these cards, and
// CardsTheKioskCannotUse returns the refusal, or an empty text when there is none. Card 0 is below
// 1001 and passes; 123456 is above 99999 and is refused.
TEST_F(MemberCsv, ACardTheScannerCannotReadIsRefusedWithItsLine) {
    FSettings.uvKeyCodeMin = 1001;
    FSettings.uvKeyCodeMax = 99999;
    const TCsvRead lvRead =
        ReadMemberCsv(WriteCsv("h\r\nAdams,Ann,1001\r\nNo,Card,0\r\nBaker,Bob,123456\r\n"));
    ASSERT_TRUE(lvRead.Error.isEmpty());
    EXPECT_EQ(CardsTheKioskCannotUse(lvRead.Members, FSettings),
              QStringLiteral("Line 4 of the file: the card number 123456 cannot be scanned: the "
                             "scanner takes 1001 to 99999 (KeyCodeMinimum and KeyCodeMaximum in "
                             "the settings)\r\nNothing was taken from the file."));
    FSettings.uvKeyCodeMax = 999999;
    EXPECT_TRUE(CardsTheKioskCannotUse(lvRead.Members, FSettings).isEmpty())
        << "a card 0 is a member without a card";

    // All digits, but beyond 2147483647, the most a 32-bit int holds, so it is refused while
    // reading, before the range in the settings comes into play.
    EXPECT_TRUE(ReadMemberCsv(WriteCsv("h\r\nAdams,Ann,99999999999\r\n"))
                    .Error.startsWith(QStringLiteral(
                        "Line 2 of the file: the card number \"99999999999\" is too large")));
}

} // namespace
