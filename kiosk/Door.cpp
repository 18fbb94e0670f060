/*
 * Turns keys, card scans and typed searches into log-ins and log-outs, and tells the view and the
 * voices what to show and say. Input goes through FReader, whose events Act sorts: a card number
 * reaches ProcessScan through uvScannedBarCode, a search step goes to SearchStep, and both can end
 * in LogMemberInOrOut. There the change is recorded and saved first, then drawn and spoken, then
 * messages are delivered and the officers checked. Logging a member, correcting a missed log-out
 * and closing a tea-money period are refused while a saved copy of the register is on show.
 */
#include "kiosk/Door.h"

#include "attendance/Attendance.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Messages.h"
#include "attendance/TeaMoney.h"
#include "kiosk/DeskOutcome.h"
#include "kiosk/KioskState.h"
#include "kiosk/NewsFlash.h"
#include "kiosk/OfficersCheck.h"
#include "kiosk/RegisterWriter.h"
#include "library/DialogCountdown.h"
#include "library/DialogMarkup.h"
#include "platform/BeepLayer.h"
#include "platform/Clock.h"
#include "platform/KeyStateLayer.h"
#include "support/ColourText.h"
#include "support/DateTimeRoutines.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/PopupRoutines.h"
#include "voice/NewsBoard.h"
#include "voice/PlaySound.h"

#include <QFileInfo>
#include <QLocale>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString KEYS = QStringLiteral("OnFormKeyPress");
constexpr int ERROR_BEEP_HERTZ = 500;
constexpr int ERROR_BEEP_MS = 100;
constexpr TColor READING_COLOUR = clWhite;
} // namespace

TDoor::TDoor(TKioskState& pvState, TBeepLayer& pvBeep, TKeyStateLayer& pvKeys, TKioskView& pvView)
    : FState(pvState), FBeep(pvBeep), FKeys(pvKeys), FView(pvView),
      FReader(pvState.Register, pvState.Settings) {}

void TDoor::ErrorBeep() {
    FBeep.Beep(ERROR_BEEP_HERTZ, ERROR_BEEP_MS);
}

bool TDoor::KeyPressed(QChar pvKey) {
    const TScanEvent lvEvent = FReader.Key(pvKey, TheClock().TickCountMs(), GetCountdownInUse());
    // A key that settles nothing yet shows what has been read so far, on the
    // plain colour: the last scan's green or red no longer says anything.
    if (lvEvent.Step == TScanStep::Passed) {
        FView.ShowScanStatus(QStringLiteral("Reading: ") + FReader.ScanBuffer(), READING_COLOUR);
    }
    return Act(lvEvent);
}

// Unlike KeyPressed, a key that settles nothing here leaves the scan status as it was.
bool TDoor::PopupKeyPressed(QChar pvKey) {
    return Act(FReader.PopupKey(pvKey, TheClock().TickCountMs()));
}

void TDoor::PopupScanTyped(const QString& pvDigits) {
    // The result is dropped: the digits were already held back from the popup, so there is no key
    // left to swallow or pass on.
    Act(FReader.PopupUnframedScan(pvDigits));
}

void TDoor::ClockTick() {
    // The reader drops only its own search text; the caption and the panel have to be reset here
    // to match it.
    if (FReader.ClearIdleSearch(TheClock().TickCountMs())) {
        FView.ShowSearchCaption(SEARCH_LABEL_CAPTION);
        FView.HideSearchPanel();
    }
}

