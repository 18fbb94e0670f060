// The print engine with a report of the attendance report's shape: 1,000
// rows of 15 columns, a conditional mark after each. Laid out once, then one
// preview page drawn. Goals: under 100 ms and under 20 ms.
#include "BenchApplication.h"
#include "fakes/FakePrinters.h"
#include "reports/PrintSystem.h"
#include "support/LoggingLibrary.h"

#include <benchmark/benchmark.h>

namespace {

// The settings are shared by the whole process and keep the address of pvPrinters, not a copy.
// Each benchmark therefore calls this with its own printers before it builds a report, and
// declares them before the report so that they outlive it.
void Settings(ImagePrinters& pvPrinters) {
    BenchApplication();
    ResetPrintSystemSettings();
    TPrintSystemSettings& s = PrintSystemSettings();
    s.Printers = &pvPrinters;
    s.CloseWaitMs = 0;
    s.PrintSystemUseIntelligentFF = true;
    s.PrintSystemLogRawPrintout = false;
    s.PrintSystemDefaultFont = {QStringLiteral("Consolas"), 10};
    s.PrintSystemHeadingFont = {QStringLiteral("Consolas"), 13, true};
    s.PrintSystemHighlightFont = {QStringLiteral("Consolas"), 10, true};
    s.PrintSystemHeadingProc = [](const QString&, int, const QString& pvHeading,
                                  TPrintSystem& pvSystem) {
        pvSystem.Print(PRINT_SYSTEM_CENTRE_ALIGN, PRINT_SYSTEM_HEADING_FONT, pvHeading);
        pvSystem.Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    };
}

// Builds the whole report in memory, one Print call a column: the row number, the name, seven days
// and six closing columns make the 15. The caller owns the result and decides whether to close it.
std::unique_ptr<TPrintSystem> AttendanceReport() {
    TPrintRequest lvRequest;
    lvRequest.Heading = QStringLiteral("Attendance Statistics");
    lvRequest.Destination = QStringLiteral("S");
    lvRequest.FooterText = QStringLiteral("Program bench");
    auto lvSystem = TPrintSystem::Create(lvRequest);
    for (int lvRow = 1; lvRow <= 1000; ++lvRow) {
        lvSystem->Print(PRINT_SYSTEM_FOLLOWON, PRINT_SYSTEM_DEFAULT_FONT, QString::number(lvRow));
        lvSystem->Print(5, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("Firstname Lastname"));
        // p is the column position and steps by 5 before each day, so the days stand at 20, 25 and
        // on to 50. The closing columns count from that last 50: 55, 63, 70, 77, 85 and 96.
        int p = 15;
        for (int d = 1; d <= 7; ++d) {
            p += 5;
            lvSystem->Print(p, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("  12"));
        }
        lvSystem->Print(p + 5, PRINT_SYSTEM_KEEP_FONT, QStringLiteral(" 5h 20m"));
        lvSystem->Print(p + 13, PRINT_SYSTEM_HIGHLIGHT_FONT, QStringLiteral("  84"));
        lvSystem->Print(p + 20, PRINT_SYSTEM_DEFAULT_FONT, QStringLiteral("4.1"));
        lvSystem->Print(p + 27, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("  80"));
        lvSystem->Print(p + 35, PRINT_SYSTEM_KEEP_FONT, QStringLiteral("14/12/2026"));
        lvSystem->Print(p + 46, PRINT_SYSTEM_HIGHLIGHT_FONT, QStringLiteral("*"));
        lvSystem->Print(PRINT_SYSTEM_CONDITIONAL_PAGE_BREAK, PRINT_SYSTEM_KEEP_FONT, QString());
        lvSystem->Print(PRINT_SYSTEM_NEW_LINE, PRINT_SYSTEM_DEFAULT_FONT, QString());
    }
    return lvSystem;
}

void BM_LayOutAThousandRows(benchmark::State& pvState) {
    ImagePrinters lvPrinters;
    Settings(lvPrinters);
    for (auto lvIgnored : pvState) {
        // The report is built and destroyed inside the loop, so both count in the time.
        auto lvSystem = AttendanceReport();
        benchmark::DoNotOptimize(lvSystem->Records().size());
    }
}
BENCHMARK(BM_LayOutAThousandRows)->Unit(benchmark::kMillisecond);

void BM_DrawOnePreviewPage(benchmark::State& pvState) {
    ImagePrinters lvPrinters;
    Settings(lvPrinters);
    auto lvSystem = AttendanceReport();
    // Laying out and closing happen once, before the loop, so that only the drawing of a page is
    // timed.
    lvSystem->PrinterClose(true);
    int lvPage = 1;
    for (auto lvIgnored : pvState) {
        lvSystem->PreviewPrintout(lvPage);
        // Goes round pages 1 to 20: page 19 gives 20, and page 20 gives 20 % 20 + 1 = 1. A report
        // with far fewer rows might not reach page 20.
        lvPage = lvPage % 20 + 1;
    }
}
BENCHMARK(BM_DrawOnePreviewPage)->Unit(benchmark::kMillisecond);

} // namespace
