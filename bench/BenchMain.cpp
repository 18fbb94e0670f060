// The benchmark program: the application first, the benchmarks, then the
// fixtures freed while the application still exists, and a clean exit.
#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
std::vector<std::function<void()>>& Cleanups() {
    static std::vector<std::function<void()>> lvCleanups;
    return lvCleanups;
}
} // namespace

void AtBenchEnd(std::function<void()> pvCleanup) {
    Cleanups().push_back(std::move(pvCleanup));
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    int lvArgc = 1;
    QApplication lvApplication(lvArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Newest first, as static objects would go.
    for (auto lvCleanup = Cleanups().rbegin(); lvCleanup != Cleanups().rend(); ++lvCleanup) {
        (*lvCleanup)();
    }
    Cleanups().clear();
    return 0;
}
