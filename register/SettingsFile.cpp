/*
 * Moves the program's settings between an ini file and TSettings, with one table of section, key
 * and target field driving both directions. LoadFromIni walks the table through ReadKey and
 * SaveToIni walks it again through WriteKey, so one new row is enough to have a setting loaded
 * and, unless the row opts out, saved. The access lists belong to the register and are handled
 * beside the table. A save depends on the load before it: if the file could not be read, SaveToIni
 * stops before changing anything. Otherwise it reads the file afresh, empties some sections,
 * refills them from memory and writes the result.
 */
#include "register/SettingsFile.h"

#include "support/LoggingLibrary.h"
#include "support/PopupRoutines.h"
#include "support/RollBack.h"

#include <variant>
#include <vector>

namespace {

// Shared by load and save, so that both access lists are looked for in the same section they were
// written to.
const QString MACHINE_ACCESS = QStringLiteral("MachineAccess");

// Wraps the member pointer so that a colour is its own case in the variant below. That is what
// makes it go through hex text in the file instead of being treated as a plain number.
struct TColourField {
    TColor TSettings::*Field;
};
// Stands for one element of uvCallQHourExtra, which a member pointer cannot address. Quarter is
// the index handed to that list's GetValue and SetValue, so the row "CallQHourExtra36" reads and
// writes element 36.
struct TExtraPhrase {
    int Quarter;
};
// An empty marker: uvShedOpenDays is the one setting of its kind and reads and writes itself, so
// the row has to carry nothing but the section and key.
struct TOpenDays {};
// Written with the register's file name; the value read is never used.
struct TDataFileName {};

// One key of the file and the setting it holds.
struct TSettingKey {
    const char* Section;
    const char* Key;
    // The type held here decides how the value is read and written. A new alternative needs a
    // branch in both ReadKey and WriteKey, because neither of them stops the build when one is
    // missing.
    std::variant<int TSettings::*, bool TSettings::*, QString TSettings::*, TColourField,
                 TExtraPhrase, TOpenDays, TDataFileName>
        Field;
    // False means the key is loaded but left out of a save. This suits only a section that is not
    // in ERASED_SECTIONS; in one that is, the first save would drop the user's line and later
    // loads would get the default.
    bool Written = true;
};

using S = TSettings;

// In file order. Sections marked kept below are never erased.
const std::vector<TSettingKey>& SettingKeys() {
    // Built once, on the first call. The key text is the tie to files already on disk: if a row's
    // key is renamed, the next load finds nothing under the new name and takes the default, and in
    // an erased section the next save also drops the old line. The member's name is free to
    // differ, as "SoundTeaMoney2" and uvSoundTeaMoneyNone do. Rows that give three values leave
    // Written true.
    static const std::vector<TSettingKey> lvKeys = {
        {"Backups", "BackupCurrentNumber", &S::uvBackupCurrentNumber},
        {"Backups", "BackupLastDayDone", &S::uvBackupLastDayDone},
        {"Backups", "BackupLastMonthSwapped", &S::uvBackupLastMonthSwapped},
        {"Backups", "BackupNumberBackups", &S::uvBackupNumberBackups},
        {"Backups", "BackupPrimaryName", &S::uvBackupPrimaryName},
        {"ColourHex", "ColourUnfinancial", TColourField{&S::uvColourUnfinancial}},
        {"ColourHex", "ColourHolidayEntered", TColourField{&S::uvColourHolidayEntered}},
        {"ColourHex", "ColourHolidayOn", TColourField{&S::uvColourHolidayOn}},
        {"ColourHex", "ColourLinksBackground", TColourField{&S::uvColourLinksBackground}},
        {"ColourHex", "ColourLinksForeground", TColourField{&S::uvColourLinksForeground}},
        {"ColourHex", "ColourLoggedInPrev", TColourField{&S::uvColourLoggedInPrev}},
        {"ColourHex", "ColourLoggedInToday", TColourField{&S::uvColourLoggedInToday}},
        {"ColourHex", "ColourLoggedOut", TColourField{&S::uvColourLoggedOut}},
        {"ColourHex", "ColourMemberInfoForeground", TColourField{&S::uvColourMemberInfoForeground}},
        {"ColourHex", "ColourMemberListBackground",
         TColourField{&S::uvColourMembersListBackground}},
        {"ColourHex", "ColourScreenBackground", TColourField{&S::uvColourScreenBackground}},
        {"ColourHex", "ColourSearchForeground", TColourField{&S::uvColourSearchForeground}},
        {"ColourHex", "ColourSearchLogIn", TColourField{&S::uvColourSearchLogIn}},
        {"ColourHex", "ColourSearchLogOut", TColourField{&S::uvColourSearchLogOut}},
        {"ColourHex", "ColourSelectedMember", TColourField{&S::uvColourSelectedMember}},
        {"ColourHex", "ColourSocial", TColourField{&S::uvColourSocial}},
        {"ColourHex", "ColourVisitor", TColourField{&S::uvColourVisitor}},
        {"Display", "AutoCloseSeconds", &S::DefaultCountdownMax},
        {"Display", "DateFormat", &S::uvDateFormat},
        {"Display", "DateTimeFormat", &S::uvDateTimeFormat},
        {"Display", "KeepFirstAidStatistics", &S::uvKeepFirstAidStatistics},
        {"Display", "NilDate", &S::uvNILDate},
        {"Display", "LargeImageDurn", &S::uvMembersLargeImageDurn},
        {"Display", "PrinterDefaultFontFamily", &S::uvPrinterDefaultFontFamily},
        {"Display", "PrinterDefaultFontSize", &S::uvPrinterDefaultFontSize},
        {"Display", "PrinterHeadingIncrease", &S::uvPrinterHeadingIncrease},
        {"Display", "PrinterHighlightIncrease", &S::uvPrinterHighlightIncrease},
        {"Display", "PrinterPreviewNonModally", &S::uvPrinterPreviewNonModally},
        {"Display", "RecentSoundsNumber", &S::uvRecentSoundsNumber},
        {"Display", "ShedImage", &S::uvShedImage},
        {"Display", "ShortCutsInList", &S::uvDisplayShortcutsInList},
        {"Display", "UseFirstAid", &S::uvUseFirstAid},
        {"Display", "UseMemberMessages", &S::uvUseMessages},
        {"Display", "UseProgressiveSearch", &S::uvUseProgressiveSearch},
        {"Display", "ProgressiveSearchTimeoutTicks", &S::uvProgressiveSearchTimeoutTicks},
        {"Filenames", "AccessFilename", &S::uvAccessFilename},
        {"Filenames", "JokesFilename", &S::uvJokesFilename},
        {"Filenames", "MembersDataFilename", TDataFileName{}},
        {"Filenames", "NewsDirectory", &S::uvNewsDirectory},
        {"Filenames", "NewsFilename", &S::uvNewsFilename},
        {"Filenames", "MembersImagesDirectory", &S::uvMembersImagesDirectory},
        {"Filenames", "MusicDirectory", &S::uvMusicDirectory},
        {"News", "DisplayNews", &S::uvDisplayNews},
        {"News", "FlashNewsMax", &S::uvFlashNewsMax},
        {"Printer", "LogRawPrintout", &S::PrintSystemLogRawPrintout},
        {"Scanner", "CheckDuplicateBarCodes", &S::uvCheckDuplicateBarCodes},
        {"Scanner", "KeyCodeMaximum", &S::uvKeyCodeMax},
        {"Scanner", "KeyCodeMinimum", &S::uvKeyCodeMin},
        {"Scanner", "KeyCodePrefix", &S::uvKeyCodePrefix},
        {"Scanner", "KeyCodeSuffix", &S::uvKeyCodeSuffix},
        {"Scanner", "KeyCodeTimeoutTicks", &S::uvKeyCodeTimeoutTicks},
        {"Scanner", "SecondsSinceLastScanRead", &S::uvSecondsSinceLastScanRead},
        {"ShedDetails", "LogEveryOneOut", &S::uvLogEveryoneOut},
        {"ShedDetails", "ChargeTeaMoney", &S::uvChargeTeaMoney, false},
        {"ShedDetails", "MaxNumberOfFullMembers", &S::uvMaxNumberFullMembers},
        {"ShedDetails", "MaxNumberOfSocialMembers", &S::uvMaxNumberSocialMembers},
        {"ShedDetails", "ShedName", &S::uvShedName},
        {"ShedDetails", "ShedOpenDays", TOpenDays{}},
        {"ShedDetails", "TeaMoneyPerDay", &S::uvTeaMoneyPerDay},
        {"ShedDetails", "AttendanceMinDays", &S::uvAttendanceMinDays},
        {"ShedDetails", "AttendanceMinTime", &S::uvAttendanceMinTime},
        {"Sounds", "CallNews", &S::uvCallNews},
        {"Sounds", "CallQHour", &S::uvCallQHour},
        {"Sounds", "CallQHourExtra36", TExtraPhrase{36}},
        {"Sounds", "CallQHourExtra40", TExtraPhrase{40}},
        {"Sounds", "CallQHourExtra44", TExtraPhrase{44}},
        {"Sounds", "CallQHourExtra48", TExtraPhrase{48}},
        {"Sounds", "CallQHourExtra52", TExtraPhrase{52}},
        {"Sounds", "CallQHourExtra56", TExtraPhrase{56}},
        {"Sounds", "CallQHourExtra60", TExtraPhrase{60}},
        {"Sounds", "CallQHour15", &S::uvSoundQuarters15},
        {"Sounds", "CallQHour30", &S::uvSoundQuarters30},
        {"Sounds", "CallQHour45", &S::uvSoundQuarters45},
        {"Sounds", "CallQHour0", &S::uvSoundQuarters0},
        {"Sounds", "CallJokes", &S::uvCallJokes},
        {"Sounds", "CallCurrency", &S::uvSoundCurrency},
        {"Sounds", "JokesNumber", &S::uvJokeNo},
        {"Sounds", "SoundAwaitingReply", &S::uvSoundAwaitingReply},
        {"Sounds", "SoundAwaitingTimeOut", &S::uvSoundAwaitingTimedOut},
        {"Sounds", "SoundBye", &S::uvSoundBye},
        {"Sounds", "SoundCallAtLogOn", &S::uvSoundCallAtLogOn},
        {"Sounds", "SoundCoordinatorRemove", &S::uvSoundCoordinatorRemove},
        {"Sounds", "SoundCoordinatorSet", &S::uvSoundCoordinatorSet},
        {"Sounds", "SoundDidNotLogOut", &S::uvSoundDidNotLogOut},
        {"Sounds", "SoundFirstAidRemove", &S::uvSoundFirstAidRemove},
        {"Sounds", "SoundFirstAidSet", &S::uvSoundFirstAidSet},
        {"Sounds", "SoundMissingCoordinator", &S::uvSoundMissCoordinator},
        {"Sounds", "SoundMissingFirstAid", &S::uvSoundMissFirstAid},
        {"Sounds", "SoundMusicPlayNo", &S::uvSoundMusicPlayNo},
        {"Sounds", "SoundNewsSinceLast", &S::uvSoundNewsSinceLast},
        {"Sounds", "SoundNewsTest", &S::uvSoundNewsTest},
        {"Sounds", "SoundNewsToday", &S::uvSoundNewsToday},
        {"Sounds", "SoundNewsYesterday", &S::uvSoundNewsYesterday},
        {"Sounds", "SoundNoTeaMoney", &S::uvSoundNoTeaMoney},
        {"Sounds", "SoundRequireCard", &S::uvSoundRequireCard},
        {"Sounds", "SoundSentAMessage", &S::uvSoundSentAMessage},
        {"Sounds", "SoundSetupHolidays", &S::uvSoundSetupHolidays},
        {"Sounds", "SoundSetupTeaMoney", &S::uvSoundSetupTeaMoney},
        {"Sounds", "SoundTeaMoney1", &S::uvSoundTeaMoney1},
        {"Sounds", "SoundTeaMoney2", &S::uvSoundTeaMoneyNone},
        {"Sounds", "SoundTeaMoneyExpired", &S::uvSoundTeaMoneyExpired},
        {"Sounds", "SoundTeaMoneyExpired2", &S::uvSoundTeaMoneyExpired2},
        {"Sounds", "SoundTeaMoneyCredit", &S::uvSoundTeaMoneyCredit},
        {"Sounds", "SoundTeaMoneyPleasePay", &S::uvSoundTeaMoneyPleasePay},
        {"Sounds", "SoundTestScanMissing", &S::uvSoundTestScanMissing},
        {"Sounds", "SoundTestScanOk", &S::uvSoundTestScanOk},
        {"Sounds", "SoundUserInput", &S::uvSoundUserInput},
        {"Sounds", "SoundMusicVolume", &S::uvSoundMusicVolume},
        {"Sounds", "SoundVoice", &S::uvSoundVoice},
        {"Sounds", "SoundWelcome", &S::uvSoundWelcome},
        {"System", "AutoLoadWithWindows", &S::uvAutoLoadWithWindows},
        {"System", "DiskSpaceWarningMB", &S::uvDiskSpaceWarningMB},
        {"KeyCombinations", "Shutdown", &S::uvKeysShutdown},
        {"KeyCombinations", "PrintReports", &S::uvKeysPrintReports},
        {"KeyCombinations", "ImportNews", &S::uvKeysImportNews},
        {"KeyCombinations", "SyncCSV", &S::uvKeysSyncCSV},
        {"KeyCombinations", "AddNewMember", &S::uvKeysAddNewMember},
        {"KeyCombinations", "LowLevelEdit", &S::uvKeysLowLevelEdit},
        {"KeyCombinations", "AllocatePhoto", &S::uvKeysAllocatePhoto},
        {"KeyCombinations", "ExportPhoto", &S::uvKeysExportPhoto},
        {"KeyCombinations", "SetUnfinancial", &S::uvKeysSetUnfinancial},
        {"KeyCombinations", "CheckDupCodes", &S::uvKeysCheckDupCodes},
        {"KeyCombinations", "SetVoice", &S::uvKeysSetVoice},
        {"KeyCombinations", "ValidateInOut", &S::uvKeysValidateInOut},
        {"KeyCombinations", "SystemSetup", &S::uvKeysSystemSetup},
        {"KeyCombinations", "Rollback", &S::uvKeysRollback},
        {"KeyCombinations", "Archive", &S::uvKeysArchive},
    };
    return lvKeys;
}

// Sections rewritten whole at every save; "Colour" and "Fonts" are obsolete
// and go for good.
const char* const ERASED_SECTIONS[] = {"Backups", "ColourHex", "Colour",  "Display", "Filenames",
                                       "Fonts",   "News",      "Scanner", "Sounds"};

// Section and key names are plain char literals in the tables and are widened here one byte to one
// character, so they must stay within Latin-1.
QString Text(const char* pvText) {
    return QString::fromLatin1(pvText);
}

// Fills one setting from the file. The fallback comes from pvDefaults and not from what pvSettings
// already holds, so a missing key resets the setting instead of keeping its earlier value. The row
// for the data file name matches no branch and reads nothing.
void ReadKey(const TIniFile& pvIni, const TSettingKey& pvKey, const TSettings& pvDefaults,
             TSettings& pvSettings) {
    const QString lvSection = Text(pvKey.Section);
    const QString lvKey = Text(pvKey.Key);
    std::visit(
        [&](const auto& pvField) {
            using TField = std::decay_t<decltype(pvField)>;
            // The choice has to be made at compile time: the lambda is built once for each
            // alternative, and a branch such as pvSettings.*pvField would not compile for the
            // marker types.
            if constexpr (std::is_same_v<TField, int TSettings::*>) {
                pvSettings.*pvField = pvIni.ReadInteger(lvSection, lvKey, pvDefaults.*pvField);
            } else if constexpr (std::is_same_v<TField, bool TSettings::*>) {
                pvSettings.*pvField = pvIni.ReadBool(lvSection, lvKey, pvDefaults.*pvField);
            } else if constexpr (std::is_same_v<TField, QString TSettings::*>) {
                pvSettings.*pvField = pvIni.ReadString(lvSection, lvKey, pvDefaults.*pvField);
            } else if constexpr (std::is_same_v<TField, TColourField>) {
                const TColor lvDefault = pvDefaults.*(pvField.Field);
                // A missing key goes the same way as a present one: the default is turned into hex
                // text, handed back by ReadString and parsed again.
                const QString lvText =
                    pvIni.ReadString(lvSection, lvKey, TColourToHexString(lvDefault));
                // Text that does not parse as a colour, such as a mistyped hand edit, gives the
                // default for this one setting and leaves the others alone.
                pvSettings.*(pvField.Field) = HexColourStringToTColor(lvText).value_or(lvDefault);
            } else if constexpr (std::is_same_v<TField, TExtraPhrase>) {
                // The list has no member pointer for a single element, so the element's own
                // default is fetched by the same index that is then set.
                pvSettings.uvCallQHourExtra.SetValue(
                    pvField.Quarter,
                    pvIni.ReadString(lvSection, lvKey,
                                     pvDefaults.uvCallQHourExtra.GetValue(pvField.Quarter)));
            } else if constexpr (std::is_same_v<TField, TOpenDays>) {
                // The list does its own parsing. Its fallback is the fixed list given here, so
                // pvDefaults plays no part for the open days.
                pvSettings.uvShedOpenDays.ReadFromIni(pvIni, lvSection, lvKey, {false});
            }
        },
        pvKey.Field);
}

// The mirror of ReadKey: each type must be written in the form ReadKey expects, or the value will
// not survive a restart. The register is passed in for the one row whose value is not in
// TSettings.
void WriteKey(TIniFile& pvIni, const TSettingKey& pvKey, const TSettings& pvSettings,
              const TMemberRegister& pvRegister) {
    const QString lvSection = Text(pvKey.Section);
    const QString lvKey = Text(pvKey.Key);
    std::visit(
        [&](const auto& pvField) {
            using TField = std::decay_t<decltype(pvField)>;
            if constexpr (std::is_same_v<TField, int TSettings::*>) {
                pvIni.WriteInteger(lvSection, lvKey, pvSettings.*pvField);
            } else if constexpr (std::is_same_v<TField, bool TSettings::*>) {
                pvIni.WriteBool(lvSection, lvKey, pvSettings.*pvField);
            } else if constexpr (std::is_same_v<TField, QString TSettings::*>) {
                pvIni.WriteString(lvSection, lvKey, pvSettings.*pvField);
            } else if constexpr (std::is_same_v<TField, TColourField>) {
                // Written as the same hex text that HexColourStringToTColor takes back at the next
                // load.
                pvIni.WriteString(lvSection, lvKey,
                                  TColourToHexString(pvSettings.*(pvField.Field)));
            } else if constexpr (std::is_same_v<TField, TExtraPhrase>) {
                pvIni.WriteString(lvSection, lvKey,
                                  pvSettings.uvCallQHourExtra.GetValue(pvField.Quarter));
            } else if constexpr (std::is_same_v<TField, TOpenDays>) {
                pvSettings.uvShedOpenDays.WriteToIni(pvIni, lvSection, lvKey);
            } else {
                // This branch is meant for TDataFileName, but it takes every alternative not named
                // above. A new type without its own branch would compile and put the register's
                // file name under its key.
                pvIni.WriteString(lvSection, lvKey, pvRegister.uvMembersDataFilename);
            }
        },
        pvKey.Field);
}

} // namespace

