/*
 * Runs the "report" command, from its arguments to a written report, an attendance chart or both.
 * ParseRequest checks what can be judged from the text alone and fills a TRequest; once the
 * register and settings are loaded, MakeChoice turns that into the TReportChoice the report engine
 * takes. The table of report names drives the parsing, the messages and the printed list. A fixed
 * clock, when asked for, is set before the current time is read and stays until the command ends.
 */
#include "tools/AdminReport.h"

#include "register/MemberRegister.h"
#include "reports/AttendanceChart.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTimeRoutines.h"
#include "tools/AdminOutput.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <optional>

namespace {

// One row of the command's vocabulary: the name typed, the report it stands for, and the one
// option that belongs to that report alone.
struct TReportName {
    const char* Name;
    TReportKind Kind;
    const char* Option; // the report's own option, "" when none
    const char* Help;
};
// Names must be unique, because ParseRequest goes through the whole table and a later match would
// replace an earlier one. Option is compared whole with the argument typed. The attendance row's
// --chart stands only in its Help, as ParseRequest handles that option by itself.
const TReportName REPORT_NAMES[] = {
    {"tea-month", TReportKind::TotalTeaMoney, "--month", "--month YYYY-MM (this month)"},
    {"paid-in-advance", TReportKind::PaidInAdvance, "", ""},
    {"last-logon", TReportKind::LastLogonOnDay, "--day", "--day YYYY-MM-DD (today)"},
    {"logged-in-now", TReportKind::LoggedInNow, "", ""},
    {"last-active", TReportKind::LastActive, "--skip-days", "--skip-days N (14)"},
    {"attendance", TReportKind::Attendance, "--since",
     "--since YYYY-MM-DD (1 July last year), --chart FILE.svg|.png (the chart alone)"},
    {"log-history", TReportKind::LogHistory, "--member",
     "--member NUMBER or \"FIRST LAST\" (required)"},
    {"first-aid", TReportKind::FirstAid, "--full-details", "--full-details"},
    {"bar-codes", TReportKind::BarCodes, "", ""},
    {"access-codes", TReportKind::AccessCodes, "", ""},
};

// A format added here also needs a case in AdminDestinationOf, and its name in the message of
// ParseRequest and in ReportListText.
const char* const FORMATS[] = {"csv", "text", "html", "pdf"};

// A day that is not in the calendar, such as 2023-02-30, gives nullopt, just as text in the wrong
// form does.
std::optional<TDateTime> ParseDate(const QString& pvText, const QString& pvFormat) {
    const QDate lvDate = QDate::fromString(pvText, pvFormat);
    if (!lvDate.isValid()) {
        return std::nullopt;
    }
    return EncodeDate(lvDate.year(), lvDate.month(), lvDate.day());
}

// The member named by number or by "first last"; 0 when none is.
int FindMember(const TMemberRegister& pvRegister, const QString& pvWho) {
    bool lvNumber = false;
    const int lvMember = pvWho.toInt(&lvNumber);
    // Text that reads as a number is never tried as a name: with 10 members, "12" answers 0.
    if (lvNumber) {
        return lvMember >= 1 && lvMember <= pvRegister.MemberCount() ? lvMember : 0;
    }
    // Case and extra spaces in what was typed do not matter: " ann   lee " finds "Ann Lee". When
    // two members share a name the lowest number wins, so the other can only be asked for by
    // number.
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        if (pvRegister.FullName(m).compare(pvWho.simplified(), Qt::CaseInsensitive) == 0) {
            return m;
        }
    }
    return 0;
}

// What was typed, before the register is known. OwnValue stays raw text because its meaning
// depends on the report, and for log-history on the register; MakeChoice reads it. Report points
// into REPORT_NAMES and is null only when ParseRequest has answered an error. A FontSize of 0
// means none was given.
struct TRequest {
    const TReportName* Report = nullptr;
    QString Format;
    QString Output;
    QString OwnValue;
    bool OwnGiven = false;
    QString Chart; // attendance: the chart alone, as SVG or PNG
    bool IncludeUnfinancial = false;
    int FontSize = 0;
    QDateTime AsOf; // invalid: now
};

