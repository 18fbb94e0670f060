// The attendance chart drawn with the painter: on a report's page, into an
// SVG, or into a PNG. Every size follows the area, so the chart reads the
// same on the preview, on paper and in a newsletter.
#include "reports/AttendanceChart.h"

#include "support/DateTime.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgGenerator>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {
// File-wide colours, so the bars, the weekly line and the grid look the same on each output.
const QColor BAR_COLOUR(0x3d, 0x6f, 0xb0);
const QColor LINE_COLOUR(0xc0, 0x50, 0x30);
const QColor GRID_COLOUR(0xdd, 0xdd, 0xdd);
const QString WEEKDAYS[] = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                            QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                            QStringLiteral("Sat")};

// A step of 1, 2 or 5 times a power of ten, at least 1 (members are whole),
// that divides pvMax into no more than pvMostTicks parts.
double TickStep(double pvMax, int pvMostTicks) {
    // The step is the first one large enough: 130 members over 4 ticks need 32.5 each, the power
    // of ten is 10, and of 10, 20 and 50 the first to reach 32.5 is 50. qMax keeps a tick count of
    // 0 from dividing by zero.
    const double lvRaw = pvMax / qMax(1, pvMostTicks);
    // A smaller step would put fractions of a member on the axis, so 3 members over 6 ticks still
    // step by 1. A pvMax of 0 ends here too, before log10 would be asked for it.
    if (lvRaw <= 1) {
        return 1;
    }
    const double lvPower = std::pow(10.0, std::floor(std::log10(lvRaw)));
    for (const double lvTimes : {1.0, 2.0, 5.0, 10.0}) {
        if (lvTimes * lvPower >= lvRaw) {
            return lvTimes * lvPower;
        }
    }
    // Catches rounding in log10 or pow that leaves 10 * lvPower a hair under lvRaw.
    return 10 * lvPower;
}

// One label along the weekly line: the week it stands under and its text.
struct TWeekLabel {
    // An index into the chart's weeks, counted from 0, not a day number.
    int Week;
    QString Text;
};

// The labels of one way of marking the weeks: every pvStep-th week, month
// or year, as the week that holds its first day.
std::vector<TWeekLabel> WeekLabels(const QList<int>& pvWeekStarts, int pvLevel, int pvStep) {
    std::vector<TWeekLabel> lvLabels;
    // No period is negative, so the first week counts as a new period even when its month or year
    // began earlier.
    int lvPeriod = -1;
    for (int w = 0; w < pvWeekStarts.size(); ++w) {
        int lvYear = 0;
        int lvMonth = 0;
        int lvDay = 0;
        // The week's last day decides its month and year. A week starting on the 29th of a 31-day
        // month ends on the 4th of the next one, holds that month's first day, and so is labelled
        // with it.
        DecodeDate(pvWeekStarts.at(w) + 6, lvYear, lvMonth, lvDay);
        // One running number per period: the week's index, the months counted through the years,
        // or the year. Two weeks with the same number lie in the same period, and only the first
        // of them can get a label.
        const int lvThis = pvLevel == 0 ? w : pvLevel == 1 ? lvYear * 12 + lvMonth - 1 : lvYear;
        if (lvThis == lvPeriod) {
            continue;
        }
        lvPeriod = lvThis;
        // As a year adds 12 to the month number, steps of 2, 3 and 6 fall on the same months each
        // year: step 3 marks January, April, July and October, whichever week the chart starts
        // with. Weeks are counted from the chart's first one instead.
        if (lvThis % pvStep != 0) {
            continue;
        }
        // A week is named by its first day, but a month or year by the same last day that chose it
        // above; the first day could still show the month before.
        const int lvShown = pvWeekStarts.at(w) + (pvLevel == 0 ? 0 : 6);
        lvLabels.push_back({w, FormatStoredTime(pvLevel == 0   ? QStringLiteral("d mmm")
                                                : pvLevel == 1 ? QStringLiteral("mmm yyyy")
                                                               : QStringLiteral("yyyy"),
                                                lvShown)});
    }
    return lvLabels;
}

