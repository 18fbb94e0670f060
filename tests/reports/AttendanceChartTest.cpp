// The attendance chart: its numbers from a small register worked out by
// hand, its drawing at two sizes, its SVG read back, and its page at the end
// of the attendance report.
#include "reports/AttendanceChart.h"
#include "fakes/FakePrinters.h"
#include "register/RegisterFixture.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTimeRoutines.h"

#include <QPainter>
#include <QXmlStreamReader>

namespace {
// The chart's bar colour as the tests look for it in pixels. It is compared through Near in each
// test, not for an exact match.
const QColor BAR_BLUE(0x3d, 0x6f, 0xb0);

// Each channel may differ by at most 39, so red 0x3d (61) accepts 22 to 100. White is 194 away in
// red and can't pass as a bar.
bool Near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 &&
           qAbs(a.blue() - b.blue()) < 40;
}

int Day(int pvMonth, int pvDay) {
    return int(EncodeDate(2026, pvMonth, pvDay));
}

// Sunday 22 November to Saturday 12 December 2026, open on Tuesdays and
// Thursdays. Nobody came in the first week.
class AttendanceChart : public RegisterFixture {
protected:
    AttendanceChart() {
        // The name holds <, > and &, which XML has to escape, and a group in braces. The SVG test
        // expects all of it back unchanged.
        FSettings.uvShedName = QStringLiteral("Men's <Shed> & Co {f72}");
        // Weekdays count from Sunday as 1, so 3 is Tuesday and 5 is Thursday.
        FSettings.uvShedOpenDays.SetValue(3, true);
        FSettings.uvShedOpenDays.SetValue(5, true);
        const int a = AddMember(QStringLiteral("Ann"), QStringLiteral("A"), 1001);
        const int b = AddMember(QStringLiteral("Bob"), QStringLiteral("B"), 1002);
        const int c = AddMember(QStringLiteral("Cal"), QStringLiteral("C"), 1003);
        const int d = AddMember(QStringLiteral("Dot"), QStringLiteral("D"), 1004);
        const int e = AddMember(QStringLiteral("Eve"), QStringLiteral("E"), 1005);
        // Dot is the difference between the two cases of the counting test: left out by default,
        // counted when pvUnfinancial is true.
        FRegister.uvMembersStatus.SetValue(d, 1); // unfinancial
        In(a, Day(12, 1), 9);
        In(a, Day(12, 1), 13); // twice on one day counts once
        In(a, Day(12, 3), 9);
        In(a, Day(12, 8), 9);
        In(b, Day(12, 1), 10);
        In(b, Day(12, 10), 10);
        // Cal also comes on Thursday of this week, so the week still counts one Cal, and Monday
        // must not gain a bar of its own.
        In(c, Day(11, 30), 9); // a Monday: a closed day, but in that week
        In(c, Day(12, 3), 10);
        In(d, Day(12, 1), 11);
        In(d, Day(12, 8), 11);
        In(e, Day(11, 1), 9); // before the period
    }

    // Logs a visit of two hours. Dividing by 24.0 matters: in whole numbers 9 / 24 would be 0 and
    // the visit would start at midnight. An hour above 21 would put the logout on the next day.
    void In(int pvMember, int pvDay, int pvHour) {
        AddLog(pvMember, pvDay + pvHour / 24.0, true);
        AddLog(pvMember, pvDay + (pvHour + 2) / 24.0, false);
    }

    // The period is 21 days, three whole weeks from Sunday to Saturday, so no week is cut short at
    // either end.
    TAttendanceChart Chart(bool pvUnfinancial = false) const {
        return AttendanceChartOf(FRegister, FSettings, Day(11, 22), Day(12, 12), pvUnfinancial);
    }
};

