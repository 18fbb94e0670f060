#pragma once

#include "attendance/ScanReader.h"
#include "kiosk/KioskView.h"

#include <QChar>
#include <QString>

class TBeepLayer;
class TKeyStateLayer;
struct TKioskState;

inline const QString SEARCH_LABEL_CAPTION =
    QStringLiteral("Last Name Search (a-z,1..9,backspace): ");
// Shown while the register could not be read completely and nothing is saved.
// The scan status while a saved copy of the register is shown.
inline const QString ROLLBACK_SCAN_STATUS =
    QStringLiteral("Saved copy shown: scans not taken. \"Live\" returns");
inline const QString REGISTER_NOT_SAVED =
    QStringLiteral("The member register could not be read completely: sign-ins are not being "
                   "saved. Call the shed's administrator.");

// The door's rules, without a window: what a key, a scan or a search does,
// logging members in and out, the missed log-out, the end of the day. It
// speaks through the members' voices, asks through the popups, and tells its
// view what to show.
class TDoor {
public:
    TDoor(TKioskState& pvState, TBeepLayer& pvBeep, TKeyStateLayer& pvKeys, TKioskView& pvView);

    // A key typed into the main window; true when it was swallowed.
    bool KeyPressed(QChar pvKey);
    // A key typed into a waiting popup; true when it was swallowed.
    bool PopupKeyPressed(QChar pvKey);
    // An unframed scan's digits, held back from a waiting popup.
    void PopupScanTyped(const QString& pvDigits);
    // The clock's second: an idle typed search ends.
    void ClockTick();

    // Acts on the last card number read.
    void ProcessScan(QChar pvMethod);
    void LogMemberInOrOut(int pvMember, bool pvLogIn, QChar pvMethod);
    // True when a missed log-out was recorded.
    bool CorrectMissedLogOut(int pvMember);
    void LogEveryoneOut();
    // Ends a member's pre-paid tea-money period, saved at once.
    void ClosePrePaidTeaMoney(int pvMember);
    // The news call at a member's log-in; -1 for the test call of an import.
    void CallNews(int pvMember);
    // Reads out and shows the messages waiting for a member, oldest first;
    // true when any was delivered.
    bool DisplayMembersMessages(int pvMember);
    void SayDidNotLogOut(int pvMember, QChar pvBusyAction);
    void ErrorBeep();

    const TScanReader& Reader() const { return FReader; }

private:
    bool Act(const TScanEvent& pvEvent);
    bool SearchStep(const TScanEvent& pvEvent);
    // The typed search's confirmation for a member, and what is said with it.
    TSearchPanel SearchPanelFor(int pvMember, QString& pvSpoken);
    // A scan or a typed search while a saved copy is shown.
    void RefuseInRollbackMode(int pvMember);
    // What a scan's record leaves to be said and done once it is saved.
    struct TRecorded {
        QStringList TeaSaid;    // of the member's tea money
        bool TeaClosed = false; // a pre-paid period ran out
    };
    // A scan's every change to the register, saved with the access file.
    TRecorded RecordLogInOrOut(int pvMember, bool pvLogIn, QChar pvMethod);
    // The greeting or farewell and what goes with it.
    void SayLogInOrOut(int pvMember, bool pvLogIn, const QStringList& pvTeaSaid);

    TKioskState& FState;
    TBeepLayer& FBeep;
    TKeyStateLayer& FKeys;
    TKioskView& FView;
    TScanReader FReader;
    int uvScannedBarCode = 0;
};
