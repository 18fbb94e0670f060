#pragma once

class TKioskView;
struct TKioskState;

// Checks the day's two roles after a change (a log-in, a role taken, the
// quarter-hour), logs and says what the check found, and has it shown.
void CheckOfficers(TKioskState& pvState, TKioskView& pvView);
