/*
 * Builds the default settings that cannot be written as plain initialisers in the header: the
 * current month, the colours parsed from hex text, and the phrases for the full hours.
 */
#include "register/Settings.h"

#include "support/DateTimeRoutines.h"

namespace {
// Text that cannot be parsed gives colour 0 and no error, so a typing mistake here goes unnoticed.
TColor Colour(const char* pvHex) {
    return HexColourStringToTColor(QString::fromLatin1(pvHex)).value_or(0);
}
} // namespace

TSettings::TSettings()
    : uvBackupLastMonthSwapped(ToQDate(Now()).month()), uvColourUnfinancial(Colour("$808080")),
      uvColourHolidayEntered(Colour("$AABBBB")), uvColourHolidayOn(Colour("$77AAAA")),
      uvColourLinksBackground(Colour("$FFFFFF")), uvColourLinksForeground(Colour("$0000AA")),
      uvColourLoggedInPrev(Colour("$FFA040")), uvColourLoggedInToday(Colour("$40FF40")),
      uvColourLoggedOut(Colour("$FFFFFF")), uvColourMemberInfoForeground(Colour("$FFFFFF")),
      uvColourMembersListBackground(Colour("$000000")), uvColourScreenBackground(Colour("$000000")),
      uvColourSearchForeground(Colour("$FFFFFF")), uvColourSearchLogIn(Colour("$00FF00")),
      uvColourSearchLogOut(Colour("$FF0000")), uvColourSelectedMember(Colour("$C00000")),
      uvColourSocial(Colour("$FFFF00")), uvColourVisitor(Colour("$A0A0FF")) {
    const char* const lvExtras[] = {"Good morning, the workshop is open",
                                    "",
                                    "Time for a cup of tea",
                                    "It is lunch time",
                                    "Welcome back from lunch",
                                    "Afternoon tea is on",
                                    "Time to start tidying up"};
    // Four quarters make an hour: i = 3 gives 48, which is 12:00, and i = 6 gives 60, the last
    // extra quarter. The count of 7 must match lvExtras.
    for (int i = 0; i < 7; ++i) {
        uvCallQHourExtra.SetValue(FIRST_EXTRA_QUARTER + 4 * i, QString::fromUtf8(lvExtras[i]));
    }
}
