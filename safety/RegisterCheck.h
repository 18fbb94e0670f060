#pragma once

#include <QStringList>

class TMemberRegister;
struct TSettings;

// What a keeper of the machine-access system wants to know: card numbers
// used twice, members without a card, unfinancial members who still hold a
// machine access level, and access levels beyond the configured
// descriptions. One line per finding; none when all is well.
QStringList CheckRegister(const TMemberRegister& pvRegister, const TSettings& pvSettings);
