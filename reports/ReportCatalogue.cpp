// The catalogue of "Print Reports": which reports exist, their headings and
// footer, and the fonts they print in. The bodies are in ReportBodies.
#include "reports/ReportCatalogue.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "reports/PrintSystem.h"
#include "reports/PrintSystemSettings.h"
#include "support/DateTime.h"

// The order of the list is the order of the appends here, not that of the enum: FirstAid comes
// last although its value lies before BarCodes. A position in the list can't be turned into a
// TReportKind by counting, so read the element itself.
QList<TReportKind> AvailableReports(const TSettings& pvSettings) {
    QList<TReportKind> lvReports;
    // The two tea money reports come and go together: an amount per day of 0 leaves both out.
    if (pvSettings.uvTeaMoneyPerDay > 0) {
        lvReports << TReportKind::TotalTeaMoney << TReportKind::PaidInAdvance;
    }
    // These six depend on no setting, so the list is never empty.
    lvReports << TReportKind::LastLogonOnDay << TReportKind::LoggedInNow
              << TReportKind::LastActive << TReportKind::Attendance << TReportKind::LogHistory
              << TReportKind::BarCodes;
    // The test is only that a file name is set; whether that file exists is not looked at here.
    if (!pvSettings.uvAccessFilename.isEmpty()) {
        lvReports << TReportKind::AccessCodes;
    }
    if (pvSettings.uvUseFirstAid) {
        lvReports << TReportKind::FirstAid;
    }
    return lvReports;
}

// Captions and headings are separate texts and some differ, such as "Logged in Now" here and
// "Logged on Now" in ReportHeading, so neither can stand in for the other. The switch has no
// default, which lets a compiler warn when a new kind is left out.
QString ReportCaption(TReportKind pvKind) {
    switch (pvKind) {
    case TReportKind::TotalTeaMoney:
        return QStringLiteral("Total tea money for month");
    case TReportKind::PaidInAdvance:
        return QStringLiteral("Paid in Advance Tea Money");
    case TReportKind::LastLogonOnDay:
        return QStringLiteral("Last Logon On Day");
    case TReportKind::LoggedInNow:
        return QStringLiteral("Logged in Now");
    case TReportKind::LastActive:
        return QStringLiteral("Members By Last Active");
    case TReportKind::Attendance:
        return QStringLiteral("Attendance Statistics since:");
    case TReportKind::LogHistory:
        return QStringLiteral("Current Member Log History");
    case TReportKind::FirstAid:
        return QStringLiteral("First Aid Statistics");
    case TReportKind::BarCodes:
        return QStringLiteral("Member Bar Codes");
    case TReportKind::AccessCodes:
        return QStringLiteral("Machine Access Level");
    }
    // Reached only by a value outside the enum, such as a number cast to TReportKind.
    return QString();
}

// Takes the whole choice because two kinds put an option into the text: Month for the tea money
// total and Member for the log history. The day and the first day chosen for other reports do not
// show in their headings.
QString ReportHeading(const TReportChoice& pvChoice, const TMemberRegister& pvRegister) {
    switch (pvChoice.Kind) {
    case TReportKind::TotalTeaMoney:
        return QStringLiteral("Total tea money for month (estimate only) ") +
               FormatDateTime(QStringLiteral("mmm yyyy"), pvChoice.Month);
    case TReportKind::PaidInAdvance:
        return QStringLiteral("Paid in Advance Tea Money");
    case TReportKind::LastLogonOnDay:
        return QStringLiteral("Last Logon On Day");
    case TReportKind::LoggedInNow:
        return QStringLiteral("Logged on Now");
    case TReportKind::LastActive:
        return QStringLiteral("Members by Last Active Date");
    case TReportKind::Attendance:
        return QStringLiteral("Attendance Statistics");
    case TReportKind::LogHistory:
        return QStringLiteral("Member Log History for ") + pvRegister.FullName(pvChoice.Member);
    case TReportKind::FirstAid:
        return QStringLiteral("First Aid Statistics");
    case TReportKind::BarCodes:
        return QStringLiteral("Members Bar Codes");
    case TReportKind::AccessCodes:
        return QStringLiteral("Machine Access Codes");
    }
    return QString();
}

// The time is passed in, not read from the clock, so StartReport can give the footer and the body
// the same moment.
QString ReportFooter(TDateTime pvNow) {
    return QStringLiteral("Program ") + GetProgramBuildString(true, true) +
           QStringLiteral("               Printed: ") + GetFullDateTimeString(true, pvNow);
}

// Overwrites the pre-heading and the three fonts and leaves every other print setting as it was.
void SetReportFonts(TPrintSystemSettings& pvPrint, const TSettings& pvSettings, int pvFontSize) {
    const QString& lvFace = pvSettings.uvPrinterDefaultFontFamily;
    pvPrint.PrintSystemPreHeading.clear();
    pvPrint.PrintSystemDefaultFont = TPrintFont{lvFace, pvFontSize};
    // The increase is added to the chosen size: size 10 with an increase of 4 gives a heading of
    // 14. The highlight font keeps the plain size.
    pvPrint.PrintSystemHeadingFont =
        TPrintFont{lvFace, pvFontSize + pvSettings.uvPrinterHeadingIncrease, true};
    pvPrint.PrintSystemHighlightFont = TPrintFont{lvFace, pvFontSize, true};
}

std::unique_ptr<TPrintSystem>
StartReport(const TReportChoice& pvChoice, const QString& pvDestination,
            const TMemberRegister& pvRegister, const TSettings& pvSettings, TDateTime pvNow,
            const QString& pvDiskFilename, const TPrintSystemSettings& pvPrint) {
    TPrintRequest lvRequest;
    lvRequest.Heading = ReportHeading(pvChoice, pvRegister);
    lvRequest.Destination = pvDestination;
    lvRequest.DiskFilename = pvDiskFilename;
    lvRequest.FooterText = ReportFooter(pvNow);
    // A copy, so the changes below never reach the caller's print settings.
    lvRequest.Settings = pvPrint;
    // A heading routine left in the given settings must not serve this report; ProduceReport sets
    // its own.
    lvRequest.Settings.PrintSystemHeadingProc = nullptr;
    SetReportFonts(lvRequest.Settings, pvSettings, pvChoice.FontSize);
    std::unique_ptr<TPrintSystem> lvSystem = TPrintSystem::Create(lvRequest);
    if (lvSystem) {
        ProduceReport(*lvSystem, pvChoice, pvRegister, pvSettings, pvNow);
    }
    return lvSystem;
}

// Only the year of pvNow counts: 1 January 2025 and 31 December 2025 both give 1 July 2024, so the
// span runs from about six to eighteen months.
TDateTime DefaultAttendanceSince(TDateTime pvNow) {
    int lvYear = 0;
    int lvMonth = 0;
    int lvDay = 0;
    DecodeDate(pvNow, lvYear, lvMonth, lvDay);
    return EncodeDate(lvYear - 1, 7, 1);
}
