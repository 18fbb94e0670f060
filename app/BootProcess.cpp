#include "app/BootProcess.h"

#include "kiosk/AutoLoad.h"
#include "kiosk/KioskServices.h"
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "kiosk/QuarterHourCalls.h"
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
#include "support/RollBack.h"
#include "support/SafeSave.h"
#include "voice/MusicPlayer.h"
#include "voice/PlaySound.h"
#include "voice/SoundLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {
const QString BOOT = QStringLiteral("BootProcess");
constexpr int ROLLBACK_FILES_KEPT = 500;

void OpenLog(const QString& pvHomeDir) {
    TLoggingSystem& lvLog = TheLoggingSystem();
    lvLog.LoggingSystemDirectory = pvHomeDir + DIRECTORY_LOGFILE;
    lvLog.LoggingSystemUseSeconds = true;
    LoggingSystemInitialize();
    SetLogProcedure([](const QString& pvCaller, const QString& pvText) {
        LoggingSystemLogMessage(pvCaller, pvText);
    });
    LoggingSystemLogMessage(BOOT, GetProgramBuildString(false, false));
}

void SetupDialogs(TKioskState& pvState, TMainForm& pvForm) {
    TCustomDialogSettings& lvDialogs = CustomDialogSettings();
    lvDialogs.MainWindow = &pvForm;
    lvDialogs.DefaultCountdownMax = pvState.Settings.DefaultCountdownMax;
    lvDialogs.SoundProcedure = [&pvState](const QString& pvText) {
        PlaySound(pvState.Voices(), pvText, -1, SPEECH_BUSY_QUEUE);
    };
    SetCountdownChangedHandler([&pvForm](bool) { pvForm.UserInputChanged(); });
}

void ApplyStoredGeometry(TMainForm& pvForm) {
    QFont lvFont(QStringLiteral("Arial"), 10);
    pvForm.setFont(lvFont);
    pvForm.menuBar()->setFont(lvFont);
    pvForm.UpdatePosFromIni = true;
    pvForm.UpdateSizeFromIni = true;
    QRect lvStored;
    LoadFormSizeFromINI(pvForm.objectName(), lvStored);
    pvForm.setGeometry(lvStored);
}

void ShowShedImage(TKioskState& pvState, TMainForm& pvForm) {
    QString lvPath = pvState.Settings.uvShedImage;
    if (!QFileInfo(lvPath).isFile()) {
        lvPath = pvState.uvHomeDir + pvState.Settings.uvShedImage;
    }
    if (QFileInfo(lvPath).isFile()) {
        pvForm.SetShedImage(lvPath);
    } else {
        LoggingSystemLogMessage(QStringLiteral("Startup"),
                                QStringLiteral("=== ERROR Missing file: ") + lvPath);
    }
}

// The print engine's settings that the program sets at start-up.
void SetupPrintSystem(const TKioskState& pvState, TKioskServices& pvServices) {
    TPrintSystemSettings& lvPrint = PrintSystemSettings();
    lvPrint.Printers = pvServices.Printers.get();
    if (const QScreen* lvScreen = QGuiApplication::primaryScreen()) {
        lvPrint.ScreenPpi = lvScreen->logicalDotsPerInchY();
    }
    lvPrint.PrintSystemUseIntelligentFF = true;
    lvPrint.PrintSystemPreHeading.clear();
    lvPrint.PrintSystemLogRawPrintout = pvState.Settings.PrintSystemLogRawPrintout;
    lvPrint.PrintSystemLogoFile = pvState.uvHomeDir + pvState.Settings.uvShedImage;
    lvPrint.PrintSystemImageWidth = 60;
    lvPrint.PrintSystemImageHeight = 60;
}

QString InformationLine(const TKioskState& pvState) {
    const TSettings& lvSettings = pvState.Settings;
    const bool lvBackupsOn =
        lvSettings.uvBackupLastDayDone != -1 && lvSettings.uvBackupNumberBackups != 0;
    return QStringLiteral("EXE: ") + ExecutablePath() + QStringLiteral(" INI: ") +
           pvState.uvHomeDir + INI_FILENAME + QStringLiteral("   Last Backup: ") +
           (lvBackupsOn ? FormatDateTime(lvSettings.uvDateFormat, lvSettings.uvBackupLastDayDone)
                        : QStringLiteral("Switched off"));
}

bool CreateFolders(const TKioskState& pvState) {
    for (const QString& lvFolder :
         {pvState.Settings.uvNewsDirectory, pvState.Settings.uvMembersImagesDirectory}) {
        if (!QDir().mkpath(pvState.uvHomeDir + lvFolder)) {
            PopupError(QStringLiteral("Unable to create directory: ") +
                           InertMarkup(pvState.uvHomeDir + lvFolder),
                       nullptr, QString());
            return false;
        }
    }
    return true;
}