// Draws one chart in a single call of Draw: the title lines, the bar panel, then the weekly line
// below it. Each panel first asks Axes for its plot rectangle and the value at its top, and scales
// its data by both. The painter and the chart are held by reference and must outlive the object.
// FDrawn collects the places of bars, labels and points in the order they are drawn.
class TChartPainter {
public:
    TChartPainter(QPainter& pvPainter, const QRectF& pvArea, const TAttendanceChart& pvChart)
        : p(pvPainter), FArea(pvArea), c(pvChart), FUnit(pvArea.height() / 42.0) {}

    TChartDrawn Draw() {
        // Fonts, pens, the brush and render hints change on the way; the matching restore gives
        // the caller's painter back as it was.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(FArea, Qt::white);
        const double x0 = FArea.left();
        double y = FArea.top() + 0.5 * FUnit;
        SetFont(1.6, true);
        // y moves on by the height the text really took, not by the rectangle offered, so the next
        // line follows closely in any font.
        y += Text(QRectF(x0, y, FArea.width(), 2 * FUnit), Qt::AlignHCenter | Qt::AlignTop,
                  c.ShedName.isEmpty() ? QStringLiteral("Attendance") : c.ShedName);
        SetFont(1.0, false);
        y += Text(QRectF(x0, y, FArea.width(), 1.5 * FUnit), Qt::AlignHCenter | Qt::AlignTop,
                  QStringLiteral("Members in from ") +
                      FormatStoredTime(QStringLiteral("d mmm yyyy"), c.FirstDay) +
                      QStringLiteral(" to ") +
                      FormatStoredTime(QStringLiteral("d mmm yyyy"), c.LastDay));
        // The bars end at 54% of the height and the line panel begins one unit lower. In an area
        // 420 high a unit is 10, the middle lies at 226.8 and the line panel runs from 236.8 to
        // 420.
        const double lvMiddle = FArea.top() + FArea.height() * 0.54;
        DrawBars(QRectF(x0, y + FUnit, FArea.width(), lvMiddle - y - FUnit));
        DrawLine(QRectF(x0, lvMiddle + FUnit, FArea.width(), FArea.bottom() - lvMiddle - FUnit));
        p.restore();
        return FDrawn;
    }

private:
    void SetFont(double pvUnits, bool pvBold) {
        QFont lvFont(QStringLiteral("DejaVu Sans"));
        // Sized in pixels from the area, so text grows with the chart; at least 4, as a tiny area
        // would otherwise round to a size of 0, which QFont does not accept.
        lvFont.setPixelSize(qMax(4, int(std::lrint(pvUnits * FUnit))));
        lvFont.setBold(pvBold);
        p.setFont(lvFont);
        p.setPen(Qt::black);
    }

    // Measured for the painter's own device and current font, so SetFont must come before it.
    QFontMetricsF Metrics() const { return QFontMetricsF(p.font(), p.device()); }

    // Draws a text aligned in pvRect; records where it went and answers its height.
    double Text(const QRectF& pvRect, int pvAlign, const QString& pvText) {
        QRectF lvUsed;
        // lvUsed receives the rectangle the text really covers, which can be smaller or larger
        // than pvRect.
        p.drawText(pvRect, pvAlign | Qt::TextSingleLine, pvText, &lvUsed);
        FDrawn.Labels.append(lvUsed);
        return lvUsed.height();
    }