bool TDoor::Act(const TScanEvent& pvEvent) {
    // Done ahead of the switch, so that a search step in the same event can put its own caption
    // over the plain one.
    if (pvEvent.SearchReset) {
        FView.HideSearchPanel();
        FView.ShowSearchCaption(SEARCH_LABEL_CAPTION);
    }
    switch (pvEvent.Step) {
    case TScanStep::Passed:
        break;
    case TScanStep::Reading:
        FView.ShowScanStatus(pvEvent.Status, READING_COLOUR);
        break;
    case TScanStep::Refused:
        if (pvEvent.Beep) {
            ErrorBeep();
        }
        FView.ShowScanStatus(pvEvent.Status, pvEvent.Colour);
        break;
    case TScanStep::CardRead:
        // ProcessScan takes only the method, so the number is handed over in this field. It is set
        // for an AnswerOnly card too, although that card is not processed.
        uvScannedBarCode = pvEvent.Code;
        // With AnswerOnly the card logs nobody in or out: the person only hears and sees the
        // uvSoundUserInput text.
        if (pvEvent.AnswerOnly) {
            const TSettings& lvSettings = FState.Settings;
            PlaySound(FState.Voices(), lvSettings.uvSoundUserInput, -1, SPEECH_BUSY_QUEUE);
            FView.ShowScanStatus(lvSettings.uvSoundUserInput, clRed);
        } else {
            ProcessScan(pvEvent.Method);
        }
        // The clock is read again because processing may have waited for a popup. The reader gets
        // the moment the card was dealt with, not the moment it was read, and gets it on both
        // paths above.
        FReader.ScanTaken(TheClock().TickCountMs());
        break;
    case TScanStep::SearchStep:
        // SearchStep's own answer takes the place of Swallowed; it is true on each of its paths.
        return SearchStep(pvEvent);
    case TScanStep::SearchEnded:
        FView.ShowSearchCaption(SEARCH_LABEL_CAPTION);
        FView.HideSearchPanel();
        if (pvEvent.Beep) {
            ErrorBeep();
        }
        break;
    }
    return pvEvent.Swallowed;
}

bool TDoor::SearchStep(const TScanEvent& pvEvent) {
    const TMemberRegister& lvRegister = FState.Register;
    const int lvMember = pvEvent.Member;
    // Capitals for now. If the search goes on, the caption is set again further down with the
    // letters as typed.
    FView.ShowSearchCaption(SEARCH_LABEL_CAPTION + pvEvent.Search.toUpper());
    FView.SelectMember(lvMember);
    FView.ShowMember(-1);
    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(lvMember);
    // Still logged in from an earlier day. This is tested before Enter, so that Enter cannot log
    // the member out with today's time; only the spoken reminder follows.
    if (lvLoggedIn && !lvRegister.IsLastLogOnToday(lvMember)) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Old login"));
        FView.HideSearchPanel();
        SayDidNotLogOut(lvMember, SPEECH_BUSY_INTERRUPT);
        return true;
    }
    // LogMemberInOrOut would refuse as well, but only in the log. Refusing here gives the person a
    // beep and a status to read.
    if (pvEvent.Enter && lvRegister.InRollbackMode()) {
        RefuseInRollbackMode(lvMember);
        FView.HideSearchPanel();
        FReader.ClearSearch();
        FView.ShowSearchCaption(SEARCH_LABEL_CAPTION);
        return true;
    }
    if (pvEvent.Enter) {
        LoggingSystemLogMessage(KEYS, QStringLiteral("Return"));
        // The direction is the opposite of the present state: a member who is in goes out, and one
        // who is out comes in.
        LogMemberInOrOut(lvMember, !lvLoggedIn, pvEvent.Method);
        FView.HideSearchPanel();
        FReader.ClearSearch();
        FView.ShowSearchCaption(SEARCH_LABEL_CAPTION);
        return true;
    }
    const QString lvCaption = SEARCH_LABEL_CAPTION + pvEvent.Search;
    FView.ShowSearchCaption(lvCaption);
    LoggingSystemLogMessage(KEYS, QStringLiteral("Display: ") + lvCaption);
    QString lvSpoken;
    // This call also fills lvSpoken, so it has to come before the speech. The speech is asked to
    // interrupt, since each further letter can bring up another member and make the previous
    // question out of date.
    const TSearchPanel lvPanel = SearchPanelFor(lvMember, lvSpoken);
    PlaySound(FState.Voices(), lvSpoken, lvMember, SPEECH_BUSY_INTERRUPT);
    FView.ShowSearchPanel(lvPanel);
    return true;
}

