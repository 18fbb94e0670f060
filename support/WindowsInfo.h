#pragma once

class PowerOffLayer;

// Sizes in the code are design sizes for a 125 % display; this scales one to
// the screen in use (80 % at 96 dots per inch, 120 % at 180).
int AdjustforWindowsScaling(int pvValue);
int AdjustforWindowsScaling(int pvValue, double pvDotsPerInch);

inline constexpr int EWX_FORCE = 4;
inline constexpr int EWX_POWEROFF = 8;

// Asks the system to power off (the flags must include EWX_POWEROFF) and
// waits up to pvWaitMs for its answer, which the log records; answers whether
// the request was accepted.
bool CloseDownWindows(PowerOffLayer& pvLayer, int RebootParam, int pvWaitMs = 10000);
