/*
 * Pins down how times are stored, rounded and written out as text. A TDateTime is a number of
 * days: the whole part counts from 30 December 1899 and the fraction is the time of day. Stored
 * register times have lost precision and may be negative, so they are rounded to the second before
 * being shown or counted. Tests that depend on the present moment set it with a FakeClock.
 */
#include "support/DateTime.h"
#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DateTimeRoutines, TheScaleStartsOn30December1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2026, 12, 14), 46370.0);
    // 15:05:07.250 is 54307.25 of the day's 86400 seconds, so this is about 46370.62856.
    const TDateTime lvValue = EncodeDateTime(2026, 12, 14, 15, 5, 7, 250);
    int lvYear = 0, lvMonth = 0, lvDay = 0, lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
    DecodeDate(lvValue, lvYear, lvMonth, lvDay);
    DecodeTime(lvValue, lvHour, lvMinute, lvSecond, lvMSec);
    EXPECT_EQ(std::tie(lvYear, lvMonth, lvDay), std::make_tuple(2026, 12, 14));
    EXPECT_EQ(std::tie(lvHour, lvMinute, lvSecond, lvMSec), std::make_tuple(15, 5, 7, 250));
    EXPECT_EQ(WholeDay(lvValue), 46370);
    EXPECT_EQ(ToQDateTime(lvValue), QDateTime(QDate(2026, 12, 14), QTime(15, 5, 7, 250)));
    EXPECT_EQ(FromQDateTime(ToQDateTime(lvValue)), lvValue);
}

TEST(DateTimeRoutines, ATimeAsTheRegisterKeepsItIsShownAndCountedToTheSecond) {
    // The register writes five decimals of a day: these are the values it
    // holds for the times a person entered.
    const struct {
        double Stored;
        const char* Shown;
    } CASES[] = {
        {46370.52083, "12:30:00"}, {46370.37847, "09:05:00"},  {46370.375, "09:00:00"},
        {46370.99999, "23:59:59"}, {-46370.52083, "12:30:00"},
    };
    // Five decimals are steps of 0.864 seconds, so 0.52083 is really 12:29:59.7 and is shown as
    // 12:30:00. 0.99999 is 23:59:59.1 and must round down, not over into the next day.
    for (const auto& lvCase : CASES) {
        EXPECT_EQ(FormatStoredTime(QStringLiteral("hh:nn:ss"), std::fabs(lvCase.Stored)),
                  QString::fromLatin1(lvCase.Shown))
            << lvCase.Stored;
        EXPECT_EQ(RoundedToSecond(lvCase.Stored) < 0, lvCase.Stored < 0) << "the sign is kept";
    }
    // Unrounded, the stored values lie 209.995 minutes apart, and counting whole minutes would
    // give 209. Both ends are therefore taken to the second first.
    EXPECT_EQ(MinutesBetween(46370.375, 46370.52083), 210) << "09:00 to 12:30";
    EXPECT_EQ(MinutesBetween(46370.37847, 46370.52083), 205) << "09:05 to 12:30";
    EXPECT_EQ(MinutesBetween(46370.52083, 46370.375), -210);
}

TEST(DateTimeRoutines, WeekdaysMinutesAndTheClock) {
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 13)), 1) << "a Sunday";
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 19)), 7) << "a Saturday";
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
    // Only whole minutes count: the 59 seconds left over are dropped.
    EXPECT_EQ(MinutesBetween(EncodeTime(9, 0, 0), EncodeTime(10, 30, 59)), 90);
    EXPECT_EQ(MinutesBetween(EncodeTime(10, 30, 0), EncodeTime(9, 0, 0)), -90);

    // One millisecond before midnight must not be rounded up to the next day; the step of 1 below
    // then crosses it.
    FakeClock lvClock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999)));
    EXPECT_EQ(Date(), 46370.0);
    EXPECT_EQ(WholeDay(Now()), 46370) << "the last millisecond stays on its day";
    lvClock.Advance(1);
    EXPECT_EQ(Date(), 46371.0);
}

