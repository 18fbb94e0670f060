/*
 * Reads and writes the register's message queue, whose entries are plain text. Reading goes
 * through QueuedMessages, which parses each entry afresh and stamps it with its place;
 * WithdrawMessage later needs that place and the untouched entry text to find the same message
 * again. Nothing is cached here, so a parsed message can go stale as the queue changes.
 */
#include "attendance/Messages.h"

#include "register/MemberRegister.h"

// Only the first two commas divide the entry, so "12,7,Tea, then cake" gives recipient 12, sender
// 7 and the text "Tea, then cake". A missing or non-numeric number becomes 0.
TMemberMessage ParseMessage(const QString& pvEntry, int pvPosition) {
    TMemberMessage lvMessage;
    lvMessage.Position = pvPosition;
    lvMessage.Entry = pvEntry;
    const qsizetype lvFirst = pvEntry.indexOf(u',');
    const qsizetype lvSecond = lvFirst < 0 ? -1 : pvEntry.indexOf(u',', lvFirst + 1);
    lvMessage.Recipient = pvEntry.left(lvFirst < 0 ? pvEntry.size() : lvFirst).trimmed().toInt();
    if (lvFirst >= 0) {
        lvMessage.Sender =
            pvEntry.mid(lvFirst + 1, lvSecond < 0 ? -1 : lvSecond - lvFirst - 1).trimmed().toInt();
    }
    if (lvSecond >= 0) {
        lvMessage.Text = pvEntry.mid(lvSecond + 1);
    }
    return lvMessage;
}

QString MessageEntry(int pvRecipient, int pvSender, const QString& pvText) {
    return QString::number(pvRecipient) + QLatin1Char(',') + QString::number(pvSender) +
           QLatin1Char(',') + pvText;
}

QList<TMemberMessage> QueuedMessages(const TMemberRegister& pvRegister) {
    QList<TMemberMessage> lvMessages;
    for (int i = 1; i <= pvRegister.uvMembersMessages.GetRealLength(); ++i) {
        lvMessages.append(ParseMessage(pvRegister.uvMembersMessages.GetValue(i), i));
    }
    return lvMessages;
}

bool AnyMessagesForMe(const TMemberRegister& pvRegister, int pvMember) {
    for (const TMemberMessage& lvMessage : QueuedMessages(pvRegister)) {
        if (lvMessage.Recipient == pvMember) {
            return true;
        }
    }
    return false;
}

void AppendMessage(TMemberRegister& pvRegister, int pvRecipient, int pvSender,
                   const QString& pvText) {
    TResizeString& lvQueue = pvRegister.uvMembersMessages;
    lvQueue.SetValue(lvQueue.GetRealLength() + 1, MessageEntry(pvRecipient, pvSender, pvText));
}

bool WithdrawMessage(TMemberRegister& pvRegister, const TMemberMessage& pvMessage) {
    TResizeString& lvQueue = pvRegister.uvMembersMessages;
    // The bounds are tested first, so GetValue is asked only for a place within the queue.
    if (pvMessage.Position < 1 || pvMessage.Position > lvQueue.GetRealLength() ||
        lvQueue.GetValue(pvMessage.Position) != pvMessage.Entry) {
        return false;
    }
    lvQueue.Delete(pvMessage.Position);
    return true;
}
