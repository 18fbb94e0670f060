/*
 * Lets the user pick a date and time from five lists and keeps the result in FDateTimeValue. Setup
 * and SetDateTime load a value and DisplayNewValue spreads it over the lists; a choice by the user
 * runs Changed, which reads the lists back, writes the bound variable and then tells the
 * callbacks. FUpdating is set while code alters the lists, so that their signals do not start
 * Changed. A year before the range of the year list puts a clickable panel over the row instead.
 */
#include "library/gxDateTimePick.h"

#include "library/gxCommon.h"
#include "library/gxControls.h"
#include "support/DateTime.h"
#include "support/ErrorBox.h"
#include "support/WindowsInfo.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>

namespace {
QComboBox* NewList(QWidget* pvParent, int pvWidth, const QStringList& pvItems) {
    auto* lvList = new QComboBox(pvParent);
    lvList->addItems(pvItems);
    // Never narrower than its longest item: "12 pm" must show whole.
    lvList->setFixedWidth(qMax(AdjustforWindowsScaling(pvWidth), lvList->sizeHint().width()));
    return lvList;
}

// Both ends are included; a last number below the first gives an empty list.
QStringList Numbers(int pvFirst, int pvLast) {
    QStringList lvItems;
    for (int i = pvFirst; i <= pvLast; ++i) {
        lvItems.append(QString::number(i));
    }
    return lvItems;
}

int DaysInMonth(TDateTime pvValue) {
    return ToQDate(pvValue).daysInMonth();
}
} // namespace

TgxDateTimePick::TgxDateTimePick(QWidget* pvParent) : QWidget(pvParent) {
    // The value and the year come first because the day and year lists below are filled from them.
    FDateTimeValue = Now();
    FCurrentYear = ToQDate(FDateTimeValue).year();
    FHourLabel = new QLabel(QStringLiteral("Hour"), this);
    FHourComboBox =
        NewList(this, 65,
                {QStringLiteral("8 am"), QStringLiteral("9 am"), QStringLiteral("10 am"),
                 QStringLiteral("11 am"), QStringLiteral("12 pm"), QStringLiteral("1 pm"),
                 QStringLiteral("2 pm"), QStringLiteral("3 pm"), QStringLiteral("4 pm")});
    FMinuteLabel = new QLabel(QStringLiteral("Min"), this);
    FMinuteComboBox = NewList(this, 45, Numbers(0, 59));
    FDateLabel = new QLabel(QStringLiteral("Date"), this);
    FDayComboBox = NewList(this, 45, Numbers(1, DaysInMonth(FDateTimeValue)));
    FMonthComboBox = NewList(this, 65, dtShortMonthNames());
    // The range is fixed at construction: with 2024 as the current year it offers 2023 to 2026.
    // DisplayNewValue relies on this start when it turns a year into an index.
    FYearComboBox = NewList(this, 65, Numbers(FCurrentYear - 1, FCurrentYear + 2));
    FNoDatePanel = new TgxPanel(this);
    FNoDatePanel->setFixedHeight(28);
    FNoDatePanel->OnClick = [this] { NoDatePanelOnClick(); };
    for (QComboBox* lvList :
         {FHourComboBox, FMinuteComboBox, FDayComboBox, FMonthComboBox, FYearComboBox}) {
        // The signal also fires when code changes the index or refills a list, so FUpdating tells
        // those cases from a choice by the user.
        QObject::connect(lvList, &QComboBox::currentIndexChanged, this, [this] {
            if (!FUpdating) {
                Changed();
            }
        });
    }
    UpdatePositions();
    DisplayNewValue();
}

void TgxDateTimePick::SetPosition(int pvLeft, int pvTop) {
    move(pvLeft, pvTop);
}

// Like the two setters below, it moves the controls first and then shows or hides them. The bound
// value is not touched.
void TgxDateTimePick::SetUseTimes(bool pvValue) {
    FUseTimes = pvValue;
    UpdatePositions();
    SetVisibleRows();
}

void TgxDateTimePick::SetUseDates(bool pvValue) {
    FUseDates = pvValue;
    UpdatePositions();
    SetVisibleRows();
}

void TgxDateTimePick::SetUseMonthsYears(bool pvValue) {
    FUseMonthsYears = pvValue;
    UpdatePositions();
    SetVisibleRows();
}

