#pragma once

#include <QChar>
#include <QString>

class TKeyStateLayer;

// The letters of a key combination.
inline constexpr QChar REQUIRE_CONTROL = u'C';
inline constexpr QChar REQUIRE_SHIFT = u'S';
inline constexpr QChar REQUIRE_INSERT = u'I';

// Ctrl is always the first key of a combination; the second is Shift, or
// Insert when the combination names it (which then stands in for Shift). A
// combination of Ctrl alone needs only Ctrl; one without Ctrl never passes.
bool KeystrokeCombinationHeld(const QString& pvKeys, const TKeyStateLayer& pvKeyState);
