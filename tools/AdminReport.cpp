#include "tools/AdminReport.h"

#include "platform/Clock.h"
#include "platform/PrinterLayer.h"
#include "register/MemberRegister.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTimeRoutines.h"
#include "support/SafeSave.h"
#include "tools/TerminalProgress.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

struct TReportName {
    const char* Name;
    TReportKind Kind;
    const char* Option; // the report's own option, "" when none
    const char* Help;
};
const TReportName REPORT_NAMES[] = {
    {"tea-month", TReportKind::TotalTeaMoney, "--month", "--month YYYY-MM (this month)"},
    {"paid-in-advance", TReportKind::PaidInAdvance, "", ""},
    {"last-logon", TReportKind::LastLogonOnDay, "--day", "--day YYYY-MM-DD (today)"},
    {"logged-in-now", TReportKind::LoggedInNow, "", ""},
    {"last-active", TReportKind::LastActive, "--skip-days", "--skip-days N (14)"},
    {"attendance", TReportKind::Attendance, "--since", "--since YYYY-MM-DD (1 July last year)"},
    {"log-history", TReportKind::LogHistory, "--member",
     "--member NUMBER or \"FIRST LAST\" (required)"},
    {"first-aid", TReportKind::FirstAid, "--full-details", "--full-details"},
    {"bar-codes", TReportKind::BarCodes, "", ""},
    {"access-codes", TReportKind::AccessCodes, "", ""},
};

const char* const FORMATS[] = {"csv", "text", "html", "pdf"};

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
    if (lvNumber) {
        return lvMember >= 1 && lvMember <= pvRegister.MemberCount() ? lvMember : 0;
    }
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        if (pvRegister.FullName(m).compare(pvWho.simplified(), Qt::CaseInsensitive) == 0) {
            return m;
        }
    }
    return 0;
}

struct TRequest {
    const TReportName* Report = nullptr;
    QString Format;
    QString Output;
    QString OwnValue;
    bool OwnGiven = false;
    bool IncludeUnfinancial = false;
    int FontSize = 0;
    QDateTime AsOf; // invalid: now
};

// The time the report counts as now.
class TFixedClock final : public Clock {
public:
    explicit TFixedClock(const QDateTime& pvNow) : FNow(pvNow) {}
    qint64 TickCountMs() const override { return 0; }
    QDateTime LocalNow() const override { return FNow; }

private:
    QDateTime FNow;
};

// The fixed clock in force for its scope.
// "YYYY-MM-DD HH:MM", or a day alone at noon. A minute that does not exist
// that night (the clock springs past it) is taken as the next one that does.
QDateTime AsOfFromText(const QString& pvText) {
    const QStringList lvParts = pvText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate lvDay = QDate::fromString(lvParts.value(0), QStringLiteral("yyyy-MM-dd"));
    const QTime lvTime = lvParts.size() == 1
                             ? QTime(12, 0)
                             : QTime::fromString(lvParts.value(1), QStringLiteral("HH:mm"));
    if (!lvDay.isValid() || !lvTime.isValid() || lvParts.size() > 2) {
        return QDateTime();
    }
    constexpr int MINUTES_A_CLOCK_CAN_SPRING = 180;
    for (int lvLater = 0; lvLater <= MINUTES_A_CLOCK_CAN_SPRING; ++lvLater) {
        const QDateTime lvWhen(lvDay, lvTime.addSecs(60 * lvLater));
        if (lvWhen.isValid() && lvWhen.time() == lvTime.addSecs(60 * lvLater)) {
            return lvWhen;
        }
    }
    return QDateTime();
}

class TAsOf {
public:
    explicit TAsOf(const QDateTime& pvNow) : FClock(pvNow) { SetClock(&FClock); }
    ~TAsOf() { SetClock(nullptr); }
    TAsOf(const TAsOf&) = delete;
    TAsOf& operator=(const TAsOf&) = delete;

private:
    TFixedClock FClock;
};

