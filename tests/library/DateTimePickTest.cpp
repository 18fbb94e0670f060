/*
 * Tests a date and time picker built from combo boxes, by changing its boxes in code and reading
 * back the variable it is bound to. The fixture supplies a clock fixed at 14 December 2026 and an
 * owner widget, so that the year list and today's date are known. Where a test binds a variable,
 * it chooses the picker's options first and calls Setup last.
 */
#include "fakes/FakeClock.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class DateTimePick : public ::testing::Test {
protected:
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(10, 15))};
    QWidget FOwner;
};

TEST_F(DateTimePick, TheYearsRunFromLastYearToTwoAhead) {
    TgxDateTimePick lvPick(&FOwner);
    // Item 0 is the year before the clock's 2026, so item 3 is 2028.
    EXPECT_EQ(lvPick.FYearComboBox->itemText(0), QStringLiteral("2025"));
    EXPECT_EQ(lvPick.FYearComboBox->itemText(3), QStringLiteral("2028"));
    EXPECT_EQ(lvPick.FHourComboBox->itemText(8), QStringLiteral("4 pm"));
}

TEST_F(DateTimePick, ADayBeyondTheMonthBecomesItsLastDay) {
    double lvWhen = EncodeDateTime(2027, 1, 31, 9, 0, 0);
    TgxDateTimePick lvPick(&FOwner);
    lvPick.SetUseTimes(true);
    lvPick.Setup(&lvWhen, GX_REAL_NUMBER);
    EXPECT_EQ(lvPick.FDayComboBox->currentText(), QStringLiteral("31"));
    // Index 1 is February, which has no 31st in 2027, so the day drops to 28 and the time stays at
    // 9:00. The bound double follows at once, without a separate save.
    lvPick.FMonthComboBox->setCurrentIndex(1);
    EXPECT_EQ(ToQDateTime(lvWhen), QDateTime(QDate(2027, 2, 28), QTime(9, 0)));
    EXPECT_EQ(lvPick.FDayComboBox->count(), 28);
}

TEST_F(DateTimePick, TimesBeforeTheWorkshopOpensShowEightAm) {
    TgxDateTimePick lvPick(&FOwner);
    lvPick.SetUseTimes(true);
    lvPick.SetDateTime(EncodeDateTime(2026, 12, 14, 7, 30, 0));
    EXPECT_EQ(lvPick.FHourComboBox->currentText(), QStringLiteral("8 am"));
    EXPECT_EQ(lvPick.FMinuteComboBox->currentText(), QStringLiteral("30"));
}

TEST_F(DateTimePick, ANoDateDayShowsThePanelAndAClickStoresToday) {
    TResizeInteger lvHolidayStart(0);
    lvHolidayStart.SetValue(4, 44000);
    TgxDateTimePick lvPick(&FOwner);
    int lvChanges = 0;
    lvPick.SetCallbackProcedure([&](TgxDateTimePick*) { ++lvChanges; });
    lvPick.Setup(TgxBinding(&lvHolidayStart, 4), GX_INTEGER_NUMBER);
    EXPECT_TRUE(lvPick.ShowsNoDate());
    EXPECT_EQ(lvPick.FNoDatePanel->text(), QStringLiteral("Click to enter a date"));
    EXPECT_TRUE(lvPick.FMonthComboBox->isHidden());
    lvPick.NoDatePanelOnClick();
    EXPECT_FALSE(lvPick.ShowsNoDate());
    EXPECT_EQ(lvHolidayStart.GetValue(4), int(EncodeDate(2026, 12, 14)));
    EXPECT_EQ(lvChanges, 1);
}

TEST_F(DateTimePick, AWholeDayIntegerAndMonthsAndYearsOnly) {
    int lvDay = int(EncodeDate(2026, 3, 5));
    TgxDateTimePick lvPick(&FOwner);
    lvPick.SetUseMonthsYears(true);
    lvPick.Setup(&lvDay, GX_INTEGER_NUMBER);
    EXPECT_TRUE(lvPick.FDayComboBox->isHidden());
    EXPECT_FALSE(lvPick.FMonthComboBox->isHidden());
    EXPECT_TRUE(lvPick.FHourComboBox->isHidden());
    // The years start at 2025, so index 2 is 2027. Day 5 must survive although its box is hidden.
    lvPick.FYearComboBox->setCurrentIndex(2);
    EXPECT_EQ(ToQDate(lvDay), QDate(2027, 3, 5));
}

} // namespace
