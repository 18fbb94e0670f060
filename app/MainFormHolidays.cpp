// Holidays: the drop-down of who is away, the clean-up of finished holidays,
// and the dialog that enters or clears a member's holiday.
#include "app/HolidayItemDelegate.h"
#include "app/MainForm.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "app/MemberPanel.h"
#include "attendance/Holidays.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QComboBox>

void TMainForm::ShowHolidays() {
    QList<int> lvListMembers;
    for (int lvLine = 0; lvLine < MembersListBox->count(); ++lvLine) {
        lvListMembers.append(GetMemberNumberFromList(*FListLines, lvLine));
    }
    HolidaysComboBox->clear();
    HolidaysComboBox->addItem(HOLIDAYS_HEADING);
    for (const THolidayListItem& lvItem :
         HolidayListItems(FState.Register, FState.Settings, lvListMembers, WholeDay(Date()))) {
        HolidaysComboBox->addItem(lvItem.Text, lvItem.Member);
    }
    HolidaysComboBox->setCurrentIndex(0);
    SetWidgetTextColour(HolidaysComboBox, TColorToQColor(FState.Settings.uvColourHolidayOn));
    ReturnFocus();
}

void TMainForm::HolidaysComboBoxClick() {
    const int lvMember = HolidaysComboBox->currentData().toInt();
    if (HolidaysComboBox->currentIndex() > 0 && lvMember > 0) {
        SelectMember(lvMember);
        LoggingSystemLogMessage(QStringLiteral("HolidaysComboBoxClick"),
                                QStringLiteral("Index set to ") +
                                    QString::number(MembersListBox->currentRow()));
        DisplayMember(-1);
    }
    ReturnFocus();
}

void TMainForm::SetupHolidaysLabelClick() {
    const int lvMember = SelectedMember();
    if (lvMember < 1) {
        return;
    }
    ClearProgressiveSearch();
    TMemberDesk& lvDesk = FKiosk->Members();
    const TMemberDesk::THolidayQuestion lvAsk = lvDesk.AskHolidays(lvMember);
    auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(lvAsk.Question.Caption);
    lvDialog->SetText(lvAsk.Question.Text);
    uvHolidayStart = lvAsk.Start;
    uvHolidayEnd = lvAsk.End;
    if (lvAsk.NoneEntered) {
        MemberPanel->HolidaysLabel->setText(QStringLiteral("Holidays: none entered"));
    }
    SetupHolidayPickers(lvDialog);
    auto* lvClear = new TgxButton(QStringLiteral("Clear"), lvDialog);
    lvClear->setObjectName(QStringLiteral("ClearHolidayButton"));
    lvClear->move(DIALOG_MARGIN, uvHolidayEndPick->geometry().bottom() + 30);
    connect(lvClear, &QPushButton::clicked, this, [this] { ClearHolidayButtonClick(); });
    lvDialog->SetupCountdownTimer(lvAsk.Question.AwaitingSpeech, lvAsk.Question.TimedOutSpeech, 3);
    if (RunDialog(lvDialog) == mrOk) {
        const TDeskOutcome lvOutcome = lvDesk.SetHolidays(lvMember, uvHolidayStart, uvHolidayEnd);
        if (!lvOutcome.Error.isEmpty()) {
            PopupError(lvOutcome.Error, nullptr, lvOutcome.PopupSpeech);
        }
    }
    uvHolidayStartPick = nullptr;
    uvHolidayEndPick = nullptr;
    DisplayMember(-1);
    ReturnFocus();
}

void TMainForm::SetupHolidayPickers(TCustomDialogForm* pvDialog) {
    const struct {
        TgxDateTimePick** Pick;
        int* Day;
        int Top;
        const char* Name;
    } PICKERS[] = {{&uvHolidayStartPick, &uvHolidayStart, 140, "HolidayStartPick"},
                   {&uvHolidayEndPick, &uvHolidayEnd, 180, "HolidayEndPick"}};
    // A heading that a long name makes taller pushes the pickers down.
    const int lvBelowHeading =
        qMax(0, pvDialog->TopOfUserArea + AdjustforWindowsScaling(10) - AdjustforWindowsScaling(PICKERS[0].Top));
    for (const auto& lvPicker : PICKERS) {
        auto* lvPick = new TgxDateTimePick(pvDialog);
        lvPick->setObjectName(QString::fromLatin1(lvPicker.Name));
        lvPick->SetUseTimes(false);
        lvPick->SetUseDates(true);
        lvPick->SetPosition(DIALOG_MARGIN, AdjustforWindowsScaling(lvPicker.Top) + lvBelowHeading);
        lvPick->Setup(lvPicker.Day, GX_INTEGER_NUMBER);
        lvPick->OnDateOverallChange = [this](TgxDateTimePick*) { OnDateOverallChange(); };
        lvPick->SetCallbackProcedure([this](TgxDateTimePick*) { DateTimePickCallback(); });
        *lvPicker.Pick = lvPick;
    }
}

void TMainForm::ClearHolidayButtonClick() {
    if (!FKiosk->Members().HolidaysPicked(SelectedMember())) {
        return;
    }
    uvHolidayStart = FState.Settings.uvNILDate;
    uvHolidayEnd = FState.Settings.uvNILDate;
    if (uvHolidayStartPick && uvHolidayEndPick) {
        uvHolidayStartPick->Setup(&uvHolidayStart, GX_INTEGER_NUMBER);
        uvHolidayEndPick->Setup(&uvHolidayEnd, GX_INTEGER_NUMBER);
    }
}

void TMainForm::DateTimePickCallback() {
    ShowHolidays();
    if (uvPickerCallbackCount == 0) {
        ++uvPickerCallbackCount;
        FKiosk->Members().HolidaysPicked(SelectedMember());
    }
}

void TMainForm::OnDateOverallChange() {
    // The pickers hold their dates until OK: the register has not changed.
    DisplayTotals();
}
