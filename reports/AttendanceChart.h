#pragma once

#include "support/DateTimeRoutines.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class TMemberRegister;
struct TSettings;

// How many members come in: on an average open weekday, and week by week
// across a period. A member counts once on a day (and once in a week)
// however many times they logged in.
struct TAttendanceChart {
    QString ShedName;
    int FirstDay = 0; // whole day numbers, both counted
    int LastDay = 0;
    // The open weekdays (1 = Sunday ... 7 = Saturday; all seven when none is
    // set), and for each the members in on an average such day, counted over
    // the days anyone came in, so that a closed holiday does not lower it.
    QList<int> Weekdays;
    QList<double> AveragePerDay;
    QList<int> DaysOpen;
    // Each week of the period (Sunday to Saturday, from the week holding the
    // first day) and the different members in during it.
    QList<int> WeekStarts;
    QList<int> MembersPerWeek;
};

// Over pvFirstDay to pvLastDay; full members only unless the unfinancial
// ones are asked for, as in the attendance report.
TAttendanceChart AttendanceChartOf(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                                   int pvFirstDay, int pvLastDay, bool pvIncludeUnfinancial);

// Where the drawing put its parts, for a reader to check.
struct TChartDrawn {
    QList<QRectF> Labels; // every text drawn
    QList<QRectF> Bars;
    QList<QPointF> Line;
};

// The chart in pvArea: the shed's name and the period on top, the bars by
// weekday, the weekly line below; sizes follow the area.
TChartDrawn DrawAttendanceChart(QPainter& pvPainter, const QRectF& pvArea,
                                const TAttendanceChart& pvChart);

// The size a chart is drawn at on its own, in pixels.
inline constexpr QSize ATTENDANCE_CHART_SIZE(900, 700);

QByteArray AttendanceChartSvg(const TAttendanceChart& pvChart,
                              QSize pvSize = ATTENDANCE_CHART_SIZE);
QImage AttendanceChartImage(const TAttendanceChart& pvChart, QSize pvSize = ATTENDANCE_CHART_SIZE);
// The SVG without its XML prologue, to stand inside an HTML page.
QString AttendanceChartInlineSvg(const TAttendanceChart& pvChart,
                                 QSize pvSize = ATTENDANCE_CHART_SIZE);
// The bytes of an SVG or a PNG file, by the file name's ending; empty, with
// the reason, when the ending is neither.
QByteArray AttendanceChartFile(const TAttendanceChart& pvChart, const QString& pvFilename,
                               QString& pvError);
