/*
 * Gathers what the member view shows for one member into a TMemberView: texts, colours and flags
 * for what is visible, enabled or ticked. DescribeMember reads the register, settings and officers
 * without changing them, and leaves fields that no case sets at their defaults. Colours are
 * layered, so the attendance colour has to be set before a status replaces it. The photo path
 * comes through MemberPhotoPath, and DescribeAccess fills in the machine access part near the end.
 */
#include "attendance/MemberView.h"

#include "attendance/Attendance.h"
#include "attendance/MemberPhotos.h"
#include "attendance/Messages.h"
#include "attendance/Officers.h"
#include "register/MemberRegister.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"
#include "support/NamedColours.h"

#include <QFileInfo>

namespace {

QString StatusName(int pvStatus, const QString& pvName) {
    switch (pvStatus) {
    case STATUS_UNFINANCIAL:
        return QStringLiteral("Unfinancial: ") + pvName;
    case STATUS_VISITOR:
        return QStringLiteral("Visitor: ") + pvName;
    case STATUS_SOCIAL:
        return QStringLiteral("Social: ") + pvName;
    default:
        return QStringLiteral("Member Name: ") + pvName;
    }
}

// With 3 engines a voice of 7 becomes 2, the last one; a negative voice falls back to
// pvProgramVoice. With no engines a voice of 0 or more is clamped to -1 and so takes the program
// voice too, and value() answers an empty name for a place not in the list.
QString VoiceName(const QStringList& pvVoiceEngines, int pvProgramVoice, int pvVoice) {
    const int lvVoices = int(pvVoiceEngines.size());
    // Tested first, because the steps below treat the number as an engine's place or a reason to
    // fall back.
    if (pvVoice == VOICE_SILENT) {
        return QStringLiteral("Silence");
    }
    if (pvVoice >= lvVoices) {
        pvVoice = lvVoices - 1;
    }
    if (pvVoice < 0) {
        pvVoice = pvProgramVoice;
    }
    return pvVoiceEngines.value(pvVoice);
}

void DescribeAccess(const TMemberRegister& pvRegister, const TSettings& pvSettings, int pvMember,
                    TMemberView& pvView) {
    if (pvSettings.uvAccessFilename.isEmpty()) {
        pvView.AccessColour = clBlack;
        return;
    }
    const int lvLevel = pvRegister.uvMembersAccess.GetValue(pvMember);
    pvView.AccessVisible = true;
    pvView.AccessTextColour = lvLevel == 1 || lvLevel == 3 ? clWhite : clBlack;
    if (lvLevel > pvRegister.uvAccessColours.GetRealLength()) {
        pvView.AccessText = QStringLiteral("Machine Access: ???");
        pvView.AccessColour = clRed;
        return;
    }
    pvView.AccessText =
        QStringLiteral("Machine Access: ") + pvRegister.uvAccessDescriptions.GetValue(lvLevel);
    pvView.AccessColour = HexColourStringToTColor(pvRegister.uvAccessColours.GetValue(lvLevel));
    pvView.AccessVisible = pvView.AccessColour.has_value();
}
} // namespace

