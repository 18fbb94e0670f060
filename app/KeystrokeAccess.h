#pragma once

#include <QChar>
#include <QString>

class TKeyStateLayer;

// The letters of a key combination.
inline constexpr QChar REQUIRE_CONTROL = u'C';
inline constexpr QChar REQUIRE_SHIFT = u'S';
inline constexpr QChar REQUIRE_INSERT = u'I';

// True when every key the combination names is held down. A combination that
// names no key is never held.
bool KeystrokeCombinationHeld(const QString& pvKeys, const TKeyStateLayer& pvKeyState);