TEST(DateTimeText, FilenameDateString) {
    const TDateTime lvValue = EncodeDateTime(2026, 12, 14, 9, 5, 7, 4);
    // The first flag adds the seconds, the second the milliseconds, and the third chooses colons
    // and a point over spaces. Here 4 milliseconds are written as 04.
    EXPECT_EQ(GetFilenameDateString(true, false, true, lvValue),
              QStringLiteral("2026 Dec 14 at 09:05:07"));
    EXPECT_EQ(GetFilenameDateString(true, false, false, lvValue),
              QStringLiteral("2026 Dec 14 at 09 05 07"));
    EXPECT_EQ(GetFilenameDateString(false, false, true, lvValue),
              QStringLiteral("2026 Dec 14 at 09:05"));
    EXPECT_EQ(GetFilenameDateString(true, true, true, lvValue),
              QStringLiteral("2026 Dec 14 at 09:05:07.04"));
    EXPECT_EQ(GetFilenameDateString(true, true, false, lvValue),
              QStringLiteral("2026 Dec 14 at 09 05 07 04"));
}

TEST(DateTimeText, FullDateTimeStringUsesFriendlyDays) {
    FakeClock lvClock(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    EXPECT_EQ(GetFullDateTimeString(false, EncodeDateTime(2026, 12, 14, 15, 5, 7)),
              QStringLiteral("Today 3:05:07pm"));
    EXPECT_EQ(GetFullDateTimeString(false, EncodeDateTime(2026, 12, 13, 9, 0, 0)),
              QStringLiteral("Sun 9:00:00am"));
    // 8 December is six days back and still goes by its weekday. The 7th, a full week back, would
    // be "Mon" like the fake today, so it gets the whole date, as a day in the future does.
    EXPECT_EQ(GetFullDateTimeString(false, EncodeDateTime(2026, 12, 8, 0, 0, 0)),
              QStringLiteral("Tue 12:00:00am"));
    EXPECT_EQ(GetFullDateTimeString(false, EncodeDateTime(2026, 12, 7, 12, 30, 0)),
              QStringLiteral("7th Dec 2026 12:30:00pm"));
    EXPECT_EQ(GetFullDateTimeString(true, EncodeDateTime(2026, 12, 14, 15, 5, 7)),
              QStringLiteral("14th Dec 2026 3:05:07pm"));
    EXPECT_EQ(GetFullDateTimeString(false, EncodeDateTime(2026, 12, 22, 8, 0, 0)),
              QStringLiteral("22nd Dec 2026 8:00:00am"));
}

TEST(DateTimeText, OrdinalSuffixes) {
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow their
    // last digit.
    const std::pair<int, const char*> lvCases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                   {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                   {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto& [lvNumber, lvSuffix] : lvCases) {
        EXPECT_EQ(GetFirstSecondThird(lvNumber), QString::fromUtf8(lvSuffix)) << lvNumber;
    }
}

TEST(DateTimeText, FormatLanguage) {
    const TDateTime lvValue = EncodeDateTime(2026, 3, 4, 14, 7, 9, 5);
    // mm means minutes after an hour, even across a space, and the month elsewhere: "hh mm" gives
    // 14 07, but the unquoted mm after "mm" in quotation marks gives 03. An am/pm or a/p mark
    // turns 14 into 2 and keeps the case it is written in.
    const std::pair<const char*, const char*> lvCases[] = {
        {"ddd dd mmm yyyy", "Wed 04 Mar 2026"},
        {"hh:mm ddd dd mmm yyyy", "14:07 Wed 04 Mar 2026"},
        {"d/m/yy", "4/3/26"},
        {"dddd d mmmm", "Wednesday 4 March"},
        {"h:nn:ssam/pm", "2:07:09pm"},
        {"hh:nn AM/PM", "02:07 PM"},
        {"h a/p", "2 p"},
        {"'Time' hh'h'nn", "Time 14h07"},
        {"\"mm\" mm", "mm 03"},
        {"hh:nn:ss.zzz", "14:07:09.005"},
        {"DD-MM-YYYY", "04-03-2026"},
        {"hh mm", "14 07"},
    };
    for (const auto& [lvFormat, lvExpected] : lvCases) {
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(lvFormat), lvValue),
                  QString::fromUtf8(lvExpected))
            << lvFormat;
    }
}

TEST(DateTimeText, BuildStringNamesTheExecutableTime) {
    EXPECT_TRUE(GetProgramBuildString(true, true).startsWith(QStringLiteral("Build: ")));
    EXPECT_TRUE(
        GetProgramBuildString(false, false).startsWith(QStringLiteral("Program build date: ")));
    // Only a rough lower bound, since the time changes with each build.
    EXPECT_GT(GetProgramBuildDateTime(), EncodeDate(2020, 1, 1));
}

} // namespace