// Builds the text to show and the text to speak from the same phrase, so the two cannot disagree.
// A logged-in Ann Lee gives "Log Ann Lee OUT", a logged-out one "Log Ann Lee IN". Whatever
// pvSpoken held before is overwritten.
TSearchPanel TDoor::SearchPanelFor(int pvMember, QString& pvSpoken) {
    const TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(pvMember);
    const QString lvLog = QStringLiteral("Log ") + lvRegister.FullName(pvMember) +
                          QLatin1Char(' ') +
                          (lvLoggedIn ? QStringLiteral("OUT") : QStringLiteral("IN"));
    TSearchPanel lvPanel;
    lvPanel.Text = CRLF + QString(28, QLatin1Char(' ')) + lvLog + CRLF +
                   QStringLiteral("                 push RETURN or ENTER to process or") + CRLF +
                   QStringLiteral("                              ESCape to cancel") + CRLF + CRLF +
                   QStringLiteral("                 or keep typing to continue your search");
    pvSpoken = lvLog + QStringLiteral("? push RETURN or ENTER to process or ESCape to cancel");
    // RecordLogInOrOut clears this flag under the same setting, so the warning comes back at each
    // search until the member next logs in or out.
    if (lvSettings.uvDisplayShortcutsInList &&
        lvRegister.uvWarnIfShortcutChanged.GetValue(pvMember)) {
        lvPanel.Text +=
            CRLF +
            QStringLiteral("                   Warning: your log shortcut may have changed") +
            CRLF + QStringLiteral("                         please check the member name above");
        pvSpoken += QStringLiteral("Warning: your log shortcut may have changed. please check the "
                                   "member name");
    }
    lvPanel.Background =
        lvLoggedIn ? lvSettings.uvColourSearchLogOut : lvSettings.uvColourSearchLogIn;
    // The colour chosen for the text, unless it cannot be read on this one.
    lvPanel.Foreground = ReadableOn(lvPanel.Background, lvSettings.uvColourSearchForeground);
    lvPanel.PhotoPath = MemberPhotoPath(FState.uvHomeDir, lvSettings,
                                        lvRegister.uvMembersImages.GetValue(pvMember));
    return lvPanel;
}

// The checks stand in a fixed order: unknown code, Shift held, unfinancial, saved copy on show,
// missed log-out. The first that applies ends the scan, and only a card that passes them all is
// logged.
void TDoor::ProcessScan(QChar pvMethod) {
    TMemberRegister& lvRegister = FState.Register;
    const int lvCode = uvScannedBarCode;
    const QString lvCaller = QStringLiteral("ProcessScan");
    // Members are numbered from 1, so -1 cannot be one of them. Where two members hold the same
    // code, the lower number wins.
    auto lvFind = [&](const TResizeInteger& pvCodes) {
        for (int n = 1; n <= lvRegister.MemberCount(); ++n) {
            if (pvCodes.GetValue(n) == lvCode) {
                return n;
            }
        }
        return -1;
    };
    // The main codes of all members are searched before any alternative code. If 120 is the main
    // code of member 7 and the alternative code of member 2, the scan finds member 7.
    int lvMember = lvFind(lvRegister.uvMembersBarCode);
    if (lvMember < 1) {
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Not found in default bar codes..."));
        lvMember = lvFind(lvRegister.uvMembersAltBarCode);
    }
    if (lvMember < 1) {
        ErrorBeep();
        PopupError(QStringLiteral("Barcode %1 not found!").arg(lvCode),
                   FState.Settings.uvSoundAwaitingReply);
        LoggingSystemLogMessage(lvCaller, QStringLiteral("%1 not found!").arg(lvCode));
        FView.ShowScanStatus(QStringLiteral("Bar code not found"), clRed);
        return;
    }
    LoggingSystemLogMessage(lvCaller, QStringLiteral("Using member:") + QString::number(lvMember));
    FView.SelectMember(lvMember);
    // Every way a read card ends says so on the status panel: the digits
    // read so far never stay there.
    if (FKeys.ShiftDown()) {
        // Only looked up: the panel shows the member, so its buttons fit.
        FView.ShowScanStatus(QStringLiteral("Looked up"), clGreen);
        // Shift is tested ahead of the checks below, so a look-up also works for an unfinancial
        // member and on a saved copy, and it records nothing.
        FView.ShowMember(lvMember);
        FView.ReturnFocus();
        return;
    }
    // Applies whichever way the scan would have gone, so an unfinancial member's card does not log
    // them out either.
    if (lvRegister.uvMembersStatus.GetValue(lvMember) == STATUS_UNFINANCIAL) {
        FView.ShowScanStatus(QStringLiteral("Unfinancial"), clRed);
        PopupError(QStringLiteral("Matched member marked as Unfinancial"),
                   FState.Settings.uvSoundAwaitingReply);
        FView.ShowMember(lvMember);
        FView.ReturnFocus();
        return;
    }
    if (lvRegister.InRollbackMode()) {
        RefuseInRollbackMode(lvMember);
        return;
    }
    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(lvMember);
    // Simply switching the state would book the whole gap as attendance: in on Monday at 18:00 and
    // scanned on Tuesday at 09:00 would give 15 hours. CorrectMissedLogOut is what enters the
    // missing time, so nothing is logged here.
    if (lvLoggedIn && !lvRegister.IsLastLogOnToday(lvMember)) {
        FView.ShowScanStatus(QStringLiteral("Did not log out last time"), clYellow);
        FView.ShowMember(lvMember);
        SayDidNotLogOut(lvMember, SPEECH_BUSY_QUEUE);
        return;
    }
    LogMemberInOrOut(lvMember, !lvLoggedIn, pvMethod);
    // When the load was abandoned, LogMemberInOrOut has already put up REGISTER_NOT_SAVED, and
    // "Ok" would wipe that warning away.
    if (!lvRegister.LoadAbandoned()) {
        FView.ShowScanStatus(QStringLiteral("Ok"), clGreen);
    }
}

