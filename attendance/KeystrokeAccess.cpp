/*
 * Tests a key combination against the keys held at the moment; Insert is tested last, so "CSI"
 * passes with Ctrl and Insert, whatever Shift does.
 */
#include "attendance/KeystrokeAccess.h"

#include "platform/KeyStateLayer.h"

bool KeystrokeCombinationHeld(const QString& pvKeys, const TKeyStateLayer& pvKeyState) {
    const bool lvFirst = pvKeys.contains(REQUIRE_CONTROL) && pvKeyState.ControlDown();
    bool lvSecond = pvKeys.size() == 1;
    if (pvKeys.contains(REQUIRE_SHIFT)) {
        lvSecond = pvKeyState.ShiftDown();
    }
    if (pvKeys.contains(REQUIRE_INSERT)) {
        lvSecond = pvKeyState.InsertDown();
    }
    return lvFirst && lvSecond;
}
