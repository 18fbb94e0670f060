// The member list and the totals bar of the main window.
#include "app/ListWidgetLines.h"
#include "app/MainForm.h"
#include "app/MemberListDrawing.h"
#include "attendance/MemberTotals.h"
#include "attendance/Shortcuts.h"
#include "kiosk/KioskState.h"
#include "library/WidgetColours.h"
#include "library/gxControls.h"
#include "library/gxListBox.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"
#include "support/WindowsInfo.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Fills the member list and the totals bar from the shared register and settings. The sort buttons
// and the unfinancial check box both go through DisplayMembersList, which stores the sort it used
// so that a later refresh can ask for the same one. Each line carries its member number as item
// data, and those numbers decide whether the lines can be updated in place or must be made again.
// After a sort or filter change the member panel is drawn from whichever row is then current.
constexpr int MEMBER_ROLE = TListWidgetLines::MEMBER_ROLE;

void SetSortButtonLook(TgxButton* pvButton, bool pvChosen) {
    // Drawn flat, with a border: a shaded red is lighter than the one asked
    // for, and white on it is hard to make out.
    pvButton->setStyleSheet(
        pvChosen
            ? QStringLiteral(
                  "background: yellow; color: black; border: 1px solid #808000; padding: 4px 8px")
            : QStringLiteral("background: #c00000; color: white; border: 1px solid #600000; "
                             "padding: 4px 8px"));
}
} // namespace

// Builds the wanted lines as plain data first, then brings the widget into line with them. The
// selection is carried over by member number, because a row number means nothing once the order
// has changed.
void TMainForm::DisplayMembersList(int pvSortOption) {
    const TSettings& lvSettings = FState.Settings;
    const TMemberRegister& lvRegister = FState.Register;
    // Has to be read before the lines change, while the current row still belongs to the old
    // order.
    const int lvSelected = GetMemberNumberFromList(*FListLines, MembersListBox->currentRow());
    // SORT_AGAIN is resolved here, so that uvLastSort is given the real option below and not the
    // request to repeat it.
    const int lvOption = pvSortOption == SORT_AGAIN ? uvLastSort : pvSortOption;
    SetWidgetColours(MembersListBox,
                     lvOption == SORT_ACCESS
                         ? NamedColour(clWhite)
                         : TColorToQColor(lvSettings.uvColourMembersListBackground),
                     Qt::white);
    MembersListBox->setFont(font());
    const int lvToday = WholeDay(Date());
    std::function<QString(int)> lvShortcut;
    // Declared outside the if because the lambda holds a reference to it and is used while the
    // list is built.
    std::vector<QString> lvShortcuts;
    if (lvSettings.uvDisplayShortcutsInList) {
        lvShortcuts = ComputeShortcuts(lvRegister);
        lvShortcut = [&lvShortcuts](int pvMember) { return lvShortcuts.at(size_t(pvMember)); };
    }
    const QList<TMemberListLine> lvLines = BuildMemberList(
        lvRegister, lvSettings, lvOption, HideUnfinancialCheckBox->isChecked(), lvShortcut);
    // The same members in the same order (a scan changes one line): only the
    // lines that differ are touched, so the list is not laid out again.
    bool lvSameOrder = MembersListBox->count() == lvLines.size();
    // An equal count is not enough: with members 3, 7, 9 shown and 3, 9, 7 wanted, row 1 differs
    // and the list is made again. The count test comes first, so item() is not asked for a row
    // that does not exist.
    for (qsizetype i = 0; lvSameOrder && i < lvLines.size(); ++i) {
        lvSameOrder = MembersListBox->item(int(i))->data(MEMBER_ROLE).toInt() == lvLines[i].Member;
    }
    if (!lvSameOrder) {
        MembersListBox->clear();
    }
    for (qsizetype i = 0; i < lvLines.size(); ++i) {
        const TMemberListLine& lvLine = lvLines[i];
        TColor lvColour = MemberLineColour(lvRegister, lvSettings, lvLine.Member, lvToday);
        // In the access sort the colour is read from the line itself, after its last comma:
        // "a,b,c" gives "c". Text that does not parse as a colour falls back to white.
        if (lvOption == SORT_ACCESS) {
            lvColour = HexColourStringToTColor(lvLine.Text.section(QLatin1Char(','), -1))
                           .value_or(clWhite);
        }
        // Both the setting and the member's flag are needed, so switching shortcuts off clears old
        // marks at the next redraw.
        const bool lvWarning = lvSettings.uvDisplayShortcutsInList &&
                               lvRegister.uvWarnIfShortcutChanged.GetValue(lvLine.Member);
        QListWidgetItem* lvItem = lvSameOrder ? MembersListBox->item(int(i)) : nullptr;
        // A new item gets its member number before it joins the list, which then owns it. It goes
        // on through the same comparisons as an old one.
        if (!lvItem) {
            lvItem = new QListWidgetItem(lvLine.Text);
            lvItem->setData(MEMBER_ROLE, lvLine.Member);
            MembersListBox->addItem(lvItem);
        }
        if (lvItem->text() != lvLine.Text) {
            lvItem->setText(lvLine.Text);
        }
        const QColor lvForeground = TColorToQColor(lvColour);
        // A new item has no colour yet and reads as an invalid QColor, which differs from a valid
        // one, so its colour is set here.
        if (lvItem->data(Qt::ForegroundRole).value<QColor>() != lvForeground) {
            lvItem->setData(Qt::ForegroundRole, lvForeground);
        }
        if (lvItem->data(SHORTCUT_WARNING_ROLE).toBool() != lvWarning) {
            lvItem->setData(SHORTCUT_WARNING_ROLE, lvWarning);
        }
    }
    uvLastSort = lvOption;
    // The remembered member may have dropped out of the list, for example through the filter; a
    // negative index then becomes the first line.
    int lvIndex = GetListNumberFromMemberNumber(*FListLines, lvSelected);
    if (lvIndex < 0) {
        lvIndex = 0;
    }
    MembersListBox->setCurrentRow(lvIndex);
    LoggingSystemLogMessage(QStringLiteral("DisplayMemberList"),
                            QStringLiteral("Index set to ") + QString::number(lvIndex));
}

