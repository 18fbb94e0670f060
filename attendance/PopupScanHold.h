#pragma once

#include <QChar>
#include <QString>

// Keys typed into a waiting popup when the scanner sends no frame. A digit is
// held back for the scanner's time limit: a run of digits ended by Enter
// within it is a scan, answered and never typed into the popup's field;
// anything slower is a person typing, and the held digits go on as typed.
class TPopupScanHold {
public:
    explicit TPopupScanHold(int pvTimeLimitMs) : FLimitMs(pvTimeLimitMs) {}

    enum class TStep {
        Pass,            // the key goes on to the popup
        Hold,            // the key is held back
        ReleaseThenPass, // the held keys go on, then this one
        Scan,            // the held digits and this Enter were a scan
    };
    TStep Key(QChar pvKey, qint64 pvNowMs);
    // The held digits; nothing is held after.
    QString TakeHeld();
    int TimeLimitMs() const { return FLimitMs; }

private:
    int FLimitMs;
    QString FHeld;
    qint64 FFirstMs = 0;
};
