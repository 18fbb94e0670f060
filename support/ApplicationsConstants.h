#pragma once

#include <QString>

// The full path of the running executable.
QString ExecutablePath();

// True when the program runs under a debugger, or from the developers' build
// folder (a prefix fixed at compile time, empty in normal builds). Keystroke
// access then always passes and daily backups are skipped.
bool DEVELOPMENT_RUN();

// The rule itself, for a given executable path, build-folder prefix and tracer.
bool IsDevelopmentRun(const QString& pvExecutablePath, const QString& pvPrefix,
                      bool pvUnderDebugger);
