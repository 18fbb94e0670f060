#pragma once

class TBeepLayer;
class TKioskView;
struct TKioskState;

// After a member is told of news the heading flashes, one step a second with
// a short beep, for the configured number of steps; then it stays lit. A
// count of none means it never flashes.
// One step; pvReset starts the flashing again.
void StepNewsFlash(TKioskState& pvState, TBeepLayer& pvBeep, TKioskView& pvView, bool pvReset);
// The flashing stopped at once (the heading clicked, or the start).
void StopNewsFlash(TKioskState& pvState);
