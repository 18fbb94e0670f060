#pragma once

#include "support/DateTimeRoutines.h"

#include <QString>

#include <functional>
#include <vector>

// The quarter-hour of the day a time falls in: hour * 4 + minute div 15.
int QuarterHourOf(TDateTime pvTime);

// What the clock does at each new quarter-hour: its steps run in the order
// they were added. Nothing runs in the quarter the program started in, and
// nothing while a rollback copy is on display.
class TQuarterHourSchedule {
public:
    void AddStep(const QString& pvName, std::function<void(int pvQuarter)> pvStep);
    // One clock tick. Answers false when the tick must stop short (rollback
    // mode at a new quarter): no news flash, no photograph check.
    bool Tick(TDateTime pvNow, bool pvRollbackMode);

    int uvPreviousQHour = -1;

private:
    struct TStep {
        QString Name;
        std::function<void(int)> Run;
    };
    std::vector<TStep> FSteps;
};
