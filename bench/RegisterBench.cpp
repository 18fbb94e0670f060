// The register at ten years: 300 members with 2,600 log entries each. Load,
// save (with its rollback copy and the access file), a plain copy of the same
// bytes for comparison, and the archive of its older half.
#include "BenchApplication.h"
#include "register/MemberRegister.h"
#include "safety/Archive.h"
#include "support/RollBack.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int MEMBERS = 300;
constexpr int ENTRIES = 2600;

struct TBenchHome {
    TBenchHome() : Register(Settings, Home.path() + QLatin1Char('/')) {
        // A few copies are enough to measure; the kiosk keeps 500.
        RollBackSettings().rbRollBackMaxFiles = 3;
        Settings.uvAccessFilename = QStringLiteral("Access.dat");
        Register.uvAccessColours.SetValue(1, QStringLiteral("$FF0000"));
        for (int n = 1; n <= MEMBERS; ++n) {
            Register.uvMembersBarCode.SetValue(n, 1000 + n);
            Register.uvMembersFirstNames.SetValue(n, QStringLiteral("First%1").arg(n));
            Register.uvMembersLastNames.SetValue(n, QStringLiteral("Last%1").arg(n));
            for (int c = 1; c <= ENTRIES; ++c) {
                const double lvWhen = 42700.0 + c / 2 + 0.3 + n / 1000.0;
                Register.uvMembersTimes.SetValue(n, c, c % 2 ? lvWhen : -lvWhen);
                Register.uvMembersLogMethod.SetValue(n, c, LOG_BY_CARD_NODELIM);
            }
        }
        Register.SaveToDisk();
    }
    QTemporaryDir Home;
    TSettings Settings;
    TMemberRegister Register;
};

TBenchHome& BenchHome() {
    return BenchFixture<TBenchHome>();
}

void BM_LoadRegister(benchmark::State& pvState) {
    TBenchHome& lvHome = BenchHome();
    for (auto _ : pvState) {
        TMemberRegister lvRegister(lvHome.Settings, lvHome.Register.uvHomeDir);
        lvRegister.uvAccessColours.SetValue(1, QStringLiteral("$FF0000"));
        lvRegister.LoadFromDisk();
        benchmark::DoNotOptimize(lvRegister.MemberCount());
    }
    pvState.counters["bytes"] = double(QFile(lvHome.Register.DataFilePath()).size());
}
BENCHMARK(BM_LoadRegister)->Unit(benchmark::kMillisecond);

void BM_SaveRegisterWithRollbackAndAccess(benchmark::State& pvState) {
    TBenchHome& lvHome = BenchHome();
    for (auto _ : pvState) {
        lvHome.Register.SaveToDisk();
        lvHome.Register.SaveAccessToDisk();
    }
}
BENCHMARK(BM_SaveRegisterWithRollbackAndAccess)->Unit(benchmark::kMillisecond);

void BM_PlainFileCopy(benchmark::State& pvState) {
    TBenchHome& lvHome = BenchHome();
    const QString lvCopy = lvHome.Home.path() + QStringLiteral("/Copy.dat");
    for (auto _ : pvState) {
        QFile::remove(lvCopy);
        QFile::copy(lvHome.Register.DataFilePath(), lvCopy);
    }
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond);

// The archive as "Start" runs it: the walk, then the save of its result;
// the list shows a line a member, so filling it costs nothing here.
void BM_ArchiveHalfOfTenYears(benchmark::State& pvState) {
    TBenchHome& lvHome = BenchHome();
    const TDateTime lvCutOff = 42700.0 + ENTRIES / 4;
    for (auto _ : pvState) {
        pvState.PauseTiming();
        TMemberRegister lvRegister(lvHome.Settings, lvHome.Register.uvHomeDir);
        lvRegister.LoadFromDisk();
        pvState.ResumeTiming();
        const QStringList lvLines = ArchiveOldRecords(lvRegister, lvHome.Settings, lvCutOff);
        lvRegister.SaveToDisk(lvHome.Home.path() + QStringLiteral("/Archived.dat"));
        benchmark::DoNotOptimize(lvLines.size());
    }
}
BENCHMARK(BM_ArchiveHalfOfTenYears)->Unit(benchmark::kMillisecond);

} // namespace
