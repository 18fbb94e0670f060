#pragma once

#include <functional>

class QWidget;
class TCustomDialogForm;
class TgxDateTimePick;
class TKiosk;

// "Setup Holidays": a member's start and end dates picked (or cleared) in a
// dialog and kept through the member desk when OK is pressed.
class THolidayDialog {
public:
    THolidayDialog(TKiosk& pvKiosk, int pvMember) : FKiosk(pvKiosk), FMember(pvMember) {}
    // Asks and keeps; pvNoneEntered is told when the member has no holiday
    // yet, pvPicked each time a date is picked (the window shows the lists
    // again).
    void Run(const std::function<void()>& pvNoneEntered, std::function<void()> pvPicked);

private:
    void AddPickers(TCustomDialogForm* pvDialog);
    void Clear();
    void Picked();

    TKiosk& FKiosk;
    const int FMember;
    int FStart = 0;
    int FEnd = 0;
    TgxDateTimePick* FStartPick = nullptr;
    TgxDateTimePick* FEndPick = nullptr;
    bool FSaidOnce = false;
    std::function<void()> FPicked;
};
