/*
 * Sets the kiosk's clock to chosen times, ticks it once at each, and checks the work done when a
 * tick lands in a new quarter-hour. Start has to come first: it reads the register, plans the work
 * and clears what was said so far, so that later checks hear the ticks and not the start-up.
 * TickAt then moves the clock and runs the work, whose traces are read from the voices, the
 * register, the notices and, through LogText, the log. Quarters are numbered through the day, four
 * to the hour, and the work is skipped while the number is unchanged.
 */
#include "kiosk/KioskFixture.h"
#include "kiosk/KioskStart.h"
#include "safety/DiskSpace.h"
#include "support/DateTimeRoutines.h"

#include <QDir>
#include <QFile>

namespace {

// The kiosk's clock without a window: the register read as at start-up (which
// takes the quarter-hour it starts in), the quarter-hour work planned, the
// log written in the home folder.
class QuarterHours : public DoorRules {
protected:
    QuarterHours() {
        // The log goes into the test's own home folder, where LogText looks for it.
        OpenKioskLog(FState.uvHomeDir);
        // The function reads FFreeBytes each time it is called, so a test can change the free
        // space halfway through.
        FState.FreeBytes = [this](const QString&) { return FFreeBytes; };
    }

    void Start() {
        FKiosk.LoadRegister();
        FKiosk.PlanQuarterHours();
        FFakes.Voices->Calls.clear();
    }

    void TickAt(int pvHour, int pvMinute, int pvDaysOn = 0) {
        FClock.Set(QDateTime(QDate(2026, 12, 14).addDays(pvDaysOn), QTime(pvHour, pvMinute, 0)));
        FKiosk.ClockTick();
    }

    // Joins the log files oldest first: QDir::Time alone puts the newest first, and Reversed turns
    // that round. A place further on in the text therefore means later in time, which the check of
    // the order of the work relies on. A file that cannot be opened is left out.
    QString LogText() const {
        QDir lvFolder(FState.uvHomeDir + DIRECTORY_LOGFILE);
        QString lvText;
        for (const QString& lvName : lvFolder.entryList({QStringLiteral("*.log")}, QDir::Files,
                                                        QDir::Time | QDir::Reversed)) {
            QFile lvFile(lvFolder.filePath(lvName));
            if (lvFile.open(QIODevice::ReadOnly)) {
                lvText += QString::fromUtf8(lvFile.readAll());
            }
        }
        return lvText;
    }

