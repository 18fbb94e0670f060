#pragma once

#include "support/ColourText.h"

#include <QString>
#include <QStringList>

#include <optional>

class TMemberRegister;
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
                           const QStringList& pvVoiceEngines, const QString& pvHomeDir,
                           int pvMember, int pvToday);
