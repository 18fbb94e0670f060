#include "app/MemberView.h"

#include "app/Attendance.h"
#include "app/MainState.h"
#include "support/DateTime.h"
#include "support/LoggingLibrary.h"

#include <QFileInfo>

namespace {
constexpr TColor WHITE = 0xFFFFFF;
constexpr TColor BLACK = 0x000000;
constexpr TColor RED = 0x0000FF;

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

QString VoiceName(const TMainState& pvState, int pvVoice) {
    const int lvVoices = int(pvState.uvVoiceEngines.size());
    if (pvVoice == VOICE_SILENT) {
        return QStringLiteral("Silence");
    }
    if (pvVoice >= lvVoices) {
        pvVoice = lvVoices - 1;
    }
    if (pvVoice < 0) {
        pvVoice = pvState.Settings.uvSoundVoice;
    }
    return pvState.uvVoiceEngines.value(pvVoice);
}

void DescribeAccess(const TMainState& pvState, int pvMember, TMemberView& pvView) {
    if (pvState.Settings.uvAccessFilename.isEmpty()) {
        pvView.AccessColour = BLACK;
        return;
    }
    const TMemberRegister& lvRegister = pvState.Register;
    const int lvLevel = lvRegister.uvMembersAccess.GetValue(pvMember);
    pvView.AccessVisible = true;
    pvView.AccessTextColour = lvLevel == 1 || lvLevel == 3 ? WHITE : BLACK;
    if (lvLevel > lvRegister.uvAccessColours.GetRealLength()) {
        pvView.AccessText = QStringLiteral("Machine Access: ???");
        pvView.AccessColour = RED;
        return;
    }
    pvView.AccessText =
        QStringLiteral("Machine Access: ") + lvRegister.uvAccessDescriptions.GetValue(lvLevel);
    pvView.AccessColour = HexColourStringToTColor(lvRegister.uvAccessColours.GetValue(lvLevel));
    pvView.AccessVisible = pvView.AccessColour.has_value();
}
} // namespace

