#pragma once

#include "library/gxAutoArrays.h"
#include "register/SaveHold.h"
#include "register/Settings.h"
#include "support/DateTimeRoutines.h"
#include "support/SafeSave.h"

#include <QString>

#include <optional>

// Membership status codes.
inline constexpr int STATUS_FULL = 0;
inline constexpr int STATUS_UNFINANCIAL = 1;
inline constexpr int STATUS_VISITOR = 2;
inline constexpr int STATUS_SOCIAL = 3;

// How each log history entry was made.
inline constexpr QChar LOG_BY_CARD_NODELIM = u'1';
inline constexpr QChar LOG_BY_CARD_DELIM = u'2';
inline constexpr QChar LOG_BY_KEYBD_STRING = u'3';
inline constexpr QChar LOG_BY_KEYBD_CHAR_NO = u'4';
inline constexpr QChar LOG_BY_MOUSE = u'5';
inline constexpr QChar LOG_BY_LATE = u'6';
inline constexpr QChar LOG_BY_SHUTDOWN = u'7';

inline constexpr int VOICE_DEFAULT = -1;
inline constexpr int VOICE_SILENT = -2;

inline const QString MEMBERS_DATA_FILENAME = QStringLiteral("MembersData.dat");

// The lines of the member list, each carrying the number of the member it
// shows. The member list window implements it.
class TMemberListLines {
public:
    virtual ~TMemberListLines() = default;
    virtual int LineCount() const = 0;
    // The member attached to a line; nothing when the line cannot be read.
    virtual std::optional<int> MemberOnLine(int pvLine) const = 0;
};

// The member register: parallel arrays indexed by member number, saved as
// one text file in the home directory. Members are never removed or
// renumbered; the member count is the length of the last names.
class TMemberRegister {
public:
    explicit TMemberRegister(const TSettings& pvSettings, const QString& pvHomeDir = QString());
    TMemberRegister(const TMemberRegister&) = delete;
    TMemberRegister& operator=(const TMemberRegister&) = delete;

    TResizeInteger uvMembersBarCode{0, QStringLiteral("MemberIDs")};
    TResizeString uvMembersFirstNames{QStringLiteral(" "), QStringLiteral("FirstNames")};
    TResizeString uvMembersLastNames{QStringLiteral(" "), QStringLiteral("LastNames")};
    TResizeDoubleX2 uvMembersTimes{0.0, QStringLiteral("LoggingTimes")};
    TResizeInteger uvMembersProgTea{0, QStringLiteral("ProgTea")};
    TResizeInteger uvMembersTotalTea{0, QStringLiteral("TotalTea")};
    TResizeIntegerX2 uvMembersNewTotalTea{0, QStringLiteral("NewTotalTea")};
    TResizeDoubleX2 uvMembersNewTotalTeaDate{0.0, QStringLiteral("NewTotalTeaDate")};
    TResizeInteger uvMembersHolidayStart{0, QStringLiteral("HolidaysStart")};
    TResizeInteger uvMembersHolidayEnd{0, QStringLiteral("HolidaysEnd")};
    TResizeString uvMembersNickNamesIn{QStringLiteral(" "), QStringLiteral("NickNamesIn")};
    TResizeString uvMembersNickNamesOut{QStringLiteral(" "), QStringLiteral("NickNamesOut")};
    TResizeInteger uvMembersVoice{VOICE_DEFAULT, QStringLiteral("Voices")};
    TResizeString uvMembersImages{QString(), QStringLiteral("Images")};
    TResizeInteger uvMembersStatus{STATUS_FULL, QStringLiteral("MemberStatus")};
    TResizeInteger uvMembersFirstAidExpiry{0, QStringLiteral("MemberFirstAidExpiry")};
    TResizeDoubleX2 uvMembersFirstAidDate{0.0, QStringLiteral("MemberFirstAidDate")};
    TResizeString uvMembersMessages{QString(), QStringLiteral("MemberMessages")};
    TResizeInteger uvMembersAltBarCode{0, QStringLiteral("MemberAltIDs")};
    TResizeInteger uvMembersAccess{0, QStringLiteral("MembersAccess")};
    TResizeBoolean uvMembersFirstAidCourse{false, QStringLiteral("MemberFirstAidCourse")};
    TResizeBoolean uvMembersRequireCard{false, QStringLiteral("RequireCard")};
    TResizeCharX2 uvMembersLogMethod{u'0', QStringLiteral("LogMethod")};
    TResizeBoolean uvWarnIfShortcutChanged{false, QStringLiteral("WarnShortcuts")};

