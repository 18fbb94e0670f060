/*
 * Turns clock ticks into one run of the added steps per new quarter-hour, by comparing each tick's
 * quarter with the last one recorded.
 */
#include "kiosk/QuarterHourSchedule.h"

#include "support/LoggingLibrary.h"

int QuarterHourOf(TDateTime pvTime) {
    int lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
    DecodeTime(pvTime, lvHour, lvMinute, lvSecond, lvMSec);
    // 14:50 gives 14 * 4 + 50 / 15 = 56 + 3 = 59.
    return lvHour * 4 + lvMinute / 15;
}

void TQuarterHourSchedule::AddStep(const QString& pvName, std::function<void(int)> pvStep) {
    FSteps.push_back(TStep{pvName, std::move(pvStep)});
}

bool TQuarterHourSchedule::Tick(TDateTime pvNow, bool pvRollbackMode) {
    const int lvQuarter = QuarterHourOf(pvNow);
    if (lvQuarter == uvPreviousQHour) {
        return true;
    }
    if (pvRollbackMode) {
        LoggingSystemLogMessage(QStringLiteral("ClockTimer"),
                                QStringLiteral("aborted, rollback mode"));
        // The quarter is not recorded, so later ticks try again; once the mode ends, only the
        // quarter then current is run.
        return false;
    }
    // -1 means no quarter is recorded yet.
    if (uvPreviousQHour != -1) {
        LoggingSystemLogMessage(
            QStringLiteral("ClockTimerTimer"),
            QStringLiteral("QHour run %1 %2").arg(lvQuarter).arg(uvPreviousQHour));
        for (const TStep& lvStep : FSteps) {
            lvStep.Run(lvQuarter);
        }
    }
    uvPreviousQHour = lvQuarter;
    LoggingSystemLogMessage(QStringLiteral("ClockTimerTimer"),
                            QStringLiteral("Set previous: %1").arg(lvQuarter));
    return true;
}
