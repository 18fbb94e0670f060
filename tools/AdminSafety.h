#pragma once

#include <QString>
#include <QStringList>

// "export --output FILE": the whole register as the kiosk's member CSV.
int RunExportCommand(const QString& pvHomeDir, const QStringList& pvArguments);
// "import FILE": a new home's register from a member list (the kiosk's own
// export, or last name, first name, card), as the kiosk's first start does;
// a home that has a register is never touched.
int RunImportCommand(const QString& pvHomeDir, const QStringList& pvArguments);
// "check": what a keeper of the machine-access system wants to know, one
// finding a line on standard output; ADMIN_FINDINGS when there is any.
// copy COPY --output FILE: a saved copy of the register (in the rollback
// folder, compressed or not) written out as a plain register file.
int RunCopyCommand(const QString& pvHomeDir, const QStringList& pvArguments);
int RunCheckCommand(const QString& pvHomeDir, const QStringList& pvArguments);
