/*
 * Drives the quarter-hour schedule and the first aid record with made-up times, so no real clock
 * is involved. The first test ticks the schedule and watches which steps run and which quarter it
 * remembers. The second feeds duty times for officers into a register and reads back the start and
 * end pairs kept for them.
 */
#include "attendance/FirstAidDuty.h"
#include "kiosk/QuarterHourSchedule.h"
#include "register/RegisterFixture.h"

namespace {

// The day is fixed, so tests differ in the time of day alone.
TDateTime At(int pvHour, int pvMinute) {
    return EncodeDateTime(2026, 12, 14, pvHour, pvMinute, 0);
}

TEST(QuarterHourSchedule, NothingInTheStartingQuarterThenEveryStepInOrder) {
    TQuarterHourSchedule lvSchedule;
    QStringList lvRan;
    lvSchedule.AddStep(QStringLiteral("first aid"), [&](int pvQuarter) {
        lvRan.append(QStringLiteral("first aid %1").arg(pvQuarter));
    });
    lvSchedule.AddStep(QStringLiteral("time call"), [&](int pvQuarter) {
        lvRan.append(QStringLiteral("time call %1").arg(pvQuarter));
    });

    // 10:07 lies in quarter 10 * 4 + 0 = 40. The first tick just remembers that quarter, and 10:14
    // is still in it, so no step runs.
    EXPECT_TRUE(lvSchedule.Tick(At(10, 7), false));
    EXPECT_TRUE(lvSchedule.Tick(At(10, 14), false));
    EXPECT_TRUE(lvRan.isEmpty()) << "not in the quarter the program started in";
    EXPECT_EQ(lvSchedule.uvPreviousQHour, 40);

    // 10:15 opens quarter 41, and the steps run in the order they were added. 10:29 is in the same
    // quarter and adds nothing.
    EXPECT_TRUE(lvSchedule.Tick(At(10, 15), false));
    EXPECT_EQ(lvRan, (QStringList{QStringLiteral("first aid 41"), QStringLiteral("time call 41")}));
    EXPECT_TRUE(lvSchedule.Tick(At(10, 29), false));
    EXPECT_EQ(lvRan.size(), 2);

    // A tick in rollback mode returns false and leaves the remembered quarter at 41. Quarter 42 is
    // therefore still due and runs at 10:32, the first tick after the mode ends.
    EXPECT_FALSE(lvSchedule.Tick(At(10, 30), true)) << "rollback mode stops the tick short";
    EXPECT_FALSE(lvSchedule.Tick(At(10, 31), true));
    EXPECT_EQ(lvRan.size(), 2);
    EXPECT_EQ(lvSchedule.uvPreviousQHour, 41);
    EXPECT_TRUE(lvSchedule.Tick(At(10, 32), false));
    EXPECT_EQ(lvRan.last(), QStringLiteral("time call 42"));
}

using FirstAidDuty = RegisterFixture;

TEST_F(FirstAidDuty, PairsGrowWhileTheOfficerStaysAndGapsStartNewOnes) {
    const QString lvFormat = FSettings.uvDateTimeFormat;
    const int lvOfficer = AddMember(QStringLiteral("Ann"), QStringLiteral("Smith"), 1001);
    RecordFirstAidDuty(FRegister, 0, At(9, 15), lvFormat);
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetLength(lvOfficer), 0)
        << "no officer, nothing kept";

    // The first record makes a whole pair at once, so the length goes from 0 to 2. The next
    // quarter moves the end from 9:15 to 9:30 and leaves the start alone.
    RecordFirstAidDuty(FRegister, lvOfficer, At(9, 15), lvFormat);
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetLength(lvOfficer), 2);
    RecordFirstAidDuty(FRegister, lvOfficer, At(9, 30), lvFormat);
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetLength(lvOfficer), 2);
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetValue(lvOfficer, 1), At(9, 15));
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetValue(lvOfficer, 2), At(9, 30));

    // 10:15 is 45 minutes after the last end at 9:30, too long to extend that pair. The new pair
    // starts and ends at 10:15.
    RecordFirstAidDuty(FRegister, lvOfficer, At(10, 15), lvFormat);
    ASSERT_EQ(FRegister.uvMembersFirstAidDate.GetLength(lvOfficer), 4) << "a gap starts a new pair";
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetValue(lvOfficer, 3), At(10, 15));
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetValue(lvOfficer, 4), At(10, 15));
    EXPECT_TRUE(QFile::exists(DataFile())) << "each change is saved";

    const int lvOther = AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"), 1002);
    // A lone real time has no end to extend, so the record is left as it is. A lone 0.0 counts as
    // empty, and the new pair is written over it, giving length 2 rather than 3.
    FRegister.uvMembersFirstAidDate.SetValue(lvOther, 1, At(8, 0));
    RecordFirstAidDuty(FRegister, lvOther, At(9, 15), lvFormat);
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetLength(lvOther), 1) << "a single entry is left";
    FRegister.uvMembersFirstAidDate.SetValue(lvOther, 1, 0.0);
    RecordFirstAidDuty(FRegister, lvOther, At(9, 15), lvFormat);
    EXPECT_EQ(FRegister.uvMembersFirstAidDate.GetLength(lvOther), 2)
        << "a filler starts the first pair";
}

} // namespace
