// Start-up with the register at ten years (300 members, 2,600 log entries
// each): from the start of the boot sequence to the main window shown, on
// fake platform layers. The process start and the real speech engine come on
// top; time them with scripts/measure-startup.sh.
#include "BenchApplication.h"
#include "BigRegister.h"
#include "app/BootProcess.h"
#include "app/MainForm.h"
#include "app/MainState.h"
#include "fakes/FakeKioskServices.h"
#include "support/LoggingLibrary.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_BootToWindowShown(benchmark::State& pvState) {
    BenchApplication();
    QTemporaryDir lvHome;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    WriteBigRegister(lvHomeDir);
    for (auto _ : pvState) {
        FakeKioskServices lvFakes;
        TMainState lvState(lvHomeDir);
        std::unique_ptr<TMainForm> lvForm(BootProcess(lvState, lvFakes.Services, {}));
        lvForm->show();
        QCoreApplication::processEvents();
        pvState.PauseTiming();
        lvForm.reset();
        LoggingSystemClose(QStringLiteral("bench"));
        QDir(lvHomeDir + DIRECTORY_LOGFILE).removeRecursively();
        pvState.ResumeTiming();
    }
}
BENCHMARK(BM_BootToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
