#pragma once

#include <QString>
#include <QStringList>

// What the program was started with: "/RESTART" after restarting itself,
// "--home DIR" for its home directory, "--kiosk" for a full-screen window
// that stays full screen, "--version" and "--help".
struct CommandLine {
    bool Restart = false;
    bool Kiosk = false;
    bool ShowVersion = false;
    bool ShowHelp = false;
    QString HomeDirectory; // with a trailing "/"
    QString Error;         // empty when the arguments were understood
};

CommandLine ParseCommandLine(const QStringList& pvArguments, const QString& pvExecutableFolder);

// The home directory without "--home": the executable's folder for a kiosk
// run from where it was built; for an installed one (in a system program
// folder, or one it cannot write to) "$XDG_DATA_HOME/tallyboard".
QString DefaultHomeDirectory(const QString& pvExecutableFolder);

QString ProgramVersionText();
QString CommandLineHelp();
