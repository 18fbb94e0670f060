#pragma once

#include <QApplication>

#include <functional>

// The one application object of the benchmarks, made by the benchmark
// program's main before any benchmark runs; windows draw offscreen unless a
// display platform is asked for.
inline QApplication& BenchApplication() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Work to do once every benchmark has run, while the application still
// exists: fixtures that hold windows or timers are freed here, not by the
// static destructors that run after the application has gone.
void AtBenchEnd(std::function<void()> pvCleanup);

// A fixture made on first use and freed at the end of the run.
template <typename T> T& BenchFixture() {
    static T* lvFixture = [] {
        auto* lvMade = new T();
        AtBenchEnd([lvMade] { delete lvMade; });
        return lvMade;
    }();
    return *lvFixture;
}
