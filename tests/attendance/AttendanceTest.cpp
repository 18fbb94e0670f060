/*
 * Pins the rules that turn a member's stored log rows into method words, check lines, history
 * counts and end-of-day log-outs. Each test adds members and log entries to the fixture's
 * in-memory register, then calls the attendance functions on that register. Entries are stored in
 * order, with a log-in as a positive time, a log-out as a negative one and 0 as a filler, so the
 * functions read direction from the sign.
 */
#include "attendance/Attendance.h"
#include "register/RegisterFixture.h"

namespace {

using Attendance = RegisterFixture;

TEST_F(Attendance, MethodTexts) {
    EXPECT_EQ(GetMethodText(QStringLiteral("1")), QStringLiteral("Card No Delim"));
    EXPECT_EQ(GetMethodText(QStringLiteral("4")), QStringLiteral("Char & # search"));
    EXPECT_EQ(GetMethodText(QStringLiteral("7")), QStringLiteral("Shutdown"));
    // Zero, an empty code and an unknown code all give an empty text, so a caller needs no check
    // of its own before printing.
    EXPECT_EQ(GetMethodText(QStringLiteral("0")), QString());
    EXPECT_EQ(GetMethodText(QString()), QString());
    EXPECT_EQ(GetMethodText(QStringLiteral("9")), QString());
    // Both 0 and the configured nil date print as the same marker.
    EXPECT_EQ(FormatDate(0, FSettings.uvNILDate), QStringLiteral("NIL_DATE"));
    EXPECT_EQ(FormatDate(FSettings.uvNILDate, FSettings.uvNILDate), QStringLiteral("NIL_DATE"));
}

TEST_F(Attendance, ValidationListsOnlyRepeatedInsOrOuts) {
    FakeClock lvClock;
    const int lvAnn = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    const int lvBob = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 10, 9, 0, 0), true);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 10, 12, 0, 0), false);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 11, 9, 0, 0), true);
    // This log-in follows another with no log-out between, which makes the one fault reported. The
    // pair on 10 December alternates and adds no line.
    AddLog(lvAnn, EncodeDateTime(2026, 12, 12, 9, 0, 0), true);
    // Two equal zeros in a row must not pass for a repeated entry.
    FRegister.uvMembersTimes.SetValue(lvBob, 1, 0);
    FRegister.uvMembersTimes.SetValue(lvBob, 2, 0);
    const QStringList lvLines = ValidateInOutLines(FRegister, FSettings.uvNILDate);
    ASSERT_EQ(lvLines.size(), 1) << "a history of fillers is not listed";
    EXPECT_TRUE(lvLines.at(0).startsWith(QStringLiteral("Ann Adams In ")));
    // The line names both log-ins of the repeated pair, on the 11th and the 12th.
    EXPECT_EQ(lvLines.at(0).count(QStringLiteral("In ")), 2);

    // The search goes back past the two later log-ins to the log-out at noon. With nothing but
    // fillers, as for Bob, the nil date passed in comes back.
    EXPECT_EQ(LastLogOut(FRegister, lvAnn, FSettings.uvNILDate),
              EncodeDateTime(2026, 12, 10, 12, 0, 0));
    EXPECT_EQ(LastLogOut(FRegister, lvBob, FSettings.uvNILDate), FSettings.uvNILDate);
}

TEST_F(Attendance, TheHistoryPopupCountsLogInsLogOutsAndDays) {
    const int lvAnn = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 10, 9, 0, 0), true);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 10, 11, 0, 0), false);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 10, 13, 0, 0), true);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 10, 15, 0, 0), false);
    // A filler in the middle of the row, so the next log-in is stored after a gap.
    FRegister.uvMembersTimes.SetValue(lvAnn, 5, 0);
    AddLog(lvAnn, EncodeDateTime(2026, 12, 11, 9, 0, 0), true);
    const TLogHistory lvHistory = LogHistoryLines(FRegister, FSettings, lvAnn);
    EXPECT_EQ(lvHistory.Lines.size(), 5) << "the filler is skipped";
    EXPECT_EQ(lvHistory.Lines.first(), QStringLiteral("In 09:00 Thu 10 Dec 2026       Mouse"));
    EXPECT_EQ(lvHistory.LogIns, 3);
    EXPECT_EQ(lvHistory.LogOuts, 2);
    // The entries fall on two dates, but the second has a log-in without a log-out and adds no
    // day.
    EXPECT_EQ(lvHistory.Days, 1);
}

TEST_F(Attendance, TheEndOfDayLogsOutOnlyThoseInSinceToday) {
    FakeClock lvClock;
    const TDateTime lvToday = EncodeDateTime(2026, 12, 14, 8, 0, 0);
    const int lvAnn = AddMember(QStringLiteral("Ann"), QStringLiteral("Adams"), 1001);
    const int lvBob = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"), 1002);
    const int lvCal = AddMember(QStringLiteral("Cal"), QStringLiteral("Quarrow"), 1003);
    const int lvDot = AddMember(QStringLiteral("Dot"), QStringLiteral("Dunn"), 1004);
    AddLog(lvAnn, lvToday, true);
    // Bob's open log-in is from the day before, so the end of day leaves it open.
    AddLog(lvBob, EncodeDateTime(2026, 12, 13, 8, 0, 0), true);
    AddLog(lvCal, lvToday, true);
    AddLog(lvDot, lvToday, true);
    FRegister.uvMembersStatus.SetValue(lvDot, STATUS_UNFINANCIAL);
    // The time passed is 17:36, as 0.4 of a day is 9 hours 36 minutes after 08:00.
    EXPECT_EQ(LogOutEveryoneInToday(FRegister, lvToday + 0.4),
              QStringList{QStringLiteral("Ann Adams")});
    // Ann's log-in is entry 1, so the log-out becomes entry 2, and its method is kept under the
    // same index as its time.
    EXPECT_EQ(FRegister.uvMembersLogMethod.GetValue(lvAnn, 2), LOG_BY_SHUTDOWN);
}

} // namespace