// The arguments after "report NAME"; an error text when they are wrong.
QString ParseRequest(const QStringList& pvArguments, TRequest& pvRequest) {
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
    for (qsizetype i = 1; i < pvArguments.size(); ++i) {
        const QString& lvArgument = pvArguments.at(i);
        // An option's value; the next option is never taken for it.
        auto lvValue = [&](QString& pvInto) {
            if (i + 1 >= pvArguments.size() ||
                pvArguments.at(i + 1).startsWith(QLatin1String("--"))) {
                return false;
            }
            pvInto = pvArguments.at(++i);
            return true;
        };
        bool lvOk = true;
        if (lvArgument == QLatin1String("--format")) {
            lvOk = lvValue(pvRequest.Format);
        } else if (lvArgument == QLatin1String("--output")) {
            lvOk = lvValue(pvRequest.Output);
        } else if (lvArgument == QLatin1String("--include-unfinancial")) {
            pvRequest.IncludeUnfinancial = true;
        } else if (lvArgument == QLatin1String("--font-size")) {
            QString lvSize;
            lvOk = lvValue(lvSize);
            pvRequest.FontSize = lvSize.toInt();
            if (lvOk && (pvRequest.FontSize < 4 || pvRequest.FontSize > 72)) {
                return QStringLiteral("--font-size takes a size from 4 to 72");
            }
        } else if (lvArgument == QLatin1String("--as-of")) {
            QString lvWhen;
            lvOk = lvValue(lvWhen);
            pvRequest.AsOf = AsOfFromText(lvWhen);
            if (lvOk && !pvRequest.AsOf.isValid()) {
                return QStringLiteral("--as-of takes \"YYYY-MM-DD HH:MM\" or YYYY-MM-DD");
            }
        } else if (!lvOwn.isEmpty() && lvArgument == lvOwn) {
            pvRequest.OwnGiven = true;
            if (lvOwn != QLatin1String("--full-details")) {
                lvOk = lvValue(pvRequest.OwnValue);
            }
        } else {
            return QStringLiteral("\"") + lvArgument + QStringLiteral("\" is not an option of ") +
                   lvName;
        }
        if (!lvOk) {
            return lvArgument == lvOwn
                       ? lvArgument + QStringLiteral(" needs a value: ") +
                             QLatin1String(pvRequest.Report->Help)
                       : lvArgument + QStringLiteral(" needs a value");
        }
    }
    if (!std::any_of(std::begin(FORMATS), std::end(FORMATS),
                     [&](const char* pvFormat) { return pvRequest.Format == QLatin1String(pvFormat); })) {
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
    pvChoice.Kind = pvRequest.Report->Kind;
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
            const std::optional<TDateTime> lvMonthStart = ParseDate(v + QStringLiteral("-01"),
                                                                    QStringLiteral("yyyy-MM-dd"));
            if (!lvMonthStart) {
                return QStringLiteral("--month takes YYYY-MM, not \"") + v + QLatin1Char('"');
            }
            pvChoice.Month = *lvMonthStart;
        }
        break;
    case TReportKind::LastLogonOnDay:
    case TReportKind::Attendance:
        if (pvRequest.OwnGiven) {
            const std::optional<TDateTime> lvDate = ParseDate(v, QStringLiteral("yyyy-MM-dd"));
            if (!lvDate) {
                return QLatin1String(pvRequest.Report->Option) +
                       QStringLiteral(" takes YYYY-MM-DD, not \"") + v + QLatin1Char('"');
            }
            (pvChoice.Kind == TReportKind::Attendance ? pvChoice.Since : pvChoice.Day) = *lvDate;
        }
        break;
    case TReportKind::LastActive:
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
    if (!AvailableReports(pvSettings).contains(pvChoice.Kind)) {
        return QLatin1String(pvRequest.Report->Name) +
               QStringLiteral(" is not offered with this kiosk's settings");
    }
    return QString();
}

