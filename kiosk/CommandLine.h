#pragma once

#include <QString>
#include <QStringList>

// What the program was started with: "/RESTART" after restarting itself,
// "--home DIR" for its home directory, "--kiosk" for a full-screen window
// that stays full screen, "--first-setup" for System Setup at the start,
// "--version" and "--help".
struct CommandLine {
    bool Restart = false;
    bool Kiosk = false;
    // System Setup opens once the window is up: the restart that ends a new
    // installation's import asks for it.
    bool FirstSetup = false;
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
