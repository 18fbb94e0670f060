#pragma once

#include "tools/AdminHome.h"

#include <QString>
#include <QStringList>

// "report": one of the kiosk's reports from a home folder, without a window.
// The register and the settings are only read, never locked or written.
// pvArguments are those after the word "report".
int RunReportCommand(const QString& pvHomeDir, const QStringList& pvArguments);
// The text of "report --list".
QString ReportListText();
