#pragma once

#include "support/ColourText.h"

#include <QString>
#include <QStringList>

#include <optional>

class TMemberRegister;
struct TOfficers;
struct TSettings;

// Everything the member panel shows for one member, worked out from the
// register and the settings; the panel only puts it on screen.
struct TMemberView {
    int Member = 0;
    QString Name;
    TColor NameBoxColour = 0xFFFFFF;
    QString LastAction;
    QString LastMethod;
    QString Codes;
    bool TeaVisible = false;
    QString TeaDays;
    // "Setup pre-paid tea money": only without a period; its link look is
    // left alone after the period ran out today.
    bool TeaSetupVisible = false;
    bool TeaSetupLinkLook = false;
    bool TeaExtendEnabled = false;
    bool TeaRenewVisible = false;
    TColor EdgeColour = 0;
    QString TopCaption;
    std::optional<TColor> BottomColour; // none: the plain face
    QString BottomCaption = QStringLiteral("Holidays: none");
    bool MissedLogOut = false;
    bool LogInEnabled = false;
    bool LogOutEnabled = false;
    QString HolidayLine;
    QString Welcome;
    QString Goodbye;
    QString VoiceName;
    QString PhotoPath; // empty: no photograph file
    // The day's roles: the boxes and their pictures, the first-aid badge.
    bool CoordinatorEnabled = false;
    bool CoordinatorTicked = false;
    bool FirstAidVisible = false;
    bool FirstAidEnabled = false;
    bool FirstAidTicked = false;
    bool FirstAidBadge = false;
    // Member messages: the links, and the picture of a message waiting.
    bool MessagesVisible = false;
    bool MessageWaiting = false;
    bool AccessVisible = false;
    QString AccessText;
    std::optional<TColor> AccessColour;
    TColor AccessTextColour = 0;
    // Unfinancial members, visitors and rollback mode: the panel is disabled
    // but for what each keeps.
    bool Disabled = false;
    bool VisitorKeeps = false;
    bool UnfinancialKeepsName = false;
};

// pvVoiceEngines: the installed voices' names; pvHomeDir: with a trailing "/".
TMemberView DescribeMember(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                           const TOfficers& pvOfficers, const QStringList& pvVoiceEngines,
                           const QString& pvHomeDir, int pvMember, int pvToday);
