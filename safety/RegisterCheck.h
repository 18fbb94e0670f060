#pragma once

#include <QStringList>

class TMemberRegister;
struct TSettings;

// What a keeper of the machine-access system wants to know: card numbers
// used twice, members without a card, unfinancial members who still hold a
// machine access level, and access levels beyond the configured
// descriptions. One line per finding; none when all is well.
QStringList CheckRegister(const TMemberRegister& pvRegister, const TSettings& pvSettings);

// The saved copies of pvDataFile in pvFolder (plain or compressed) that can
// no longer be read back, each with why: a compressed copy whose reference
// is gone or changed (a copy put back by hand may outlive it), a damaged one.
QStringList UnreadableRollbackCopies(const QString& pvFolder, const QString& pvDataFile);