TMemberView DescribeMember(const TMemberRegister& pvRegister, const TSettings& pvSettings,
                           const TOfficers& pvOfficers, const QStringList& pvVoiceEngines,
                           const QString& pvHomeDir, int pvMember, int pvToday) {
    TMemberView lvView;
    lvView.Member = pvMember;
    const QString lvFirst = pvRegister.uvMembersFirstNames.GetValue(pvMember);
    const QString lvLastName = pvRegister.uvMembersLastNames.GetValue(pvMember);
    const int lvStatus = pvRegister.uvMembersStatus.GetValue(pvMember);
    lvView.Name = StatusName(lvStatus, lvFirst + QLatin1Char(' ') + lvLastName);

    const int lvLength = pvRegister.uvMembersTimes.GetLength(pvMember);
    // An empty row and a last entry near 0 both read as Never; otherwise the sign tells in from
    // out and qAbs gives the time.
    const double lvLast = lvLength > 0 ? pvRegister.uvMembersTimes.GetValue(pvMember, lvLength) : 0;
    if (lvLength == 0 || qAbs(lvLast) < 0.001) {
        lvView.LastAction = QStringLiteral("Last Action: Never");
    } else {
        lvView.LastAction =
            QStringLiteral("Last Action: ") +
            (lvLast > 0 ? QStringLiteral("Logged in") : QStringLiteral("Logged out")) +
            QStringLiteral(" at ") + FormatStoredTime(pvSettings.uvDateTimeFormat, qAbs(lvLast));
    }
    // The method is read at the same place as the last action, so the two lines describe one
    // entry.
    lvView.LastMethod =
        QStringLiteral("Last Method: ") +
        GetMethodText(QString(pvRegister.uvMembersLogMethod.GetValue(pvMember, lvLength)));
    lvView.Codes = QStringLiteral("Bar Code: ") +
                   QString::number(pvRegister.uvMembersBarCode.GetValue(pvMember));
    if (const int lvAlternative = pvRegister.uvMembersAltBarCode.GetValue(pvMember)) {
        lvView.Codes += QStringLiteral("   Alt Bar Code: ") + QString::number(lvAlternative);
    }
    lvView.Codes += QStringLiteral("   #") + QString::number(pvMember);

    // A charge of 0 per day hides the tea controls. Otherwise the set-up control shows for a total
    // below 1 and the renew control from 1 on, so one of the two is visible at a time.
    lvView.TeaVisible = pvSettings.uvTeaMoneyPerDay != 0;
    const int lvTotalTea = pvRegister.uvMembersTotalTea.GetValue(pvMember);
    lvView.TeaDays = lvTotalTea < 1 ? QStringLiteral("Pre paid tea money: Not Set Up")
                                    : QStringLiteral("Pre paid tea money: Day %1 of %2")
                                          .arg(pvRegister.uvMembersProgTea.GetValue(pvMember))
                                          .arg(lvTotalTea);
    lvView.TeaSetupVisible = lvView.TeaVisible && lvTotalTea < 1;
    lvView.TeaSetupLinkLook = !pvRegister.uvTeaMoneyExpiredToday.GetValue(pvMember);
    lvView.TeaExtendEnabled = lvTotalTea >= 1;
    lvView.TeaRenewVisible = lvView.TeaVisible && lvTotalTea >= 1;

    const bool lvLoggedIn = pvRegister.IsMemberLoggedIn(pvMember);
    const bool lvToday = pvRegister.IsLastLogOnToday(pvMember);
    // The edge shows attendance alone. The name box takes that colour only when the member is
    // logged in, and the status colour below then replaces it for social, visitor and unfinancial
    // members.
    lvView.EdgeColour = pvSettings.uvColourLoggedOut;
    if (lvLoggedIn) {
        lvView.EdgeColour =
            lvToday ? pvSettings.uvColourLoggedInToday : pvSettings.uvColourLoggedInPrev;
        lvView.NameBoxColour = lvView.EdgeColour;
        lvView.TopCaption =
            lvToday ? QStringLiteral("Logged In") : QStringLiteral("Not Logged Out");
    }
    if (lvStatus == STATUS_SOCIAL) {
        lvView.NameBoxColour = pvSettings.uvColourSocial;
    } else if (lvStatus == STATUS_VISITOR) {
        lvView.NameBoxColour = pvSettings.uvColourVisitor;
    } else if (lvStatus == STATUS_UNFINANCIAL) {
        lvView.NameBoxColour = pvSettings.uvColourUnfinancial;
    }

    const int lvStart = pvRegister.uvMembersHolidayStart.GetValue(pvMember);
    const int lvEnd = pvRegister.uvMembersHolidayEnd.GetValue(pvMember);
    const bool lvHolidaySet = lvStart != pvSettings.uvNILDate && lvEnd != pvSettings.uvNILDate;
    const QString lvStartText = FormatDateTime(pvSettings.uvDateFormat, lvStart);
    const QString lvEndText = FormatDateTime(pvSettings.uvDateFormat, lvEnd);
    if (lvStart != pvSettings.uvNILDate) {
        lvView.BottomColour = pvSettings.uvColourHolidayOn;
        // For days 100 to 110, today 105 gives "Holidays: to" with the end day, while today 99
        // gives both start and end.
        lvView.BottomCaption = lvStart <= pvToday && pvToday <= lvEnd
                                   ? QStringLiteral("Holidays: to ") + lvEndText
                                   : QStringLiteral("Holidays: start ") + lvStartText +
                                         QStringLiteral(" to ") + lvEndText;
    }
    lvView.HolidayLine = lvHolidaySet ? QStringLiteral("Holidays: start ") + lvStartText +
                                            QStringLiteral(" to ") + lvEndText
                                      : QStringLiteral("Holidays: none entered");

    // A log-in from an earlier day that is still open; in rollback mode it is not reported.
    lvView.MissedLogOut = lvLoggedIn && !lvToday && !pvRegister.InRollbackMode();
    lvView.LogInEnabled = !lvLoggedIn;
    lvView.LogOutEnabled = lvLoggedIn;

    const QString lvWelcome = pvRegister.uvMembersNickNamesIn.GetValue(pvMember);
    const QString lvGoodbye = pvRegister.uvMembersNickNamesOut.GetValue(pvMember);
    // trimmed() serves the test alone: a text of blanks falls back to the setting, any other is
    // passed on with its spaces.
    lvView.Welcome = lvWelcome.trimmed().isEmpty() ? pvSettings.uvSoundWelcome : lvWelcome;
    lvView.Goodbye = lvGoodbye.trimmed().isEmpty() ? pvSettings.uvSoundBye : lvGoodbye;
    lvView.VoiceName = VoiceName(pvVoiceEngines, pvSettings.uvSoundVoice,
                                 pvRegister.uvMembersVoice.GetValue(pvMember));

    // Only through the photo guard: a name with a folder part or a link never
    // shows a picture from outside the photo folder.
    const QString lvPath =
        MemberPhotoPath(pvHomeDir, pvSettings, pvRegister.uvMembersImages.GetValue(pvMember));
    LoggingSystemLogMessage(QStringLiteral("DisplayMember"), lvPath);
    // MemberPhotoPath does not check that the file exists, so a missing photo is caught here and
    // PhotoPath stays at its default.
    if (!lvPath.isEmpty() && QFileInfo(lvPath).isFile()) {
        lvView.PhotoPath = lvPath;
    }

    const bool lvSocial = lvStatus == STATUS_SOCIAL;
    lvView.CoordinatorEnabled = lvLoggedIn && !lvSocial;
    // The tick follows who holds the office and not whether the box is enabled, so it stays on for
    // a coordinator who is logged out.
    lvView.CoordinatorTicked = pvOfficers.Coordinator == pvMember;
    lvView.FirstAidVisible = pvSettings.uvUseFirstAid;
    const bool lvCourse = pvRegister.uvMembersFirstAidCourse.GetValue(pvMember);
    lvView.FirstAidEnabled = lvView.FirstAidVisible && lvLoggedIn && lvCourse && !lvSocial;
    lvView.FirstAidTicked = lvView.FirstAidVisible && pvOfficers.FirstAid == pvMember;
    lvView.FirstAidBadge = lvView.FirstAidVisible && lvCourse;
    lvView.MessagesVisible = pvSettings.uvUseMessages;
    lvView.MessageWaiting = AnyMessagesForMe(pvRegister, pvMember);

    DescribeAccess(pvRegister, pvSettings, pvMember, lvView);
    // Rollback mode disables the view whatever the status; visitors and unfinancial members have
    // it disabled even when logged in.
    lvView.Disabled =
        lvStatus == STATUS_UNFINANCIAL || lvStatus == STATUS_VISITOR || pvRegister.InRollbackMode();
    lvView.VisitorKeeps = lvStatus == STATUS_VISITOR;
    lvView.UnfinancialKeepsName = lvStatus == STATUS_UNFINANCIAL;
    return lvView;
}
