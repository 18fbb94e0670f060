/*
 * Checks a key combination, written as letters in any order, against the keys held now.
 */
#include "app/KeystrokeAccess.h"

#include "platform/KeyStateLayer.h"

bool KeystrokeCombinationHeld(const QString& pvKeys, const TKeyStateLayer& pvKeyState) {
    const bool lvControl = pvKeys.contains(REQUIRE_CONTROL);
    const bool lvShift = pvKeys.contains(REQUIRE_SHIFT);
    const bool lvInsert = pvKeys.contains(REQUIRE_INSERT);
    if (!lvControl && !lvShift && !lvInsert) {
        return false;
    }
    // Keys not named are ignored: "CS" is held with Control and Shift down, whether or not Insert
    // is.
    return (!lvControl || pvKeyState.ControlDown()) && (!lvShift || pvKeyState.ShiftDown()) &&
           (!lvInsert || pvKeyState.InsertDown());
}
