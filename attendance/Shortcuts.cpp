/*
 * Turns last names into short keyboard codes, and typed text back into member numbers. Both
 * directions work from a sorted snapshot taken afresh from the register, so a changed name or
 * status counts at the next call. They must keep the same order and skip unfinancial members
 * alike, or a displayed code would reach someone else.
 */
#include "attendance/Shortcuts.h"

#include "register/MemberRegister.h"
#include "support/LoggingLibrary.h"

#include <algorithm>

namespace {

struct TNameEntry {
    QString Name; // upper-cased last name
    bool Unfinancial;
    int Member;
};

std::vector<TNameEntry> SortedNames(const TMemberRegister& pvRegister) {
    std::vector<TNameEntry> lvTable;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        lvTable.push_back({pvRegister.uvMembersLastNames.GetValue(n).toUpper(),
                           pvRegister.uvMembersStatus.GetValue(n) == STATUS_UNFINANCIAL, n});
    }
    // Being stable, the sort keeps members of the same name in member-number order. Its plain
    // comparison matches the one ShortcutOf uses to stop early; a locale-aware order here could
    // end that walk too soon.
    std::stable_sort(lvTable.begin(), lvTable.end(),
                     [](const TNameEntry& pvA, const TNameEntry& pvB) {
                         return QString::compare(pvA.Name, pvB.Name, Qt::CaseSensitive) < 0;
                     });
    return lvTable;
}

// Folds only a to z, by subtracting 32: 'b' (98) becomes 'B' (66). An empty name gives the null
// character.
QChar FirstFolded(const QString& pvName) {
    const QChar lvFirst = pvName.isEmpty() ? QChar() : pvName.at(0);
    return lvFirst >= u'a' && lvFirst <= u'z' ? QChar(lvFirst.unicode() - 32) : lvFirst;
}

// The shortcut of the name pvName, walking the sorted table as the list's
// rule says.
QString ShortcutOf(const std::vector<TNameEntry>& pvTable, const QString& pvName) {
    if (pvName.isEmpty()) {
        return QString();
    }
    const QChar lvLetter = pvName.at(0);
    auto lvEntry = std::find_if(pvTable.begin(), pvTable.end(), [&](const TNameEntry& pvEntry) {
        return !pvEntry.Unfinancial && pvEntry.Name.startsWith(lvLetter);
    });
    // Counts the financial members ahead of pvName. With ADAMS, ALLEN, ALLEN and ARCHER, all
    // financial, the count on reaching each name is 0, 1 and 3: ADAMS gets A, both Allens A2,
    // ARCHER A4.
    int lvCount = 0;
    for (; lvEntry != pvTable.end(); ++lvEntry) {
        if (lvEntry->Name == pvName && !lvEntry->Unfinancial) {
            if (lvCount == 0) {
                return QString(lvLetter);
            }
            // A count of 8 gives the digit 9; from 9 on there is no code, since a lookup takes
            // only one digit.
            return lvCount <= 8 ? QString(lvLetter) + QString::number(lvCount + 1) : QString();
        }
        // In sorted order pvName cannot follow a greater name, so a name held only by unfinancial
        // members ends without a code.
        if (QString::compare(lvEntry->Name, pvName, Qt::CaseSensitive) > 0 ||
            FirstFolded(lvEntry->Name) > lvLetter) {
            return QString();
        }
        lvCount += lvEntry->Unfinancial ? 0 : 1;
    }
    return QString();
}

bool IsAsciiLetter(QChar pvChar) {
    return (pvChar >= u'A' && pvChar <= u'Z') || (pvChar >= u'a' && pvChar <= u'z');
}

} // namespace

std::vector<QString> ComputeShortcuts(const TMemberRegister& pvRegister) {
    const std::vector<TNameEntry> lvTable = SortedNames(pvRegister);
    std::vector<QString> lvShortcuts(size_t(pvRegister.MemberCount()) + 1);
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        lvShortcuts[size_t(n)] =
            ShortcutOf(lvTable, pvRegister.uvMembersLastNames.GetValue(n).toUpper());
    }
    return lvShortcuts;
}

