// Start-up with the register at one, three and ten years (300 members, 260
// log entries a year each): from the start of the boot sequence to the main
// window shown, on fake platform layers, beside reading the register's file
// alone. The process start and the real speech engine come on top; time them
// with scripts/measure-startup.sh.
#include "BenchApplication.h"
#include "BigRegister.h"
#include "app/BootProcess.h"
#include "app/MainForm.h"
#include "fakes/FakeKioskServices.h"
#include "kiosk/KioskState.h"
#include "support/LoggingLibrary.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_BootToWindowShown(benchmark::State& pvState) {
    QTemporaryDir lvHome;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    WriteBigRegister(lvHomeDir, false, int(pvState.range(0)));
    for (auto _ : pvState) {
        FakeKioskServices lvFakes;
        TKioskState lvState(lvHomeDir);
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
BENCHMARK(BM_BootToWindowShown)
    ->Arg(1)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The floor of start-up: the register's file read into memory.
void BM_ReadRegisterFileOnly(benchmark::State& pvState) {
    QTemporaryDir lvHome;
    const QString lvHomeDir = lvHome.path() + QLatin1Char('/');
    WriteBigRegister(lvHomeDir, false, int(pvState.range(0)));
    for (auto _ : pvState) {
        QFile lvFile(lvHomeDir + QStringLiteral("MembersData.dat"));
        lvFile.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(lvFile.readAll().size());
    }
}
BENCHMARK(BM_ReadRegisterFileOnly)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
