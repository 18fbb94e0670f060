// Each report on the register at ten years (300 members, 2,600 log entries
// each), computed and laid out for the preview, and written as a PDF through
// the built-in PDF printer. Goals: the attendance statistics under 0.5 s,
// every other report under 0.2 s on screen; every report as a PDF within 1 s.
// The attendance chart (its numbers over all ten years, and its drawing on a
// page) adds under 100 ms to the attendance report.
#include "BenchApplication.h"
#include "BigRegister.h"
#include "fakes/FakePrinters.h"
#include "platform/PrinterLayer.h"
#include "reports/AttendanceChart.h"
#include "reports/PrintSystem.h"
#include "reports/ReportCatalogue.h"
#include "support/DateTimeRoutines.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct TBigShed {
    TBigShed() : Register(Settings, Home.path() + QLatin1Char('/')) {
        BenchApplication();
        WriteBigRegister(Register.uvHomeDir, true);
        Register.LoadFromDisk();
        for (int n = 1; n <= Register.MemberCount(); ++n) {
            // A purchase a year, and first-aid duty on the members with a course.
            for (int k = 1; k <= 10; ++k) {
                Register.uvMembersNewTotalTea.SetValue(n, k, 10);
                Register.uvMembersNewTotalTeaDate.SetValue(n, k, 44700.0 + 130 * k);
            }
            Register.uvMembersFirstAidCourse.SetValue(n, n % 5 == 0);
            for (int k = 1; n % 5 == 0 && k <= 200; k += 2) {
                Register.uvMembersFirstAidDate.SetValue(n, k, 44700.4 + 6 * k);
                Register.uvMembersFirstAidDate.SetValue(n, k + 1, 44700.5 + 6 * k);
            }
        }
        for (int d = 1; d <= 7; ++d) {
            Settings.uvShedOpenDays.SetValue(d, d != 1);
        }
        Settings.uvAccessFilename = QStringLiteral("Access.dat");
        Register.uvAccessDescriptions.SetValue(2, QStringLiteral("Limited"));
        ResetPrintSystemSettings();
        PrintSystemSettings().Printers = &Printers;
        PrintSystemSettings().CloseWaitMs = 0;
        PrintSystemSettings().PrintSystemUseIntelligentFF = true;
        PrintSystemSettings().PrintSystemLogRawPrintout = false;
    }
    QTemporaryDir Home;
    TSettings Settings;
    TMemberRegister Register;
    ImagePrinters Printers;
};

TBigShed& Shed() {
    return BenchFixture<TBigShed>();
}

// The report of that kind over the ten years' middle, in full detail.
TReportChoice BenchChoice(TReportKind pvKind) {
    TReportChoice lvChoice;
    lvChoice.Kind = pvKind;
    lvChoice.Month = EncodeDate(2025, 6, 15);
    lvChoice.Day = EncodeDate(2025, 6, 16);
    lvChoice.Since = EncodeDate(2024, 7, 1);
    lvChoice.Member = 150;
    lvChoice.FullDetails = true;
    return lvChoice;
}

void BM_Report(benchmark::State& pvState) {
    TBigShed& lvShed = Shed();
    const TReportChoice lvChoice = BenchChoice(TReportKind(pvState.range(0)));
    const TDateTime lvNow = EncodeDate(2026, 4, 1) + 0.5;
    for (auto lvIgnored : pvState) {
        auto lvSystem =
            StartReport(lvChoice, QStringLiteral("S"), lvShed.Register, lvShed.Settings, lvNow);
        benchmark::DoNotOptimize(lvSystem->Records().size());
    }
    pvState.SetLabel(ReportCaption(lvChoice.Kind).toStdString());
}
BENCHMARK(BM_Report)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_ReportAsPdf(benchmark::State& pvState) {
    TBigShed& lvShed = Shed();
    const TReportChoice lvChoice = BenchChoice(TReportKind(pvState.range(0)));
    const TDateTime lvNow = EncodeDate(2026, 4, 1) + 0.5;
    QTemporaryDir lvOut;
    TPdfPrinterLayer lvPdf(lvOut.path());
    TPrintSystemSettings lvPrint = PrintSystemSettings();
    lvPrint.Printers = &lvPdf;
    for (auto lvIgnored : pvState) {
        auto lvSystem =
            StartReport(lvChoice, QString(PRINT_SYSTEM_DESTINATION_PRINTER), lvShed.Register,
                        lvShed.Settings, lvNow, lvOut.path() + QStringLiteral("/report"), lvPrint);
        lvSystem->PrinterClose(false);
    }
    pvState.counters["bytes"] = double(QFileInfo(lvPdf.LastFile()).size());
    pvState.SetLabel(ReportCaption(lvChoice.Kind).toStdString());
}
BENCHMARK(BM_ReportAsPdf)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// What the chart adds to the attendance report: its numbers over the whole
// ten years, and its drawing on a page at the PDF printer's 300 dots per inch.
void BM_AttendanceChart(benchmark::State& pvState) {
    TBigShed& lvShed = Shed();
    const TDateTime lvNow = EncodeDate(2026, 4, 1) + 0.5;
    QImage lvPage(2480, 1930, QImage::Format_RGB32);
    for (auto lvIgnored : pvState) {
        const TAttendanceChart lvChart = AttendanceChartOf(
            lvShed.Register, lvShed.Settings, int(EncodeDate(2016, 4, 1)), int(lvNow), false);
        if (pvState.range(0) == 1) {
            lvPage.fill(Qt::white);
            QPainter lvPainter(&lvPage);
            DrawAttendanceChart(lvPainter, QRectF(lvPage.rect()), lvChart);
        }
        benchmark::DoNotOptimize(lvChart.MembersPerWeek.size());
    }
    pvState.SetLabel(pvState.range(0) == 1 ? "numbers and drawing" : "numbers");
}
BENCHMARK(BM_AttendanceChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
