#pragma once

#include <QString>

#include <exception>

// Crash reports end up in the log: the report goes into the current log,
// which is closed (so it keeps its closing name with the report inside), and
// a fresh log is opened.
void ExceptionHandler(const QString& pvReport);
// Writes a report into the log, one record a line, 201 lines at most; with
// no log open, into "CrashReport.txt" in the log folder.
void LogBugReport(const QString& pvLog);
// The report of an exception that escaped, with where it was thrown.
QString ExceptionReport(std::exception_ptr pvException);
// Catches what escapes: std::terminate and the fatal signals (SEGV, ABRT,
// BUS, FPE, ILL). A signal writes what it safely can to the open log, then
// the process ends as the signal would end it.
void InstallCrashHandlers();
// There is no leak-detection library of the crash reporter on Linux to warn
// about; kept so start-up reads as it always has.
void CheckIfUsingmadExceptActive();