TMemberView DescribeMember(const TMainState& pvState, int pvMember, int pvToday) {
    const TMemberRegister& lvRegister = pvState.Register;
    const TSettings& lvSettings = pvState.Settings;
    TMemberView lvView;
    lvView.Member = pvMember;
    const QString lvFirst = lvRegister.uvMembersFirstNames.GetValue(pvMember);
    const QString lvLastName = lvRegister.uvMembersLastNames.GetValue(pvMember);
    const int lvStatus = lvRegister.uvMembersStatus.GetValue(pvMember);
    lvView.Name = StatusName(lvStatus, lvFirst + QLatin1Char(' ') + lvLastName);

    const int lvLength = lvRegister.uvMembersTimes.GetLength(pvMember);
    const double lvLast = lvLength > 0 ? lvRegister.uvMembersTimes.GetValue(pvMember, lvLength) : 0;
    if (lvLength == 0 || qAbs(lvLast) < 0.001) {
        lvView.LastAction = QStringLiteral("Last Action: Never");
    } else {
        lvView.LastAction =
            QStringLiteral("Last Action: ") +
            (lvLast > 0 ? QStringLiteral("Logged in") : QStringLiteral("Logged out")) +
            QStringLiteral(" at ") + FormatDateTime(lvSettings.uvDateTimeFormat, qAbs(lvLast));
    }
    lvView.LastMethod =
        QStringLiteral("Last Method: ") +
        GetMethodText(QString(lvRegister.uvMembersLogMethod.GetValue(pvMember, lvLength)));
    lvView.Codes = QStringLiteral("Bar Code: ") +
                   QString::number(lvRegister.uvMembersBarCode.GetValue(pvMember));
    if (const int lvAlternative = lvRegister.uvMembersAltBarCode.GetValue(pvMember)) {
        lvView.Codes += QStringLiteral("   Alt Bar Code: ") + QString::number(lvAlternative);
    }
    lvView.Codes += QStringLiteral("   #") + QString::number(pvMember);

    lvView.TeaVisible = lvSettings.uvTeaMoneyPerDay != 0;
    const int lvTotalTea = lvRegister.uvMembersTotalTea.GetValue(pvMember);
    lvView.TeaDays = lvTotalTea < 1 ? QStringLiteral("Pre paid tea money: Not Set Up")
                                    : QStringLiteral("Pre paid tea money: Day %1 of %2")
                                          .arg(lvRegister.uvMembersProgTea.GetValue(pvMember))
                                          .arg(lvTotalTea);

    const bool lvLoggedIn = lvRegister.IsMemberLoggedIn(pvMember);
    const bool lvToday = lvRegister.IsLastLogOnToday(pvMember);
    lvView.EdgeColour = lvSettings.uvColourLoggedOut;
    if (lvLoggedIn) {
        lvView.EdgeColour =
            lvToday ? lvSettings.uvColourLoggedInToday : lvSettings.uvColourLoggedInPrev;
        lvView.NameBoxColour = lvView.EdgeColour;
        lvView.TopCaption =
            lvToday ? QStringLiteral("Logged In") : QStringLiteral("Not Logged Out");
    }
    if (lvStatus == STATUS_SOCIAL) {
        lvView.NameBoxColour = lvSettings.uvColourSocial;
    } else if (lvStatus == STATUS_VISITOR) {
        lvView.NameBoxColour = lvSettings.uvColourVisitor;
    } else if (lvStatus == STATUS_UNFINANCIAL) {
        lvView.NameBoxColour = lvSettings.uvColourUnfinancial;
    }

    const int lvStart = lvRegister.uvMembersHolidayStart.GetValue(pvMember);
    const int lvEnd = lvRegister.uvMembersHolidayEnd.GetValue(pvMember);
    const bool lvHolidaySet = lvStart != lvSettings.uvNILDate && lvEnd != lvSettings.uvNILDate;
    const QString lvStartText = FormatDateTime(lvSettings.uvDateFormat, lvStart);
    const QString lvEndText = FormatDateTime(lvSettings.uvDateFormat, lvEnd);
    if (lvStart != lvSettings.uvNILDate) {
        lvView.BottomColour = lvSettings.uvColourHolidayOn;
        lvView.BottomCaption = lvStart <= pvToday && pvToday <= lvEnd
                                   ? QStringLiteral("Holidays: to ") + lvEndText
                                   : QStringLiteral("Holidays: start ") + lvStartText +
                                         QStringLiteral(" to ") + lvEndText;
    }
    lvView.HolidayLine = lvHolidaySet ? QStringLiteral("Holidays: start ") + lvStartText +
                                            QStringLiteral(" to ") + lvEndText
                                      : QStringLiteral("Holidays: none entered");

    lvView.MissedLogOut = lvLoggedIn && !lvToday && !lvRegister.InRollbackMode();
    lvView.LogInEnabled = !lvLoggedIn;
    lvView.LogOutEnabled = lvLoggedIn;

    const QString lvWelcome = lvRegister.uvMembersNickNamesIn.GetValue(pvMember);
    const QString lvGoodbye = lvRegister.uvMembersNickNamesOut.GetValue(pvMember);
    lvView.Welcome = lvWelcome.trimmed().isEmpty() ? lvSettings.uvSoundWelcome : lvWelcome;
    lvView.Goodbye = lvGoodbye.trimmed().isEmpty() ? lvSettings.uvSoundBye : lvGoodbye;
    lvView.VoiceName = VoiceName(pvState, lvRegister.uvMembersVoice.GetValue(pvMember));

    const QString lvPhoto = lvRegister.uvMembersImages.GetValue(pvMember);
    const QString lvPath =
        pvState.uvHomeDir + lvSettings.uvMembersImagesDirectory + QLatin1Char('/') + lvPhoto;
    LoggingSystemLogMessage(QStringLiteral("DisplayMember"), lvPath);
    if (!lvPhoto.trimmed().isEmpty() && QFileInfo(lvPath).isFile()) {
        lvView.PhotoPath = lvPath;
    }

    DescribeAccess(pvState, pvMember, lvView);
    lvView.Disabled =
        lvStatus == STATUS_UNFINANCIAL || lvStatus == STATUS_VISITOR || lvRegister.InRollbackMode();
    lvView.VisitorKeeps = lvStatus == STATUS_VISITOR;
    lvView.UnfinancialKeepsName = lvStatus == STATUS_UNFINANCIAL;
    return lvView;
}
