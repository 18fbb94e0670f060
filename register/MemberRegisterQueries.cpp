/*
 * Answers questions about the register from its arrays, and translates between member numbers and
 * lines of the member list. Attendance is read from uvMembersTimes, where a value above zero is a
 * log-in and the last entry decides whether the member is in now. Members and their times are
 * counted from 1, list lines from 0. None of these functions changes the register; the duplicate
 * check can show a box, and a failed line lookup is logged.
 */
#include "register/MemberRegister.h"

#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"

#include <QHash>

#include <set>

namespace {
const QString CRLF = QStringLiteral("\r\n");
} // namespace

// With entries 45000.3 and -45000.6 the last one is not above zero, so the member is out. A member
// without entries is out too.
bool TMemberRegister::IsMemberLoggedIn(int pvMember) const {
    const int lvLength = uvMembersTimes.GetLength(pvMember);
    return lvLength > 0 && uvMembersTimes.GetValue(pvMember, lvLength) > 0;
}

std::optional<TDateTime> TMemberRegister::LatestLogOn(int pvMember) const {
    // Walks back from the newest entry past those that are not log-ins: 45000.3 followed by
    // -45000.6 gives 45000.3. This relies on the entries being in time order.
    for (int i = uvMembersTimes.GetLength(pvMember); i >= 1; --i) {
        const double lvValue = uvMembersTimes.GetValue(pvMember, i);
        if (lvValue > 0) {
            return lvValue;
        }
    }
    return std::nullopt;
}

// Looks at the log-in only, so it stays true after the member has logged out again today.
bool TMemberRegister::IsLastLogOnToday(int pvMember) const {
    const std::optional<TDateTime> lvLatest = LatestLogOn(pvMember);
    return lvLatest && WholeDay(*lvLatest) == WholeDay(Date());
}

bool TMemberRegister::DidMemberLoginOnDay(int pvMember, TDateTime pvDate) const {
    const int lvDay = WholeDay(pvDate);
    for (int i = 1; i <= uvMembersTimes.GetLength(pvMember); ++i) {
        const double lvValue = uvMembersTimes.GetValue(pvMember, i);
        if (lvValue > 0 && WholeDay(lvValue) == lvDay) {
            return true;
        }
    }
    return false;
}

// Counts days, not log-ins, as the set keeps each day once. The start is excluded and the end
// included: from 45000 to 45002, log-ins at 45000.4, 45000.7 and 45001.3 give 2, while one at
// 45002.3 is past the end and not counted.
int TMemberRegister::GetLogonsBetweenDates(int pvMember, TDateTime pvDate1,
                                           TDateTime pvDate2) const {
    std::set<int> lvDays;
    for (int i = 1; i <= uvMembersTimes.GetLength(pvMember); ++i) {
        const double lvValue = uvMembersTimes.GetValue(pvMember, i);
        if (lvValue > 0 && lvValue > pvDate1 && lvValue <= pvDate2) {
            lvDays.insert(WholeDay(lvValue));
        }
    }
    return int(lvDays.size());
}

int TMemberRegister::GetTotalLoggedInToday() const {
    int lvTotal = 0;
    for (int n = 1; n <= MemberCount(); ++n) {
        // Full members only: visitors, social and unfinancial members who are in today are left
        // out.
        if (uvMembersStatus.GetValue(n) == STATUS_FULL && IsMemberLoggedIn(n) &&
            IsLastLogOnToday(n)) {
            ++lvTotal;
        }
    }
    return lvTotal;
}

int TMemberRegister::CountMembersWithStatus(int pvStatus) const {
    int lvTotal = 0;
    for (int n = 1; n <= MemberCount(); ++n) {
        lvTotal += uvMembersStatus.GetValue(n) == pvStatus ? 1 : 0;
    }
    return lvTotal;
}

int TMemberRegister::GetTotalFullMembers() const {
    return CountMembersWithStatus(STATUS_FULL);
}