void TDoor::RefuseInRollbackMode(int pvMember) {
    // A saved copy is on show: the member is shown as it holds them, and the
    // person is told why nothing was logged.
    LoggingSystemLogMessage(QStringLiteral("LogMemberInOrOut"), ROLLBACK_REFUSED_NOTE);
    ErrorBeep();
    FView.ShowMember(pvMember);
    FView.ShowScanStatus(ROLLBACK_SCAN_STATUS, clRed);
}

void TDoor::LogMemberInOrOut(int pvMember, bool pvLogIn, QChar pvMethod) {
    TMemberRegister& lvRegister = FState.Register;
    // ProcessScan and SearchStep have refused before this point; the test covers callers that come
    // here directly, and leaves only a line in the log.
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(QStringLiteral("LogMemberInOrOut"), ROLLBACK_REFUSED_NOTE);
        return;
    }
    // On disk before anything is drawn or said: the kiosk may be switched off
    // at any moment, and nothing else runs until the log-in is kept.
    const TRecorded lvRecorded = RecordLogInOrOut(pvMember, pvLogIn, pvMethod);

    // Then seen and heard together: the panel is drawn once.
    FView.ShowMember(pvMember);
    if (!lvRegister.uvMembersImages.GetValue(pvMember).trimmed().isEmpty()) {
        FView.EnlargePhoto();
    }
    FView.RefreshMemberList();
    FView.ShowTotals();
    // The entry is in memory but not kept on disk in this state, so the person has to be told, and
    // after the panel is drawn.
    if (lvRegister.LoadAbandoned()) {
        FView.ShowScanStatus(REGISTER_NOT_SAVED, clRed);
    }
    SayLogInOrOut(pvMember, pvLogIn, lvRecorded.TeaSaid);
    if (lvRecorded.TeaClosed) {
        // The register as the closed period left it, for the log's reader.
        LoggingSystemCopyToLogFile(lvRegister.DataFilePath());
    }
    // A delivered message leaves the panel's envelope, and its popup leaves
    // the keyboard to be given back.
    if (pvLogIn && DisplayMembersMessages(pvMember)) {
        FView.ShowMember(pvMember);
        FView.ReturnFocus();
    }
    // Comes after the record, which sets an officer's post to 0 when its holder logs out, so the
    // check sees the post as it now stands.
    CheckOfficers(FState, FView);
}