QChar DestinationOf(const QString& pvFormat) {
    if (pvFormat == QLatin1String("csv")) {
        return PRINT_SYSTEM_DESTINATION_CSV;
    }
    if (pvFormat == QLatin1String("text")) {
        return PRINT_SYSTEM_DESTINATION_FILE;
    }
    if (pvFormat == QLatin1String("html")) {
        return PRINT_SYSTEM_DESTINATION_HTML;
    }
    return PRINT_SYSTEM_DESTINATION_PRINTER;
}
} // namespace

QString ReportListText() {
    QString lvText = QStringLiteral("Reports (tallyboard-admin report NAME [options] --format "
                                    "csv|text|html|pdf --output FILE):\n");
    for (const TReportName& lvReport : REPORT_NAMES) {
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
    const QString lvBadArguments = ParseRequest(pvArguments, lvRequest);
    if (!lvBadArguments.isEmpty()) {
        AdminSay(lvBadArguments);
        return ADMIN_BAD_ARGUMENTS;
    }

    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, pvHomeDir);
    if (const int lvRead = ReadKioskHome(pvHomeDir, lvSettings, lvRegister); lvRead != ADMIN_OK) {
        return lvRead;
    }
    if (const int lvOutput =
            CheckOutputIsNotTheKiosks(lvRequest.Output, pvHomeDir, lvSettings, lvRegister);
        lvOutput != ADMIN_OK) {
        return lvOutput;
    }

    std::optional<TAsOf> lvAsOf;
    if (lvRequest.AsOf.isValid()) {
        lvAsOf.emplace(lvRequest.AsOf);
    }
    const TDateTime lvNow = Now();
    TReportChoice lvChoice;
    const QString lvBadChoice = MakeChoice(lvRequest, lvRegister, lvSettings, lvNow, lvChoice);
    if (!lvBadChoice.isEmpty()) {
        AdminSay(lvBadChoice);
        return ADMIN_BAD_ARGUMENTS;
    }

    // The report is made in a folder of its own, then put where it was asked.
    QTemporaryDir lvWork;
    TPdfPrinterLayer lvPdf(lvWork.path());
    TPrintSystemSettings lvPrint;
    lvPrint.Printers = &lvPdf;
    lvPrint.CloseWaitMs = 0;
    lvPrint.PrintSystemUseIntelligentFF = true;
    lvPrint.PrintSystemLogRawPrintout = false;
    lvPrint.PrintSystemFileOutputDirectory = lvWork.path();
    lvPrint.PrintSystemLogoFile = pvHomeDir + lvSettings.uvShedImage;
    TTerminalProgress lvProgress;
    lvPrint.PrintSystemMessageProc = [&lvProgress](const QString& pvText, QChar) {
        lvProgress.Show(pvText);
    };
    const QChar lvDestination = DestinationOf(lvRequest.Format);
    std::unique_ptr<TPrintSystem> lvSystem =
        StartReport(lvChoice, QString(lvDestination), lvRegister, lvSettings, lvNow,
                    lvWork.path() + QStringLiteral("/report"), lvPrint);
    if (!lvSystem) {
        return ADMIN_OUTPUT_FAILED;
    }
    lvSystem->PrinterClose(false);
    if (!lvSystem->OutputError().isEmpty() || !lvSystem->PrintError().isEmpty()) {
        return ADMIN_OUTPUT_FAILED;
    }
    const QString lvMade = lvDestination == PRINT_SYSTEM_DESTINATION_PRINTER
                               ? lvPdf.LastFile()
                               : lvSystem->OutputFilename;
    QFile lvFile(lvMade);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        AdminSay(QStringLiteral("the report was not made: ") + lvFile.errorString());
        return ADMIN_OUTPUT_FAILED;
    }
    const SafeSaveResult lvSaved = SafeSaveFile(lvRequest.Output, lvFile.readAll());
    if (!lvSaved.Ok) {
        AdminSay(QStringLiteral("cannot write ") + lvRequest.Output + QStringLiteral(": ") +
            lvSaved.Error);
        return ADMIN_OUTPUT_FAILED;
    }
    return ADMIN_OK;
}
