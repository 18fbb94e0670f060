/*
 * Keeps a program's desktop entry in the user's autostart folder in step with what is wanted. The
 * Exec value is built first and compared with the one on disk, and the entry is written or removed
 * only as needed. The file is then read again to log whether the change took hold. Escaping when
 * writing and unescaping when reading must mirror each other, or an unchanged entry would look
 * different at every start.
 */
#include "support/StartupRoutines.h"

#include "support/LoggingLibrary.h"
#include "support/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
const QString CALLER = QStringLiteral("SetProgramToAutoStart");

// Desktop entry strings escape the backslash.
QString EscapeDesktopString(const QString& pvValue) {
    QString lvValue = pvValue;
    return lvValue.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString UnescapeDesktopString(const QString& pvValue) {
    QString lvValue;
    for (qsizetype i = 0; i < pvValue.size(); ++i) {
        // The character after a backslash is taken as it stands, so a doubled backslash gives one.
        // A lone backslash at the end is kept.
        if (pvValue.at(i) == u'\\' && i + 1 < pvValue.size()) {
            ++i;
        }
        lvValue += pvValue.at(i);
    }
    return lvValue;
}

// The Exec value the entry holds now; empty when there is no entry.
QString ReadExecValue(const QString& pvFilename) {
    QFile lvFile(pvFilename);
    if (!lvFile.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QString lvText = QString::fromUtf8(lvFile.readAll());
    for (const QString& lvLine : lvText.split(QLatin1Char('\n'))) {
        if (lvLine.startsWith(QLatin1String("Exec="))) {
            // Nothing is trimmed, because the value is compared exactly and ends in a space when
            // there are no parameters.
            return UnescapeDesktopString(lvLine.mid(5));
        }
    }
    return QString();
}
} // namespace

QString AutostartFolder() {
    QString lvConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (lvConfig.isEmpty()) {
        lvConfig = QDir::homePath() + QStringLiteral("/.config");
    }
    return lvConfig + QStringLiteral("/autostart");
}

QString AutostartEntryFilename(const QString& pvProgramDescription) {
    QString lvName = pvProgramDescription;
    // A slash also becomes a dash, so the name stays inside the folder. "Door 1" and "Door/1" both
    // give "Door-1.desktop" and so share one entry.
    lvName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("-"));
    return AutostartFolder() + QLatin1Char('/') + lvName + QStringLiteral(".desktop");
}

QString AutostartQuotedArgument(const QString& pvArgument) {
    QString lvQuoted = QStringLiteral("\"");
    for (const QChar lvChar : pvArgument) {
        // These four characters stay special inside double quotes in an Exec value, so each gets a
        // backslash: a$b becomes "a\$b".
        if (lvChar == u'"' || lvChar == u'`' || lvChar == u'$' || lvChar == u'\\') {
            lvQuoted += u'\\';
        }
        lvQuoted += lvChar;
    }
    return lvQuoted + QLatin1Char('"');
}

QString AutostartExecValue(const QString& pvProgramName, const QString& pvParams) {
    // Only the program name is quoted. pvParams goes in as it is, so the caller must quote any
    // argument that holds spaces.
    QString lvExec = AutostartQuotedArgument(pvProgramName) + QLatin1Char(' ') + pvParams;
    // A single percent sign starts a field code in Exec, so 50% must be written as 50%%. This
    // covers the parameters too.
    return lvExec.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

void SetProgramToAutoStart(const QString& pvProgramDescription, const QString& pvProgramName,
                           const QString& pvParams) {
    LoggingSystemEnterProc(CALLER + QStringLiteral(", ") + pvProgramDescription +
                           QStringLiteral(", ") + pvProgramName + QStringLiteral(", ") + pvParams);
    const QString lvFilename = AutostartEntryFilename(pvProgramDescription);
    // An empty program name means no autostart: the meant value stays empty and the entry is
    // removed below.
    const QString lvMeant =
        pvProgramName.isEmpty() ? QString() : AutostartExecValue(pvProgramName, pvParams);

    if (lvMeant.isEmpty()) {
        if (QFile::exists(lvFilename) && !QFile::remove(lvFilename)) {
            LoggingSystemLogMessage(CALLER,
                                    QStringLiteral("=== ERROR unable to remove ") + lvFilename);
        }
    } else if (ReadExecValue(lvFilename) != lvMeant) {
        LoggingSystemLogMessage(CALLER, QStringLiteral("Key set to be changed..."));
        const QString lvEntry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                                pvProgramDescription + QStringLiteral("\nExec=") +
                                EscapeDesktopString(lvMeant) + QLatin1Char('\n');
        QDir().mkpath(AutostartFolder());
        const SafeSaveResult lvSaved = SafeSaveFile(lvFilename, lvEntry.toUtf8());
        if (!lvSaved.Ok) {
            LoggingSystemLogMessage(CALLER, QStringLiteral("=== ERROR ") + lvSaved.Error);
        }
    }

    // This checks a removal too: a missing entry reads as empty, which equals the empty meant
    // value.
    if (ReadExecValue(lvFilename) != lvMeant) {
        LoggingSystemLogMessage(CALLER, QStringLiteral("Failed to change"));
    }
    LoggingSystemExitProc(CALLER);
}
