#pragma once

#include <QString>
#include <QStringList>

// The exit statuses of tallyboard-admin.
inline constexpr int ADMIN_OK = 0;
inline constexpr int ADMIN_BAD_ARGUMENTS = 1;
inline constexpr int ADMIN_REGISTER_UNREADABLE = 2;
inline constexpr int ADMIN_OUTPUT_FAILED = 3;

// "report": one of the kiosk's reports from a home folder, without a window.
// The register and the settings are only read, never locked or written.
// pvArguments are those after the word "report".
int RunReportCommand(const QString& pvHomeDir, const QStringList& pvArguments);
// The text of "report --list".
QString ReportListText();
