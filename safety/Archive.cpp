#include "safety/Archive.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/StringConversions.h"

#include <QFileInfo>

#include <cmath>

namespace {
const QString CALLER = QStringLiteral("ArchiveButtonClick");
} // namespace

QString ArchiveBackupName(const TMemberRegister& pvRegister, const QString& pvDateTimeFormat,
                          TDateTime pvNow) {
    const QFileInfo lvData(pvRegister.uvMembersDataFilenameINI);
    QString lvName = lvData.completeBaseName() + QStringLiteral(" Archive ") +
                     FormatDateTime(pvDateTimeFormat, pvNow);
    lvName.replace(QLatin1Char(':'), QLatin1Char('_'));
    // Cleaned as a name alone: a slash of the date format is not a folder.
    lvName.replace(QLatin1Char('/'), QLatin1Char('-'));
    RemoveDirectoryCharsFromFilename(lvName);
    // The extension stays, so the copy opens as what it is.
    const QString lvExtension = QLatin1Char('.') + lvData.suffix();
    QString lvPath = pvRegister.uvHomeDir + lvName + lvExtension;
    for (int n = 2; QFileInfo::exists(lvPath) || QFileInfo(lvPath).isSymLink(); ++n) {
        lvPath = pvRegister.uvHomeDir + lvName + QStringLiteral(" %1").arg(n) + lvExtension;
    }
    return lvPath;
}

TDateTime ArchiveCutOff(TDateTime pvNow, int pvYears) {
    const QDateTime lvNow = ToQDateTime(pvNow);
    return FromQDateTime(QDateTime(lvNow.date().addMonths(-12 * pvYears), lvNow.time()));
}

int ArchivedEntryCount(const TMemberRegister& pvRegister, TDateTime pvCutOff) {
    const TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    int lvCount = 0;
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        const int lvLength = lvTimes.GetLength(m);
        for (int j = 1; j <= lvLength; ++j) {
            const double lvEntry = lvTimes.GetValue(m, j);
            if (lvEntry > 0 && lvEntry < pvCutOff) {
                ++lvCount;
                if (j < lvLength && lvTimes.GetValue(m, j + 1) < 0) {
                    ++lvCount;
                    ++j;
                }
            }
        }
    }
    return lvCount;
}

QStringList ArchiveOldRecords(TMemberRegister& pvRegister, const TSettings& pvSettings,
                              TDateTime pvCutOff,
                              const std::function<void(int pvDone, int pvAll)>& pvProgress) {
    QStringList lvLines;
    TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    TResizeCharX2& lvMethods = pvRegister.uvMembersLogMethod;
    int lvAllDeleted = 0;
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        const QString lvName = pvRegister.FullName(m);
        LoggingSystemLogMessage(CALLER, lvName);
        // Kept entries move down over the deleted ones in one pass, each
        // method with its entry (a row may hold fewer methods than entries).
        const int lvLength = lvTimes.GetLength(m);
        const int lvMethodsLength = lvMethods.GetLength(m);
        int lvKept = 0;
        int lvMethodsKept = 0;
        int lvDeleted = 0;
        double lvFirstDeleted = 0;
        double lvLastDeleted = 0;
        for (int j = 1; j <= lvLength; ++j) {
            const double lvEntry = lvTimes.GetValue(m, j);
            if (lvEntry > 0 && lvEntry < pvCutOff) {
                lvFirstDeleted = lvDeleted == 0 ? lvEntry : lvFirstDeleted;
                lvLastDeleted = lvEntry;
                if (j < lvLength && lvTimes.GetValue(m, j + 1) < 0) {
                    ++j;
                    lvLastDeleted = -lvTimes.GetValue(m, j);
                }
                ++lvDeleted;
                continue;
            }
            ++lvKept;
            if (j <= lvMethodsLength) {
                lvMethods.SetValue(m, lvKept, lvMethods.GetValue(m, j));
                lvMethodsKept = lvKept;
            }
            lvTimes.SetValue(m, lvKept, lvEntry);
        }
        lvTimes.TrimLength(m, lvKept);
        if (lvMethodsLength > lvMethodsKept) {
            lvMethods.TrimLength(m, lvMethodsKept);
        }
        // The log says what went from each member once: ten years of entries,
        // each written on its own, would hold the door for seconds. The
        // archive's backup holds every entry.
        if (lvDeleted > 0) {
            LoggingSystemLogMessage(CALLER, QStringLiteral("%1 log-ins deleted, %2 to %3")
                                                .arg(lvDeleted)
                                                .arg(FormatDateTime(pvSettings.uvDateFormat, lvFirstDeleted),
                                                     FormatDateTime(pvSettings.uvDateFormat, lvLastDeleted)));
        }
        // One line a member: a long history is summed up, not listed.
        lvLines.append(lvDeleted == 0
                           ? QStringLiteral("Checked member: ") + lvName +
                                 QStringLiteral(" no old records found")
                           // One pass of arg(): a "%2" in a name stays as typed.
                           : QStringLiteral("Member: %1: deleted %2 old log-in%3, the last ending %4")
                                 .arg(lvName, QString::number(lvDeleted),
                                      lvDeleted == 1 ? QString() : QStringLiteral("s"),
                                      FormatDateTime(pvSettings.uvDateTimeFormat, lvLastDeleted)));
        lvAllDeleted += lvDeleted;
        if (pvProgress) {
            pvProgress(m, pvRegister.MemberCount());
        }
    }
    lvLines.append(QStringLiteral("Deleted %1 old log-ins in all.").arg(lvAllDeleted));
    return lvLines;
}
