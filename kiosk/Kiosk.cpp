/*
 * Joins the door, the member and data desks, the music and the clock around one shared state. A
 * front end calls in here; changes go to the register and settings in FState, speech goes through
 * PlaySound, and screen updates go to the view. The clock drives the rest: PlanQuarterHours places
 * the work in the state's schedule, and ClockTick lets the schedule run it, Housekeeping included.
 * While a saved copy of the register is on show, the holiday clean-up is skipped.
 */
#include "kiosk/Kiosk.h"

#include "attendance/Attendance.h"
#include "attendance/Holidays.h"
#include "kiosk/KioskServices.h"
#include "kiosk/KioskState.h"
#include "kiosk/KioskView.h"
#include "kiosk/NewsFlash.h"
#include "kiosk/OfficersCheck.h"
#include "kiosk/QuarterHourCalls.h"
#include "kiosk/QuarterHourSchedule.h"
#include "kiosk/RegisterWriter.h"
#include "platform/Clock.h"
#include "platform/PrinterLayer.h"
#include "register/SettingsFile.h"
#include "reports/EvacuationRoll.h"
#include "reports/PrintSystem.h"
#include "safety/Backups.h"
#include "safety/DiskSpace.h"
#include "support/ApplicationsConstants.h"
#include "support/DateTimeRoutines.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"
#include "voice/NewsBoard.h"
#include "voice/PlaySound.h"
#include "voice/SoundLibrary.h"

#include <QFileInfo>

namespace {
// In days; passed for both day arguments of the log clean-up.
constexpr int OLD_LOG_DAYS = 28;
}

// State, services and view are kept by reference and must outlive the kiosk. Beep and KeyState are
// dereferenced here, so both must be set beforehand; the music player is passed as a plain pointer
// and stays owned by the services. The music saves settings through SaveSettings, so its saves
// also wait while an edit holds them.
TKiosk::TKiosk(TKioskState& pvState, TKioskServices& pvServices, TKioskView& pvView)
    : FState(pvState), FServices(pvServices), FView(pvView),
      FDoor(pvState, *pvServices.Beep, *pvServices.KeyState, pvView), FMembers(pvState, pvView),
      FData(pvState, pvView),
      FMusic(std::make_unique<TMusicPlayer>(pvState.Settings, pvState.uvHomeDir,
                                            pvServices.MusicPlayer.get(),
                                            [&pvState] { SaveSettings(pvState); })) {}

void TKiosk::StartRollCall() {
    // Member numbers start at 1 and NextOnRoll steps forward before it looks, so 0 makes member 1
    // the first one tested.
    FState.uvEvacuationMember = 0;
}

QString TKiosk::NextOnRoll() {
    const QString lvCaller = QStringLiteral("NextEvacuationButtonClick");
    const TMemberRegister& lvRegister = FState.Register;
    int& lvMember = FState.uvEvacuationMember;
    // The position is kept in the state between calls. With three members of whom 1 and 3 are in
    // today, the calls give 1, then 3 (2 is skipped), then 4 is past the count and the answer is
    // empty. Further calls stay empty until StartRollCall. Someone still logged in from an earlier
    // day fails the second test and is not called.
    do {
        ++lvMember;
        LoggingSystemLogMessage(lvCaller, QString::number(lvMember));
        if (lvMember > lvRegister.MemberCount()) {
            return QString();
        }
    } while (!lvRegister.IsMemberLoggedIn(lvMember) || !lvRegister.IsLastLogOnToday(lvMember));
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Found logged in"));
    const QString lvName = lvRegister.uvMembersFirstNames.GetValue(lvMember) + QLatin1Char(' ') +
                           lvRegister.uvMembersLastNames.GetValue(lvMember);
    Say(lvName);
    return lvName;
}

void TKiosk::LoadRegister() {
    FState.Register.LoadFromDisk();
    FState.uvMembersLargeImageTime = 0;
    Say(QStringLiteral("Registered to ") + FState.Settings.uvShedName);
    // The start-up housekeeping is this quarter's: a quarter that begins
    // while it waits on a popup is run at the next tick, not skipped.
    FState.Schedule.uvPreviousQHour = QuarterHourOf(Now());
}

void TKiosk::WriteAccessFile() {
    FState.Register.SaveAccessToDisk();
}