// Gathers every change of one log-in or log-out in memory and saves once at the end. What is to be
// said is handed back rather than spoken here, so that speech cannot come before the save.
TDoor::TRecorded TDoor::RecordLogInOrOut(int pvMember, bool pvLogIn, QChar pvMethod) {
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    // Has to be read before AppendLogEntry, because the new entry would itself make the last
    // log-on today's. Negated, it tells TeaMoneyAtLogIn whether this is the first log-in of the
    // day: a second one on the same day passes false.
    const bool lvAlreadyToday = pvLogIn && lvRegister.IsLastLogOnToday(pvMember);
    const TDateTime lvNow = Now();
    // The sign carries the direction and the value the time, in days with the time as a fraction.
    // In at 18:00 could be 45000.75, and out at 21:00 that day -45000.875.
    AppendLogEntry(lvRegister, pvMember, pvLogIn ? lvNow : -lvNow, pvMethod);
    LoggingSystemLogMessage(
        QStringLiteral("LogMemberInOrOut"),
        (pvLogIn ? QStringLiteral("Logging in ... ") : QStringLiteral("Logging out ... ")) +
            lvRegister.FullName(pvMember));
    TRecorded lvRecorded;
    if (pvLogIn) {
        const TTeaMoneyAtLogIn lvTea =
            TeaMoneyAtLogIn(lvRegister, lvSettings, pvMember, !lvAlreadyToday);
        lvRecorded.TeaSaid = lvTea.Said;
        // A period that has run out is closed within the same record, so one save covers both. The
        // closing texts go behind the ones already collected and are spoken in that order. The
        // flag set here is read again by SayLogInOrOut when the member leaves.
        if (lvTea.Expired) {
            lvRegister.uvTeaMoneyExpiredToday.SetValue(pvMember, true);
            LoggingSystemLogMessage(QStringLiteral("SetupPrePaidTeaMoney"),
                                    QString::number(pvMember) + QStringLiteral(", ") + TEA_CLOSE);
            lvRecorded.TeaSaid += CloseTeaPeriod(lvRegister, lvSettings, pvMember);
            lvRecorded.TeaClosed = true;
        }
    } else {
        // A member who leaves gives up the post they hold. Member numbers start at 1, so 0 stands
        // for nobody. The first-aid post is left alone while uvUseFirstAid is off.
        if (FState.Officers.Coordinator == pvMember) {
            FState.Officers.Coordinator = 0;
        }
        if (lvSettings.uvUseFirstAid && FState.Officers.FirstAid == pvMember) {
            FState.Officers.FirstAid = 0;
        }
    }
    if (lvSettings.uvDisplayShortcutsInList) {
        lvRegister.uvWarnIfShortcutChanged.SetValue(pvMember, false);
    }
    SaveRegister(FState, WITH_ACCESS_FILE);
    return lvRecorded;
}