// The arguments after "report NAME"; an error text when they are wrong.
QString ParseRequest(const QStringList& pvArguments, TRequest& pvRequest) {
    // value(0) answers an empty string when there are no arguments, which leads to the "which
    // report?" message below.
    const QString lvName = pvArguments.value(0);
    for (const TReportName& lvReport : REPORT_NAMES) {
        if (lvName == QLatin1String(lvReport.Name)) {
            pvRequest.Report = &lvReport;
        }
    }
    if (!pvRequest.Report) {
        return lvName.isEmpty() ? QStringLiteral("which report? (report --list names them)")
                                : QStringLiteral("no report named \"") + lvName +
                                      QStringLiteral("\" (report --list names them)");
    }
    const QString lvOwn = QLatin1String(pvRequest.Report->Option);
    // Starts after the report's name. An option given twice keeps its last value, as each one
    // overwrites its field.
    for (qsizetype i = 1; i < pvArguments.size(); ++i) {
        const QString& lvArgument = pvArguments.at(i);
        // An option's value; the next option is never taken for it.
        auto lvValue = [&](QString& pvInto) {
            // Only a double dash marks an option, so "--output --format" is refused while
            // "--skip-days -5" gets its value here and is turned down in MakeChoice.
            if (i + 1 >= pvArguments.size() ||
                pvArguments.at(i + 1).startsWith(QLatin1String("--"))) {
                return false;
            }
            // Moves the loop's own index on, so that the value is not read again as an option.
            pvInto = pvArguments.at(++i);
            return true;
        };
        bool lvOk = true;
        if (lvArgument == QLatin1String("--format")) {
            lvOk = lvValue(pvRequest.Format);
        } else if (lvArgument == QLatin1String("--output")) {
            lvOk = lvValue(pvRequest.Output);
        } else if (lvArgument == QLatin1String("--chart") &&
                   pvRequest.Report->Kind == TReportKind::Attendance) {
            lvOk = lvValue(pvRequest.Chart);
            // The ending is what follows the last dot, in lower case: "tea.2024.PNG" gives "png".
            // It is judged only when a value was there, so that a missing one gets the "needs a
            // value" message instead.
            const QString lvEnding = pvRequest.Chart.section(QLatin1Char('.'), -1).toLower();
            if (lvOk && lvEnding != QLatin1String("svg") && lvEnding != QLatin1String("png")) {
                return QStringLiteral("--chart FILE must end in .svg or .png");
            }
        } else if (lvArgument == QLatin1String("--include-unfinancial")) {
            pvRequest.IncludeUnfinancial = true;
        } else if (lvArgument == QLatin1String("--font-size")) {
            QString lvSize;
            lvOk = lvValue(lvSize);
            // Text that is not a number becomes 0, which the range test refuses, so no separate
            // test is needed. 4 and 72 themselves are accepted.
            pvRequest.FontSize = lvSize.toInt();
            if (lvOk && (pvRequest.FontSize < 4 || pvRequest.FontSize > 72)) {
                return QStringLiteral("--font-size takes a size from 4 to 72");
            }
        } else if (lvArgument == QLatin1String("--as-of")) {
            QString lvWhen;
            lvOk = lvValue(lvWhen);
            pvRequest.AsOf = AsOfFromText(lvWhen);
            // A missing value also leaves AsOf invalid; testing lvOk first leaves that case to the
            // "needs a value" message.
            if (lvOk && !pvRequest.AsOf.isValid()) {
                return QStringLiteral("--as-of takes \"YYYY-MM-DD HH:MM\" or YYYY-MM-DD");
            }
        } else if (!lvOwn.isEmpty() && lvArgument == lvOwn) {
            // An empty lvOwn has to be ruled out in the condition, or an empty argument would
            // count as the own option of a report that has none.
            pvRequest.OwnGiven = true;
            // --full-details is the one own option that takes no value: OwnGiven is its whole
            // meaning.
            if (lvOwn != QLatin1String("--full-details")) {
                lvOk = lvValue(pvRequest.OwnValue);
            }
        } else {
            return QStringLiteral("\"") + lvArgument + QStringLiteral("\" is not an option of ") +
                   lvName;
        }
        // False only when a value was missing. For the report's own option the Help text is added,
        // since it shows the form expected.
        if (!lvOk) {
            return lvArgument == lvOwn ? lvArgument + QStringLiteral(" needs a value: ") +
                                             QLatin1String(pvRequest.Report->Help)
                                       : lvArgument + QStringLiteral(" needs a value");
        }
    }
    // The chart alone needs no report beside it.
    if (!pvRequest.Chart.isEmpty() && pvRequest.Format.isEmpty() && pvRequest.Output.isEmpty()) {
        return QString();
    }
    if (!std::any_of(std::begin(FORMATS), std::end(FORMATS), [&](const char* pvFormat) {
            return pvRequest.Format == QLatin1String(pvFormat);
        })) {
        return QStringLiteral("--format must be csv, text, html or pdf");
    }
    if (pvRequest.Output.isEmpty()) {
        return QStringLiteral("--output FILE is needed");
    }
    return QString();
}

