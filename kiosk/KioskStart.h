#pragma once

#include <QString>

struct TKioskServices;
struct TKioskState;

// The kiosk's own steps of start-up, in the order the program takes them
// around building its window.

// The log in the home's log folder, and the library's log hook pointed at it.
void OpenKioskLog(const QString& pvHomeDir);
// A new home (no settings file yet) starts with backups off: System Setup
// turns them on, once there are sticks for them.
void SettingsOfANewHome(TKioskState& pvState);
// The settings written straight back, so that every key is in the file.
void WriteBackSettings(TKioskState& pvState);
// The speech engine on the platform's voices; its trouble becomes a notice.
void StartSpeech(TKioskState& pvState, TKioskServices& pvServices);