    // Kept in memory only.
    TResizeBoolean uvTeaMoneyExpiredToday{false};

    // Machine-access levels, filled from the configuration: colour text and
    // description of level i.
    TResizeString uvAccessColours{QString()};
    TResizeString uvAccessDescriptions{QString()};

    // The file loaded now, and the one in force at start-up; they differ while
    // a rollback copy is on display, and the register is then read-only.
    QString uvMembersDataFilename = MEMBERS_DATA_FILENAME;
    QString uvMembersDataFilenameINI = MEMBERS_DATA_FILENAME;
    QString uvHomeDir; // with a trailing "/"

    // First name, a space, last name.
    QString FullName(int pvMember) const {
        return uvMembersFirstNames.GetValue(pvMember) + QLatin1Char(' ') +
               uvMembersLastNames.GetValue(pvMember);
    }
    int MemberCount() const { return uvMembersLastNames.GetLength(); }
    QString DataFilePath() const { return uvHomeDir + uvMembersDataFilename; }
    bool InRollbackMode() const { return uvMembersDataFilename != uvMembersDataFilenameINI; }
    // True after a load that met the end of the file too early: what is in
    // memory is not the whole register, so it is never saved.
    bool LoadAbandoned() const { return FLoadAbandoned; }

    // The system calls the saves make; tests replace them to inject failures.
    void SetFileOps(SafeSaveFileOps* pvFileOps) {
        FFileOps = pvFileOps ? pvFileOps : &FRealFileOps;
    }
    // While an editor holds saves, the saves of the register file and the
    // access file wait for it (nothing when none is given).
    void SetSaveHold(TSaveHold* pvHold) { FSaveHold = pvHold; }

    // A file that cannot be read completely is said, with what that means
    // for the one reading it: by default, the kiosk's saving switched off.
    void LoadFromDisk(const QString& pvWhatACutFileMeans = KIOSK_STOPS_SAVING);
    static inline const QString KIOSK_STOPS_SAVING = QStringLiteral(
        "Changes will not be saved until the program is restarted with a good register file.");
    // An empty name saves the current file after its rollback copy; a full path
    // writes there without one. Answers whether the file was written.
    bool SaveToDisk(const QString& pvFilename = QString());
    // The first file of a new installation: written even when the import
    // brought no members, as there is no file for an empty register to
    // overwrite. With a file already there it is an ordinary save.
    bool CreateDataFile();
    void SaveAccessToDisk();

    bool IsMemberLoggedIn(int pvMember) const;
    bool IsLastLogOnToday(int pvMember) const;
    bool DidMemberLoginOnDay(int pvMember, TDateTime pvDate) const;
    int GetLogonsBetweenDates(int pvMember, TDateTime pvDate1, TDateTime pvDate2) const;
    int GetTotalLoggedInToday() const;
    int GetTotalFullMembers() const;
    int GetTotalSocialMembers() const;
    bool CheckForDuplicatBarCodes(bool pvConfirmOK) const;

    // The version line and every array, as the data file holds them.
    QByteArray RegisterText() const;

private:
    // The date-time of the member's latest log-in, if any.
    std::optional<TDateTime> LatestLogOn(int pvMember) const;
    int CountMembersWithStatus(int pvStatus) const;
    void LoadArrays(TgxTextFile& pvFile);
    QByteArray AccessText() const;

    const TSettings& FSettings;
    SafeSaveFileOps FRealFileOps;
    SafeSaveFileOps* FFileOps = &FRealFileOps;
    bool FLoadAbandoned = false;
    // The size of the last text made, so that the next one is made in one piece.
    mutable qsizetype FLastTextSize = 0;
    TSaveHold* FSaveHold = nullptr;
};

int GetMemberNumberFromList(const TMemberListLines& pvList, int pvListIndex);
int GetListNumberFromMemberNumber(const TMemberListLines& pvList, int pvMemberNumber);

// ";Build: " and the build date-time of the executable.
QString VersionLine();
