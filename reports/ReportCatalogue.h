#pragma once

#include "reports/PrintSystemSettings.h"
#include "support/DateTimeRoutines.h"

#include <QList>
#include <QString>

#include <memory>

class TMemberRegister;
class TPrintSystem;
struct TSettings;

// The reports of "Print Reports", in the order the dialog lists them.
enum class TReportKind {
    TotalTeaMoney = 1,
    PaidInAdvance,
    LastLogonOnDay,
    LoggedInNow,
    LastActive,
    Attendance,
    LogHistory,
    FirstAid,
    BarCodes,
    AccessCodes,
};

// What the person chose: the report and its options.
struct TReportChoice {
    TReportKind Kind = TReportKind::LoggedInNow;
    TDateTime Month = 0;  // any moment of the month (total tea money)
    TDateTime Day = 0;    // the day (last log-on)
    int SkipDays = 14;    // members by last active date
    TDateTime Since = 0;  // the first day (attendance)
    int Member = 0;       // log history
    bool FullDetails = false; // first aid
    bool IncludeUnfinancial = false;
    int FontSize = 10;
};

// The first day the attendance report counts from unless told: 1 July of
// the year before pvNow's.
TDateTime DefaultAttendanceSince(TDateTime pvNow);

// Dates without a named format: the kiosk's short date, the same on every
// machine so that the kiosk and the command line agree.
inline const QString REPORT_DATE_FORMAT = QStringLiteral("dd/mm/yyyy");
inline const QString REPORT_DATE_TIME_FORMAT = QStringLiteral("dd/mm/yyyy hh:nn");

// The reports the settings allow.
QList<TReportKind> AvailableReports(const TSettings& pvSettings);
// The caption of its line in the dialog.
QString ReportCaption(TReportKind pvKind);
// The report's heading; for the log history the member's name is in it.
QString ReportHeading(const TReportChoice& pvChoice, const TMemberRegister& pvRegister);
// "Program <build>               Printed: <now>".
QString ReportFooter(TDateTime pvNow);
// The engine's fonts for a report: the chosen size in the printer face.
void SetReportFonts(TPrintSystemSettings& pvPrint, const TSettings& pvSettings, int pvFontSize);

// Writes the report into a print system made with its heading and the
// settings' fonts: sets the print system's heading routine, prints page 1's
// heading, then the body. The register is only read.
void ProduceReport(TPrintSystem& pvSystem, const TReportChoice& pvChoice,
                   const TMemberRegister& pvRegister, const TSettings& pvSettings,
                   TDateTime pvNow);

// A report from start to its last command: the fonts set (before the print
// system measures its columns), the print system created with the report's
// heading and footer, the report written. None when the output cannot be
// opened (the engine has said why). The caller closes it.
// pvDiskFilename names a file output (the report's heading otherwise);
// pvPrint are the print settings the report starts from, its fonts set here.
std::unique_ptr<TPrintSystem>
StartReport(const TReportChoice& pvChoice, const QString& pvDestination,
            const TMemberRegister& pvRegister, const TSettings& pvSettings, TDateTime pvNow,
            const QString& pvDiskFilename = QString(),
            const TPrintSystemSettings& pvPrint = PrintSystemSettings());
