#pragma once

#include <QList>
#include <QString>

class TMemberRegister;

// One message of the queue: "recipient,sender,text" in the register, the
// text taking everything after the second comma.
struct TMemberMessage {
    int Position = 0; // in the queue, from 1
    int Recipient = 0;
    int Sender = 0;
    QString Text;
    QString Entry; // the queue entry as it stands
};

TMemberMessage ParseMessage(const QString& pvEntry, int pvPosition);
QString MessageEntry(int pvRecipient, int pvSender, const QString& pvText);

// Every message of the queue, oldest first.
QList<TMemberMessage> QueuedMessages(const TMemberRegister& pvRegister);
bool AnyMessagesForMe(const TMemberRegister& pvRegister, int pvMember);
void AppendMessage(TMemberRegister& pvRegister, int pvRecipient, int pvSender,
                   const QString& pvText);
// Removes the message only when the queue still holds it at its place:
// answers false when it was delivered or withdrawn meanwhile.
bool WithdrawMessage(TMemberRegister& pvRegister, const TMemberMessage& pvMessage);
