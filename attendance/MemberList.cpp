/*
 * Builds the lines of the member list and picks their colours. BuildMemberList gives each member
 * one text that serves as both sort key and display, sorts by it, then drops unfinancial members
 * if asked and cuts off the keys not meant to be seen. The formats in MemberListSortText and the
 * options in HasSortPrefix therefore have to change together. MemberLineColour takes today's day
 * from its caller, while StatusWord reads the clock itself.
 */
#include "attendance/MemberList.h"

#include "register/MemberRegister.h"
#include "support/DateTime.h"
#include "support/NamedColours.h"

#include <QtMath>

#include <algorithm>

namespace {

// Empty when the total is 0; a total of 10 with 3 used gives "7 days remaining".
QString TeaField(const TMemberRegister& pvRegister, int pvMember) {
    const int lvTotal = pvRegister.uvMembersTotalTea.GetValue(pvMember);
    if (lvTotal == 0) {
        return QString();
    }
    return QString::number(lvTotal - pvRegister.uvMembersProgTea.GetValue(pvMember)) +
           QStringLiteral(" days remaining");
}

// A number for sorting up to the first comma, then the readable time. QString::number writes a
// decimal point whatever the locale, so the number brings no comma of its own.
QString LastActionKey(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                      int pvMember) {
    const int lvLength = pvRegister.uvMembersTimes.GetLength(pvMember);
    const double lvLast = lvLength > 0 ? pvRegister.uvMembersTimes.GetValue(pvMember, lvLength) : 0;
    if (lvLength == 0 || qAbs(lvLast) < 0.001) {
        // The blank before the comma sorts ahead of the digits, so members with no action come
        // first.
        return QStringLiteral(" ,Never");
    }
    return QString::number(qAbs(lvLast), 'f', 10) + QLatin1Char(',') +
           FormatStoredTime(pvSettings.uvDateTimeFormat, qAbs(lvLast));
}

// Later tests overwrite earlier ones: a status of visitor or unfinancial hides the attendance
// word, and Holiday replaces Logged Out but not Logged In.
QString StatusWord(const TMemberRegister& pvRegister, int pvMember) {
    QString lvWord;
    const bool lvLoggedIn = pvRegister.IsMemberLoggedIn(pvMember);
    if (lvLoggedIn) {
        lvWord = pvRegister.IsLastLogOnToday(pvMember) ? QStringLiteral("Logged In (today)")
                                                       : QStringLiteral("Logged In (prev)");
    } else {
        lvWord = QStringLiteral("Logged Out ");
        const int lvToday = WholeDay(Date());
        if (pvRegister.uvMembersHolidayStart.GetValue(pvMember) <= lvToday &&
            lvToday <= pvRegister.uvMembersHolidayEnd.GetValue(pvMember)) {
            lvWord = QStringLiteral("Holiday");
        }
    }
    const int lvStatus = pvRegister.uvMembersStatus.GetValue(pvMember);
    if (lvStatus == STATUS_VISITOR) {
        lvWord = QStringLiteral("Visitor");
    }
    if (lvStatus == STATUS_UNFINANCIAL) {
        lvWord = QStringLiteral("Unfinancial");
    }
    return lvWord;
}

// The options whose text starts with a key to be cut at its first comma. A last-name line also
// holds a comma but is shown whole, so that option must stay out of here.
bool HasSortPrefix(int pvSortOption) {
    return pvSortOption == SORT_LAST_ACTION || pvSortOption == SORT_FIRST_AID ||
           pvSortOption == SORT_ACCESS;
}

} // namespace

QString MemberListSortText(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                           int pvMember, int pvSortOption, const QString& pvShortcut) {
    const QString lvName = pvRegister.FullName(pvMember);
    switch (pvSortOption) {
    case SORT_LAST_NAME:
        return pvRegister.uvMembersLastNames.GetValue(pvMember) + QStringLiteral(", ") +
               pvRegister.uvMembersFirstNames.GetValue(pvMember);
    case SORT_LAST_ACTION:
        return LastActionKey(pvRegister, pvSettings, pvMember) + QStringLiteral(", ") + lvName;
    case SORT_STATUS:
        return StatusWord(pvRegister, pvMember) + QStringLiteral(", ") + lvName;
    case SORT_BAR_CODE: {
        const int lvAlternative = pvRegister.uvMembersAltBarCode.GetValue(pvMember);
        // An alternate code, when there is one, takes the place of the main code; 0 means none.
        const int lvCode =
            lvAlternative != 0 ? lvAlternative : pvRegister.uvMembersBarCode.GetValue(pvMember);
        return QString::number(lvCode) + QLatin1Char(' ') + lvName;
    }
    case SORT_FIRST_AID: {
        const bool lvCourse = pvRegister.uvMembersFirstAidCourse.GetValue(pvMember);
        // The word before the comma is the key; the words in brackets stay visible after it is
        // cut.
        return (lvCourse ? QStringLiteral("True,") : QStringLiteral("False,")) + lvName +
               (lvCourse ? QStringLiteral(" (First Aid)") : QStringLiteral(" (not First Aid)"));
    }
    case SORT_ACCESS: {
        const int lvLevel = pvRegister.uvMembersAccess.GetValue(pvMember);
        return QString::number(lvLevel) + QLatin1Char(',') + lvName + QLatin1Char(',') +
               pvRegister.uvAccessColours.GetValue(lvLevel);
    }
    default:
        return lvName + MEMBER_LIST_FIELD + TeaField(pvRegister, pvMember) + MEMBER_LIST_FIELD +
               pvShortcut;
    }
}