QString GetCodeFromMemberNo(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                            int pvMember) {
    if (!pvSettings.uvDisplayShortcutsInList) {
        return QString();
    }
    const QString lvShortcut = ShortcutOf(
        SortedNames(pvRegister), pvRegister.uvMembersLastNames.GetValue(pvMember).toUpper());
    LoggingSystemLogMessage(QStringLiteral("GetCodeFromMemberNo"),
                            QString::number(pvMember) + QStringLiteral(": ") + lvShortcut);
    return lvShortcut;
}

void GetMemberNoFromShortcut(const TMemberRegister& pvRegister, const QString& pvBuffer,
                             int& pvMember, QChar& pvMethod) {
    pvMember = -1;
    if (pvBuffer.isEmpty()) {
        return;
    }
    const std::vector<TNameEntry> lvTable = SortedNames(pvRegister);
    // This prefix match is provisional: a letter and digit may replace it below, and it stands if
    // they find nobody.
    for (const TNameEntry& lvEntry : lvTable) {
        if (!lvEntry.Unfinancial && lvEntry.Name.startsWith(pvBuffer, Qt::CaseInsensitive)) {
            pvMember = lvEntry.Member;
            pvMethod = LOG_BY_KEYBD_STRING;
            break;
        }
    }
    // isDigit also accepts digits of other scripts; the bound at '9' keeps the subtraction below
    // within 0 to 9.
    if (pvBuffer.size() != 2 || !IsAsciiLetter(pvBuffer.at(0)) || !pvBuffer.at(1).isDigit() ||
        pvBuffer.at(1).unicode() > u'9') {
        return;
    }
    const QChar lvLetter = FirstFolded(pvBuffer);
    const int lvWanted = pvBuffer.at(1).unicode() - u'0';
    int lvCount = 0;
    for (const TNameEntry& lvEntry : lvTable) {
        if (lvEntry.Unfinancial || FirstFolded(lvEntry.Name) != lvLetter) {
            continue;
        }
        // Members are counted singly here, so A3 picks the second Allen although both are shown as
        // A2. The first comparison is with 1, so A0 finds nobody by count.
        if (++lvCount == lvWanted) {
            pvMember = lvEntry.Member;
            pvMethod = LOG_BY_KEYBD_CHAR_NO;
            return;
        }
    }
}

void SetWarningsForShortcuts(TMemberRegister& pvRegister, const TSettings& pvSettings,
                             int pvMember) {
    if (!pvSettings.uvDisplayShortcutsInList) {
        return;
    }
    const QString lvCaller = QStringLiteral("SetWarningsForShortcuts");
    const std::vector<TNameEntry> lvTable = SortedNames(pvRegister);
    const auto lvAt = std::find_if(lvTable.begin(), lvTable.end(), [&](const TNameEntry& pvEntry) {
        return pvEntry.Member == pvMember;
    });
    LoggingSystemLogMessage(lvCaller,
                            QStringLiteral("Member: ") + QString::number(lvAt - lvTable.begin()));
    if (lvAt == lvTable.end()) {
        return;
    }
    const QChar lvLetter = lvAt->Name.isEmpty() ? QChar() : lvAt->Name.at(0);
    // Counts run from the front of the table, so pvMember's entry affects only the codes after it.
    // Unfinancial members are marked too.
    for (auto lvNext = lvAt + 1; lvNext != lvTable.end(); ++lvNext) {
        if (lvNext->Name.startsWith(lvLetter)) {
            pvRegister.uvWarnIfShortcutChanged.SetValue(lvNext->Member, true);
            LoggingSystemLogMessage(lvCaller,
                                    QStringLiteral("Set: ") +
                                        pvRegister.uvMembersLastNames.GetValue(lvNext->Member));
        }
    }
}
