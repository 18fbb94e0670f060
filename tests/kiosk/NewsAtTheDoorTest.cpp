// The news at the door without a window: said at a log-in, the heading's
// flashing with its beeps, and the dated updates of the quarter-hours.
#include "kiosk/KioskFixture.h"
#include "kiosk/NewsFlash.h"

#include <QDir>
#include <QFile>

namespace {

class NewsAtTheDoor : public DoorRules {
protected:
    // Starts each test with the news switched on and no flash running. The folder is made here
    // because opening a file for writing does not create the folders above it. mkpath also
    // succeeds when the folder is already there.
    NewsAtTheDoor() {
        FState.Settings.uvCallNews = true;
        StopNewsFlash(FState);
        EXPECT_TRUE(QDir(FState.uvHomeDir).mkpath(QStringLiteral("NewsFiles")));
    }
    // The pieces are simply joined, so uvHomeDir has to end in a separator.
    QString News(const QString& pvName = QStringLiteral("News.txt")) const {
        return FState.uvHomeDir + QStringLiteral("NewsFiles/") + pvName;
    }
    // An invalid date, passed as {}, leaves the file with the time of the real write, which comes
    // from the machine and not from FClock. A failed ASSERT in here leaves this helper but not the
    // test that called it.
    void WriteNews(const QString& pvName, const QByteArray& pvText, const QDateTime& pvMade) {
        QFile lvFile(News(pvName));
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvText);
        lvFile.close();
        // Dated once written: the write itself would date it again.
        if (pvMade.isValid()) {
            // ReadWrite, because opening with WriteOnly alone would empty the file that was just
            // written.
            ASSERT_TRUE(lvFile.open(QIODevice::ReadWrite));
            ASSERT_TRUE(lvFile.setFileTime(pvMade, QFileDevice::FileModificationTime));
        }
    }
    // Today's news, made at eight this morning.
    void WriteTodaysNews() {
        WriteNews(QStringLiteral("News.txt"), "Lathe mended\r\n",
                  QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    }
    void Second() {
        // The clock moves before the tick, so the tick sees the new second.
        FClock.Advance(1000);
        FKiosk.ClockTick();
    }
    void TickAt(int pvHour, int pvMinute) {
        // The clock jumps straight to the time, with no ticks for the minutes between.
        FClock.Set(QDateTime(QDate(2026, 12, 14), QTime(pvHour, pvMinute)));
        FKiosk.ClockTick();
    }
};

TEST_F(NewsAtTheDoor, TodaysNewsIsSaidAtLogInAndTheHeadingFlashesWithBeepsThenStops) {
    WriteTodaysNews();
    Type(QStringLiteral("1002\r"));
    const QStringList lvSaid = Spoken();
    // More may be said after the greeting, so only the first two are compared, and their order
    // matters: news, then welcome.
    ASSERT_GE(lvSaid.size(), 2);
    EXPECT_EQ(lvSaid.mid(0, 2),
              (QStringList{QStringLiteral("News updated today"), QStringLiteral("Welcome Bob")}));

    // The call itself gives the first flash, each second the next.
    const int lvMax = FState.Settings.uvFlashNewsMax;
    // Runs five seconds past the limit to show that the beeps stop by themselves. With a limit of
    // 3, for example, 8 seconds would pass and 4 beeps be heard: one at the log-in and three from
    // the ticks.
    for (int s = 0; s < lvMax + 5; ++s) {
        Second();
    }
    EXPECT_EQ(FFakes.Beep->Beeps.size(), lvMax + 1);
    EXPECT_EQ(FFakes.Beep->Beeps.first(), QStringLiteral("500 Hz 100 ms"));
    ASSERT_GE(FView.NewsHeadings.size(), 2);
    EXPECT_FALSE(FView.NewsHeadings.at(0)) << "dark first";
    EXPECT_TRUE(FView.NewsHeadings.at(1));
    EXPECT_TRUE(FView.NewsHeadings.last()) << "then lit for good";
}

TEST_F(NewsAtTheDoor, ASilentMemberHearsNoNewsAndNoFlashOrBeepFollows) {
    WriteTodaysNews();
    FState.Register.uvMembersVoice.SetValue(2, VOICE_SILENT);
    Type(QStringLiteral("1002\r"));
    // Two ticks, as a flash that had started at the log-in would beep again on each.
    Second();
    Second();
    EXPECT_TRUE(FFakes.Beep->Beeps.isEmpty());
    // The heading may still be set to lit, so the check is for the absence of a dark one, not for
    // an empty list.
    EXPECT_FALSE(FView.NewsHeadings.contains(false)) << "never dark";
}

TEST_F(NewsAtTheDoor, WithNoFlashesSetTheHeadingNeverFlashes) {
    // Zero also takes away the first flash, the one given by the call itself, while the news is
    // still spoken.
    FState.Settings.uvFlashNewsMax = 0;
    WriteTodaysNews();
    Type(QStringLiteral("1002\r"));
    EXPECT_TRUE(Spoken().contains(QStringLiteral("News updated today")));
    Second();
    Second();
    EXPECT_TRUE(FFakes.Beep->Beeps.isEmpty());
    EXPECT_TRUE(FView.NewsHeadings.isEmpty());
}

TEST_F(NewsAtTheDoor, ADatedUpdateReplacesTheNewsOnItsDayAndABadNameIsANotice) {
    // The names carry day, month and year: 14122026 is the day these tests run on, and 31022026
    // would be 31 February, which does not exist.
    WriteNews(QStringLiteral("News.txt"), "old news\r\n", {});
    WriteNews(QStringLiteral("News14122026.txt"), "today's update\r\n", {});
    WriteNews(QStringLiteral("News31022026.txt"), "never\r\n", {});
    FKiosk.LoadRegister();
    FKiosk.PlanQuarterHours();
    FKiosk.Housekeeping(); // as at start-up, once the window is up
    // Told at the door without a question.
    ASSERT_EQ(FState.Notices.Shown().size(), 1);
    EXPECT_TRUE(FState.Notices.Shown().first().contains(
        QStringLiteral("Badly named News Updates File: News31022026.txt")));
    EXPECT_TRUE(FPopups.isEmpty()) << qPrintable(FPopups.join(QLatin1Char('\n')));
    // Takes the bad name away, so that the ticks below find just the update for the 14th.
    ASSERT_TRUE(QFile::remove(News(QStringLiteral("News31022026.txt"))));

    // This tick falls inside a quarter. The count is taken after it, so that the rise below comes
    // from 10:15 alone.
    TickAt(10, 7);
    const int lvShownBefore = FView.NewsShown;
    TickAt(10, 15);
    EXPECT_GT(FView.NewsShown, lvShownBefore) << "the board is read again each quarter-hour";
    QFile lvNews(News());
    ASSERT_TRUE(lvNews.open(QIODevice::ReadOnly));
    // The whole file is compared, which shows that the old news is gone and not merely added to.
    EXPECT_EQ(lvNews.readAll(), QByteArray("today's update\r\n"))
        << "the update is put in place on its day";
}

} // namespace