void StartSpeech(TKioskState& pvState, TKioskServices& pvServices) {
    pvState.Speech = std::make_unique<TSoundLibrary>(pvServices.CreateVoices());
    pvState.Speech->HomeDirectory = pvState.uvHomeDir;
    pvState.Speech->OnNotice = [&pvState](const QString& pvText) {
        pvState.Notices.Post(pvText);
    };
    pvState.Speech->SoundSetLogProcedure([](const QString& pvCaller, const QString& pvText) {
        LoggingSystemLogMessage(pvCaller, pvText);
    });
    pvState.Speech->SoundCreate();
    SetupVoices(pvState.Voices());
}

void StartWithRegister(TKioskState& pvState, TMainForm& pvForm) {
    pvState.Register.LoadFromDisk();
    pvForm.ShowRegisterWarning();
    pvState.uvMembersLargeImageTime = 0;
    pvForm.SortMemberListClick(SORT_FIRST_NAME);
    PlaySound(pvState.Voices(), QStringLiteral("Registered to ") + pvState.Settings.uvShedName, -1,
              SPEECH_BUSY_QUEUE);
    // The start-up housekeeping is this quarter's: a quarter that begins
    // while it waits on a popup is run at the next tick, not skipped.
    pvState.Schedule.uvPreviousQHour = QuarterHourOf(Now());
    pvForm.BuildMusicList();
    pvForm.StartClock();
    pvForm.StartupTasksOnceShown();
    pvForm.ReturnFocus();
    pvForm.setWindowTitle(pvState.Settings.uvShedName + QString(14, QLatin1Char(' ')) +
                          GetProgramBuildString(false, false));
    pvState.Register.SaveAccessToDisk();
}
} // namespace

TMainForm* BootProcess(TKioskState& pvState, TKioskServices& pvServices,
                       const QStringList& pvArguments) {
    InstallDialogPopups();
    CheckIfUsingmadExceptActive();
    if (!CheckIfAlreadyRunning(*pvServices.SingleInstance, pvArguments)) {
        return nullptr;
    }
    const QString& lvHome = pvState.uvHomeDir;
    RemoveStraySafeSaveFiles(lvHome);
    CustomDialogSettings().CountdownOption = COUNTDOWN_ABORT;
    CustomDialogSettings().DialogCenterOption = DIALOG_MAINFORM_CENTER;
    OpenLog(lvHome);
    LoggingSystemLogMessage(QStringLiteral("Startup"), QStringLiteral("Home directory: ") + lvHome);
    RollBackSettings().rbRollBackMaxFiles = ROLLBACK_FILES_KEPT;
    SetIniFile(pvState.IniFile.FileName());

    auto* lvForm = new TMainForm(pvState, pvServices);
    FormSettings().MainWindow = lvForm;
    lvForm->AfterConstruction();
    ApplyStoredGeometry(*lvForm);
    lvForm->SetScanStatus(QStringLiteral("Ready"), clWhite);

    pvState.uvFirstRunEver = !QFileInfo::exists(pvState.IniFile.FileName());
    LoadFromIni(pvState.IniFile, pvState.Settings, pvState.Register);
    SetupDialogs(pvState, *lvForm);
    const TSettings& lvSettings = pvState.Settings;
    lvForm->SetRecentSoundRows(lvSettings.uvRecentSoundsNumber);
    lvForm->SetSortButtonsVisible(lvSettings.uvUseFirstAid, !lvSettings.uvAccessFilename.isEmpty());
    lvForm->SetSearchLabelVisible(lvSettings.uvUseProgressiveSearch);
    pvState.Register.uvMembersDataFilenameINI = pvState.Register.uvMembersDataFilename;
    lvForm->ApplyColours();
    ShowShedImage(pvState, *lvForm);
    SetupPrintSystem(pvState, pvServices);
    lvForm->SetInformationLine(InformationLine(pvState));
    SaveToIni(pvState.IniFile, pvState.Settings, pvState.Register);
    lvForm->SetTitle(lvSettings.uvShedName);
    if (!CreateFolders(pvState)) {
        delete lvForm;
        LoggingSystemClose(QStringLiteral("Logging System closing..."));
        return nullptr;
    }
    StartSpeech(pvState, pvServices);
    SetToAutoLoad(lvSettings.uvAutoLoadWithWindows, ExecutablePath(), pvState.uvHomeDir,
                  DEVELOPMENT_RUN());
    // News flashing starts used up.
    pvState.uvFlashNewsCount = lvSettings.uvFlashNewsMax + 1;
    AddQuarterHourWork(
        pvState, [lvForm](int q) { lvForm->Music().QuarterHour(q); },
        [lvForm] { lvForm->Kiosk().Housekeeping(); });

    if (QFileInfo::exists(pvState.Register.DataFilePath())) {
        StartWithRegister(pvState, *lvForm);
    } else {
        // Once the window is up: the offer is made over the door, and the
        // restart the import ends with can end this program.
        const bool lvFirstRun = pvState.uvFirstRunEver;
        QTimer::singleShot(0, lvForm, [lvForm, lvFirstRun] {
            PopupOk(QStringLiteral("No member data file found - click \"Ok\" to import"), nullptr,
                    QString());
            lvForm->SyncClick();
            if (lvFirstRun) {
                lvForm->ShowFirstRunSetup();
            }
        });
    }
    return lvForm;
}