// The choice from the report's own option; an error text when it is wrong.
QString MakeChoice(const TRequest& pvRequest, const TMemberRegister& pvRegister,
                   const TSettings& pvSettings, TDateTime pvNow, TReportChoice& pvChoice) {
    // Every field gets its default first and the switch then replaces only what the report's own
    // option sets, so a report without one needs no case.
    pvChoice.Kind = pvRequest.Report->Kind;
    // Holds the present moment by default but the first of the month when --month is given, so
    // Month stands for the month its moment falls in.
    pvChoice.Month = pvNow;
    pvChoice.Day = WholeDay(pvNow);
    pvChoice.Since = DefaultAttendanceSince(pvNow);
    pvChoice.IncludeUnfinancial = pvRequest.IncludeUnfinancial;
    pvChoice.FontSize =
        pvRequest.FontSize > 0 ? pvRequest.FontSize : pvSettings.uvPrinterDefaultFontSize;
    const QString& v = pvRequest.OwnValue;
    switch (pvChoice.Kind) {
    case TReportKind::TotalTeaMoney:
        if (pvRequest.OwnGiven) {
            const std::optional<TDateTime> lvMonthStart =
                ParseDate(v + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
            if (!lvMonthStart) {
                return QStringLiteral("--month takes YYYY-MM, not \"") + v + QLatin1Char('"');
            }
            pvChoice.Month = *lvMonthStart;
        }
        break;
    case TReportKind::LastLogonOnDay:
    case TReportKind::Attendance:
        if (pvRequest.OwnGiven) {
            // Both reports take one date and differ only in where it goes: Since for attendance,
            // Day for last-logon.
            const std::optional<TDateTime> lvDate = ParseDate(v, QStringLiteral("yyyy-MM-dd"));
            if (!lvDate) {
                return QLatin1String(pvRequest.Report->Option) +
                       QStringLiteral(" takes YYYY-MM-DD, not \"") + v + QLatin1Char('"');
            }
            (pvChoice.Kind == TReportKind::Attendance ? pvChoice.Since : pvChoice.Day) = *lvDate;
        }
        break;
    case TReportKind::LastActive:
        // Without the option, SkipDays keeps the value a new TReportChoice has. 0 is accepted, a
        // negative number is not.
        if (pvRequest.OwnGiven) {
            bool lvOk = false;
            pvChoice.SkipDays = v.toInt(&lvOk);
            if (!lvOk || pvChoice.SkipDays < 0) {
                return QStringLiteral("--skip-days takes a number of days");
            }
        }
        break;
    case TReportKind::LogHistory:
        pvChoice.Member = FindMember(pvRegister, v);
        // OwnGiven picks the message: a member who was not found, or an option that was left out.
        if (pvChoice.Member == 0) {
            return pvRequest.OwnGiven ? QStringLiteral("no member \"") + v + QLatin1Char('"')
                                      : QStringLiteral("log-history needs --member");
        }
        break;
    case TReportKind::FirstAid:
        pvChoice.FullDetails = pvRequest.OwnGiven;
        break;
    default:
        break;
    }
    // Which reports are offered depends on the kiosk's settings, so this cannot be judged in
    // ParseRequest. It comes last, so a wrong option value is reported before it.
    if (!AvailableReports(pvSettings).contains(pvChoice.Kind)) {
        return QLatin1String(pvRequest.Report->Name) +
               QStringLiteral(" is not offered with this kiosk's settings");
    }
    return QString();
}

// The attendance chart alone, for a newsletter.
int WriteChart(const TRequest& pvRequest, const QString& pvHomeDir,
               const TMemberRegister& pvRegister, const TSettings& pvSettings,
               const TReportChoice& pvChoice, TDateTime pvNow) {
    // StartFileCommand was given only the --output path, so the chart's path is checked here,
    // before the chart is worked out.
    if (const int lvOutput =
            CheckOutputIsNotTheKiosks(pvRequest.Chart, pvHomeDir, pvSettings, pvRegister);
        lvOutput != ADMIN_OK) {
        return lvOutput;
    }
    const TAttendanceChart lvChart =
        AttendanceChartOf(pvRegister, pvSettings, WholeDay(pvChoice.Since), WholeDay(pvNow),
                          pvChoice.IncludeUnfinancial);
    QString lvError;
    const QByteArray lvBytes = AttendanceChartFile(lvChart, pvRequest.Chart, lvError);
    // Success is told by lvError staying empty, not by the bytes.
    if (!lvError.isEmpty()) {
        AdminSay(QStringLiteral("cannot write ") + pvRequest.Chart + QStringLiteral(": ") +
                 lvError);
        return ADMIN_OUTPUT_FAILED;
    }
    // Checks the path against the kiosk's places once more as it writes.
    return WriteAdminOutput(pvRequest.Chart, lvBytes, pvHomeDir, pvSettings, pvRegister);
}
} // namespace

