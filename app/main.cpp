#include "app/BootProcess.h"
#include "app/DarkStyle.h"
#include "app/FileChooser.h"
#include "app/KioskApplication.h"
#include "app/MainForm.h"
#include "kiosk/CommandLine.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "platform/CupsPrinterLayer.h"
#include "platform/SignalWatch.h"
#include "reports/PrintSystemSettings.h"
#include "support/ApplicationsConstants.h"
#include "support/HandleExceptionRoutines.h"
#include "support/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    // The ffmpeg media backend crashes where there is no audio device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    // Read before the application starts, so that --version and --help need
    // no display.
    QStringList lvArguments;
    for (int i = 0; i < argc; ++i) {
        lvArguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const CommandLine lvCommandLine =
        ParseCommandLine(lvArguments, QFileInfo(ExecutablePath()).absolutePath());
    if (!lvCommandLine.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(lvCommandLine.Error));
        return 2;
    }
    if (lvCommandLine.ShowVersion || lvCommandLine.ShowHelp) {
        std::printf("%s\n",
                    qPrintable(lvCommandLine.ShowHelp ? CommandLineHelp() : ProgramVersionText()));
        return 0;
    }
    KeepNewFilesPrivate();
    if (!MakePrivateFolder(lvCommandLine.HomeDirectory)) {
        std::fprintf(stderr, "Cannot create the home folder %s\n",
                     qPrintable(lvCommandLine.HomeDirectory));
        return 1;
    }
    // A kiosk compositor (cage) gives no way to move or close a window: Qt's
    // own title bars on Wayland would only take room from the dialogs, whose
    // buttons were cut off at the bottom.
    if (lvCommandLine.Kiosk && qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    }
    TKioskApplication lvApplication(argc, argv);
    InstallCrashHandlers();

    TKioskState lvState(lvCommandLine.HomeDirectory);
    lvState.uvKioskMode = lvCommandLine.Kiosk;
    lvState.uvFirstSetupWanted = lvCommandLine.FirstSetup;
    TKioskServices lvServices = TKioskServices::Real(lvCommandLine.HomeDirectory);
    lvServices.ChooseFile = ChooseFileWithDialog;
    lvServices.Printers =
        std::make_unique<TCupsPrinterLayer>(lvCommandLine.HomeDirectory + DIRECTORY_REPORTS);
    // A restart or a stop asked for while starting up is made once the
    // window is up.
    std::unique_ptr<TMainForm> lvMainForm;
    bool lvRestartAsked = false;
    bool lvStopAsked = false;
    TSignalWatch lvHangUp(SIGHUP, [&lvMainForm, &lvRestartAsked] {
        lvRestartAsked = true;
        if (lvMainForm) {
            lvMainForm->RequestRestart();
        }
    });
    TSignalWatch lvTerminate(SIGTERM, [&lvMainForm, &lvStopAsked] {
        lvStopAsked = true;
        if (lvMainForm) {
            lvMainForm->RequestStop();
        }
    });
    lvMainForm.reset(BootProcess(lvState, lvServices, lvArguments));
    if (!lvMainForm) {
        return 1;
    }
    if (lvRestartAsked) {
        lvMainForm->RequestRestart();
    }
    if (lvStopAsked) {
        lvMainForm->RequestStop();
    }
    ApplyDarkStyle(lvApplication);
    if (lvCommandLine.Kiosk) {
        lvMainForm->EnterKioskMode();
    } else {
        lvMainForm->show();
    }
    return TKioskApplication::exec();
}
