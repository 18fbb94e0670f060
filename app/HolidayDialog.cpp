/*
 * Lets a member's start and end dates be changed on copies, FStart and FEnd, which the two pickers
 * are bound to by address. The member desk supplies the question and the first dates, and gets the
 * dates back only after OK; any other ending drops them. The object must outlive the dialog, since
 * the callbacks use it.
 */
#include "app/HolidayDialog.h"

#include "kiosk/Kiosk.h"
#include "library/CustomDialog.h"
#include "library/gxControls.h"
#include "library/gxDateTimePick.h"
#include "register/Settings.h"
#include "support/WindowsInfo.h"

void THolidayDialog::Run(const std::function<void()>& pvNoneEntered,
                         std::function<void()> pvPicked) {
    FPicked = std::move(pvPicked);
    TMemberDesk& lvDesk = FKiosk.Members();
    const TMemberDesk::THolidayQuestion lvAsk = lvDesk.AskHolidays(FMember);
    auto* lvDialog = new TCustomDialogForm(nullptr, DEFAULT_DIALOG_WIDTH);
    lvDialog->SetIcon(DIALOG_ICON_QUERY);
    lvDialog->setWindowTitle(lvAsk.Question.Caption);
    lvDialog->SetText(lvAsk.Question.Text);
    FStart = lvAsk.Start;
    FEnd = lvAsk.End;
    if (lvAsk.NoneEntered) {
        pvNoneEntered();
    }
    // Follows the setting of FStart and FEnd, which the pickers read, and comes before the Clear
    // button, which is placed below the end picker.
    AddPickers(lvDialog);
    auto* lvClear = new TgxButton(QStringLiteral("Clear"), lvDialog);
    lvClear->setObjectName(QStringLiteral("ClearHolidayButton"));
    lvClear->move(DIALOG_MARGIN, FEndPick->geometry().bottom() + 30);
    QObject::connect(lvClear, &QPushButton::clicked, lvDialog, [this] { Clear(); });
    lvDialog->SetupCountdownTimer(lvAsk.Question.AwaitingSpeech, lvAsk.Question.TimedOutSpeech, 3);
    if (RunDialog(lvDialog) == mrOk) {
        const TDeskOutcome lvOutcome = lvDesk.SetHolidays(FMember, FStart, FEnd);
        if (!lvOutcome.Error.isEmpty()) {
            PopupError(lvOutcome.Error, nullptr, lvOutcome.PopupSpeech);
        }
    }
    // The pickers are children of the dialog, so their pointers are not kept once it has run.
    FStartPick = nullptr;
    FEndPick = nullptr;
}

void THolidayDialog::AddPickers(TCustomDialogForm* pvDialog) {
    const struct {
        TgxDateTimePick** Pick;
        int* Day;
        int Top;
        const char* Name;
    } PICKERS[] = {{&FStartPick, &FStart, 140, "HolidayStartPick"},
                   {&FEndPick, &FEnd, 180, "HolidayEndPick"}};
    // A heading that a long name makes taller pushes the pickers down.
    const int lvBelowHeading = qMax(0, pvDialog->TopOfUserArea + AdjustforWindowsScaling(10) -
                                           AdjustforWindowsScaling(PICKERS[0].Top));
    for (const auto& lvPicker : PICKERS) {
        auto* lvPick = new TgxDateTimePick(pvDialog);
        lvPick->setObjectName(QString::fromLatin1(lvPicker.Name));
        lvPick->SetUseTimes(false);
        lvPick->SetUseDates(true);
        lvPick->SetPosition(DIALOG_MARGIN, AdjustforWindowsScaling(lvPicker.Top) + lvBelowHeading);
        lvPick->Setup(lvPicker.Day, GX_INTEGER_NUMBER);
        // The pickers hold their dates until OK: the register has not changed.
        lvPick->OnDateOverallChange = [this](TgxDateTimePick*) { FPicked(); };
        lvPick->SetCallbackProcedure([this](TgxDateTimePick*) { Picked(); });
        *lvPicker.Pick = lvPick;
    }
}

void THolidayDialog::Clear() {
    // The desk can refuse, and then the dates stay as they are.
    if (!FKiosk.Members().HolidaysPicked(FMember)) {
        return;
    }
    FStart = FKiosk.Settings().uvNILDate;
    FEnd = FKiosk.Settings().uvNILDate;
    if (FStartPick && FEndPick) {
        // Changing the numbers alone does not tell the pickers, so each is set up again.
        FStartPick->Setup(&FStart, GX_INTEGER_NUMBER);
        FEndPick->Setup(&FEnd, GX_INTEGER_NUMBER);
    }
}

void THolidayDialog::Picked() {
    FPicked();
    // The first pick says the member's name once more.
    if (!FSaidOnce) {
        FSaidOnce = true;
        FKiosk.Members().HolidaysPicked(FMember);
    }
}
