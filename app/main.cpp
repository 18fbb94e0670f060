#include "app/BootProcess.h"
#include "app/CommandLine.h"
#include "app/DarkStyle.h"
#include "app/FileChooser.h"
#include "app/KioskApplication.h"
#include "app/KioskServices.h"
#include "app/MainForm.h"
#include "app/MainState.h"
#include "platform/CupsPrinterLayer.h"
#include "platform/HangUpSignal.h"
#include "support/ApplicationsConstants.h"
#include "support/HandleExceptionRoutines.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    // The ffmpeg media backend crashes where there is no audio device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
    TKioskApplication lvApplication(argc, argv);
    InstallCrashHandlers();
    const QStringList lvArguments = QCoreApplication::arguments();
    const CommandLine lvCommandLine =
        ParseCommandLine(lvArguments, QFileInfo(ExecutablePath()).absolutePath());
    if (!lvCommandLine.Error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(lvCommandLine.Error));
        return 2;
    }

    TMainState lvState(lvCommandLine.HomeDirectory);
    TKioskServices lvServices = TKioskServices::Real();
    lvServices.ChooseFile = ChooseFileWithDialog;
    lvServices.Printers =
        std::make_unique<TCupsPrinterLayer>(lvCommandLine.HomeDirectory + QStringLiteral("Reports"));
    // A restart asked for while starting up is made once the window is up.
    std::unique_ptr<TMainForm> lvMainForm;
    bool lvRestartAsked = false;
    THangUpSignal lvHangUp([&lvMainForm, &lvRestartAsked] {
        lvRestartAsked = true;
        if (lvMainForm) {
            lvMainForm->RequestRestart();
        }
    });
    lvMainForm.reset(BootProcess(lvState, lvServices, lvArguments));
    if (!lvMainForm) {
        return 1;
    }
    if (lvRestartAsked) {
        lvMainForm->RequestRestart();
    }
    ApplyDarkStyle(lvApplication);
    lvMainForm->show();
    return TKioskApplication::exec();
}