QString TKiosk::PrintRoll() {
    const QString lvCaller = QStringLiteral("PrintRollButtonClick");
    // The roll is gathered once here, so the count reported below is that of the list handed to
    // the printer, even if someone scans in meanwhile.
    const TEvacuationRoll lvRoll = EvacuationRollOf(FState.Register, FState.Settings,
                                                    FState.uvHomeDir, &FState.Officers, Now());
    // Errors are kept for the board: no dialog stops the roll call.
    TPrintSystemSettings lvPrint = PrintSystemSettings();
    QString lvError;
    // Only the first error is kept. The lambda writes to a local variable, so the print system
    // must not outlive this call; lvSystem is declared later and is therefore destroyed first.
    lvPrint.PrintSystemErrorProc = [&lvError](const QString& pvText) {
        if (lvError.isEmpty()) {
            lvError = pvText;
        }
    };
    lvPrint.PrintSystemMessageProc = nullptr;
    std::unique_ptr<TPrintSystem> lvSystem = StartEvacuationRoll(
        lvRoll, QString(PRINT_SYSTEM_DESTINATION_PRINTER), FState.Settings, QString(), lvPrint);
    if (lvSystem) {
        // Closed before the error is read, so that trouble which shows up while the job is being
        // finished is reported too.
        lvSystem->PrinterClose(false);
        // The printer's own reason says more than the engine's heading.
        if (!lvSystem->PrintError().isEmpty()) {
            lvError = lvSystem->PrintError();
        }
    } else if (lvError.isEmpty()) {
        // Nothing was started and no error came through the hook, so the board still gets a
        // reason.
        lvError = QStringLiteral("no printer");
    }
    QString lvShown;
    if (!lvError.isEmpty()) {
        lvShown = QStringLiteral("The roll was not printed: ") + lvError;
        // The door hears the short line; the reason goes to the board and the log.
        Say(QStringLiteral("The roll was not printed"));
    } else {
        // A printer layer may be absent, and its last file may be empty; the file name is added
        // only when there is one.
        const QString lvFile = lvPrint.Printers ? lvPrint.Printers->LastFile() : QString();
        lvShown = QStringLiteral("Roll of %1 printed").arg(lvRoll.Members.size()) +
                  (lvFile.isEmpty() ? QString() : QStringLiteral(" to ") + lvFile);
    }
    LoggingSystemLogMessage(lvCaller, lvShown);
    return lvShown;
}

void TKiosk::Say(const QString& pvText, int pvMember) {
    PlaySound(FState.Voices(), pvText, pvMember, SPEECH_BUSY_QUEUE);
}

void TKiosk::SetDefaultVoice(int pvVoice, bool pvKeep) {
    TSettings& lvSettings = FState.Settings;
    if (pvKeep) {
        // Goes through the save hold: during an edit the new voice is used at once and the file is
        // written later.
        lvSettings.uvSoundVoice = pvVoice;
        SaveSettings(FState);
    } else {
        // Abandoning reads all the settings again, not just the voice, so other unsaved changes to
        // them are replaced as well.
        LoadFromIni(FState.IniFile, lvSettings, FState.Register);
    }
    // There is no speech engine until StartSpeech has run. The voice is set on both paths, which
    // also undoes one that was tried out and then abandoned.
    if (FState.Speech) {
        FState.Speech->SoundSetVoice(lvSettings.uvSoundVoice);
    }
}

bool TKiosk::MustUseCard(int pvMember) {
    const TMemberRegister& lvRegister = FState.Register;
    // A number below 1 answers false, which here means no card rule and not that the member
    // exists; callers must test the number themselves. When the answer is true, the member has
    // already been told and the refusal logged.
    if (pvMember < 1 || !lvRegister.uvMembersRequireCard.GetValue(pvMember)) {
        return false;
    }
    const QString lvName = lvRegister.uvMembersFirstNames.GetValue(pvMember) + QLatin1Char(' ') +
                           lvRegister.uvMembersLastNames.GetValue(pvMember);
    PlaySound(FState.Voices(), lvName + QStringLiteral(", ") + FState.Settings.uvSoundRequireCard,
              pvMember, SPEECH_BUSY_QUEUE);
    LoggingSystemLogMessage(QStringLiteral("CheckRequireCard"),
                            lvName + QLatin1Char(' ') + FState.Settings.uvSoundRequireCard,
                            pvMember);
    return true;
}

void TKiosk::LogInOrOutByButton(int pvMember, bool pvLogIn) {
    // The number is tested first, so MustUseCard is asked, and speaks, only for a real choice.
    if (pvMember < 1 || MustUseCard(pvMember)) {
        return;
    }
    FDoor.LogMemberInOrOut(pvMember, pvLogIn, LOG_BY_MOUSE);
}

bool TKiosk::CorrectMissedLogOut(int pvMember) {
    return FDoor.CorrectMissedLogOut(pvMember);
}

void TKiosk::LogEveryoneOut() {
    FDoor.LogEveryoneOut();
}

void TKiosk::EndOfDay() {
    // Copied before the log-outs, so the log keeps the register file as it stood before everyone
    // was signed out.
    LoggingSystemCopyToLogFile(FState.Register.DataFilePath());
    FDoor.LogEveryoneOut();
    // The system's answer is logged before the log closes.
    CloseDownWindows(*FServices.PowerOff, EWX_FORCE | EWX_POWEROFF);
    LoggingSystemClose(QStringLiteral("Closing..."));
}

void TKiosk::PlanQuarterHours() {
    // Both pieces of work hold a pointer to this kiosk, so the schedule must not run them after
    // the kiosk is gone.
    AddQuarterHourWork(
        FState, [this](int q) { FMusic->QuarterHour(q); }, [this] { Housekeeping(); });
}

bool TKiosk::ClockTick() {
    // Comes before the schedule is asked, so an idle typed search still ends on a tick that stops
    // short; the news heading does not step on such a tick.
    FDoor.ClockTick();
    if (!FState.Schedule.Tick(Now(), FState.Register.InRollbackMode())) {
        return false;
    }
    StepNewsFlash(FState, *FServices.Beep, FView, false);
    return true;
}