    // A caption above a plot, the y axis with its grid, and the plot's own
    // rectangle (inside the axes) for the caller to fill.
    QRectF Axes(const QRectF& pvPanel, const QString& pvCaption, double pvMax, double& pvTop) {
        SetFont(1.1, true);
        const double lvCaption =
            Text(QRectF(pvPanel.left() + FUnit, pvPanel.top(), pvPanel.width(), 1.6 * FUnit),
                 Qt::AlignLeft | Qt::AlignTop, pvCaption);
        // This font stays set on return: the tick labels use it, and DrawBars measures and writes
        // its own labels with it.
        SetFont(0.9, false);
        const double lvLine = Metrics().height();
        // One text line is kept free above the plot, for the figure over a full-height bar, and
        // two below it for the weekday or week labels. That makes the three lines taken off the
        // height.
        QRectF lvPlot(pvPanel.left(), pvPanel.top() + lvCaption + lvLine, pvPanel.width(),
                      pvPanel.height() - lvCaption - 3 * lvLine);
        // At least two text heights per tick keep the numbers apart; a plot too low for that still
        // gets one tick.
        const int lvMostTicks = qMax(1, int(lvPlot.height() / (2 * lvLine)));
        const double lvStep = TickStep(pvMax, lvMostTicks);
        // The axis ends on a whole step: 37 members with a step of 10 give a top of 40 and 4
        // ticks. With no members at all the top is one step, so callers can divide by pvTop.
        pvTop = qMax(lvStep, std::ceil(pvMax / lvStep) * lvStep);
        const int lvTicks = int(std::lrint(pvTop / lvStep));
        // The top value has the most digits before the point, so its width serves for the whole
        // column of numbers. The left edge can be set only now, as it depends on pvTop.
        const double lvLabelWidth = Metrics().horizontalAdvance(QString::number(pvTop)) + FUnit;
        lvPlot.setLeft(pvPanel.left() + lvLabelWidth + FUnit);
        lvPlot.setRight(pvPanel.right() - FUnit);
        for (int i = 0; i <= lvTicks; ++i) {
            const double lvY = lvPlot.bottom() - lvPlot.height() * i / lvTicks;
            // Tick 0 is the x axis itself and is black; the others are pale grid lines. The pen
            // goes back to black before the number is written.
            p.setPen(QPen(i == 0 ? Qt::black : GRID_COLOUR, qMax(1.0, FUnit / 10)));
            p.drawLine(QPointF(lvPlot.left(), lvY), QPointF(lvPlot.right(), lvY));
            p.setPen(Qt::black);
            Text(QRectF(pvPanel.left(), lvY - lvLine / 2, lvLabelWidth, lvLine),
                 Qt::AlignRight | Qt::AlignVCenter, QString::number(lvStep * i));
        }
        p.setPen(QPen(Qt::black, qMax(1.0, FUnit / 10)));
        p.drawLine(lvPlot.bottomLeft(), lvPlot.topLeft());
        return lvPlot;
    }

    void DrawBars(const QRectF& pvPanel) {
        double lvMax = 0;
        for (const double lvAverage : c.AveragePerDay) {
            lvMax = qMax(lvMax, lvAverage);
        }
        double lvTop = 1;
        const QRectF lvPlot =
            Axes(pvPanel, QStringLiteral("Average members in per day"), lvMax, lvTop);
        // Each weekday gets an equal slot; with no weekdays the divisor is 1 and the loop below
        // draws nothing.
        const double lvSlot = lvPlot.width() / qMax<qsizetype>(1, c.Weekdays.size());
        const double lvLine = Metrics().height();
        for (int i = 0; i < c.Weekdays.size(); ++i) {
            const double lvLeft = lvPlot.left() + i * lvSlot;
            // AveragePerDay is read with the index of Weekdays, so it must be at least as long.
            const double lvHeight = lvPlot.height() * c.AveragePerDay.at(i) / lvTop;
            const QRectF lvBar(lvLeft + 0.2 * lvSlot, lvPlot.bottom() - lvHeight, 0.6 * lvSlot,
                               lvHeight);
            p.fillRect(lvBar, BAR_COLOUR);
            FDrawn.Bars.append(lvBar);
            // Weekdays count from 1 for Sunday. The bound keeps a number outside 1 to 7 within the
            // table, so 0 shows as Sun and 9 as Sat.
            Text(QRectF(lvLeft, lvPlot.bottom() + 0.2 * lvLine, lvSlot, lvLine),
                 Qt::AlignHCenter | Qt::AlignTop, WEEKDAYS[qBound(1, c.Weekdays.at(i), 7) - 1]);
            // y grows downwards, so qMax picks the lower place: the figure sits just above its
            // bar, but no higher than the free line Axes left over the plot.
            const double lvAboveBar = qMax(lvPlot.top() - lvLine, lvBar.top() - lvLine * 1.1);
            Text(QRectF(lvLeft, lvAboveBar, lvSlot, lvLine), Qt::AlignHCenter | Qt::AlignBottom,
                 QString::number(c.AveragePerDay.at(i), 'f', 1));
        }
    }

