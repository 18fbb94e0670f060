/*
 * Runs the start-up steps in a fixed order and hands back the main window, which the caller then
 * owns, or null when a step ends the start. The form is made before the settings are loaded,
 * because the loaded values are then pushed into it and into the global dialog and print settings.
 * The last step depends on the register file: the door opens when it exists, otherwise an import
 * is offered.
 */
#include "app/BootProcess.h"

#include "app/MainForm.h"
#include "kiosk/AutoLoad.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskStart.h"
#include "kiosk/KioskState.h"
#include "kiosk/NewsFlash.h"
#include "library/CustomDialog.h"
#include "library/gxCommon.h"
#include "library/gxControls.h"
#include "library/gxFormGeometry.h"
#include "platform/SingleInstanceLayer.h"
#include "register/SettingsFile.h"
#include "reports/PrintSystemSettings.h"
#include "support/ApplicationsConstants.h"
#include "support/DateTime.h"
#include "support/HandleExceptionRoutines.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/PrivateFiles.h"
#include "support/RollBack.h"
#include "support/SafeSave.h"
#include "voice/MusicPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int ROLLBACK_FILES_KEPT = 500;

// Runs after the settings are loaded, since it copies the countdown from them. Both callbacks hold
// a reference to the form; its destructor takes the countdown handler away again.
void SetupDialogs(TKioskState& pvState, TMainForm& pvForm) {
    TCustomDialogSettings& lvDialogs = CustomDialogSettings();
    lvDialogs.MainWindow = &pvForm;
    lvDialogs.DefaultCountdownMax = pvState.Settings.DefaultCountdownMax;
    lvDialogs.SoundProcedure = [&pvForm](const QString& pvText) { pvForm.Kiosk().Say(pvText); };
    SetCountdownChangedHandler([&pvForm](bool) { pvForm.UserInputChanged(); });
}

void ApplyStoredGeometry(TMainForm& pvForm) {
    QFont lvFont(QStringLiteral("Arial"), 10);
    pvForm.setFont(lvFont);
    pvForm.menuBar()->setFont(lvFont);
    pvForm.UpdatePosFromIni = true;
    pvForm.UpdateSizeFromIni = true;
    QRect lvStored;
    // The stored size is looked up under the form's object name, so renaming the form would lose
    // the size a user had kept.
    LoadFormSizeFromINI(pvForm.objectName(), lvStored);
    pvForm.setGeometry(lvStored);
}

// The print engine's settings that the program sets at start-up.
void SetupPrintSystem(const TKioskState& pvState, TKioskServices& pvServices) {
    TPrintSystemSettings& lvPrint = PrintSystemSettings();
    lvPrint.Printers = pvServices.Printers.get();
    // Without a primary screen the print settings keep the resolution they already had.
    if (const QScreen* lvScreen = QGuiApplication::primaryScreen()) {
        lvPrint.ScreenPpi = lvScreen->logicalDotsPerInchY();
    }
    lvPrint.PrintSystemUseIntelligentFF = true;
    lvPrint.PrintSystemPreHeading.clear();
    lvPrint.PrintSystemLogRawPrintout = pvState.Settings.PrintSystemLogRawPrintout;
    // The parts are joined without a separator, so uvHomeDir has to end in "/": "/data/" and
    // "shed.png" give "/data/shed.png".
    lvPrint.PrintSystemLogoFile = pvState.uvHomeDir + pvState.Settings.uvShedImage;
    lvPrint.PrintSystemImageWidth = 60;
    lvPrint.PrintSystemImageHeight = 60;
}

QString InformationLine(const TKioskState& pvState) {
    const TSettings& lvSettings = pvState.Settings;
    // Either value turns the date off: a last day of -1 or a backup count of 0 shows "Switched
    // off" instead of formatting a day.
    const bool lvBackupsOn =
        lvSettings.uvBackupLastDayDone != -1 && lvSettings.uvBackupNumberBackups != 0;
    return QStringLiteral("EXE: ") + ExecutablePath() + QStringLiteral(" INI: ") +
           pvState.uvHomeDir + INI_FILENAME + QStringLiteral("   Last Backup: ") +
           (lvBackupsOn ? FormatDateTime(lvSettings.uvDateFormat, lvSettings.uvBackupLastDayDone)
                        : QStringLiteral("Switched off"));
}

