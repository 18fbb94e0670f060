#pragma once

#include <QString>

class ShellLayer;

// Runs a program with its parameters, or opens any other file with the
// program the desktop associates with it. A failure is shown in a box.
void ExecuteFileEx(ShellLayer& pvShell, const QString& pvProgram, const QString& pvParameters);
