// Logging members in and out, the missed log-out fix, the end-of-day
// log-out, and the close of a pre-paid period that ran out.
#include "app/MainForm.h"
#include "app/MainState.h"
#include "attendance/Attendance.h"
#include "library/CustomDialog.h"
#include "library/gxDateTimePick.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "voice/PlaySound.h"

#include <QLocale>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString ROLLBACK_REFUSED = QStringLiteral("aborted, rollback mode");

} // namespace

void TMainForm::LogMemberInOrOut(int pvMember, bool pvLogIn, QChar pvMethod) {
    const QString lvCaller = QStringLiteral("LogMemberInOrOut");
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(lvCaller, ROLLBACK_REFUSED);
        return;
    }
    // The panel shows the member being served, behind any popup of the way.
    DisplayMember(pvMember);
    if (!lvRegister.uvMembersImages.GetValue(pvMember).trimmed().isEmpty()) {
        ShrinkMemberImage();
        GrowMemberImage();
    }
    const QString lvFirst = lvRegister.uvMembersFirstNames.GetValue(pvMember);
    const TDateTime lvNow = Now();
    auto lvSay = [&](const QString& pvText, QChar pvBusy) {
        PlaySound(FState.Voices(), pvText, pvMember, pvBusy);
    };
    if (pvLogIn) {
        LoggingSystemLogMessage(lvCaller,
                                QStringLiteral("Logging in ... ") + lvRegister.FullName(pvMember));
        const bool lvAlreadyToday = lvRegister.IsLastLogOnToday(pvMember);
        AppendLogEntry(lvRegister, pvMember, lvNow, pvMethod);
        if (!lvSettings.uvSoundCallAtLogOn.trimmed().isEmpty()) {
            lvSay(lvSettings.uvSoundCallAtLogOn, SPEECH_BUSY_QUEUE);
        }
        CallNews(pvMember);
        const QString lvGreeting = lvRegister.uvMembersNickNamesIn.GetValue(pvMember);
        lvSay(lvGreeting.trimmed().isEmpty()
                  ? lvSettings.uvSoundWelcome + QLatin1Char(' ') + lvFirst
                  : lvGreeting,
              SPEECH_BUSY_INTERRUPT);
        const TTeaMoneyAtLogIn lvTea =
            TeaMoneyAtLogIn(lvRegister, lvSettings, pvMember, !lvAlreadyToday);
        for (const QString& lvText : lvTea.Said) {
            lvSay(lvText, SPEECH_BUSY_QUEUE);
        }
        if (lvTea.Expired) {
            lvRegister.uvTeaMoneyExpiredToday.SetValue(pvMember, true);
            ClosePrePaidTeaMoney(pvMember);
        }
        DisplayMembersMessages(pvMember);
    } else {
        LoggingSystemLogMessage(lvCaller,
                                QStringLiteral("Logging out ... ") + lvRegister.FullName(pvMember));
        AppendLogEntry(lvRegister, pvMember, -lvNow, pvMethod);
        if (lvRegister.uvTeaMoneyExpiredToday.GetValue(pvMember) &&
            lvRegister.uvMembersTotalTea.GetValue(pvMember) == 0) {
            lvSay(lvSettings.uvSoundTeaMoneyExpired, SPEECH_BUSY_QUEUE);
            lvSay(lvSettings.uvSoundTeaMoneyExpired2, SPEECH_BUSY_QUEUE);
        }
        if (!lvSettings.uvSoundCallAtLogOn.trimmed().isEmpty()) {
            lvSay(lvSettings.uvSoundCallAtLogOn, SPEECH_BUSY_QUEUE);
        }
        const QString lvFarewell = lvRegister.uvMembersNickNamesOut.GetValue(pvMember);
        lvSay(lvFarewell.trimmed().isEmpty() ? lvSettings.uvSoundBye + QLatin1Char(' ') + lvFirst
                                             : lvFarewell,
              SPEECH_BUSY_QUEUE);
    }
    if (lvSettings.uvDisplayShortcutsInList) {
        lvRegister.uvWarnIfShortcutChanged.SetValue(pvMember, false);
    }
    lvRegister.SaveToDisk();
    lvRegister.SaveAccessToDisk();
    DisplayMembersList(SORT_AGAIN);
    if (!pvLogIn) {
        if (FState.Officers.Coordinator == pvMember) {
            FState.Officers.Coordinator = 0;
        }
        if (lvSettings.uvUseFirstAid && FState.Officers.FirstAid == pvMember) {
            FState.Officers.FirstAid = 0;
        }
    }
    DisplayMember(pvMember);
    DisplayTotals();
    if (lvRegister.LoadAbandoned()) {
        SetScanStatus(REGISTER_NOT_SAVED, clRed);
    }
    ReturnFocus();
    CheckCoordinatorFirstAid();
}

