#pragma once

#include "support/DateTimeRoutines.h"

#include <QString>
#include <QStringList>

#include <functional>

class TMemberRegister;
struct TSettings;

// The file the archive saves the whole register to first: the register's
// name + " Archive " + the date-time, cleaned to a file name, and the
// register's extension, in the home. It never names a file that is there
// already: a second archive in the same minute gets " 2", then " 3", ...
QString ArchiveBackupName(const TMemberRegister& pvRegister, const QString& pvDateTimeFormat,
                          TDateTime pvNow);
// The day before which log-ins are archived: pvYears years before pvNow.
TDateTime ArchiveCutOff(TDateTime pvNow, int pvYears);

// How many entries (log-ins before pvCutOff and the log-outs that follow
// them) the archive would remove.
int ArchivedEntryCount(const TMemberRegister& pvRegister, TDateTime pvCutOff);

// Deletes every log-in before pvCutOff with the log-out that follows it,
// keeping each entry's method with it. Answers what a person reads: a line
// per member (how many log-ins went, the last one's end, or that none were
// old) and the total.
// pvProgress, when given, hears after each member how many are done of all.
QStringList ArchiveOldRecords(TMemberRegister& pvRegister, const TSettings& pvSettings,
                              TDateTime pvCutOff,
                              const std::function<void(int pvDone, int pvAll)>& pvProgress = {});