void TDoor::SayLogInOrOut(int pvMember, bool pvLogIn, const QStringList& pvTeaSaid) {
    const TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    const QString lvFirst = lvRegister.uvMembersFirstNames.GetValue(pvMember);
    auto lvSay = [&](const QString& pvText, QChar pvBusy) {
        PlaySound(FState.Voices(), pvText, pvMember, pvBusy);
    };
    if (pvLogIn) {
        if (!lvSettings.uvSoundCallAtLogOn.trimmed().isEmpty()) {
            lvSay(lvSettings.uvSoundCallAtLogOn, SPEECH_BUSY_QUEUE);
        }
        CallNews(pvMember);
        // A greeting of the member's own replaces the whole phrase, first name included. When it
        // is empty or only spaces, the general welcome and the first name are used; the farewell
        // below follows the same rule.
        const QString lvGreeting = lvRegister.uvMembersNickNamesIn.GetValue(pvMember);
        lvSay(lvGreeting.trimmed().isEmpty()
                  ? lvSettings.uvSoundWelcome + QLatin1Char(' ') + lvFirst
                  : lvGreeting,
              SPEECH_BUSY_INTERRUPT);
        for (const QString& lvText : pvTeaSaid) {
            lvSay(lvText, SPEECH_BUSY_QUEUE);
        }
        return;
    }
    // Said at the log-out only if the period ran out today and the tea total is still 0; any other
    // total keeps it quiet.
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

// The caller decides what happens to speech already under way: the typed search interrupts it,
// while a scan and the correction dialog queue behind it.
void TDoor::SayDidNotLogOut(int pvMember, QChar pvBusyAction) {
    PlaySound(FState.Voices(),
              FState.Register.uvMembersFirstNames.GetValue(pvMember) + QLatin1Char(' ') +
                  FState.Settings.uvSoundDidNotLogOut,
              pvMember, pvBusyAction);
}

// Asks for the time of a log-out forgotten on an earlier day and adds it as a late entry. If the
// dialog is not confirmed, the register stays as it was and the result is false; the totals and
// the focus are still refreshed.
bool TDoor::CorrectMissedLogOut(int pvMember) {
    const QString lvCaller = QStringLiteral("CorrectMissedLogout");
    TMemberRegister& lvRegister = FState.Register;
    const TSettings& lvSettings = FState.Settings;
    bool lvRecorded = false;
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(lvCaller, ROLLBACK_REFUSED_NOTE);
        return false;
    }
    // A pvMember below 1 is allowed and means nobody. It is tested first, so the register is not
    // asked about such a number.
    if (pvMember >= 1 && lvRegister.IsMemberLoggedIn(pvMember) &&
        !lvRegister.IsLastLogOnToday(pvMember)) {
        const QString lvName = lvRegister.FullName(pvMember);
        LoggingSystemLogMessage(lvCaller, QStringLiteral("Logged in and not today! ") + lvName);
        // Entries count from 1, so the length is also the index of the last one. For a member
        // still logged in that is the log-in, stored as a positive value, which can be used as a
        // time without changing its sign.
        const double lvLastEntry = lvRegister.uvMembersTimes.GetValue(
            pvMember, lvRegister.uvMembersTimes.GetLength(pvMember));
        TMissedLogOutQuestion lvQuestion;
        // The dialog text carries markup, as the bold marks show, so the name goes through
        // InertMarkup to appear as it was typed.
        lvQuestion.Text = DIALOG_BOLD_START + InertMarkup(lvName) + DIALOG_BOLD_END + CRLF + CRLF +
                          QStringLiteral("Your last logon was ") +
                          QLocale::system().toString(ToQDate(lvLastEntry), QLocale::ShortFormat) +
                          CRLF + CRLF +
                          QStringLiteral("You need to log out before you can log in") + CRLF +
                          CRLF + QStringLiteral("Please enter a time to log out on the above date");
        lvQuestion.AwaitingSpeech = lvSettings.uvSoundAwaitingReply + QLatin1Char(' ') + lvName;
        lvQuestion.TimedOutSpeech = lvSettings.uvSoundAwaitingTimedOut + QLatin1Char(' ') + lvName;
        // 15:00 on the day of the log-in; its seconds stay.
        int lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
        // Only the seconds and milliseconds are used afterwards; hour and minute are fetched
        // because DecodeTime gives all four. A log-in at 09:20:35 leads to a suggested log-out of
        // 15:00:35 on the same date.
        DecodeTime(lvLastEntry, lvHour, lvMinute, lvSecond, lvMSec);
        lvQuestion.LogOut = WholeDay(lvLastEntry) + EncodeTime(15, 0, lvSecond, lvMSec);
        SayDidNotLogOut(pvMember, SPEECH_BUSY_QUEUE);
        if (FView.AskMissedLogOutTime(lvQuestion)) {
            LoggingSystemLogMessage(lvCaller, QStringLiteral("OK! ") + lvName);
            // LogOut is read after the dialog has been confirmed and negated to make it a log-out.
            // It carries the date of the log-in, not today's, and LOG_BY_LATE marks how it came
            // about.
            AppendLogEntry(lvRegister, pvMember, -lvQuestion.LogOut, LOG_BY_LATE);
            SaveRegister(FState);
            FView.RefreshMemberList();
            FView.ShowMember(pvMember);
            lvRecorded = true;
        }
    }
    FView.ShowTotals();
    FView.ReturnFocus();
    return lvRecorded;
}

void TDoor::LogEveryoneOut() {
    // The screen is covered even when the setting below leaves everyone logged in.
    FView.CoverScreen();
    if (!FState.Settings.uvLogEveryoneOut) {
        return;
    }
    TMemberRegister& lvRegister = FState.Register;
    const QStringList lvNames = LogOutEveryoneInToday(lvRegister, Now());
    // No names means nobody was logged out, so there is nothing to save and no log copy to make.
    if (!lvNames.isEmpty()) {
        SaveRegister(FState, WITH_LOG_COPY);
    }
}