TEST_F(AttendanceChart, CountsEachMemberOnceADayAndOnceAWeekOverTheDaysAnyoneCameIn) {
    struct TCase {
        bool Unfinancial;
        QList<double> Averages; // Tuesday, Thursday
        QList<int> Weeks;
    };
    // Tuesdays: 1 Dec Ann, Bob (+Dot); 8 Dec Ann (+Dot): (2 + 1) / 2, (3 + 2) / 2.
    // Thursdays: 3 Dec Ann, Cal; 10 Dec Bob: (2 + 1) / 2.
    // Weeks: none; Ann, Bob, Cal (+Dot); Ann, Bob (+Dot).
    const TCase CASES[] = {{false, {1.5, 1.5}, {0, 3, 2}}, {true, {2.5, 1.5}, {0, 4, 3}}};
    for (const TCase& c : CASES) {
        const TAttendanceChart lvChart = Chart(c.Unfinancial);
        EXPECT_EQ(lvChart.Weekdays, (QList<int>{3, 5}));
        // Comparing doubles exactly works here because 1.5 and 2.5 have exact binary values.
        // Averages such as 1/3 would need a tolerance.
        EXPECT_EQ(lvChart.AveragePerDay, c.Averages) << c.Unfinancial;
        // The period has three Tuesdays, 24 November, 1 and 8 December, but somebody came on only
        // two. Dividing by three would give 3 / 3 = 1.0 instead of 3 / 2 = 1.5.
        EXPECT_EQ(lvChart.DaysOpen, (QList<int>{2, 2})) << "the empty first week is not counted";
        EXPECT_EQ(lvChart.WeekStarts, (QList<int>{Day(11, 22), Day(11, 29), Day(12, 6)}));
        // Unlike the averages, the weekly figures keep the empty first week, as a 0, so this list
        // stays in step with WeekStarts.
        EXPECT_EQ(lvChart.MembersPerWeek, c.Weeks) << c.Unfinancial;
    }
}

// The chart drawn into an image of the given size, with what went where.
struct TDrawnImage {
    QImage Image;
    TChartDrawn Drawn;
};
TDrawnImage Drawn(const TAttendanceChart& pvChart, QSize pvSize) {
    TDrawnImage lvResult{QImage(pvSize, QImage::Format_RGB32), {}};
    // A new QImage has undefined pixels. Without the fill, the check for white between the bars
    // would prove nothing.
    lvResult.Image.fill(Qt::white);
    QPainter lvPainter(&lvResult.Image);
    lvResult.Drawn = DrawAttendanceChart(lvPainter, QRectF(QPointF(0, 0), pvSize), pvChart);
    return lvResult;
}

TEST_F(AttendanceChart, IsDrawnAtAnySizeWithNoLabelOverAnotherAndBarsAsTallAsTheirAverages) {
    // This first chart only holds the early FirstDay; the assignment after it replaces the whole
    // chart. The period then runs to some 570 weeks, which crowds the weekly line and its labels.
    TAttendanceChart lvTenYears = Chart();
    lvTenYears.FirstDay = Day(1, 1) - 3650;
    lvTenYears = AttendanceChartOf(FRegister, FSettings, lvTenYears.FirstDay, Day(12, 12), false);
    for (const TAttendanceChart& lvChart : {Chart(), lvTenYears}) {
        for (const QSize lvSize : {QSize(900, 700), QSize(450, 350)}) {
            SCOPED_TRACE(lvSize.width());
            const TDrawnImage d = Drawn(lvChart, lvSize);
            const QList<QRectF>& lvLabels = d.Drawn.Labels;
            for (int i = 0; i < lvLabels.size(); ++i) {
                EXPECT_TRUE(QRectF(QPointF(0, 0), lvSize).contains(lvLabels.at(i)))
                    << "label " << i << " leaves the chart";
                // Starting at i + 1 tests each pair once and never a label against itself. Labels
                // that merely touch at an edge don't count as overlapping.
                for (int j = i + 1; j < lvLabels.size(); ++j) {
                    EXPECT_FALSE(lvLabels.at(i).intersects(lvLabels.at(j)))
                        << "labels " << i << " and " << j << " overlap " << lvLabels.at(i).x()
                        << "," << lvLabels.at(i).y() << "," << lvLabels.at(i).width() << ","
                        << lvLabels.at(i).height() << " / " << lvLabels.at(j).x() << ","
                        << lvLabels.at(j).y() << "," << lvLabels.at(j).width() << ","
                        << lvLabels.at(j).height();
                }
            }
            // The lines below index both bars, so a wrong number has to stop the test here.
            ASSERT_EQ(d.Drawn.Bars.size(), 2);
            // Both averages are 1.5 in either period, so the bars must be equally tall. The longer
            // period adds Eve's visit of 1 November, but that is a Sunday and changes neither
            // Tuesday nor Thursday.
            EXPECT_NEAR(d.Drawn.Bars.at(0).height(), d.Drawn.Bars.at(1).height(), 1);
            // In a bar the paint is the bar's; between the two bars the page.
            const QRectF lvBar = d.Drawn.Bars.at(0);
            EXPECT_TRUE(Near(d.Image.pixelColor(lvBar.center().toPoint()), BAR_BLUE));
            // Half-way between the facing edges of the bars, at the height of the first bar's
            // middle, where a bar drawn too wide would show.
            const QPoint lvBetween((d.Drawn.Bars.at(0).right() + d.Drawn.Bars.at(1).left()) / 2,
                                   int(lvBar.center().y()));
            EXPECT_EQ(d.Image.pixelColor(lvBetween), QColor(Qt::white));
            EXPECT_EQ(d.Drawn.Line.size(), lvChart.MembersPerWeek.size());
        }
    }
}