    // Ample room (1 TiB), so that the disk warning stays out of the tests that are not about it.
    // The LL is needed, as a plain int cannot be shifted by 40.
    qint64 FFreeBytes = 1LL << 40;
};

TEST_F(QuarterHours, TheWorkRunsFromTheFirstNewQuarterInItsOrder) {
    QFile lvJokes(FState.uvHomeDir + QStringLiteral("Jokes.dat"));
    ASSERT_TRUE(lvJokes.open(QIODevice::WriteOnly));
    // Two jokes under a two-line heading. The third telling below is the first joke again, so
    // neither the heading nor the closing line counts as a joke.
    lvJokes.write("Jokes\r\n----\r\nFirst joke\r\nSecond joke\r\n##_##\r\n");
    lvJokes.close();
    FState.Settings.uvCallJokes = true;
    Start();
    FState.Officers.FirstAid = 1;

    TickAt(10, 7);
    TickAt(10, 14);
    EXPECT_TRUE(Spoken().isEmpty()) << "nothing in the quarter the kiosk started in";
    EXPECT_EQ(FState.Register.uvMembersFirstAidDate.GetLength(1), 0);

    TickAt(10, 15);
    EXPECT_EQ(Spoken(),
              (QStringList{QStringLiteral("Quarter past  10"), QStringLiteral("First joke")}));
    // One quarter on duty gives two entries, the start and the end of a spell.
    EXPECT_EQ(FState.Register.uvMembersFirstAidDate.GetLength(1), 2);
    EXPECT_EQ(FState.Settings.uvJokeNo, 2);
    const QString lvLog = LogText();
    // 10:15 is quarter 10 * 4 + 1 = 41, and the one before it is 40. The new number is stored
    // last, after the work.
    const QStringList lvOrder = {QStringLiteral("QHour run 41 40"),
                                 QStringLiteral("First Aid: Ann Adams"),
                                 QStringLiteral("PlaySound, -1"),
                                 QStringLiteral("Jokes..."),
                                 QStringLiteral("Enter proc           : StartupTasksIfNotRebooted"),
                                 QStringLiteral("Set previous: 41")};
    qsizetype lvAt = 0; // the start-up housekeeping took quarter 40
    for (const QString& lvStep : lvOrder) {
        // Each step is looked for from the place of the one before and must lie beyond it. A
        // missing step gives -1 and fails, but qMax keeps the old place, so the remaining steps
        // are still checked in order.
        const qsizetype lvNext = lvLog.indexOf(lvStep, lvAt);
        EXPECT_GT(lvNext, lvAt) << qPrintable(lvStep);
        lvAt = qMax(lvAt, lvNext);
    }

    FFakes.Voices->Calls.clear();
    TickAt(11, 0);
    EXPECT_EQ(Spoken(),
              (QStringList{QStringLiteral("11 o'clock "), QStringLiteral("Time for a cup of tea"),
                           QStringLiteral("Second joke")}));
    FFakes.Voices->Calls.clear();
    TickAt(11, 15);
    // Entry 0 is the time, so the joke is entry 1.
    EXPECT_EQ(Spoken().value(1), QStringLiteral("First joke")) << "the jokes start again";
}

TEST_F(QuarterHours, FirstAidDutyPairsFollowTheOfficer) {
    // Starting at 9:05 uses up the quarter from 9:00, so duty is first recorded at 9:15.
    FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 0)));
    Start();
    FState.Settings.uvCallQHour = false;
    FState.Settings.uvCallJokes = false;
    FState.Officers.FirstAid = 1;
    TickAt(9, 5);
    TickAt(9, 15);
    TickAt(9, 30);
    // With nobody on duty, 9:45 and 10:00 add nothing. The spell so far began as 09:15 to 09:15
    // and had its end moved to 09:30; the officer's return at 10:45 opens a second one, with start
    // and end alike until another quarter passes.
    FState.Officers.FirstAid = 0;
    TickAt(9, 45);
    TickAt(10, 0);
    FState.Officers.FirstAid = 1;
    TickAt(10, 45);

    const TResizeDoubleX2& lvDuty = FState.Register.uvMembersFirstAidDate;
    ASSERT_EQ(lvDuty.GetLength(1), 4);
    const QStringList lvExpected = {QStringLiteral("09:15"), QStringLiteral("09:30"),
                                    QStringLiteral("10:45"), QStringLiteral("10:45")};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(ToQDateTime(lvDuty.GetValue(1, i)).toString(QStringLiteral("hh:mm")),
                  lvExpected.at(i - 1));
    }
    EXPECT_TRUE(LogText().contains(QStringLiteral("First Aid: none")));
}

TEST_F(QuarterHours, ADiskRunningLowIsANoticeOnceADay) {
    FFreeBytes = 300LL << 20;
    Start();
    FKiosk.Housekeeping(); // as the window does once it is shown
    const QString lvWarning =
        QStringLiteral("The disk is nearly full: 300 MB free, the kiosk wants 500 MB. Sign-ins "
                       "are saved while there is room; please free some space.");
    EXPECT_TRUE(FPopups.isEmpty()) << qPrintable(FPopups.join(QLatin1Char('\n')));
    ASSERT_EQ(FState.Notices.Shown().size(), 1);
    EXPECT_TRUE(FState.Notices.Shown().first().contains(lvWarning));
    const QString lvSaid = QStringLiteral("The disk is nearly full");
    // Start cleared the voices, so this one came from Housekeeping.
    EXPECT_EQ(Spoken().count(lvSaid), 1);
    TickAt(10, 15);
    TickAt(10, 30);
    EXPECT_EQ(Spoken().count(lvSaid), 1) << "once a day";
    EXPECT_EQ(LogText().count(QStringLiteral("=== ") + lvWarning), 4)
        << "at each of three checks, and the notice";

    // Dismissed, so that the notice counted after the next tick is a new one. The voices are not
    // cleared, so their count runs on from 1 to 2.
    FState.Notices.DismissAll();
    TickAt(9, 0, 1);
    EXPECT_EQ(FState.Notices.Shown().size(), 1);
    EXPECT_EQ(Spoken().count(lvSaid), 2) << "and again the next day";
    FState.Notices.DismissAll();
    // 600 MB is above the 500 MB wanted, so the third day brings no notice and the spoken count
    // stays at 2.
    FFreeBytes = 600LL << 20;
    TickAt(9, 0, 2);
    EXPECT_TRUE(FState.Notices.Shown().isEmpty());
    EXPECT_EQ(Spoken().count(lvSaid), 2);

    // The register's size goes in as bytes, the setting as megabytes, and the answer is in bytes:
    // ten times 200 MB is 2000 MB, which outweighs the 500.
    EXPECT_EQ(DiskSpaceWanted(200LL << 20, 500), 2000LL << 20) << "ten times a large register";
}

} // namespace
