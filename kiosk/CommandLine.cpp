/*
 * Turns the program's arguments into a CommandLine and settles which home folder the run uses.
 * Parsing only records what was asked for; showing the version, the help or an error is left to
 * the caller. The home folder is worked out after all arguments are read, and is filled in even
 * when one of them was not understood.
 */
#include "kiosk/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Compares whole paths after cleaning, so "/usr/bin/" matches but a folder below it does not.
bool IsSystemProgramFolder(const QString& pvFolder) {
    const QString lvFolder = QDir::cleanPath(pvFolder);
    return lvFolder == QLatin1String("/usr/bin") || lvFolder == QLatin1String("/usr/local/bin") ||
           lvFolder == QLatin1String("/bin") || lvFolder == QLatin1String("/usr/games");
}
} // namespace

QString DefaultHomeDirectory(const QString& pvExecutableFolder) {
    // Being writable is not enough: root can write to "/usr/bin", and the register must not land
    // there.
    if (!IsSystemProgramFolder(pvExecutableFolder) && QFileInfo(pvExecutableFolder).isWritable()) {
        return pvExecutableFolder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tallyboard");
}

CommandLine ParseCommandLine(const QStringList& pvArguments, const QString& pvExecutableFolder) {
    CommandLine lvResult;
    QString lvHome;
    // Starts at 1 because the first entry is the program itself.
    for (qsizetype i = 1; i < pvArguments.size(); ++i) {
        const QString& lvArgument = pvArguments.at(i);
        if (lvArgument.compare(QLatin1String("/RESTART"), Qt::CaseInsensitive) == 0) {
            lvResult.Restart = true;
        } else if (lvArgument == QLatin1String("--home") && i + 1 < pvArguments.size()) {
            // Takes the next argument whatever it looks like, so "--home --kiosk" names a folder
            // "--kiosk". A "--home" in last place has no value and ends up as an unknown argument.
            lvHome = pvArguments.at(++i);
        } else if (lvArgument == QLatin1String("--kiosk")) {
            lvResult.Kiosk = true;
        } else if (lvArgument == QLatin1String("--first-setup")) {
            lvResult.FirstSetup = true;
        } else if (lvArgument == QLatin1String("--version")) {
            lvResult.ShowVersion = true;
        } else if (lvArgument == QLatin1String("--help") || lvArgument == QLatin1String("-h")) {
            lvResult.ShowHelp = true;
        } else {
            // Parsing goes on after an error, so with several unknown arguments the last one is
            // reported.
            lvResult.Error = QStringLiteral("Unknown argument: ") + lvArgument +
                             QStringLiteral(" (tallyboard --help lists them)");
        }
    }
    if (lvHome.isEmpty()) {
        lvHome = DefaultHomeDirectory(pvExecutableFolder);
    }
    lvResult.HomeDirectory = QDir(lvHome).absolutePath();
    // A relative folder counts from the current directory: "data" started in "/srv" becomes
    // "/srv/data/". The test keeps the root folder from becoming "//".
    if (!lvResult.HomeDirectory.endsWith(QLatin1Char('/'))) {
        lvResult.HomeDirectory += QLatin1Char('/');
    }
    return lvResult;
}

QString ProgramVersionText() {
    return QStringLiteral("tallyboard ") + QStringLiteral(TALLYBOARD_VERSION);
}

QString CommandLineHelp() {
    return QStringLiteral(
        "Usage: tallyboard [--home DIR] [--kiosk]\n"
        "The sign-in and sign-out register of the workshop, for the kiosk at the door.\n"
        "\n"
        "  --home DIR   keep the register, settings, log and news in DIR (default: the\n"
        "               program's folder when run from its build folder, else\n"
        "               $XDG_DATA_HOME/tallyboard, normally ~/.local/share/tallyboard)\n"
        "  --kiosk      fill the primary screen and stay full screen\n"
        "  --first-setup  open System Setup once the window is up (a new installation's\n"
        "               restart after its first import)\n"
        "  --version    print the version and exit\n"
        "  --help       print this text and exit\n"
        "\n"
        "SIGHUP restarts the kiosk in place; SIGTERM closes it as File, Exit does.\n"
        "More: man tallyboard\n");
}
