#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct TKioskState;
struct TSettings;

// What the clock says at quarter-hour q (0 = 00:00 ... 95 = 23:45) on a
// 12-hour clock in which 12:xx says 12 and 00:xx says 0.
QString QuarterHourTimeCall(int q, const TSettings& pvSettings);

// The time, and the extra phrase of a full hour from 9:00 to 15:00.
void CallQuarterHour(TKioskState& pvState, int q);

// The jokes of a joke file: two header lines, then one joke a line up to
// "##_##" or the end of the file.
QStringList ReadJokes(const QString& pvFilename);

// Tells the next joke; after the last comes the first again. The joke number
// is saved with the settings, so a restart goes on where it left off.
void TellNextJoke(TKioskState& pvState);

// Logs what the last background run did and starts the next, which
// compresses the register's older rollback copies.
void StartCompressingOlderCopies(TKioskState& pvState);
// Compresses the closed logs in the background; logs what the last run did.
void StartCompressingClosedLogs(TKioskState& pvState);

// The clock's work at each new quarter-hour, in order: the log tried again,
// first-aid duty, the time and the hour's phrase, a joke, the older rollback
// copies compressed in the background, music, then the housekeeping given.
void AddQuarterHourWork(TKioskState& pvState, std::function<void(int pvQuarter)> pvMusicStep,
                        std::function<void()> pvHousekeeping);
