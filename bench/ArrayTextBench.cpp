// The register's log history at ten years: 300 members with 2,600 log
// entries each, written to and read from the text form in memory.
#include "library/gxAutoArrays.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

constexpr int MEMBERS = 300;
constexpr int ENTRIES = 2600;

TResizeDoubleX2 History() {
    TResizeDoubleX2 lvHistory(0.0, QStringLiteral("LoggingTimes"));
    for (int r = 1; r <= MEMBERS; ++r) {
        for (int c = 1; c <= ENTRIES; ++c) {
            // Integer division makes entries 2 and 3 share a day, as do 4 and 5; entry 1 stands
            // alone on day 42700.
            const double lvDay = 42700.0 + c / 2;
            // Odd entries are positive and even ones negative. The row adds 0.001 to 0.3, so
            // members differ in their times yet stay within the day.
            lvHistory.SetValue(r, c, (c % 2 ? 1.0 : -1.0) * (lvDay + 0.3 + r / 1000.0));
        }
    }
    return lvHistory;
}

QByteArray Saved(const TResizeDoubleX2& pvHistory) {
    QBuffer lvBuffer;
    lvBuffer.open(QIODevice::WriteOnly);
    TextLineWriter lvWriter(lvBuffer);
    pvHistory.SaveToDisk(lvWriter, 5);
    return lvBuffer.data();
}

void BM_SaveHistory(benchmark::State& pvState) {
    const TResizeDoubleX2 lvHistory = History();
    // Declared outside the loop so the size from the last pass can be reported as a counter.
    qint64 lvBytes = 0;
    for (auto _ : pvState) {
        lvBytes = Saved(lvHistory).size();
        benchmark::DoNotOptimize(lvBytes);
    }
    pvState.counters["bytes"] = double(lvBytes);
}
BENCHMARK(BM_SaveHistory)->Unit(benchmark::kMillisecond);

void BM_LoadHistory(benchmark::State& pvState) {
    // The text is made once, before timing starts, so only loading is measured.
    QByteArray lvBytes = Saved(History());
    for (auto _ : pvState) {
        // A fresh buffer and reader start each pass at the first byte again.
        QBuffer lvBuffer(&lvBytes);
        lvBuffer.open(QIODevice::ReadOnly);
        TgxTextFile lvFile(lvBuffer, QStringLiteral("MembersData.dat"));
        TResizeDoubleX2 lvHistory(0.0);
        lvHistory.LoadFromDisk(lvFile);
        // Using the last cell keeps the loaded result from being optimised away.
        benchmark::DoNotOptimize(lvHistory.GetValue(MEMBERS, ENTRIES));
    }
}
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond);

} // namespace
