#pragma once

class TMemberRegister;

// The counts of the totals bar below the member list. The attendance and
// holiday counts take full members only.
struct TMemberTotals {
    int Full = 0;
    int Social = 0;
    int Visitors = 0;
    int Unfinancial = 0;
    int LoggedInNow = 0;
    int LoggedInToday = 0;
    int NotLoggedOut = 0;
    int HolidaysEntered = 0;
    int OnHoliday = 0;
};

// A holiday is entered when neither of its days is the NIL date.
TMemberTotals CountMemberTotals(const TMemberRegister& pvRegister, int pvToday, int pvNILDate);
