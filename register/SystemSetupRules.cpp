/*
 * Holds the list of colours that can be edited by row number and the checks a set of settings must
 * pass before it is saved. Both work on a TSettings given by the caller and keep no state apart
 * from the constant colour list.
 */
#include "register/SystemSetupRules.h"

const QList<TColourSetting>& ColourSettings() {
    using S = TSettings;
    // The position in this list is the row number less one, so inserting or moving an entry
    // renumbers the rows after it.
    static const QList<TColourSetting> COLOURS = {
        {QStringLiteral("Colour: Holidays entered"), &S::uvColourHolidayEntered},
        {QStringLiteral("Colour: On Holidays"), &S::uvColourHolidayOn},
        {QStringLiteral("Colour: Links background"), &S::uvColourLinksBackground},
        {QStringLiteral("Colour: Links foreground"), &S::uvColourLinksForeground},
        {QStringLiteral("Colour: Logged in previous days"), &S::uvColourLoggedInPrev},
        {QStringLiteral("Colour: Logged in currently"), &S::uvColourLoggedInToday},
        {QStringLiteral("Colour: Logged out"), &S::uvColourLoggedOut},
        {QStringLiteral("Colour: Member screen foreground"), &S::uvColourMemberInfoForeground},
        {QStringLiteral("Colour: Member list background"), &S::uvColourMembersListBackground},
        {QStringLiteral("Colour: Search screen foreground"), &S::uvColourSearchForeground},
        {QStringLiteral("Colour: Search screen log in"), &S::uvColourSearchLogIn},
        {QStringLiteral("Colour: Search screen log out"), &S::uvColourSearchLogOut},
        {QStringLiteral("Colour: Screen background"), &S::uvColourScreenBackground},
        {QStringLiteral("Colour: Selected member"), &S::uvColourSelectedMember},
        {QStringLiteral("Colour: Social member"), &S::uvColourSocial},
        {QStringLiteral("Colour: Unfinancial member"), &S::uvColourUnfinancial},
        {QStringLiteral("Colour: Visitor member"), &S::uvColourVisitor},
    };
    return COLOURS;
}

// Rows count from 1 and the list from 0: row 17 is entry 16, while 0 and 18 give a null pointer,
// which the caller must test. The pointer leads into pvSettings itself, so writing through it
// changes that object, and it is valid only as long as the object lives.
TColor* ColourSettingOf(TSettings& pvSettings, int pvRef) {
    if (pvRef < 1 || pvRef > ColourSettings().size()) {
        return nullptr;
    }
    return &(pvSettings.*(ColourSettings().at(pvRef - 1).Field));
}

// Stops at the first failure, so one message is given at a time.
QString CheckSystemSettings(const TSettings& pvSettings) {
    if (pvSettings.uvShedName.trimmed().isEmpty()) {
        return QStringLiteral("\"Shed Name\" cannot be empty.");
    }
    // Equal limits pass.
    if (pvSettings.uvKeyCodeMin > pvSettings.uvKeyCodeMax) {
        return QStringLiteral("\"Bar Codes - minimum\" (") +
               QString::number(pvSettings.uvKeyCodeMin) +
               QStringLiteral(") cannot be above \"Bar Codes - maximum\" (") +
               QString::number(pvSettings.uvKeyCodeMax) + QStringLiteral(").");
    }
    if (pvSettings.DefaultCountdownMax < 0) {
        return QStringLiteral("\"Auto close dialog boxes after (sec's)\" cannot be negative.");
    }
    const auto lvOutsideByte = [](int pvValue) { return pvValue < 0 || pvValue > 255; };
    if (lvOutsideByte(pvSettings.uvKeyCodePrefix)) {
        return QStringLiteral("\"Scanner record prefix\" must be an ASCII value from 0 to 255.");
    }
    if (lvOutsideByte(pvSettings.uvKeyCodeSuffix)) {
        return QStringLiteral("\"Scanner record suffix\" must be an ASCII value from 0 to 255.");
    }
    return QString();
}
