/*
 * Reads the arguments from left to right into a CommandLine; the caller has to look at Error,
 * because parsing goes on after a bad argument.
 */
#include "app/CommandLine.h"

#include <QDir>

CommandLine ParseCommandLine(const QStringList& pvArguments, const QString& pvExecutableFolder) {
    CommandLine lvResult;
    QString lvHome = pvExecutableFolder;
    for (qsizetype i = 1; i < pvArguments.size(); ++i) {
        const QString& lvArgument = pvArguments.at(i);
        if (lvArgument.compare(QLatin1String("/RESTART"), Qt::CaseInsensitive) == 0) {
            lvResult.Restart = true;
        } else if (lvArgument == QLatin1String("--home") && i + 1 < pvArguments.size()) {
            lvHome = pvArguments.at(++i);
        } else {
            lvResult.Error = QStringLiteral("Unknown argument: ") + lvArgument;
        }
    }
    lvResult.HomeDirectory = QDir(lvHome).absolutePath();
    // "/data" becomes "/data/", while the root "/" already ends in a slash and stays as it is.
    if (!lvResult.HomeDirectory.endsWith(QLatin1Char('/'))) {
        lvResult.HomeDirectory += QLatin1Char('/');
    }
    return lvResult;
}
