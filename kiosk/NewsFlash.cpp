/*
 * Flashes the news heading one step per call, driven by a single counter in the kiosk state: while
 * the counter is at or below the configured maximum a call beeps and toggles the heading, and
 * above it the heading just stays lit.
 */
#include "kiosk/NewsFlash.h"

#include "kiosk/KioskState.h"
#include "kiosk/KioskView.h"
#include "platform/BeepLayer.h"
#include "support/LoggingLibrary.h"

namespace {
constexpr int FLASH_BEEP_HERTZ = 500;
constexpr int FLASH_BEEP_MS = 100;
} // namespace

void StepNewsFlash(TKioskState& pvState, TBeepLayer& pvBeep, TKioskView& pvView, bool pvReset) {
    const int lvMax = pvState.Settings.uvFlashNewsMax;
    int& lvCount = pvState.uvFlashNewsCount;
    if (lvMax == 0) {
        return;
    }
    if (pvReset) {
        lvCount = 0;
    }
    if (lvCount > lvMax) {
        // Still: nothing is logged on the quiet ticks of the day.
        pvView.ShowNewsHeading(true);
        return;
    }
    const QString lvRecord =
        QStringLiteral("FlashNews, ") + QString::fromLatin1(pvReset ? "True" : "False");
    LoggingSystemEnterProc(lvRecord);
    ++lvCount;
    pvView.ShowNewsHeading(lvCount % 2 == 0);
    pvBeep.Beep(FLASH_BEEP_HERTZ, FLASH_BEEP_MS);
    LoggingSystemExitProc(QStringLiteral("FlashNews"));
}

void StopNewsFlash(TKioskState& pvState) {
    // One past the maximum is the finished state, so the next step lights the heading without a
    // beep.
    pvState.uvFlashNewsCount = pvState.Settings.uvFlashNewsMax + 1;
}
