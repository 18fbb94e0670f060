#pragma once

#include <QApplication>

// The one application object of the benchmarks; windows draw offscreen
// unless a display platform is asked for.
inline QApplication& BenchApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int lvArgc = 1;
    static char lvName[] = "tallyboard_bench";
    static char* lvArgv[] = {lvName, nullptr};
    static QApplication lvApplication(lvArgc, lvArgv);
    return lvApplication;
}
