// Holidays: the drop-down of who is away, and the member panel's way into
// the dialog that enters or clears a member's holiday.
#include "app/HolidayDialog.h"
#include "app/HolidayItemDelegate.h"
#include "app/MainForm.h"
#include "app/MemberPanel.h"
#include "attendance/Holidays.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskState.h"
#include "library/CustomDialog.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/WindowsInfo.h"

#include <QComboBox>

// Fills the holidays drop-down and leads from one of its entries, or from the member panel, to the
// member concerned. Row 0 is a heading; the rows after it carry a member number as item data,
// which HolidaysComboBoxClick reads back to select that member. SetupHolidaysLabelClick hands the
// dialog a callback that fills the drop-down again, so the list can follow a change made there.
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
    // Back to the heading, so that the closed box shows it and not somebody's name.
    HolidaysComboBox->setCurrentIndex(0);
    SetWidgetTextColour(HolidaysComboBox, TColorToQColor(FState.Settings.uvColourHolidayOn));
    ReturnFocus();
}

void TMainForm::HolidaysComboBoxClick() {
    const int lvMember = HolidaysComboBox->currentData().toInt();
    // The heading was added without data, so toInt() gives 0 for it, and an index of -1 means
    // nothing is chosen; neither may select a member.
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
    // Member numbers start at 1, so a lower value means there is nobody to open the dialog for.
    if (lvMember < 1) {
        return;
    }
    ClearProgressiveSearch();
    THolidayDialog(*FKiosk, lvMember)
        .Run(
            [this] {
                MemberPanel->HolidaysLabel->setText(QStringLiteral("Holidays: none entered"));
            },
            [this] {
                ShowHolidays();
                DisplayTotals();
            });
    // Done after Run however the dialog ended, so the panel is drawn afresh and does not depend on
    // which callbacks were called.
    DisplayMember(-1);
    ReturnFocus();
}
