/*
 * Checks the shortcuts made of a last name's first letter and a digit, both as they are given out
 * and as they are typed. The fixture fills a register from a plain list of last names, so a
 * member's number is the place in that list and not in name order. One helper works out the
 * shortcuts of a whole register and compares them with those asked for one member at a time, and
 * another goes the opposite way from typed text to a member. The last test checks who is warned
 * when one member changes.
 */
#include "attendance/Shortcuts.h"
#include "register/RegisterFixture.h"

namespace {

class Shortcuts : public RegisterFixture {
protected:
    // Members with these last names in this order; "*" after a name marks
    // an unfinancial member.
    static void Members(TMemberRegister& pvRegister, const QStringList& pvNames) {
        for (const QString& lvName : pvNames) {
            const bool lvUnfinancial = lvName.endsWith(QLatin1Char('*'));
            // Taken once before the name is set, because setting the name makes the count grow.
            // The status must go to the same member.
            const int n = pvRegister.MemberCount() + 1;
            pvRegister.uvMembersLastNames.SetValue(n, lvUnfinancial ? lvName.chopped(1) : lvName);
            pvRegister.uvMembersStatus.SetValue(n,
                                                lvUnfinancial ? STATUS_UNFINANCIAL : STATUS_FULL);
        }
    }
    void Members(const QStringList& pvNames) { Members(FRegister, pvNames); }
    QStringList All(const TMemberRegister& pvRegister) const {
        // The list is indexed by member number, which starts at 1, so place 0 is not used.
        const std::vector<QString> lvShortcuts = ComputeShortcuts(pvRegister);
        QStringList lvAll;
        for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
            lvAll.append(lvShortcuts.at(size_t(n)));
            EXPECT_EQ(GetCodeFromMemberNo(pvRegister, FSettings, n), lvAll.last())
                << "one member at a time gives the same";
        }
        return lvAll;
    }
    int Typed(const QString& pvText, QChar* pvMethod = nullptr) const {
        // Starts at 0 so that a -1 in the tests must have been written by the lookup itself.
        int lvMember = 0;
        QChar lvMethod = u'0';
        GetMemberNoFromShortcut(FRegister, pvText, lvMember, lvMethod);
        if (pvMethod) {
            *pvMethod = lvMethod;
        }
        return lvMember;
    }
};

TEST_F(Shortcuts, TheListsShortcutsFollowTheRule) {
    // Last names, and the shortcuts they get, separated by commas.
    const struct {
        // Namesakes share one shortcut: Brown and Brown* are both B2 and Burns follows with B3. An
        // unfinancial member alone with a name gets none and uses up no digit, so Burns moves up
        // to B2. Digits end at 9: the tenth B stays empty, unless one before it is unfinancial.
        const char* Names;
        const char* Expected;
    } CASES[] = {
        {"Adams,Baker,Brown,Brown*,Burns", "A,B,B2,B2,B3"},
        {"Adams,Baker,Brown*,Burns", "A,B,,B2"},
        {"Smith,Smith", "S,S"},
        {"smith,Stone", "S,S2"},
        {"Burns,Baker,Brown", "B3,B,B2"},
        {"Ba,Bb,Bc,Bd,Be,Bf,Bg,Bh,Bi,Bj", "B,B2,B3,B4,B5,B6,B7,B8,B9,"},
        {"Ba,Bb*,Bc,Bd,Be,Bf,Bg,Bh,Bi,Bj", "B,,B2,B3,B4,B5,B6,B7,B8,B9"},
    };
    for (const auto& lvCase : CASES) {
        // Members adds to what is there, so each case needs an empty register.
        TMemberRegister lvRegister(FSettings, FRegister.uvHomeDir);
        Members(lvRegister, QString::fromLatin1(lvCase.Names).split(QLatin1Char(',')));
        EXPECT_EQ(All(lvRegister), QString::fromLatin1(lvCase.Expected).split(QLatin1Char(',')))
            << lvCase.Names;
    }
}

TEST_F(Shortcuts, TypedTextFindsAMemberByNameOrByLetterAndDigit) {
    Members({QStringLiteral("Burns"), QStringLiteral("Baker"), QStringLiteral("Brown*"),
             QStringLiteral("Brown"), QStringLiteral("Adams")});
    QChar lvMethod;
    EXPECT_EQ(Typed(QStringLiteral("b"), &lvMethod), 2) << "Baker first in name order";
    EXPECT_EQ(lvMethod, LOG_BY_KEYBD_STRING);
    EXPECT_EQ(Typed(QStringLiteral("bro")), 4) << "the unfinancial Brown is passed over";
    EXPECT_EQ(Typed(QStringLiteral("b2"), &lvMethod), 4);
    EXPECT_EQ(lvMethod, LOG_BY_KEYBD_CHAR_NO);
    EXPECT_EQ(Typed(QStringLiteral("B3")), 1);
    // "b1" finds Baker although the list shows plain "B" for the first of a letter.
    EXPECT_EQ(Typed(QStringLiteral("b1")), 2);
    EXPECT_EQ(Typed(QStringLiteral("b0")), -1);
    EXPECT_EQ(Typed(QStringLiteral("b4")), -1);
    EXPECT_EQ(Typed(QStringLiteral("z")), -1);
    EXPECT_EQ(Typed(QString()), -1);
}

TEST_F(Shortcuts, AChangeWarnsTheMembersAfterItInItsLetter) {
    Members({QStringLiteral("Brown"), QStringLiteral("Adams"), QStringLiteral("Burns"),
             QStringLiteral("Baker"), QStringLiteral("Cole")});
    // Member 4 is Baker, first of the Bs. Brown (1) and Burns (3) come after and are warned, but
    // not Baker, nor Adams and Cole in other letters.
    SetWarningsForShortcuts(FRegister, FSettings, 4);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(FRegister.uvWarnIfShortcutChanged.GetValue(n), n == 1 || n == 3) << n;
    }
    FSettings.uvDisplayShortcutsInList = false;
    EXPECT_TRUE(GetCodeFromMemberNo(FRegister, FSettings, 1).isEmpty());
}

} // namespace
