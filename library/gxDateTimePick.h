#pragma once

#include "library/gxBinding.h"
#include "library/gxConstants.h"
#include "support/DateTimeRoutines.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class TgxPanel;

// Picks a date, a time, or a month and year from a row of drop-down lists:
// hours 8 am to 4 pm, minutes, day, month, and the years from last year to
// two years ahead. A date before last year shows "Click to enter a date".
// Bound to a TDateTime, a whole-day number, or an element of a
// TResizeInteger, it writes on every change.
class TgxDateTimePick : public QWidget {
public:
    explicit TgxDateTimePick(QWidget* pvParent = nullptr);

    // pvBinding: a double (GX_REAL_NUMBER), or an int or a TResizeInteger
    // element holding a day number (GX_INTEGER_NUMBER).
    void Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType);
    void SetCallbackProcedure(std::function<void(TgxDateTimePick*)> pvProcedure) {
        FCallbackOnChange = std::move(pvProcedure);
    }
    std::function<void(TgxDateTimePick*)> OnDateOverallChange;
    void SetDateTime(TDateTime pvValue);
    TDateTime DateTimeValue() const { return FDateTimeValue; }
    void SetUseTimes(bool pvValue);
    void SetUseDates(bool pvValue);
    void SetUseMonthsYears(bool pvValue);
    void SetPosition(int pvLeft, int pvTop);
    // A list changed: the value is taken from the lists and written.
    void Changed();
    void NoDatePanelOnClick();
    bool ShowsNoDate() const;

    QComboBox* FHourComboBox = nullptr;
    QComboBox* FMinuteComboBox = nullptr;
    QComboBox* FDayComboBox = nullptr;
    QComboBox* FMonthComboBox = nullptr;
    QComboBox* FYearComboBox = nullptr;
    TgxPanel* FNoDatePanel = nullptr;

private:
    void UpdatePositions();
    void SetVisibleRows();
    void DisplayNewValue();
    void ValidateDays();
    void WriteBinding();

    QLabel* FHourLabel = nullptr;
    QLabel* FMinuteLabel = nullptr;
    QLabel* FDateLabel = nullptr;
    TDateTime FDateTimeValue = 0.0;
    TgxBinding FBinding;
    TgxVariableType FVarType = GX_REAL_NUMBER;
    bool FUseTimes = false;
    bool FUseDates = true;
    bool FUseMonthsYears = false;
    int FCurrentYear = 0;
    bool FUpdating = false;
    std::function<void(TgxDateTimePick*)> FCallbackOnChange;
};