void TgxDateTimePick::UpdatePositions() {
    int lvLeft = 0;
    auto lvPlace = [&lvLeft](QWidget* pvControl) {
        pvControl->move(lvLeft, 0);
        // The hint plus the difference below adds up to the list's fixed width and a gap of 10: a
        // hint of 50 and a width of 65 advance by 75. Labels advance by their hint and the gap.
        lvLeft += pvControl->sizeHint().width() + 10;
        if (auto* lvList = qobject_cast<QComboBox*>(pvControl)) {
            lvLeft += lvList->width() - lvList->sizeHint().width();
        }
    };
    if (FUseTimes) {
        for (QWidget* lvControl :
             {static_cast<QWidget*>(FHourLabel), static_cast<QWidget*>(FHourComboBox),
              static_cast<QWidget*>(FMinuteLabel), static_cast<QWidget*>(FMinuteComboBox)}) {
            lvPlace(lvControl);
        }
    }
    if (FUseDates || FUseMonthsYears) {
        lvPlace(FDateLabel);
        // Month and year mode wins over full dates, so no room is left for the day.
        if (!FUseMonthsYears) {
            lvPlace(FDayComboBox);
        }
        lvPlace(FMonthComboBox);
        lvPlace(FYearComboBox);
    }
    // The panel covers the whole row without the last gap of 10. The layout does not depend on
    // whether the panel is showing.
    FNoDatePanel->setGeometry(0, 0, qMax(0, lvLeft - 10), 28);
    resize(qMax(lvLeft, 10), 30);
}

void TgxDateTimePick::SetVisibleRows() {
    const bool lvNoDate = ShowsNoDate();
    const bool lvDates = (FUseDates || FUseMonthsYears) && !lvNoDate;
    FHourLabel->setVisible(FUseTimes && !lvNoDate);
    FHourComboBox->setVisible(FUseTimes && !lvNoDate);
    FMinuteLabel->setVisible(FUseTimes && !lvNoDate);
    FMinuteComboBox->setVisible(FUseTimes && !lvNoDate);
    FDateLabel->setVisible(lvDates);
    FMonthComboBox->setVisible(lvDates);
    FYearComboBox->setVisible(lvDates);
    FDayComboBox->setVisible(FUseDates && !FUseMonthsYears && !lvNoDate);
}

bool TgxDateTimePick::ShowsNoDate() const {
    // isHidden reports the control's own state. isVisible would also be false while the parent is
    // not yet shown, and the panel would then be taken as absent.
    return !FNoDatePanel->isHidden();
}

// Brings the lists into a consistent state: each has a selection and the day exists in the chosen
// month. The day list is refilled from FDateTimeValue, not from the chosen month, so Changed calls
// this again after it has set the new value.
void TgxDateTimePick::ValidateDays() {
    // Callers may already hold the flag, so it is put back as found and not simply cleared.
    const bool lvWasUpdating = FUpdating;
    FUpdating = true;
    for (QComboBox* lvList :
         {FYearComboBox, FMonthComboBox, FDayComboBox, FHourComboBox, FMinuteComboBox}) {
        if (lvList->currentIndex() < 0) {
            lvList->setCurrentIndex(0);
        }
    }
    const QDate lvMonth(FYearComboBox->currentText().toInt(), FMonthComboBox->currentIndex() + 1,
                        1);
    int lvDay = FDayComboBox->currentIndex();
    // Indexes start at 0: with the 31st chosen and February 2023, index 30 is cut to 27, the 28th.
    if (lvDay + 1 > lvMonth.daysInMonth()) {
        lvDay = lvMonth.daysInMonth() - 1;
    }
    FDayComboBox->clear();
    FDayComboBox->addItems(Numbers(1, DaysInMonth(FDateTimeValue)));
    FDayComboBox->setCurrentIndex(qMin(lvDay, FDayComboBox->count() - 1));
    gxLog(QStringLiteral("ValidateDaysCheckBox"),
          QStringLiteral("Year index:%1 Month index:%2 Day index:%3 Hour index:%4 Minute index:%5")
              .arg(FYearComboBox->currentIndex())
              .arg(FMonthComboBox->currentIndex())
              .arg(FDayComboBox->currentIndex())
              .arg(FHourComboBox->currentIndex())
              .arg(FMinuteComboBox->currentIndex()));
    FUpdating = lvWasUpdating;
}

void TgxDateTimePick::DisplayNewValue() {
    FUpdating = true;
    ValidateDays();
    int lvYear = 0, lvMonth = 0, lvDay = 0, lvHour = 0, lvMinute = 0, lvSecond = 0, lvMSec = 0;
    DecodeDate(FDateTimeValue, lvYear, lvMonth, lvDay);
    DecodeTime(FDateTimeValue, lvHour, lvMinute, lvSecond, lvMSec);
    // With 2024 as the current year, 2022 and earlier count as no date, while 2023 is the first
    // year the list can show.
    if (lvYear < FCurrentYear - 1) {
        FNoDatePanel->setText(QStringLiteral("Click to enter a date"));
        FNoDatePanel->show();
        FNoDatePanel->raise();
    } else {
        FNoDatePanel->hide();
        auto lvSelect = [](QComboBox* pvList, int pvItem) {
            // A value outside a list clears its selection, and the ValidateDays call below then
            // picks the first item. An hour of 18 thus shows as "8 am", while FDateTimeValue keeps
            // 18 until Changed runs.
            pvList->setCurrentIndex(pvItem >= 0 && pvItem < pvList->count() ? pvItem : -1);
        };
        // The first item is 8 am, so 14 hours gives index 6, "2 pm".
        lvSelect(FHourComboBox, lvHour - 8);
        lvSelect(FMinuteComboBox, lvMinute);
        lvSelect(FMonthComboBox, lvMonth - 1);
        lvSelect(FYearComboBox, lvYear - FCurrentYear + 1);
        // The day list must have the length of the new month before the day is selected, or a 31st
        // could be missing from it.
        FDayComboBox->clear();
        FDayComboBox->addItems(Numbers(1, DaysInMonth(FDateTimeValue)));
        lvSelect(FDayComboBox, lvDay - 1);
    }
    SetVisibleRows();
    ValidateDays();
    FUpdating = false;
}

