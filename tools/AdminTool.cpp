// tallyboard-admin: the kiosk's work that needs no window, for the treasurer
// and the administrator. It reads the kiosk's files while the kiosk runs and
// never writes them; only "import" writes, and only a home without a register.
// Outputs never land in the kiosk's home (but its Reports folder) nor through a link.
#include "kiosk/CommandLine.h"
#include "support/ApplicationsConstants.h"
#include "support/ErrorBox.h"
#include "support/PopupRoutines.h"
#include "support/PrivateFiles.h"
#include "tools/AdminReport.h"
#include "tools/AdminRoll.h"
#include "tools/AdminSafety.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {
const char* const HELP =
    "Usage: tallyboard-admin [--home DIR] COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  report NAME [options] --format csv|text|html|pdf --output FILE\n"
    "                 one of the kiosk's reports, made as the kiosk makes it\n"
    "                 (--as-of \"YYYY-MM-DD HH:MM\" makes it as if it were then)\n"
    "  report attendance --chart FILE\n"
    "                 the attendance chart alone, as SVG or PNG by FILE's ending\n"
    "  report --list  the reports and their options\n"
    "  roll --format pdf|html|csv --output FILE\n"
    "                 the evacuation roll: everyone in now, with photographs\n"
    "  export --output FILE\n"
    "                 the whole register, attendance included, as CSV\n"
    "  import [--home-owner] FILE\n"
    "                 a new home's register from a member list: the export above, or\n"
    "                 last name, first name, card (refused for a home with a register)\n"
    "  check          card numbers used twice, members without a card, unfinancial\n"
    "                 members with machine access, access levels not described,\n"
    "                 rollback copies that can no longer be read back\n"
    "  copy COPY --output FILE\n"
    "                 a saved copy of the register (Rollback/MembersData.bak7, older\n"
    "                 ones kept compressed) as a plain register file\n"
    "\n"
    "--home DIR is the kiosk's home folder; left out, it is the kiosk's own default\n"
    "(~/.local/share/tallyboard for an installed kiosk), and the home used is said.\n"
    "Outputs go anywhere outside the home, or into its Reports folder; never through\n"
    "a link.\n"
    "The register and the settings are only read (import writes a new register only):\n"
    "a running kiosk is not disturbed.\n"
    "\n"
    "Exit status: 0 done, 1 bad arguments, 2 the register cannot be read, 3 the output\n"
    "cannot be written (for check: something was found), 4 the output is one of the\n"
    "kiosk's own files (nothing is written), 5 import: the home already has a register,\n"
    "6 import: the list is refused (its line is said; nothing is imported), 7 import: the\n"
    "home belongs to another user (add --home-owner to give them the files made) or holds\n"
    "a link where the import would write (nothing is imported).\n"
    "\n"
    "  --version      print the version and exit\n"
    "  --help         print this text and exit\n"
    "\n"
    "More, with examples: man tallyboard-admin\n";

} // namespace

int main(int argc, char* argv[]) {
    // Fonts are measured for PDF pages; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    KeepNewFilesPrivate();
    QGuiApplication lvApplication(argc, argv);
    SetPopupHandler([](TPopupKind, const QString& pvText, const QString&) { AdminSay(pvText); });
    SetErrorBoxHandler([](const QString& pvText) { AdminSay(pvText); });

    QStringList lvArguments = QCoreApplication::arguments();
    QString lvHome;
    for (qsizetype i = 1; i + 1 < lvArguments.size(); ++i) {
        if (lvArguments.at(i) == QLatin1String("--home")) {
            lvHome = lvArguments.at(i + 1);
            lvArguments.remove(i, 2);
            break;
        }
    }
    const bool lvHomeGiven = !lvHome.isEmpty();
    if (!lvHomeGiven) {
        lvHome = DefaultHomeDirectory(QFileInfo(ExecutablePath()).absolutePath());
    }
    lvHome = QDir(lvHome).absolutePath() + QLatin1Char('/');
    const QString lvCommand = lvArguments.value(1);
    if (lvCommand.isEmpty() || lvCommand == QLatin1String("--help") ||
        lvCommand == QLatin1String("-h")) {
        std::fputs(HELP, lvCommand.isEmpty() ? stderr : stdout);
        return lvCommand.isEmpty() ? ADMIN_BAD_ARGUMENTS : ADMIN_OK;
    }
    if (lvCommand == QLatin1String("--version")) {
        std::printf("tallyboard-admin %s\n", TALLYBOARD_VERSION);
        return ADMIN_OK;
    }
    if (!lvHomeGiven) {
        AdminSay(QStringLiteral("the kiosk's home: ") + lvHome);
    }
    if (lvCommand == QLatin1String("report")) {
        return RunReportCommand(lvHome, lvArguments.mid(2));
    }
    if (lvCommand == QLatin1String("roll")) {
        return RunRollCommand(lvHome, lvArguments.mid(2));
    }
    if (lvCommand == QLatin1String("export")) {
        return RunExportCommand(lvHome, lvArguments.mid(2));
    }
    if (lvCommand == QLatin1String("import")) {
        return RunImportCommand(lvHome, lvArguments.mid(2));
    }
    if (lvCommand == QLatin1String("copy")) {
        return RunCopyCommand(lvHome, lvArguments.mid(2));
    }
    if (lvCommand == QLatin1String("check")) {
        return RunCheckCommand(lvHome, lvArguments.mid(2));
    }
    AdminSay(QStringLiteral("no command \"") + lvCommand + QStringLiteral("\" (see --help)"));
    return ADMIN_BAD_ARGUMENTS;
}