QList<TMemberListLine> BuildMemberList(const TMemberRegister& pvRegister,
                                       const TSettings& pvSettings, int pvSortOption,
                                       bool pvHideUnfinancial,
                                       const std::function<QString(int)>& pvShortcut) {
    QList<TMemberListLine> lvLines;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        // The shortcut is fetched for the first-name order alone, and an empty pvShortcut is not
        // called, since calling an empty std::function throws.
        const QString lvShortcut =
            pvSortOption == SORT_FIRST_NAME && pvShortcut ? pvShortcut(n) : QString();
        lvLines.append(
            {MemberListSortText(pvRegister, pvSettings, n, pvSortOption, lvShortcut), n});
    }
    // Has to run before the cut below, while the keys are still in the text.
    std::stable_sort(lvLines.begin(), lvLines.end(),
                     [](const TMemberListLine& pvA, const TMemberListLine& pvB) {
                         return QString::compare(pvA.Text, pvB.Text, Qt::CaseInsensitive) < 0;
                     });
    if (pvHideUnfinancial) {
        lvLines.removeIf([&](const TMemberListLine& pvLine) {
            return pvRegister.uvMembersStatus.GetValue(pvLine.Member) == STATUS_UNFINANCIAL;
        });
    }
    if (HasSortPrefix(pvSortOption)) {
        for (TMemberListLine& lvLine : lvLines) {
            // Cuts through the first comma only: " ,Never, FirstName LastName" becomes "Never,
            // FirstName LastName".
            lvLine.Text = lvLine.Text.mid(lvLine.Text.indexOf(QLatin1Char(',')) + 1);
        }
    }
    return lvLines;
}

TColor MemberLineColour(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                        int pvMember, int pvToday) {
    // A blank last name settles the colour before attendance or status is looked at.
    if (pvRegister.uvMembersLastNames.GetValue(pvMember).trimmed().isEmpty()) {
        return clWhite;
    }
    const bool lvLoggedIn = pvRegister.IsMemberLoggedIn(pvMember);
    TColor lvColour = pvSettings.uvColourLoggedOut;
    if (lvLoggedIn) {
        lvColour = pvRegister.IsLastLogOnToday(pvMember) ? pvSettings.uvColourLoggedInToday
                                                         : pvSettings.uvColourLoggedInPrev;
    }
    const int lvStart = pvRegister.uvMembersHolidayStart.GetValue(pvMember);
    const int lvEnd = pvRegister.uvMembersHolidayEnd.GetValue(pvMember);
    // A member who is logged in keeps the attendance colour even during a holiday. For days 100 to
    // 110, today 105 gives the holiday-on colour and 99 the holiday-entered one.
    if (!lvLoggedIn && lvStart != pvSettings.uvNILDate && lvEnd != pvSettings.uvNILDate) {
        lvColour = pvToday < lvStart || pvToday > lvEnd ? pvSettings.uvColourHolidayEntered
                                                        : pvSettings.uvColourHolidayOn;
    }
    const int lvStatus = pvRegister.uvMembersStatus.GetValue(pvMember);
    // Unfinancial wins even while the member is logged in; visitor and social give way to
    // attendance.
    if (lvStatus == STATUS_UNFINANCIAL) {
        lvColour = pvSettings.uvColourUnfinancial;
    }
    if (lvStatus == STATUS_VISITOR && !lvLoggedIn) {
        lvColour = pvSettings.uvColourVisitor;
    }
    if (lvStatus == STATUS_SOCIAL && !lvLoggedIn) {
        lvColour = pvSettings.uvColourSocial;
    }
    return lvColour;
}