bool LoadFromIni(TIniFile& pvIniFile, TSettings& pvSettings, TMemberRegister& pvRegister) {
    // The copy is made by file name before anything is parsed, so the log shows the file as it was
    // found even when the load then fails.
    LoggingSystemCopyToLogFile(pvIniFile.FileName());
    const bool lvExisted = pvIniFile.Load();
    // A freshly constructed TSettings is the source of the defaults, so a default is changed in
    // that type and not here.
    const TSettings lvDefaults;
    // There is no early return. The reads below still have to run, because they are what fills
    // pvSettings and the register with usable values when the file gives none.
    if (pvIniFile.Unreadable()) {
        LoggingSystemLogMessage(QStringLiteral("LoadFromIni"),
                                QStringLiteral("=== ERROR settings file unreadable, running on "
                                               "defaults and saving nothing: ") +
                                    pvIniFile.FileName() + QStringLiteral(": ") +
                                    pvIniFile.UnreadableReason());
        // Shown as well as logged, since changes made from now on will be lost at the next restart
        // and later refused saves go only to the log.
        PopupError(QStringLiteral("The settings file could not be read:\r\n") +
                   pvIniFile.FileName() + QStringLiteral("\r\n") + pvIniFile.UnreadableReason() +
                   QStringLiteral("\r\n\r\nThe kiosk runs on its default settings and will not "
                                  "save settings until it is restarted with a readable file."));
    }

    // The two access lists are fields of the register, not of TSettings, so they cannot be rows of
    // the table. Each call brings its own three defaults.
    pvRegister.uvAccessColours.ReadFromIni(
        pvIniFile, MACHINE_ACCESS, QStringLiteral("AccessColour"),
        {QStringLiteral("$FF0000"), QStringLiteral("$FFFF00"), QStringLiteral("$008000")});
    pvRegister.uvAccessDescriptions.ReadFromIni(
        pvIniFile, MACHINE_ACCESS, QStringLiteral("AccessDescription"),
        {QStringLiteral("No access"), QStringLiteral("Limited"), QStringLiteral("Unrestricted")});
    for (const TSettingKey& lvKey : SettingKeys()) {
        ReadKey(pvIniFile, lvKey, lvDefaults, pvSettings);
    }
    // The value in the file is only a record: the register is always this file.
    pvRegister.uvMembersDataFilename = MEMBERS_DATA_FILENAME;
    // Both names get the constant whatever the file said. WriteKey later writes the first of them,
    // so a different name typed into the file is replaced at the next save.
    pvRegister.uvMembersDataFilenameINI = MEMBERS_DATA_FILENAME;
    return lvExisted;
}

