// The rollback folder at ten years: 500 saves of a ten-year register whose
// times are as scattered as real ones (not a regular pattern that packs
// unfairly well), the older copies compressed a batch at a time as the
// kiosk does. Goal: the 500 copies in under 1 GB. Run once; it writes
// about 7 GB and takes a minute or two.
#include "BenchApplication.h"
#include "register/MemberRegister.h"
#include "safety/RollbackCompression.h"
#include "support/RollBack.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

constexpr int MEMBERS = 300;
constexpr int ENTRIES = 2600;
constexpr int SAVES = 500;

qint64 FolderBytes(const QString& pvFolder) {
    qint64 lvBytes = 0;
    QDirIterator lvWalk(pvFolder, QDir::Files);
    while (lvWalk.hasNext()) {
        lvBytes += QFileInfo(lvWalk.next()).size();
    }
    return lvBytes;
}

void BM_FiveHundredCopiesOfTenYearsCompressed(benchmark::State& pvState) {
    BenchApplication();
    QTemporaryDir lvHome;
    TSettings lvSettings;
    TMemberRegister lvRegister(lvSettings, lvHome.path() + QLatin1Char('/'));
    QRandomGenerator lvRandom(42);
    for (int n = 1; n <= MEMBERS; ++n) {
        lvRegister.uvMembersBarCode.SetValue(n, 1000 + n);
        lvRegister.uvMembersFirstNames.SetValue(n, QStringLiteral("First%1").arg(n));
        lvRegister.uvMembersLastNames.SetValue(n, QStringLiteral("Last%1").arg(n));
        double lvDay = 42700.0;
        for (int c = 1; c <= ENTRIES; c += 2) {
            lvDay += 1 + lvRandom.bounded(3);
            const double lvIn = lvDay + 0.3 + lvRandom.bounded(20000) / 100000.0;
            const double lvOut = lvIn + 0.05 + lvRandom.bounded(20000) / 100000.0;
            lvRegister.uvMembersTimes.SetValue(n, c, lvIn);
            lvRegister.uvMembersTimes.SetValue(n, c + 1, -lvOut);
            lvRegister.uvMembersLogMethod.SetValue(n, c, QChar(u'1' + lvRandom.bounded(3)));
            lvRegister.uvMembersLogMethod.SetValue(n, c + 1, QChar(u'1' + lvRandom.bounded(3)));
        }
    }
    RollBackSettings().rbRollBackMaxFiles = SAVES;
    const QString lvFolder = RollbackFolderFor(lvRegister.DataFilePath());
    // As the kiosk runs: a save a scan, and the older copies compressed as
    // soon as a batch waits (the fewest copies to a batch, the most space).
    TCompressionRun lvRun;
    qint64 lvBiggest = 0;
    for (auto lvIgnored : pvState) {
        for (int s = 0; s <= SAVES; ++s) {
            lvRegister.uvMembersTimes.SetValue(1 + s % MEMBERS, ENTRIES + 1 + s / MEMBERS,
                                               46000.5 + s);
            lvRegister.SaveToDisk();
            const std::atomic<bool> lvGoOn{false};
            const TCompressionRun lvBatch = CompressOlderRollbackCopies(
                lvFolder, lvRegister.DataFilePath(), ROLLBACK_COPIES_KEPT_WHOLE,
                ROLLBACK_COPIES_IN_A_BATCH, lvGoOn);
            lvRun.Compressed += lvBatch.Compressed;
            lvBiggest = std::max(lvBiggest, FolderBytes(lvFolder));
        }
    }
    pvState.counters["copies"] = double(QDir(lvFolder).entryList(QDir::Files).size());
    pvState.counters["compressed"] = lvRun.Compressed;
    pvState.counters["MB_register"] = double(QFileInfo(lvRegister.DataFilePath()).size()) / 1e6;
    pvState.counters["MB_most"] = double(lvBiggest) / 1e6;
    pvState.counters["MB_after"] = double(FolderBytes(lvFolder)) / 1e6;
    RollBackSettings() = TRollBackSettings();
}
BENCHMARK(BM_FiveHundredCopiesOfTenYearsCompressed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
