#pragma once

#include "attendance/Messages.h"

#include <QList>
#include <QStringList>

#include <functional>

class QListWidget;
class TKiosk;
class TMemberListLines;
struct TSettings;

// The three message dialogs of the member panel: a message left for a
// member picked from the door's list, the messages waiting for a member, and
// those a member left, each of which can be withdrawn.
class TMessageDialogs {
public:
    TMessageDialogs(TKiosk& pvKiosk, const TSettings& pvSettings, const TMemberListLines& pvLines,
                    std::function<QStringList()> pvListNames)
        : FKiosk(pvKiosk), FSettings(pvSettings), FLines(pvLines),
          FListNames(std::move(pvListNames)) {}

    void LeaveMessage(int pvSender);
    void ShowMessagesTo(int pvMember);
    void ShowMessagesFrom(int pvMember);

private:
    void FillMessagesFrom(int pvMember);
    void WithdrawChosen();

    TKiosk& FKiosk;
    const TSettings& FSettings;
    const TMemberListLines& FLines;
    std::function<QStringList()> FListNames;
    // While "Messages From Me" is open: its list and the messages on it.
    QListWidget* FFromList = nullptr;
    QList<TMemberMessage> FShownMessages;
};