TEST_F(AttendanceChart, ItsSvgReadsBackWithTheShedsNameAsWritten) {
    QXmlStreamReader lvSvg(AttendanceChartSvg(Chart()));
    QStringList lvTexts;
    bool lvSvgElement = false;
    // A parse error also makes atEnd() true, so broken XML ends the loop and is reported by
    // hasError() after it.
    while (!lvSvg.atEnd()) {
        lvSvg.readNext();
        if (lvSvg.isStartElement() && lvSvg.name() == QLatin1String("svg")) {
            lvSvgElement = true;
        }
        if (lvSvg.isStartElement() && lvSvg.name() == QLatin1String("text")) {
            // readElementText undoes the escaping and moves on to the closing tag, so the list
            // holds the plain text a reader would see.
            lvTexts.append(lvSvg.readElementText().trimmed());
        }
    }
    EXPECT_FALSE(lvSvg.hasError()) << lvSvg.errorString().toStdString();
    EXPECT_TRUE(lvSvgElement);
    EXPECT_TRUE(lvTexts.contains(QStringLiteral("Men's <Shed> & Co {f72}")))
        << lvTexts.join(u'|').toStdString();
    for (const char* lvText : {"Tue", "Thu", "1.5", "Members in per week"}) {
        EXPECT_TRUE(lvTexts.contains(QLatin1String(lvText))) << lvText;
    }
    // The inline form starts at the element itself, with no XML declaration before it, as markup
    // set inside an HTML page needs.
    EXPECT_TRUE(AttendanceChartInlineSvg(Chart()).startsWith(QLatin1String("<svg")));
}