// Closes the home folder first, then makes the news and photo folders inside it. The first folder
// that fails is shown to the user and ends the loop, and the caller then gives up the whole start.
bool CreateFolders(const TKioskState& pvState) {
    if (CloseFolderToOthers(pvState.uvHomeDir)) {
        LoggingSystemLogMessage(QStringLiteral("Startup"),
                                QStringLiteral("The home was open to every user: now it is not"));
    }
    for (const QString& lvFolder :
         {pvState.Settings.uvNewsDirectory, pvState.Settings.uvMembersImagesDirectory}) {
        if (!MakePrivateFolder(pvState.uvHomeDir + lvFolder)) {
            PopupError(QStringLiteral("Unable to create directory: ") +
                           InertMarkup(pvState.uvHomeDir + lvFolder),
                       nullptr, QString());
            return false;
        }
    }
    return true;
}

} // namespace

TMainForm* BootProcess(TKioskState& pvState, TKioskServices& pvServices,
                       const QStringList& pvArguments) {
    InstallDialogPopups();
    CheckIfUsingmadExceptActive();
    // Comes before anything in the home folder is touched: a second copy must not clear away save
    // files that the running one may still be writing.
    if (!CheckIfAlreadyRunning(*pvServices.SingleInstance, pvArguments)) {
        return nullptr;
    }
    const QString& lvHome = pvState.uvHomeDir;
    RemoveStraySafeSaveFiles(lvHome);
    CustomDialogSettings().CountdownOption = COUNTDOWN_ABORT;
    CustomDialogSettings().DialogCenterOption = DIALOG_MAINFORM_CENTER;
    OpenKioskLog(lvHome);
    LoggingSystemLogMessage(QStringLiteral("Startup"), QStringLiteral("Home directory: ") + lvHome);
    RollBackSettings().rbRollBackMaxFiles = ROLLBACK_FILES_KEPT;
    // ApplyStoredGeometry names no file when it reads the window's size, so the INI file has to be
    // set before the form is placed.
    SetIniFile(pvState.IniFile.FileName());

    auto* lvForm = new TMainForm(pvState, pvServices);
    FormSettings().MainWindow = lvForm;
    lvForm->AfterConstruction();
    ApplyStoredGeometry(*lvForm);

    // Whether this is a first run is read from the file's absence, so it must be settled before
    // WriteBackSettings below can put a file there.
    pvState.uvFirstRunEver = !QFileInfo::exists(pvState.IniFile.FileName());
    LoadFromIni(pvState.IniFile, pvState.Settings, pvState.Register);
    if (pvState.uvFirstRunEver) {
        SettingsOfANewHome(pvState);
    }
    SetupDialogs(pvState, *lvForm);
    const TSettings& lvSettings = pvState.Settings;
    // Copied after the load and any new-home settings, so that it holds the name this start-up
    // settled on.
    pvState.Register.uvMembersDataFilenameINI = pvState.Register.uvMembersDataFilename;
    lvForm->ShowSettings(InformationLine(pvState));
    SetupPrintSystem(pvState, pvServices);
    WriteBackSettings(pvState);
    if (!CreateFolders(pvState)) {
        // Nobody else has the form yet, so it is deleted here. The log closes after it, which lets
        // the form's destruction still be logged.
        delete lvForm;
        LoggingSystemClose(QStringLiteral("Logging System closing..."));
        return nullptr;
    }
    StartSpeech(pvState, pvServices);
    // A new home's autostart waits for its first System Setup to be kept.
    if (!pvState.uvFirstRunEver) {
        SetToAutoLoad(lvSettings.uvAutoLoadWithWindows, ExecutablePath(), pvState.uvHomeDir,
                      DEVELOPMENT_RUN());
    }
    // News flashing starts used up.
    StopNewsFlash(pvState);
    lvForm->Kiosk().PlanQuarterHours();

    // OpenDoor loads the register at once, so it is called only when the file is there. The import
    // offer just queues itself and returns.
    if (QFileInfo::exists(pvState.Register.DataFilePath())) {
        lvForm->OpenDoor();
    } else {
        lvForm->OfferFirstImport(pvState.uvFirstRunEver);
    }
    return lvForm;
}
