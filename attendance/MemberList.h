#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "support/ColourText.h"

class TMemberRegister;
struct TSettings;

// The member list's sort options.
inline constexpr int SORT_AGAIN = 0;
inline constexpr int SORT_FIRST_NAME = 1;
inline constexpr int SORT_LAST_NAME = 2;
inline constexpr int SORT_LAST_ACTION = 3;
inline constexpr int SORT_STATUS = 4;
inline constexpr int SORT_BAR_CODE = 5;
inline constexpr int SORT_FIRST_AID = 6;
inline constexpr int SORT_ACCESS = 7;

// Separates the fields of a first-name line.
inline constexpr QChar MEMBER_LIST_FIELD = QChar(0x1F);

struct TMemberListLine {
    QString Text;
    int Member = 0;
};

// The line of a member before sorting: a sort key followed by what is shown.
QString MemberListSortText(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                           int pvMember, int pvSortOption, const QString& pvShortcut);

// The lines of the list in the list's own order (alphabetical, letter case
// ignored, equal lines in member order), unfinancial members left out when
// asked, and the sort prefix removed where the option has one.
QList<TMemberListLine> BuildMemberList(const TMemberRegister& pvRegister,
                                       const TSettings& pvSettings, int pvSortOption,
                                       bool pvHideUnfinancial,
                                       const std::function<QString(int)>& pvShortcut);

// The text colour of a member's line: by attendance, then holidays, then
// status (unfinancial, and visitors and social members who are not in).
TColor MemberLineColour(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                        int pvMember, int pvToday);
