#pragma once

#include <QString>
#include <QStringList>

// What the program was started with: "/RESTART" after restarting itself, and
// "--home DIR" for a home directory other than the executable's folder.
struct CommandLine {
    bool Restart = false;
    QString HomeDirectory; // with a trailing "/"
    QString Error;         // empty when the arguments were understood
};

CommandLine ParseCommandLine(const QStringList& pvArguments, const QString& pvExecutableFolder);
