#include "attendance/Officers.h"

#include "register/MemberRegister.h"
#include "register/Settings.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

} // namespace

TOfficerCheck CheckCoordinatorFirstAid(const TMemberRegister& pvRegister,
                                       const TSettings& pvSettings, TOfficers& pvOfficers,
                                       int pvSelected, bool pvCoordinatorTicked,
                                       bool pvFirstAidTicked) {
    TOfficerCheck lvCheck;
    const bool lvFirstAidUsed = pvSettings.uvUseFirstAid;
    if (!lvFirstAidUsed) {
        pvFirstAidTicked = false;
    }
    if (pvRegister.GetTotalLoggedInToday() == 0) {
        lvCheck.NoOneIn = true;
        lvCheck.CoordinatorCaption = QStringLiteral("No one logged in");
        lvCheck.FirstAidCaption = QStringLiteral("No one logged in");
        lvCheck.Logged.append(QStringLiteral("No one logged in"));
        return lvCheck;
    }
    if (pvSelected < 1) {
        return lvCheck;
    }
    lvCheck.Checked = true;
    const int m = pvSelected;
    lvCheck.Logged.append(
        QStringLiteral("%1, %2, %3").arg(m).arg(pvOfficers.Coordinator).arg(pvOfficers.FirstAid));
    if (!pvCoordinatorTicked && m == pvOfficers.Coordinator) {
        pvOfficers.Coordinator = 0;
    }
    if (!pvFirstAidTicked && m == pvOfficers.FirstAid) {
        pvOfficers.FirstAid = 0;
    }
    if (m == pvOfficers.FirstAid && !pvRegister.uvMembersFirstAidCourse.GetValue(m)) {
        pvOfficers.FirstAid = 0;
        pvFirstAidTicked = false;
        lvCheck.UntickFirstAid = true;
    }
    if (pvCoordinatorTicked) {
        pvOfficers.Coordinator = m;
    }
    if (pvFirstAidTicked) {
        pvOfficers.FirstAid = m;
    }
    if (pvOfficers.Coordinator != 0 && pvOfficers.Coordinator == pvOfficers.FirstAid &&
        pvRegister.GetTotalLoggedInToday() < 2) {
        lvCheck.BothRolesRefused = true;
        pvOfficers.FirstAid = 0;
        lvCheck.UntickFirstAid = true;
    }
    if (pvOfficers.Coordinator == 0) {
        lvCheck.Announcements.append(pvSettings.uvSoundMissCoordinator);
    }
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

QString GetTotalFirstAidLoggedIn(const TMemberRegister& pvRegister, const QString& pvCaption) {
    const qsizetype lvBreak = pvCaption.indexOf(CRLF);
    const QString lvFirstLine = lvBreak < 0 ? pvCaption : pvCaption.left(lvBreak);
    int lvCount = 0;
    for (int n = 1; n <= pvRegister.MemberCount(); ++n) {
        if (pvRegister.IsMemberLoggedIn(n) && pvRegister.IsLastLogOnToday(n) &&
            pvRegister.uvMembersFirstAidCourse.GetValue(n)) {
            ++lvCount;
        }
    }
    return lvFirstLine + CRLF + QStringLiteral("(%1 logged in)").arg(lvCount);
}