void TMainForm::ShowRegisterWarning() {
    RegisterWarningLabel->setVisible(FState.Register.LoadAbandoned());
}

void TMainForm::SayDidNotLogOut(int pvMember, QChar pvBusyAction) {
    PlaySound(FState.Voices(),
              FState.Register.uvMembersFirstNames.GetValue(pvMember) + QLatin1Char(' ') +
                  FState.Settings.uvSoundDidNotLogOut,
              pvMember, pvBusyAction);
}

bool TMainForm::CorrectMissedLogOut(int pvMember) {
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    bool lvRecorded = false;
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(QStringLiteral("CorrectMissedLogout"), ROLLBACK_REFUSED);
        return false;
    }
    if (pvMember >= 1 && lvRegister.IsMemberLoggedIn(pvMember) &&
        !lvRegister.IsLastLogOnToday(pvMember)) {
        const QString lvName = lvRegister.FullName(pvMember);
        LoggingSystemLogMessage(QStringLiteral("CorrectMissedLogout"),
                                QStringLiteral("Logged in and not today! ") + lvName);
        const double lvLastEntry = lvRegister.uvMembersTimes.GetValue(
            pvMember, lvRegister.uvMembersTimes.GetLength(pvMember));
        auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
        lvDialog->SetIcon(DIALOG_ICON_ERROR);
        lvDialog->setWindowTitle(QStringLiteral("Did Not Log Out"));
        lvDialog->SetText(
            DIALOG_BOLD_START + lvName + DIALOG_BOLD_END + CRLF + CRLF +
            QStringLiteral("Your last logon was ") +
            QLocale::system().toString(ToQDate(lvLastEntry), QLocale::ShortFormat) + CRLF + CRLF +
            QStringLiteral("You need to log out before you can log in") + CRLF + CRLF +
            QStringLiteral("Please enter a time to log out on the above date"));
        int lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
        DecodeTime(lvLastEntry, lvHour, lvMinute, lvSecond, lvMSec);
        double lvLogOut = WholeDay(lvLastEntry) + EncodeTime(15, 0, lvSecond, lvMSec);
        auto* lvPicker = new TgxDateTimePick(lvDialog);
        lvPicker->setObjectName(QStringLiteral("LogOutTimePick"));
        lvPicker->SetUseTimes(true);
        lvPicker->SetUseDates(false);
        lvPicker->Setup(&lvLogOut, GX_REAL_NUMBER);
        lvPicker->SetPosition(DIALOG_MARGIN, lvDialog->TopOfUserArea);
        SayDidNotLogOut(pvMember, SPEECH_BUSY_QUEUE);
        lvDialog->SetupCountdownTimer(
            lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName,
            lvSettings.uvSoundAwaitingTimedOut + QLatin1Char(' ') + lvName, 1);
        const int lvResult = RunDialog(lvDialog);
        if (lvResult == 1) {
            LoggingSystemLogMessage(QStringLiteral("CorrectMissedLogout"),
                                    QStringLiteral("OK! ") + lvName);
            AppendLogEntry(lvRegister, pvMember, -lvLogOut, LOG_BY_LATE);
            lvRegister.SaveToDisk();
            DisplayMembersList(SORT_AGAIN);
            DisplayMember(pvMember);
            lvRecorded = true;
        }
    }
    DisplayTotals();
    ReturnFocus();
    return lvRecorded;
}

void TMainForm::LogEveryoneOut() {
    CoverScreen();
    if (!FState.Settings.uvLogEveryoneOut) {
        return;
    }
    TMemberRegister& lvRegister = FState.Register;
    const QStringList lvNames = LogOutEveryoneInToday(lvRegister, Now());
    if (!lvNames.isEmpty()) {
        lvRegister.SaveToDisk();
        LoggingSystemCopyToLogFile(lvRegister.DataFilePath());
    }
}
