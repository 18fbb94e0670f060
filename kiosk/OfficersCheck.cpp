/*
 * Runs the officer rules once over the register, settings and officers held in the kiosk state,
 * then hands that one result to the log, the view and the voices, in that order.
 */
#include "kiosk/OfficersCheck.h"

#include "attendance/Officers.h"
#include "kiosk/KioskState.h"
#include "kiosk/KioskView.h"
#include "support/LoggingLibrary.h"

void CheckOfficers(TKioskState& pvState, TKioskView& pvView) {
    const QString lvCaller = QStringLiteral("CheckCoordinatorFirstAid");
    LoggingSystemEnterProc(lvCaller);
    const TOfficerCheck lvCheck =
        CheckOfficerRules(pvState.Register, pvState.Settings, pvState.Officers);
    for (const QString& lvLine : lvCheck.Logged) {
        LoggingSystemLogMessage(lvCaller, lvLine);
    }
    pvView.ShowOfficers(lvCheck);
    for (const QString& lvText : lvCheck.Announcements) {
        PlaySound(pvState.Voices(), lvText, -1, SPEECH_BUSY_QUEUE);
    }
    LoggingSystemExitProc(lvCaller);
}