void TKiosk::CheckOfficers() {
    ::CheckOfficers(FState, FView);
}

void TKiosk::Housekeeping() {
    LoggingSystemEnterProc(QStringLiteral("StartupTasksIfNotRebooted"));
    TSettings& lvSettings = FState.Settings;
    TMemberRegister& lvRegister = FState.Register;
    FView.ShowNews();
    CheckOfficers();
    FView.ShowHolidays();
    // A news update that cannot be used becomes a notice instead of a dialog, so the housekeeping
    // runs on with nobody at the door.
    const QString lvNewsProblem =
        ApplyNewsUpdates(NewsFolderPath(lvSettings, FState.uvHomeDir), lvSettings.uvNewsFilename,
                         TheClock().LocalNow());
    if (!lvNewsProblem.isEmpty()) {
        FState.Notices.Post(lvNewsProblem, QStringLiteral("The news update could not be used"));
    }
    LoggingSystemCleanup(TheLoggingSystem().LoggingSystemDirectory, OLD_LOG_DAYS, OLD_LOG_DAYS);

    // Only the holiday clean-up and its save are skipped for a saved copy; the steps after it are
    // still carried out.
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(QStringLiteral("CleanOutOldHolidays"), ROLLBACK_REFUSED_NOTE);
    } else {
        const QStringList lvRemoved = CleanOutOldHolidays(lvRegister, lvSettings, WholeDay(Date()));
        for (const QString& lvName : lvRemoved) {
            LoggingSystemLogMessage(QStringLiteral("CleanOutOldHolidays"),
                                    QStringLiteral("removed: ") + lvName);
        }
        // Redrawn even when no holiday was removed.
        FView.ShowMember(-1);
        FView.RefreshMemberList();
        // Only a change is saved: the register of a long-running kiosk is large.
        if (!lvRemoved.isEmpty()) {
            SaveRegister(FState);
        }
    }

    // Gives the backups what they need as values and callbacks, so they use the kiosk's own
    // notices, beep and settings save. Without a drives layer they get an empty list. A settings
    // save asked for during an edit waits for the hold like any other.
    TBackupContext lvBackups;
    lvBackups.Now = Now();
    lvBackups.Drives = FServices.Drives ? FServices.Drives->Drives() : QList<TDrive>();
    lvBackups.DevelopmentRun = DEVELOPMENT_RUN();
    lvBackups.SaveSettings = [this] { SaveSettings(FState); };
    lvBackups.ErrorBeep = [this] { FDoor.ErrorBeep(); };
    lvBackups.Notice = [this](const QString& pvText, const QString& pvSpoken) {
        FState.Notices.Post(pvText, pvSpoken);
    };
    DoBackups(lvRegister, lvSettings, lvBackups);
    // Measured after the log clean-up and the backups, so the figure includes what they freed or
    // used.
    WarnOfAFillingDisk();
    // A new day changes who is in today and who is away.
    FView.ShowTotals();
    LoggingSystemCopyToLogFile(lvRegister.DataFilePath());
    LoggingSystemExitProc(QStringLiteral("StartupTasksIfNotRebooted"));
}

void TKiosk::WarnOfAFillingDisk() {
    const QString lvWarning = DiskSpaceWarning(FState.FreeBytes(FState.uvHomeDir),
                                               QFileInfo(FState.Register.DataFilePath()).size(),
                                               FState.Settings.uvDiskSpaceWarningMB);
    if (lvWarning.isEmpty()) {
        return;
    }
    // Logged at every check, while the door is told once a day: a warning at 10:00 is posted, the
    // one at 10:15 is only logged, and the first one of the next day is posted again.
    LoggingSystemLogMessage(QStringLiteral("DiskSpace"), QStringLiteral("=== ") + lvWarning);
    const int lvToday = WholeDay(Now());
    if (FState.uvDiskWarnedDay == lvToday) {
        return;
    }
    // The day is kept in the state and not on disk, so a restarted kiosk warns again on the same
    // day.
    FState.uvDiskWarnedDay = lvToday;
    FState.Notices.Post(lvWarning, QStringLiteral("The disk is nearly full"));
}

const TMemberRegister& TKiosk::Register() const {
    return FState.Register;
}

const TSettings& TKiosk::Settings() const {
    return FState.Settings;
}

const TOfficers& TKiosk::Officers() const {
    return FState.Officers;
}

// Uses the same two tests and the same rising order as NextOnRoll; change them together, or the
// list shown and the names called will differ.
QList<int> TKiosk::InToday() const {
    QList<int> lvIn;
    const TMemberRegister& lvRegister = FState.Register;
    for (int n = 1; n <= lvRegister.MemberCount(); ++n) {
        if (lvRegister.IsMemberLoggedIn(n) && lvRegister.IsLastLogOnToday(n)) {
            lvIn.append(n);
        }
    }
    return lvIn;
}

bool TKiosk::ShowingSavedCopy() const {
    return FState.Register.InRollbackMode();
}
