#pragma once

#include "tools/AdminHome.h"

#include <QString>
#include <QStringList>

// "roll": the evacuation roll of everyone in now, from the files, for a
// second screen or a phone. pvArguments are those after the word "roll".
int RunRollCommand(const QString& pvHomeDir, const QStringList& pvArguments);
