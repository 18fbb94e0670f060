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

QStringList ArchiveOldRecords(TMemberRegister& pvRegister, const TSettings& pvSettings,
                              TDateTime pvCutOff) {
    QStringList lvLines;
    TResizeDoubleX2& lvTimes = pvRegister.uvMembersTimes;
    TResizeCharX2& lvMethods = pvRegister.uvMembersLogMethod;
    for (int m = 1; m <= pvRegister.MemberCount(); ++m) {
        const QString lvName = pvRegister.FullName(m);
        const qsizetype lvMemberLine = lvLines.size();
        lvLines.append(QStringLiteral("Checking member: ") + lvName);
        LoggingSystemLogMessage(CALLER, lvName);
        // A method goes with its entry, so the history keeps its methods.
        auto lvDelete = [&](int j) {
            lvTimes.DeleteByIndex2(m, j);
            if (j <= lvMethods.GetLength(m)) {
                lvMethods.DeleteByIndex2(m, j);
            }
        };
        int j = 1;
        while (j <= lvTimes.GetLength(m)) {
            const double lvEntry = lvTimes.GetValue(m, j);
            if (lvEntry == 0) {
                ++j;
            } else if (lvEntry > 0 && lvEntry < pvCutOff) {
                lvDelete(j);
                LoggingSystemLogMessage(CALLER, FormatDateTime(pvSettings.uvDateFormat, lvEntry));
                double lvLast = lvEntry;
                if (j <= lvTimes.GetLength(m) && lvTimes.GetValue(m, j) < 0) {
                    lvLast = -lvTimes.GetValue(m, j);
                    lvDelete(j);
                    LoggingSystemLogMessage(CALLER, QLatin1Char('<') +
                                                        FormatDateTime(pvSettings.uvDateFormat, lvLast));
                }
                lvLines.append(QStringLiteral("Member: ") + lvName +
                               QStringLiteral(": deleted old data: ") +
                               FormatDateTime(pvSettings.uvDateTimeFormat, lvLast));
            } else {
                lvLines[lvMemberLine] =
                    QStringLiteral("Checked member: ") + lvName + QStringLiteral(" no old records found");
                ++j;
            }
        }
    }
    return lvLines;
}
