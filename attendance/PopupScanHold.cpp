/*
 * Times a run of ASCII digits from its first one to tell a scanner from a typist. Key never
 * empties FHeld, so the caller must call TakeHeld after ReleaseThenPass or Scan, before passing
 * the next key.
 */
#include "attendance/PopupScanHold.h"

#include "attendance/ScanReader.h"

TPopupScanHold::TStep TPopupScanHold::Key(QChar pvKey, qint64 pvNowMs) {
    const bool lvInTime = !FHeld.isEmpty() && pvNowMs - FFirstMs <= FLimitMs;
    if (pvKey.isDigit() && pvKey.unicode() < 128) {
        if (FHeld.isEmpty()) {
            FFirstMs = pvNowMs;
        } else if (!lvInTime) {
            return TStep::ReleaseThenPass;
        }
        FHeld += pvKey;
        return TStep::Hold;
    }
    if (pvKey == KEY_ENTER && lvInTime) {
        return TStep::Scan;
    }
    return FHeld.isEmpty() ? TStep::Pass : TStep::ReleaseThenPass;
}

QString TPopupScanHold::TakeHeld() {
    QString lvHeld;
    lvHeld.swap(FHeld);
    return lvHeld;
}