QString ReportListText() {
    QString lvText = QStringLiteral("Reports (tallyboard-admin report NAME [options] --format "
                                    "csv|text|html|pdf --output FILE):\n");
    for (const TReportName& lvReport : REPORT_NAMES) {
        // The width of -16 pads the name on the right, so the options line up: "tea-month" gets
        // seven spaces. A name longer than 16 would not be cut but would push its options out of
        // line.
        lvText += QStringLiteral("  %1 %2\n")
                      .arg(QLatin1String(lvReport.Name), -16)
                      .arg(QLatin1String(lvReport.Help));
    }
    lvText += QStringLiteral("Every report also takes --include-unfinancial, --font-size N, and\n"
                             "--as-of \"YYYY-MM-DD HH:MM\": the report made as if it were then.\n");
    return lvText;
}

int RunReportCommand(const QString& pvHomeDir, const QStringList& pvArguments) {
    if (pvArguments.value(0) == QLatin1String("--list")) {
        std::fputs(qPrintable(ReportListText()), stdout);
        return ADMIN_OK;
    }
    TRequest lvRequest;
    // The error is not acted on here: StartFileCommand says it and returns before the home is
    // read, so the code after that call can rely on lvRequest.Report being set.
    const QString lvBadArguments = ParseRequest(pvArguments, lvRequest);
    // Declared before the register, which is built with a reference to it and so must be destroyed
    // first.
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    if (const int lvStart =
            StartFileCommand(lvBadArguments, pvHomeDir, lvRequest.Output, lvSettings, lvRegister);
        lvStart != ADMIN_OK) {
        return lvStart;
    }

    // Declared out here, not inside the if, so that the fixed clock stays in force until the
    // report is delivered. It is an optional because TAsOf cannot be copied and setting the clock
    // is wanted only with --as-of.
    std::optional<TAsOf> lvAsOf;
    if (lvRequest.AsOf.isValid()) {
        lvAsOf.emplace(lvRequest.AsOf);
    }
    // Read once, after the clock is set, so that the choice, the chart and the report share one
    // moment.
    const TDateTime lvNow = Now();
    TReportChoice lvChoice;
    const QString lvBadChoice = MakeChoice(lvRequest, lvRegister, lvSettings, lvNow, lvChoice);
    if (!lvBadChoice.isEmpty()) {
        AdminSay(lvBadChoice);
        return ADMIN_BAD_ARGUMENTS;
    }

    // The chart is written first, and without --output the command ends with its status. When both
    // are asked for, a chart that fails stops the report, while a report that fails leaves the
    // chart already written.
    if (!lvRequest.Chart.isEmpty()) {
        if (const int lvChart =
                WriteChart(lvRequest, pvHomeDir, lvRegister, lvSettings, lvChoice, lvNow);
            lvChart != ADMIN_OK || lvRequest.Output.isEmpty()) {
            return lvChart;
        }
    }
    // Declared before lvSystem so that it is destroyed after it: the engine's settings point at
    // the PDF printer and the progress display held in here.
    TAdminPrintOutput lvOutput(pvHomeDir, lvSettings.uvShedImage);
    std::unique_ptr<TPrintSystem> lvSystem =
        StartReport(lvChoice, QString(AdminDestinationOf(lvRequest.Format)), lvRegister, lvSettings,
                    lvNow, lvOutput.WorkFile(), lvOutput.Settings());
    if (!lvSystem) {
        return ADMIN_OUTPUT_FAILED;
    }
    // The status of the final write becomes the command's own. The lambda's references are sound
    // because Deliver calls it before returning and does not keep it.
    return lvOutput.Deliver(*lvSystem, [&](const QByteArray& pvMade) {
        return WriteAdminOutput(lvRequest.Output, pvMade, pvHomeDir, lvSettings, lvRegister);
    });
}
