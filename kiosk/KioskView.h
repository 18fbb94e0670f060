#pragma once

#include "support/ColourText.h"

struct TOfficerCheck;

#include <QString>

// The typed search's confirmation: its text on its colours, and the member's
// photograph (a blank picture when the file is not there).
struct TSearchPanel {
    QString Text;
    TColor Background = 0;
    TColor Foreground = 0;
    QString PhotoPath;
};

// What the door asks the person at the kiosk: a time on the day of a missed
// log-out, with a countdown that says its two texts.
struct TMissedLogOutQuestion {
    QString Text;
    QString AwaitingSpeech;
    QString TimedOutSpeech;
    // The time offered; the time picked when the answer is OK.
    double LogOut = 0;
};

// What the door shows: the main window implements it, tests record it.
class TKioskView {
public:
    virtual ~TKioskView() = default;

    // The member panel shows pvMember; -1 shows the member on the selected
    // line of the list.
    virtual void ShowMember(int pvMember) = 0;
    virtual void SelectMember(int pvMember) = 0;
    // The list after a change to the register, in its current order.
    virtual void RefreshMemberList() = 0;
    virtual void ShowTotals() = 0;
    // The member's photograph fills the panel for a while.
    virtual void EnlargePhoto() = 0;
    // The scan status panel: a caption on a colour, or a caption alone.
    virtual void ShowScanStatus(const QString& pvText, TColor pvColour) = 0;
    virtual void ShowScanText(const QString& pvText) = 0;
    // The typed search's caption above the list, and its confirmation.
    virtual void ShowSearchCaption(const QString& pvText) = 0;
    virtual void ShowSearchPanel(const TSearchPanel& pvPanel) = 0;
    virtual void HideSearchPanel() = 0;
    // The news heading lit (yellow) or dark: it flashes while a member's news
    // is new, and stays lit.
    virtual void ShowNewsHeading(bool pvLit) = 0;
    // The day's coordinator and first-aid officer as the check left them.
    virtual void ShowOfficers(const TOfficerCheck& pvCheck) = 0;
    // The news board, read again from its file.
    virtual void ShowNews() = 0;
    // The list of members away on holiday, made again.
    virtual void ShowHolidays() = 0;
    // The white cover of the end of the day.
    virtual void CoverScreen() = 0;
    virtual void ReturnFocus() = 0;
    // True, with the time picked, when the question was answered with OK.
    virtual bool AskMissedLogOutTime(TMissedLogOutQuestion& pvQuestion) = 0;
};
