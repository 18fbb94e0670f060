#pragma once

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

// A line on standard error, under the program's name.
void AdminSay(const QString& pvText);

// The kiosk's settings and register from its home folder, only read.
// Answers ADMIN_OK, or ADMIN_REGISTER_UNREADABLE once it has said why.
int ReadKioskHome(const QString& pvHomeDir, TSettings& pvSettings, TMemberRegister& pvRegister);
