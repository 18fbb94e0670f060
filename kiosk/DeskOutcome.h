#pragma once

#include <QString>

// What a desk's command did, for the front end that asked: refused (with the
// reason to show, empty where the refusal is only logged), done with a text
// for the person who asked, or done.
struct TDeskOutcome {
    bool Refused = false;
    QString Error;
    QString Popup;
    // Said while the popup waits.
    QString PopupSpeech;

    static TDeskOutcome Refusal(const QString& pvError = QString()) {
        TDeskOutcome lvOutcome;
        lvOutcome.Refused = true;
        lvOutcome.Error = pvError;
        return lvOutcome;
    }
};

// The log's note of a command refused while a saved copy of the register is
// on show.
inline const QString ROLLBACK_REFUSED_NOTE = QStringLiteral("aborted, rollback mode");