void TDoor::ClosePrePaidTeaMoney(int pvMember) {
    const QString lvCaller = QStringLiteral("SetupPrePaidTeaMoney");
    LoggingSystemLogMessage(lvCaller, QString::number(pvMember) + QStringLiteral(", ") + TEA_CLOSE);
    // Hidden before the saved-copy test, so the search panel goes away even when the closing is
    // refused.
    FView.HideSearchPanel();
    TMemberRegister& lvRegister = FState.Register;
    if (lvRegister.InRollbackMode()) {
        LoggingSystemLogMessage(lvCaller, ROLLBACK_REFUSED_NOTE);
        return;
    }
    // CloseTeaPeriod runs once, before the first turn of the loop, and makes its change to the
    // register there. The loop only speaks the texts it returned, so the period is closed even if
    // there are none.
    for (const QString& lvText : CloseTeaPeriod(lvRegister, FState.Settings, pvMember)) {
        PlaySound(FState.Voices(), lvText, pvMember, SPEECH_BUSY_QUEUE);
    }
    SaveRegister(FState, WITH_LOG_COPY);
    FView.ShowMember(pvMember);
    FView.RefreshMemberList();
}

void TDoor::CallNews(int pvMember) {
    const TSettings& lvSettings = FState.Settings;
    // Both settings have to be on; with either one off, the test call stays silent too.
    if (!lvSettings.uvDisplayNews || !lvSettings.uvCallNews) {
        return;
    }
    // The test call does not look for a news file or a last log-out: it speaks its own text and
    // steps the flash at once.
    if (pvMember == -1) {
        PlaySound(FState.Voices(), lvSettings.uvSoundNewsTest, -1, SPEECH_BUSY_QUEUE);
        StepNewsFlash(FState, FBeep, FView, true);
        return;
    }
    const QFileInfo lvNews(NewsFilePath(lvSettings, FState.uvHomeDir));
    if (!lvNews.exists()) {
        return;
    }
    // AnnounceNews is given the file's last change, the present time and the member's last
    // log-out, and speaks through the function passed in. The flash is stepped only when it
    // reports true, so a member who is told nothing does not set it off.
    const bool lvTold = AnnounceNews(
        lvSettings, lvNews.lastModified(), Now(),
        LastLogOut(FState.Register, pvMember, lvSettings.uvNILDate), [&](const QString& pvText) {
            return PlaySound(FState.Voices(), pvText, pvMember, SPEECH_BUSY_QUEUE);
        });
    if (lvTold) {
        StepNewsFlash(FState, FBeep, FView, true);
    }
}

bool TDoor::DisplayMembersMessages(int pvMember) {
    TMemberRegister& lvRegister = FState.Register;
    bool lvDelivered = false;
    const QString lvFirst = lvRegister.uvMembersFirstNames.GetValue(pvMember);
    // Oldest first; a delivered entry goes, and the next takes its place.
    for (int i = 1; i <= lvRegister.uvMembersMessages.GetRealLength();) {
        const TMemberMessage lvMessage = ParseMessage(lvRegister.uvMembersMessages.GetValue(i), i);
        if (lvMessage.Recipient != pvMember) {
            // Only a message for somebody else moves the index on. With messages for members 3, 5
            // and 3 and pvMember 3, the first is delivered and deleted at index 1, the one for 5
            // is then at 1 and is skipped, and the last is delivered at 2. The length is read
            // again on each turn because the list shrinks.
            ++i;
            continue;
        }
        const QString lvHeading = lvFirst + QLatin1Char(' ') + FState.Settings.uvSoundSentAMessage +
                                  QLatin1Char(' ') + lvRegister.FullName(lvMessage.Sender);
        PlaySound(FState.Voices(), lvHeading, pvMember, SPEECH_BUSY_QUEUE);
        // The message waits for an answer: what came before it (the log-in)
        // is on disk first, as the kiosk may be switched off meanwhile.
        SaveRegister(FState);
        // Names and the message are shown as they were typed.
        PopupOk(InertMarkup(lvHeading) + CRLF + CRLF + InertMarkup(lvMessage.Text), lvFirst);
        // Deleted only once the popup has returned. If the kiosk is switched off while it waits,
        // the message is still on disk and comes up again at the next log-in; the save below makes
        // the removal last.
        lvRegister.uvMembersMessages.Delete(i);
        SaveRegister(FState);
        lvDelivered = true;
    }
    return lvDelivered;
}
