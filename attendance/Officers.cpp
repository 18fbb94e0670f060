/*
 * Keeps the two officer roles in step with who is logged in, and words the captions and log lines
 * for them. ChangeRole tests a request before it writes, while CheckOfficerRules tests the holders
 * again later, since the number logged in or a setting may have changed. Both work on the caller's
 * TOfficers, and the check can vacate first aid but not the coordinator's role.
 * GetTotalFirstAidLoggedIn adds the head count to the caption.
 */
#include "attendance/Officers.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

} // namespace

TOfficerCheck CheckOfficerRules(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                                TOfficers& pvOfficers) {
    TOfficerCheck lvCheck;
    const bool lvFirstAidUsed = pvSettings.uvUseFirstAid;
    // With nobody in, the function returns before the rules: pvOfficers keeps its values and
    // nothing is announced.
    if (pvRegister.GetTotalLoggedInToday() == 0) {
        lvCheck.NoOneIn = true;
        lvCheck.CoordinatorCaption = QStringLiteral("No one logged in");
        lvCheck.FirstAidCaption = QStringLiteral("No one logged in");
        lvCheck.Logged.append(QStringLiteral("No one logged in"));
        return lvCheck;
    }
    lvCheck.Logged.append(
        QStringLiteral("%1, %2").arg(pvOfficers.Coordinator).arg(pvOfficers.FirstAid));
    const int lvFirstAid = pvOfficers.FirstAid;
    // The test for 0 comes first, so the course is looked up only for an actual holder. Holding
    // both roles needs a second person in: with member 5 as both and a total of 1, FirstAid
    // becomes 0; with a total of 2 it stays.
    if (lvFirstAid != 0 &&
        (!lvFirstAidUsed || !pvRegister.uvMembersFirstAidCourse.GetValue(lvFirstAid) ||
         (lvFirstAid == pvOfficers.Coordinator && pvRegister.GetTotalLoggedInToday() < 2))) {
        pvOfficers.FirstAid = 0;
        lvCheck.Logged.append(QStringLiteral("First aid given up by ") +
                              pvRegister.FullName(lvFirstAid));
    }
    if (pvOfficers.Coordinator == 0) {
        lvCheck.Announcements.append(pvSettings.uvSoundMissCoordinator);
    }
    // Tested after the step above, so first aid just given up is announced in the same call.
    if (lvFirstAidUsed && pvOfficers.FirstAid == 0) {
        lvCheck.Announcements.append(pvSettings.uvSoundMissFirstAid);
    }
    lvCheck.CoordinatorCaption =
        pvOfficers.Coordinator != 0
            ? QStringLiteral("Coordinator:") + pvRegister.FullName(pvOfficers.Coordinator)
            : QStringLiteral("No Coordinator set");
    lvCheck.FirstAidCaption = GetTotalFirstAidLoggedIn(
        pvRegister, pvOfficers.FirstAid != 0
                        ? QStringLiteral("First Aid:") + pvRegister.FullName(pvOfficers.FirstAid)
                        : QStringLiteral("No First Aid set"));
    lvCheck.Logged.append(
        (pvOfficers.Coordinator != 0 ? pvRegister.FullName(pvOfficers.Coordinator) : QString()) +
        QStringLiteral(", ") +
        (pvOfficers.FirstAid != 0 ? pvRegister.FullName(pvOfficers.FirstAid) : QString()));
    return lvCheck;
}

QString ChangeRole(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                   TOfficers& pvOfficers, TRole pvRole, int pvMember, bool pvTake) {
    int& lvHolder = pvRole == TRole::Coordinator ? pvOfficers.Coordinator : pvOfficers.FirstAid;
    if (!pvTake) {
        if (lvHolder == pvMember) {
            lvHolder = 0;
        }
        return QString();
    }
    if (pvRole == TRole::FirstAid) {
        if (!pvSettings.uvUseFirstAid) {
            return QStringLiteral("First aid officers are not in use.");
        }
        if (!pvRegister.uvMembersFirstAidCourse.GetValue(pvMember)) {
            return pvRegister.FullName(pvMember) +
                   QStringLiteral(" has no first aid course recorded, so cannot be First Aid "
                                  "Officer.");
        }
    }
    const int lvOther = pvRole == TRole::Coordinator ? pvOfficers.FirstAid : pvOfficers.Coordinator;
    if (lvOther == pvMember && pvRegister.GetTotalLoggedInToday() < 2) {
        return QStringLiteral("One member cannot be set as Coordinator AND First Aid Officer wth "
                              "no other members logged in!");
    }
    // Reached only when the tests have passed, so a refusal leaves pvOfficers untouched; an
    // earlier holder is simply replaced.
    lvHolder = pvMember;
    return QString();
}

QString GetTotalFirstAidLoggedIn(const TMemberRegister& pvRegister, const QString& pvCaption) {
    // Keeps only the text before the first line break, so a caption that already carries a count
    // gets a new one rather than a third line.
    const qsizetype lvBreak = pvCaption.indexOf(CRLF);
    const QString lvFirstLine = lvBreak < 0 ? pvCaption : pvCaption.left(lvBreak);
    int lvCount = 0;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        // Someone still marked as logged in from an earlier day is not counted.
        if (pvRegister.IsMemberLoggedIn(n) && pvRegister.IsLastLogOnToday(n) &&
            pvRegister.uvMembersFirstAidCourse.GetValue(n)) {
            ++lvCount;
        }
    }
    return lvFirstLine + CRLF + QStringLiteral("(%1 logged in)").arg(lvCount);
}
