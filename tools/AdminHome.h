#pragma once

#include "support/OutputFile.h"

#include <QByteArray>
#include <QString>

class TMemberRegister;
struct TSettings;

// The exit statuses of tallyboard-admin.
inline constexpr int ADMIN_OK = 0;
inline constexpr int ADMIN_BAD_ARGUMENTS = 1;
inline constexpr int ADMIN_REGISTER_UNREADABLE = 2;
inline constexpr int ADMIN_OUTPUT_FAILED = 3;
// "check" found something to look at.
inline constexpr int ADMIN_FINDINGS = 3;
// The output asked for is one of the kiosk's own files: nothing was written.
inline constexpr int ADMIN_OUTPUT_IS_KIOSK_FILE = 4;
// "import" into a home that already has a register: nothing was imported.
inline constexpr int ADMIN_HOME_HAS_REGISTER = 5;
// "import" of a list that cannot be read or taken whole: nothing was imported.
inline constexpr int ADMIN_LIST_REFUSED = 6;
// "import" into a home of another user, or with a link where it would write:
// nothing was imported.
inline constexpr int ADMIN_IMPORT_REFUSED = 7;

// A line on standard error, under the program's name.
void AdminSay(const QString& pvText);

// The kiosk's settings and register from its home folder, only read.
// Answers ADMIN_OK, or ADMIN_REGISTER_UNREADABLE once it has said why.
int ReadKioskHome(const QString& pvHomeDir, TSettings& pvSettings, TMemberRegister& pvRegister);

// Where an output must never land: anywhere in the kiosk's home but its
// Reports folder, its rollback, log, photo and news folders wherever they are,
// its register, settings and access file.
TOutputGuard KioskPlaces(const QString& pvHomeDir, const TSettings& pvSettings,
                         const TMemberRegister& pvRegister);

// Whether pvOutput may be written: not in one of the kiosk's places, not
// through a link, however the path is spelled. Answers ADMIN_OK, or
// ADMIN_OUTPUT_IS_KIOSK_FILE once it has said why.
int CheckOutputIsNotTheKiosks(const QString& pvOutput, const QString& pvHomeDir,
                              const TSettings& pvSettings, const TMemberRegister& pvRegister);

// Writes an output, asking again on the folder it writes in: what was
// checked before the work cannot have moved meanwhile. Answers ADMIN_OK, or
// ADMIN_OUTPUT_FAILED once it has said why.
int WriteAdminOutput(const QString& pvOutput, const QByteArray& pvBytes, const QString& pvHomeDir,
                     const TSettings& pvSettings, const TMemberRegister& pvRegister);

// What every command that writes a file does first: arguments refused
// with their reason (pvBadArguments, empty when they are right), then
// ReadKioskHome, then CheckOutputIsNotTheKiosks when an output is given.
// Answers ADMIN_OK or the status of what was refused, once it has said why.
int StartFileCommand(const QString& pvBadArguments, const QString& pvHomeDir,
                     const QString& pvOutput, TSettings& pvSettings, TMemberRegister& pvRegister);