    void DrawLine(const QRectF& pvPanel) {
        int lvMax = 0;
        for (const int lvMembers : c.MembersPerWeek) {
            lvMax = qMax(lvMax, lvMembers);
        }
        double lvTop = 1;
        const QRectF lvPlot = Axes(pvPanel, QStringLiteral("Members in per week"), lvMax, lvTop);
        // Without weeks this is 1, which keeps lvX from dividing by zero.
        const qsizetype lvWeeks = qMax<qsizetype>(1, c.MembersPerWeek.size());
        auto lvX = [&](int pvWeek) {
            // The middle of the week's slot: 4 weeks on a plot 400 wide lie at 50, 150, 250 and
            // 350 from its left edge.
            return lvPlot.left() + (pvWeek + 0.5) * lvPlot.width() / lvWeeks;
        };
        QPolygonF lvPoints;
        for (int w = 0; w < c.MembersPerWeek.size(); ++w) {
            lvPoints.append(QPointF(lvX(w), lvPlot.bottom() -
                                                lvPlot.height() * c.MembersPerWeek.at(w) / lvTop));
        }
        p.setPen(
            QPen(LINE_COLOUR, qMax(1.0, FUnit / 5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline through one point has no length, so a single week is shown as a dot.
        if (lvPoints.size() == 1) {
            p.setBrush(LINE_COLOUR);
            p.drawEllipse(lvPoints.first(), FUnit / 3, FUnit / 3);
        } else {
            p.drawPolyline(lvPoints);
        }
        FDrawn.Line = QList<QPointF>(lvPoints.begin(), lvPoints.end());
        // The same lvX places points and week marks, so each mark stands straight under its point.
        DrawWeekLabels(lvPlot, lvX);
    }

    // The weeks marked as finely as their labels allow without touching:
    // each week, then months, then years.
    void DrawWeekLabels(const QRectF& pvPlot, const std::function<double(int)>& pvX) {
        SetFont(0.9, false);
        const QFontMetricsF lvMetrics = Metrics();
        const double lvGap = FUnit;
        struct TWay {
            int Level;
            int Step;
        };
        // From finest to coarsest, as level (0 weeks, 1 months, 2 years) and step. The order
        // matters: the loop below takes the first way that fits.
        static constexpr std::array<TWay, 12> WAYS = {{{0, 1},
                                                       {0, 2},
                                                       {0, 4},
                                                       {1, 1},
                                                       {1, 2},
                                                       {1, 3},
                                                       {1, 6},
                                                       {2, 1},
                                                       {2, 2},
                                                       {2, 5},
                                                       {2, 10},
                                                       {2, 50}}};
        // A label under a week at the chart's edge stays inside the chart;
        // they hang below the axis's own "0".
        auto lvLeftOf = [&](const TWeekLabel& pvLabel) {
            // The 2 extra pixels leave room for rounding; the fit test and the drawing below add
            // the same amount, so what was tested is what gets drawn.
            const double lvWidth = lvMetrics.horizontalAdvance(pvLabel.Text) + 2;
            return qBound(FArea.left(), pvX(pvLabel.Week) - lvWidth / 2, FArea.right() - lvWidth);
        };
        std::vector<TWeekLabel> lvChosen;
        for (const TWay& lvWay : WAYS) {
            const std::vector<TWeekLabel> lvLabels =
                WeekLabels(c.WeekStarts, lvWay.Level, lvWay.Step);
            bool lvFits = true;
            // Far left of any chart, so the first label passes the test.
            double lvRightOfLast = -1e9;
            for (const TWeekLabel& lvLabel : lvLabels) {
                // Labels 32 wide at x 50 and 90 span 34 to 66 and 74 to 106. With a gap of 10 the
                // second may not start before 76, so this way fails and a coarser one is tried.
                if (lvLeftOf(lvLabel) < lvRightOfLast + lvGap) {
                    lvFits = false;
                    break;
                }
                lvRightOfLast = lvLeftOf(lvLabel) + lvMetrics.horizontalAdvance(lvLabel.Text) + 2;
            }
            // A way can fit merely because it marks nothing, such as every 50th year on a short
            // chart, so an empty one is passed over. If no way fits, lvChosen stays empty and the
            // axis has no week labels.
            if (lvFits && !lvLabels.empty()) {
                lvChosen = lvLabels;
                break;
            }
        }
        const double lvLine = lvMetrics.height();
        for (const TWeekLabel& lvLabel : lvChosen) {
            const double x = pvX(lvLabel.Week);
            const double lvWidth = lvMetrics.horizontalAdvance(lvLabel.Text) + 2;
            p.setPen(QPen(Qt::black, qMax(1.0, FUnit / 10)));
            // The mark stands at the week's true place even where its label was pushed inwards at
            // the chart's edge. It ends half a line down, just above the text.
            p.drawLine(QPointF(x, pvPlot.bottom()), QPointF(x, pvPlot.bottom() + 0.5 * lvLine));
            Text(QRectF(lvLeftOf(lvLabel), pvPlot.bottom() + 0.6 * lvLine, lvWidth, lvLine),
                 Qt::AlignHCenter | Qt::AlignTop, lvLabel.Text);
        }
    }

    QPainter& p;
    const QRectF FArea;
    const TAttendanceChart& c;
    const double FUnit; // the chart's measure: a 42nd of its height
    // Filled while drawing and handed back by Draw, in the painter's coordinates.
    TChartDrawn FDrawn;
};
} // namespace

// Draws at once and keeps nothing, so the painter and the chart need to live only for the call.
TChartDrawn DrawAttendanceChart(QPainter& pvPainter, const QRectF& pvArea,
                                const TAttendanceChart& pvChart) {
    return TChartPainter(pvPainter, pvArea, pvChart).Draw();
}

QByteArray AttendanceChartSvg(const TAttendanceChart& pvChart, QSize pvSize) {
    QBuffer lvBuffer;
    lvBuffer.open(QIODevice::WriteOnly);
    QSvgGenerator lvSvg;
    lvSvg.setOutputDevice(&lvBuffer);
    lvSvg.setSize(pvSize);
    // A view box equal to the size makes one drawing unit one pixel of the picture, so the chart's
    // measures hold unchanged.
    lvSvg.setViewBox(QRect(QPoint(0, 0), pvSize));
    lvSvg.setResolution(96);
    lvSvg.setTitle(QStringLiteral("Attendance"));
    {
        // The painter has its own block because the generator writes out the document when
        // painting ends; read earlier, the buffer would be incomplete.
        QPainter lvPainter(&lvSvg);
        DrawAttendanceChart(lvPainter, QRectF(QPointF(0, 0), pvSize), pvChart);
    }
    return lvBuffer.data();
}

QImage AttendanceChartImage(const TAttendanceChart& pvChart, QSize pvSize) {
    QImage lvImage(pvSize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    lvImage.fill(Qt::white);
    QPainter lvPainter(&lvImage);
    DrawAttendanceChart(lvPainter, QRectF(QPointF(0, 0), pvSize), pvChart);
    return lvImage;
}

QString AttendanceChartInlineSvg(const TAttendanceChart& pvChart, QSize pvSize) {
    const QString lvSvg = QString::fromUtf8(AttendanceChartSvg(pvChart, pvSize));
    // Drops the XML declaration and whatever else stands before the svg element, as these may not
    // appear in the middle of an HTML page. Without such an element the answer is an empty string.
    const qsizetype lvStart = lvSvg.indexOf(QLatin1String("<svg"));
    return lvStart < 0 ? QString() : lvSvg.mid(lvStart);
}

QByteArray AttendanceChartFile(const TAttendanceChart& pvChart, const QString& pvFilename,
                               QString& pvError) {
    // Only the part after the last dot counts, in any case: "chart.v2.PNG" gives png. The name
    // chooses the format and nothing more; the caller gets the bytes and no file is written here.
    const QString lvEnding = QFileInfo(pvFilename).suffix().toLower();
    if (lvEnding == QLatin1String("svg")) {
        return AttendanceChartSvg(pvChart);
    }
    if (lvEnding == QLatin1String("png")) {
        QByteArray lvBytes;
        QBuffer lvBuffer(&lvBytes);
        lvBuffer.open(QIODevice::WriteOnly);
        AttendanceChartImage(pvChart).save(&lvBuffer, "PNG");
        return lvBytes;
    }
    // pvError is set only on this path, together with an empty answer.
    pvError = QStringLiteral("the chart's file must end in .svg or .png");
    return QByteArray();
}