int TMemberRegister::GetTotalSocialMembers() const {
    return CountMembersWithStatus(STATUS_SOCIAL);
}

// False means either that nothing was found or that the check is switched off in the settings; in
// the second case no box appears, even with pvConfirmOK.
bool TMemberRegister::CheckForDuplicatBarCodes(bool pvConfirmOK) const {
    if (!FSettings.uvCheckDuplicateBarCodes) {
        return false;
    }
    const QString lvAdvice =
        pvConfirmOK ? QStringLiteral("Use \"Edit Mbr\" button to change the bar codes")
                    : QStringLiteral("Cannot set two members to use the same bar code!");
    auto lvName = [this](int pvMember) {
        return uvMembersFirstNames.GetValue(pvMember) + QLatin1Char(' ') +
               uvMembersLastNames.GetValue(pvMember);
    };
    // Every card held twice, in one box: a box for each would hold the door
    // for each. Card 0 is no card, held by any number of members.
    constexpr int SHOWN_MOST = 10;
    QHash<int, int> lvSeen;
    QStringList lvFound;
    // The first holder of a code stays in lvSeen, and each later one is reported against it:
    // members 3, 5 and 9 with code 1012 give two entries, 5 with 3 and 9 with 3.
    auto lvCheck = [&](int pvCode, int pvMember) {
        if (pvCode == 0) {
            return;
        }
        const auto lvFirst = lvSeen.constFind(pvCode);
        if (lvFirst == lvSeen.constEnd()) {
            lvSeen.insert(pvCode, pvMember);
            return;
        }
        lvFound.append(QStringLiteral("Duplicate bar codes found: ") + QString::number(pvCode) +
                       CRLF + QStringLiteral("Member: ") + lvName(pvMember) + CRLF +
                       QStringLiteral("Member: ") + lvName(lvFirst.value()));
    };
    for (int n = 1; n <= MemberCount(); ++n) {
        lvCheck(uvMembersBarCode.GetValue(n), n);
    }
    // Uses the same lvSeen as the first pass, so an alternative code that equals another member's
    // main code is found too.
    for (int n = 1; n <= MemberCount(); ++n) {
        lvCheck(uvMembersAltBarCode.GetValue(n), n);
    }
    if (!lvFound.isEmpty()) {
        QStringList lvShown = lvFound.mid(0, SHOWN_MOST);
        // With 13 duplicates the box lists 10 and ends with "... and 3 more".
        if (lvFound.size() > SHOWN_MOST) {
            lvShown.append(QStringLiteral("... and %1 more").arg(lvFound.size() - SHOWN_MOST));
        }
        PopupError(lvShown.join(CRLF + CRLF) + CRLF + CRLF + lvAdvice);
    } else if (pvConfirmOK) {
        PopupOk(QStringLiteral("No duplicates found."));
    }
    return !lvFound.isEmpty();
}

// A negative index, such as that of an empty selection, quietly gives -1. An index past the end or
// an unreadable line gives -1 as well, but is logged.
int GetMemberNumberFromList(const TMemberListLines& pvList, int pvListIndex) {
    if (pvListIndex < 0) {
        return -1;
    }
    const std::optional<int> lvMember =
        pvListIndex < pvList.LineCount() ? pvList.MemberOnLine(pvListIndex) : std::nullopt;
    if (!lvMember) {
        LoggingSystemLogMessage(QStringLiteral("GetMemberNumberFronList"),
                                QStringLiteral("=== ERROR no member on line ") +
                                    QString::number(pvListIndex));
        return -1;
    }
    return *lvMember;
}

int GetListNumberFromMemberNumber(const TMemberListLines& pvList, int pvMemberNumber) {
    if (pvMemberNumber < 0) {
        return -1;
    }
    for (int i = 0; i < pvList.LineCount(); ++i) {
        // An empty optional never equals a number, so lines that cannot be read are passed over.
        if (pvList.MemberOnLine(i) == pvMemberNumber) {
            return i;
        }
    }
    return -1;
}