// Changes the display alone: the bound variable is not written and no callback runs.
void TgxDateTimePick::SetDateTime(TDateTime pvValue) {
    FDateTimeValue = pvValue;
    DisplayNewValue();
}

void TgxDateTimePick::Setup(const TgxBinding& pvBinding, TgxVariableType pvVariableType) {
    // A nil binding is logged and the earlier binding stays in use.
    if (pvBinding.IsNil()) {
        gxLog(QStringLiteral("gxDateTimePicker.Setup"),
              QStringLiteral("=== ERROR data address is Nil"));
        return;
    }
    FBinding = pvBinding;
    FVarType = pvVariableType;
    // The address type and the kind must both match. If no branch applies, the value held so far
    // stays on display, and WriteBinding, which makes the same tests, writes nothing.
    if (auto* lvValue = std::get_if<double*>(&FBinding.Address);
        lvValue && FVarType == GX_REAL_NUMBER) {
        FDateTimeValue = **lvValue;
    } else if (auto* lvDay = std::get_if<int*>(&FBinding.Address);
               lvDay && FVarType == GX_INTEGER_NUMBER) {
        FDateTimeValue = **lvDay;
    } else if (auto* lvArray = std::get_if<TResizeInteger*>(&FBinding.Address);
               lvArray && FVarType == GX_INTEGER_NUMBER && FBinding.Index1 >= 0) {
        FDateTimeValue = (*lvArray)->GetValue(FBinding.Index1);
    }
    DisplayNewValue();
}

// The tests must stay in step with those in Setup. A double receives date and time; an integer
// receives the whole day, and the time is dropped.
void TgxDateTimePick::WriteBinding() {
    if (auto* lvValue = std::get_if<double*>(&FBinding.Address);
        lvValue && FVarType == GX_REAL_NUMBER) {
        **lvValue = FDateTimeValue;
    } else if (auto* lvDay = std::get_if<int*>(&FBinding.Address);
               lvDay && FVarType == GX_INTEGER_NUMBER) {
        **lvDay = WholeDay(FDateTimeValue);
    } else if (auto* lvArray = std::get_if<TResizeInteger*>(&FBinding.Address);
               lvArray && FVarType == GX_INTEGER_NUMBER && FBinding.Index1 >= 0) {
        (*lvArray)->SetValue(FBinding.Index1, WholeDay(FDateTimeValue));
    }
}

void TgxDateTimePick::Changed() {
    FUpdating = true;
    // This first pass limits the day to the newly chosen month, so moving from 31 March to April
    // gives a valid date below.
    ValidateDays();
    const QDate lvDate(FYearComboBox->currentText().toInt(), FMonthComboBox->currentIndex() + 1,
                       FDayComboBox->currentIndex() + 1);
    if (!lvDate.isValid()) {
        // Released before the message, so the lists respond to the user again; the value and the
        // bound variable stay as they were.
        FUpdating = false;
        ShowErrorBox(QStringLiteral("Error converting entered date"));
        return;
    }
    // The day and the time of day are added into one number, with seconds at 0. Hidden lists count
    // too: with times switched off, the hour and minute selected in them still enter the value.
    FDateTimeValue =
        EncodeDate(lvDate.year(), lvDate.month(), lvDate.day()) +
        EncodeTime(FHourComboBox->currentIndex() + 8, FMinuteComboBox->currentIndex(), 0);
    // Now that the value holds the new month, this pass gives the day list its proper length:
    // after a change from February to March it grows to 31.
    ValidateDays();
    FUpdating = false;
    // The variable is written before the callbacks run, so a handler that reads it finds the new
    // value.
    WriteBinding();
    if (FCallbackOnChange) {
        FCallbackOnChange(this);
    }
    if (OnDateOverallChange) {
        OnDateOverallChange(this);
    }
}

// Displaying the current time hides the panel and fills the lists; Changed then stores what they
// show. A click at 17:45 therefore stores 8:45 today, since 17 is not among the hours.
void TgxDateTimePick::NoDatePanelOnClick() {
    FDateTimeValue = Now();
    DisplayNewValue();
    Changed();
}