bool SaveToIni(TIniFile& pvIniFile, const TSettings& pvSettings,
               const TMemberRegister& pvRegister) {
    // Has to be the first step. Memory holds only defaults in this case, and going on would put
    // them over a file whose real contents were never seen.
    if (pvIniFile.NeverRead()) {
        // Said once at start-up; the file on disk keeps the real settings.
        LoggingSystemLogMessage(QStringLiteral("SaveToIni"),
                                QStringLiteral("aborted, the settings file could not be read"));
        return false;
    }
    // Taken from the file on disk under its name, so it must come before Save replaces that file.
    SaveRollbackFile(pvIniFile.FileName(), true);
    // Windows write their geometry to the file as they close; start from the
    // file as it is now so that none of it is lost. A read that fails now
    // refuses this save (below) and is tried again at the next one.
    pvIniFile.Load();
    // Emptied in place, so that the file keeps its order from save to save.
    for (const char* lvSection : ERASED_SECTIONS) {
        // Has to come after the Load above, which would bring the old keys back, and before the
        // writes below, which refill the sections. Keys unknown to the table are lost here: an
        // extra line in "Display" goes, while one in "System" stays, because that section is not
        // in the list.
        pvIniFile.ClearSection(Text(lvSection));
    }
    pvRegister.uvAccessColours.WriteToIni(pvIniFile, MACHINE_ACCESS,
                                          QStringLiteral("AccessColour"));
    pvRegister.uvAccessDescriptions.WriteToIni(pvIniFile, MACHINE_ACCESS,
                                               QStringLiteral("AccessDescription"));
    for (const TSettingKey& lvKey : SettingKeys()) {
        // Skips "ChargeTeaMoney". Its line in "ShedDetails" stays as the user left it, since that
        // section is not emptied.
        if (lvKey.Written) {
            WriteKey(pvIniFile, lvKey, pvSettings, pvRegister);
        }
    }
    // Runs after the writes, when an empty section is one that no row refilled. "Colour" and
    // "Fonts" have no rows and so disappear, while "Backups" has its keys again and keeps its
    // place.
    for (const char* lvSection : ERASED_SECTIONS) {
        if (pvIniFile.Keys(Text(lvSection)).isEmpty()) {
            pvIniFile.EraseSection(Text(lvSection));
        }
    }
    // Until this call the changes are only in pvIniFile's memory, so the file on disk has not yet
    // lost the sections emptied above.
    const SafeSaveResult lvSaved = pvIniFile.Save();
    if (!lvSaved.Ok) {
        LoggingSystemLogMessage(QStringLiteral("SaveToIni"),
                                QStringLiteral("=== ERROR ") + lvSaved.Error);
        PopupError(QStringLiteral("Unable to save the settings:\r\n") + lvSaved.Error);
    }
    // False tells the caller that the settings in memory are not on disk. A later call can try
    // again, as it starts over from a new read of the file.
    return lvSaved.Ok;
}
