#pragma once

#include "kiosk/DataDesk.h"
#include "kiosk/Door.h"
#include "kiosk/MemberDesk.h"

#include "voice/MusicPlayer.h"

#include <QList>

#include <memory>

class TMemberRegister;
struct TKioskServices;
struct TOfficers;
struct TSettings;

// The kiosk without a window: the one object a front end drives (the main
// window, a test, later a status page or a second door). It owns the door
// and the desks, does the clock's work that draws nothing, and answers what
// a front end shows; what changes on screen it tells its view.
class TKiosk {
public:
    TKiosk(TKioskState& pvState, TKioskServices& pvServices, TKioskView& pvView);
    TKiosk(const TKiosk&) = delete;
    TKiosk& operator=(const TKiosk&) = delete;

    // The door: keys, scans and the typed search.
    TDoor& Door() { return FDoor; }
    // A log-in or log-out by the member panel's buttons. A member who must
    // use their card is told so, and nothing is recorded.
    void LogInOrOutByButton(int pvMember, bool pvLogIn);
    bool CorrectMissedLogOut(int pvMember);
    void LogEveryoneOut();

    // The commands on one member, and on the register as a whole.
    TMemberDesk& Members() { return FMembers; }
    TDataDesk& Data() { return FData; }
    // "Shutdown": the register copied into the log, everyone still in logged
    // out, the computer asked to power off; the log is closed after the
    // answer is logged.
    void EndOfDay();

    // The evacuation roll call: from the first member again, then each next
    // one in today, said aloud; empty once everyone has been called.
    void StartRollCall();
    QString NextOnRoll();

    // Everyone in now printed on the default printer while the names go on
    // being called: what happened, to be shown on the board; a failure is
    // said as well, never asked about.
    QString PrintRoll();

    // Says a line in the member's voice (-1: the default voice).
    void Say(const QString& pvText, int pvMember = -1);
    // The default voice chosen (kept in the settings), or the choice
    // abandoned and the settings read again.
    void SetDefaultVoice(int pvVoice, bool pvKeep);

    // The half-hourly music.
    TMusicPlayer& Music() { return *FMusic; }

    // Start-up with a register: it is read and the workshop announced, and
    // the housekeeping of start-up counts as this quarter-hour's. Then,
    // once it is shown, the machine-access file written.
    void LoadRegister();
    void WriteAccessFile();

    // The work of every new quarter-hour planned, the music and the
    // housekeeping last.
    void PlanQuarterHours();
    // The clock's second: an idle typed search ends; at a new quarter-hour
    // its work runs; the news heading's flashing steps on. False when the
    // tick stops short: a new quarter-hour while a saved copy is shown.
    bool ClockTick();
    // The housekeeping of start-up and of every quarter-hour: the news and
    // its dated updates, the day's roles, the holidays, old logs, the daily
    // backup, the disk's free space, a copy of the register in the log.
    void Housekeeping();
    // The day's two roles checked again, said and shown.
    void CheckOfficers();

    const TMemberRegister& Register() const;
    const TSettings& Settings() const;
    const TOfficers& Officers() const;
    // Everyone in today, in the order the roll is called.
    QList<int> InToday() const;
    // A saved copy of the register is on show instead of the live one.
    bool ShowingSavedCopy() const;

private:
    bool MustUseCard(int pvMember);
    void WarnOfAFillingDisk();

    TKioskState& FState;
    TKioskServices& FServices;
    TKioskView& FView;
    TDoor FDoor;
    TMemberDesk FMembers;
    TDataDesk FData;
    std::unique_ptr<TMusicPlayer> FMusic;
};