void TMainForm::SortMemberListClick(int pvSortOption) {
    ClearProgressiveSearch();
    DisplayMembersList(pvSortOption);
    // Buttons stand in option order, counted from 1: option 3 marks the button at index 2 and
    // turns the others red.
    for (int i = 0; i < SortButtons.size(); ++i) {
        SetSortButtonLook(SortButtons.at(i), i + 1 == pvSortOption);
    }
    DisplayMember(-1);
    ReturnFocus();
}

void TMainForm::HideUnfinancialCheckBoxClick() {
    ClearProgressiveSearch();
    const TMemberRegister& lvRegister = FState.Register;
    if (!HideUnfinancialCheckBox->isChecked()) {
        const int lvMember = GetMemberNumberFromList(*FListLines, MembersListBox->currentRow());
        DisplayMembersList(SORT_AGAIN);
        SelectMember(lvMember);
    } else {
        // The walk goes up to the nearest member who will still be listed, and must be done on the
        // old rows. With row 2 current and rows 1 and 2 unfinancial, it stops at row 0. If none is
        // found it ends at -1, which leaves no current row.
        int lvIndex = MembersListBox->currentRow();
        while (lvIndex >= 0 && lvRegister.uvMembersStatus.GetValue(GetMemberNumberFromList(
                                   *FListLines, lvIndex)) == STATUS_UNFINANCIAL) {
            --lvIndex;
        }
        MembersListBox->setCurrentRow(lvIndex);
        LoggingSystemLogMessage(QStringLiteral("HideDeletedCheckBoxClick"),
                                QStringLiteral("Index set to ") + QString::number(lvIndex));
        DisplayMembersList(SORT_AGAIN);
    }
    DisplayMember(-1);
    ReturnFocus();
}

void TMainForm::DisplayTotals() {
    const TSettings& lvSettings = FState.Settings;
    const TMemberTotals lvTotals =
        CountMemberTotals(FState.Register, WholeDay(Date()), lvSettings.uvNILDate);
    struct TTotalsText {
        QString Text;
        TColor Colour;
        int Gap;
    };
    // The entries are matched to TotalsLabels by position, so the two must keep the same order,
    // and there must not be more labels than the eight texts here.
    const TTotalsText lvTexts[] = {
        {QStringLiteral("Members: Full: %1").arg(lvTotals.Full), clWhite, 10},
        {QStringLiteral("Social: %1").arg(lvTotals.Social), lvSettings.uvColourSocial, 30},
        {QStringLiteral("Visitors: %1").arg(lvTotals.Visitors), lvSettings.uvColourVisitor, 10},
        {QStringLiteral("Unfinancial: %1").arg(lvTotals.Unfinancial),
         lvSettings.uvColourUnfinancial, 10},
        {QStringLiteral("Logged In (current): %1 Logged In (Max Today): %2")
             .arg(lvTotals.LoggedInNow)
             .arg(lvTotals.LoggedInToday),
         lvSettings.uvColourLoggedInToday, 60},
        {QStringLiteral("Not Logged Out: %1").arg(lvTotals.NotLoggedOut),
         lvSettings.uvColourLoggedInPrev, 10},
        {QStringLiteral("Entered Holidays: %1").arg(lvTotals.HolidaysEntered),
         lvSettings.uvColourHolidayEntered, 50},
        {QStringLiteral("On Holidays: %1").arg(lvTotals.OnHoliday), lvSettings.uvColourHolidayOn,
         10},
    };
    for (int i = 0; i < TotalsLabels.size(); ++i) {
        TgxLabel* lvLabel = TotalsLabels.at(i);
        lvLabel->setText(lvTexts[i].Text);
        SetWidgetTextColour(lvLabel, TColorToQColor(lvTexts[i].Colour));
        lvLabel->setContentsMargins(AdjustforWindowsScaling(lvTexts[i].Gap), 0, 0, 0);
    }
    // Index 1 is the Social entry above; its label is hidden while the count is zero.
    TotalsLabels.at(1)->setVisible(lvTotals.Social > 0);
}
