// tallyboard-admin: the kiosk's work that needs no window, for the treasurer
// and the administrator. It reads the kiosk's files while the kiosk runs and
// never writes them.
#include "support/ApplicationsConstants.h"
#include "support/ErrorBox.h"
#include "support/PopupRoutines.h"
#include "tools/AdminReport.h"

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
    "  report --list  the reports and their options\n"
    "\n"
    "--home DIR is the kiosk's home folder (the folder of the kiosk's program when left out).\n"
    "The register and the settings are only read: a running kiosk is not disturbed.\n"
    "\n"
    "Exit status: 0 done, 1 bad arguments, 2 the register cannot be read, 3 the output\n"
    "cannot be written.\n";

void ToStandardError(const QString& pvText) {
    std::fprintf(stderr, "tallyboard-admin: %s\n", qPrintable(QString(pvText).replace(
                                                          QStringLiteral("\r\n"), QStringLiteral(" "))));
}
} // namespace

int main(int argc, char* argv[]) {
    // Fonts are measured for PDF pages; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication lvApplication(argc, argv);
    SetPopupHandler([](TPopupKind, const QString& pvText, const QString&) { ToStandardError(pvText); });
    SetErrorBoxHandler([](const QString& pvText) { ToStandardError(pvText); });

    QStringList lvArguments = QCoreApplication::arguments();
    QString lvHome = QFileInfo(ExecutablePath()).absolutePath();
    for (qsizetype i = 1; i + 1 < lvArguments.size(); ++i) {
        if (lvArguments.at(i) == QLatin1String("--home")) {
            lvHome = lvArguments.at(i + 1);
            lvArguments.remove(i, 2);
            break;
        }
    }
    lvHome = QDir(lvHome).absolutePath() + QLatin1Char('/');
    const QString lvCommand = lvArguments.value(1);
    if (lvCommand.isEmpty() || lvCommand == QLatin1String("--help") ||
        lvCommand == QLatin1String("-h")) {
        std::fputs(HELP, lvCommand.isEmpty() ? stderr : stdout);
        return lvCommand.isEmpty() ? ADMIN_BAD_ARGUMENTS : ADMIN_OK;
    }
    if (lvCommand == QLatin1String("report")) {
        return RunReportCommand(lvHome, lvArguments.mid(2));
    }
    ToStandardError(QStringLiteral("no command \"") + lvCommand + QStringLiteral("\" (see --help)"));
    return ADMIN_BAD_ARGUMENTS;
}