TEST_F(AttendanceChart, AFileIsSvgOrPngByItsEnding) {
    QString lvError;
    // The ending is in capitals on purpose: case must not matter.
    EXPECT_TRUE(AttendanceChartFile(Chart(), QStringLiteral("a.SVG"), lvError).startsWith("<?xml"));
    EXPECT_TRUE(
        AttendanceChartFile(Chart(), QStringLiteral("a.png"), lvError).startsWith("\x89PNG"));
    EXPECT_TRUE(lvError.isEmpty());
    // An ending it doesn't know gives no bytes and a message in lvError, which both good calls
    // before it left empty.
    EXPECT_TRUE(AttendanceChartFile(Chart(), QStringLiteral("a.gif"), lvError).isEmpty());
    EXPECT_FALSE(lvError.isEmpty());
}
TEST_F(AttendanceChart, TheAttendanceReportEndsWithItOnAPageOfItsOwnAndInHtmlButNotInText) {
    ImagePrinters lvPrinters;
    // These settings are shared, so the test resets them before its own changes and again at its
    // end.
    ResetPrintSystemSettings();
    // The settings keep the address of this local object, so it has to outlive the reports printed
    // through it.
    PrintSystemSettings().Printers = &lvPrinters;
    PrintSystemSettings().CloseWaitMs = 0;
    PrintSystemSettings().PrintSystemUseIntelligentFF = true;
    PrintSystemSettings().PrintSystemUsePrintoutImage = false;
    PrintSystemSettings().PrintSystemFileOutputDirectory = FHome.path() + QStringLiteral("/out");
    TReportChoice lvChoice;
    lvChoice.Kind = TReportKind::Attendance;
    lvChoice.Since = Day(11, 22);
    // Noon on the last day, so the report covers the same days as Chart().
    const TDateTime lvNow = Day(12, 12) + 0.5;
    // Looks at every second pixel both ways, a quarter of the page, so a count of 1000 stands for
    // about 4000 blue pixels.
    auto lvBluePixels = [](const QImage& pvPage) {
        int lvCount = 0;
        for (int y = 0; y < pvPage.height(); y += 2) {
            for (int x = 0; x < pvPage.width(); x += 2) {
                lvCount += Near(pvPage.pixelColor(x, y), BAR_BLUE) ? 1 : 0;
            }
        }
        return lvCount;
    };

    std::unique_ptr<TPrintSystem> lvPaper =
        StartReport(lvChoice, QStringLiteral("P"), FRegister, FSettings, lvNow);
    ASSERT_TRUE(lvPaper);
    lvPaper->PrinterClose(false);
    ASSERT_EQ(lvPrinters.Pages.size(), 2) << "the table, then the chart";
    EXPECT_EQ(lvBluePixels(lvPrinters.Pages.first()), 0);
    EXPECT_GT(lvBluePixels(lvPrinters.Pages.last()), 1000);
    // The chart takes its whole page: its bars (the top half of it) reach
    // half-way down, not a third (it kept its own proportions before).
    const QImage& lvChartPage = lvPrinters.Pages.last();
    int lvLowestBlue = -1;
    for (int y = 0; y < lvChartPage.height(); ++y) {
        // The inner loop leaves a row at its first blue pixel, as lvLowestBlue then equals y. The
        // last row to set it is the lowest; -1 means no blue at all.
        for (int x = 0; x < lvChartPage.width() && lvLowestBlue < y; x += 2) {
            if (Near(lvChartPage.pixelColor(x, y), BAR_BLUE)) {
                lvLowestBlue = y;
            }
        }
    }
    // Multiplying comes first because 45 / 100 in whole numbers is 0, and any blue below the top
    // row would then pass.
    EXPECT_GT(lvLowestBlue, lvChartPage.height() * 45 / 100)
        << "the bars' foot, " << 100 * lvLowestBlue / lvChartPage.height() << " % down the page";

    QStringList lvFiles;
    for (const char* lvDestination : {"H", "D"}) {
        std::unique_ptr<TPrintSystem> lvFile =
            StartReport(lvChoice, QLatin1String(lvDestination), FRegister, FSettings, lvNow,
                        FHome.path() + QStringLiteral("/out/attendance"));
        ASSERT_TRUE(lvFile);
        lvFile->PrinterClose(false);
        // The name passed in has no ending, so the file is found through OutputFilename, and read
        // only after PrinterClose.
        lvFiles.append(QString::fromUtf8(ReadFile(lvFile->OutputFilename)));
    }
    EXPECT_EQ(lvFiles.at(0).count(QStringLiteral("<svg")), 1);
    EXPECT_FALSE(lvFiles.at(1).contains(QStringLiteral("svg")));
    // Shows that the text file really holds the report; an empty file would also contain no svg.
    EXPECT_TRUE(lvFiles.at(1).contains(QStringLiteral("Ann A")));
    ResetPrintSystemSettings();
}
} // namespace
