#pragma once

struct TMainState;

// The recurring housekeeping, run once at start-up and at every quarter-hour,
// so that a kiosk that is never restarted still does its daily work.
void StartupTasksIfNotRebooted(TMainState& pvState);
