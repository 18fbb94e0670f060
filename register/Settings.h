/*
 * Holds the program's settings as public fields, each with a default from its initialiser here or
 * from the constructor. TMemberRegister keeps a const reference to such an object and reads it at
 * each use, so a changed value counts from the next call on, and the object has to outlive the
 * register. The two constants at the end give the range of quarter-hours that the constructor
 * fills with phrases.
 */
#pragma once

#include "library/gxAutoArrays.h"
#include "support/ColourText.h"

#include <QString>

// Every setting of "Tallyboard.ini" with its default. A default-constructed
// object holds the defaults, which the reader falls back on for missing keys.
struct TSettings {
    // Sets the fields that have no initialiser below. The month comes from the clock, so objects
    // built in different months do not hold quite the same defaults.
    TSettings();

    // Backups
    int uvBackupCurrentNumber = 1;
    // No day of a week, month or year has the number -1, so it cannot be mistaken for one.
    int uvBackupLastDayDone = -1;
    int uvBackupLastMonthSwapped; // the current month
    int uvBackupNumberBackups = 2;
    QString uvBackupPrimaryName = QStringLiteral("VANTOR_BACK ");

    // ColourHex
    TColor uvColourUnfinancial;
    // The colours get their values in the constructor's initialiser list. A new colour needs an
    // entry there, placed in the order of declaration, because members are initialised in that
    // order whatever the list says.
    TColor uvColourHolidayEntered;
    TColor uvColourHolidayOn;
    TColor uvColourLinksBackground;
    TColor uvColourLinksForeground;
    TColor uvColourLoggedInPrev;
    TColor uvColourLoggedInToday;
    TColor uvColourLoggedOut;
    TColor uvColourMemberInfoForeground;
    TColor uvColourMembersListBackground;
    TColor uvColourScreenBackground;
    TColor uvColourSearchForeground;
    TColor uvColourSearchLogIn;
    TColor uvColourSearchLogOut;
    TColor uvColourSelectedMember;
    TColor uvColourSocial;
    TColor uvColourVisitor;

    // Display
    int DefaultCountdownMax = 55;
    // Here "mmm" is the month, and in the next pattern "mm" after the hour is the minutes. Qt's
    // own patterns write the month as "MMM", so these strings cannot go to QDate::toString()
    // unchanged.
    QString uvDateFormat = QStringLiteral("ddd dd mmm yyyy");
    QString uvDateTimeFormat = QStringLiteral("hh:mm ddd dd mmm yyyy");
    bool uvKeepFirstAidStatistics = true;
    // Loading the register puts this number in place of a holiday date of 0, and the next save
    // stores it. Changing the setting later does not convert the dates already stored, as only
    // zeros are replaced.
    int uvNILDate = 44000;
    int uvMembersLargeImageDurn = 5000;
    QString uvPrinterDefaultFontFamily = QStringLiteral("Consolas");
    int uvPrinterDefaultFontSize = 10;
    int uvPrinterHeadingIncrease = 3;
    int uvPrinterHighlightIncrease = 2;
    bool uvPrinterPreviewNonModally = false;
    int uvRecentSoundsNumber = 20;
    QString uvShedImage = QStringLiteral("Logo.png");
    bool uvDisplayShortcutsInList = true;
    bool uvUseFirstAid = true;
    bool uvUseMessages = true;
    bool uvUseProgressiveSearch = true;
    int uvProgressiveSearchTimeoutTicks = 10000;

    // Filenames (relative to the home directory)
    QString uvAccessFilename;
    QString uvJokesFilename = QStringLiteral("Jokes.dat");
    QString uvNewsDirectory = QStringLiteral("NewsFiles");
    QString uvNewsFilename = QStringLiteral("News.txt");
    QString uvMembersImagesDirectory = QStringLiteral("MembersImages");
    QString uvMusicDirectory = QStringLiteral("Music");

    // News
    bool uvDisplayNews = true;
    int uvFlashNewsMax = 12;

    // Printer
    bool PrintSystemLogRawPrintout = true;

    // Scanner
    bool uvCheckDuplicateBarCodes = true;
    int uvKeyCodeMax = 1250;
    int uvKeyCodeMin = 1001;
    int uvKeyCodePrefix = 0;
    int uvKeyCodeSuffix = 0;
    int uvKeyCodeTimeoutTicks = 50;
    int uvSecondsSinceLastScanRead = 5;

    // ShedDetails
    bool uvLogEveryoneOut = true;
    int uvChargeTeaMoney = 0; // read, never written
    int uvMaxNumberFullMembers = 100;
    int uvMaxNumberSocialMembers = 20;
    QString uvShedName;
    // Qt's QDate::dayOfWeek() counts differently, with Monday as 1 and Sunday as 7. Converting
    // takes day % 7 + 1: Sunday 7 becomes 1, and Saturday 6 becomes 7.
    TResizeBoolean uvShedOpenDays{false}; // 1 = Sunday ... 7 = Saturday
    int uvTeaMoneyPerDay = 2;
    int uvAttendanceMinDays = 4;
    int uvAttendanceMinTime = 180;

    // Sounds
    bool uvCallNews = true;
    bool uvCallQHour = true;
    // The index is hour * 4 + minute / 15, so 13:30 is 52 + 2 = 54. The constructor fills 36, 40
    // and so on up to 60.
    TResizeString uvCallQHourExtra{QString()}; // by quarter-hour of the day: 36 = 9:00
    // The space at the end belongs to the phrase, here and in others below: it keeps text joined
    // after it a separate word. uvSoundDidNotLogOut has its space in front instead.
    QString uvSoundQuarters15 = QStringLiteral("Quarter past ");
    QString uvSoundQuarters30 = QStringLiteral("Half past ");
    QString uvSoundQuarters45 = QStringLiteral("Quarter to ");
    QString uvSoundQuarters0 = QStringLiteral("o'clock ");
    bool uvCallJokes = true;
    QString uvSoundCurrency = QStringLiteral("Dollars");
    int uvJokeNo = 1;
    QString uvSoundAwaitingReply = QStringLiteral("Awaiting reply from ");
    QString uvSoundAwaitingTimedOut = QStringLiteral("No reply from ");
    QString uvSoundBye = QStringLiteral("Good bye, drive safely");
    QString uvSoundCallAtLogOn;
    QString uvSoundCoordinatorRemove = QStringLiteral("Clear as Coordinator");
    QString uvSoundCoordinatorSet = QStringLiteral("Set as Coordinator");
    QString uvSoundDidNotLogOut = QStringLiteral(" You did not log out");
    QString uvSoundFirstAidRemove = QStringLiteral("Clear as First Aid");
    QString uvSoundFirstAidSet = QStringLiteral("Set as First Aid");
    QString uvSoundMissCoordinator = QStringLiteral("No one has been set as Coordinator");
    QString uvSoundMissFirstAid = QStringLiteral("No one has been set as First Aid Officer");
    int uvSoundMusicPlayNo = 0;
    QString uvSoundNewsSinceLast = QStringLiteral("News updated since you last logged out");
    QString uvSoundNewsTest = QStringLiteral("Test call for News");
    QString uvSoundNewsToday = QStringLiteral("News updated today");
    QString uvSoundNewsYesterday = QStringLiteral("News updated yesterday");
    QString uvSoundNoTeaMoney = QStringLiteral("No tea money today!");
    QString uvSoundRequireCard = QStringLiteral("Card required for this action");
    QString uvSoundSentAMessage = QStringLiteral("You have mail!!! from: ");
    QString uvSoundSetupHolidays = QStringLiteral("Setting up holidays for ");
    QString uvSoundSetupTeaMoney = QStringLiteral("Setting up pre-paid tea money for ");
    QString uvSoundTeaMoney1 = QStringLiteral("You have pre-paid tea money, today is day ");
    QString uvSoundTeaMoneyNone = QStringLiteral("Please deposit daily payment for today");
    QString uvSoundTeaMoneyExpired =
        QStringLiteral("Warning: your pre-paid tea money has expired!");
    QString uvSoundTeaMoneyExpired2 =
        QStringLiteral("Use \"Setup pre-paid tea money\" link to renew");
    QString uvSoundTeaMoneyCredit = QStringLiteral("You are in credit for");
    QString uvSoundTeaMoneyPleasePay = QStringLiteral("Please deposit ");
    QString uvSoundTestScanMissing = QStringLiteral("Test scan: unallocated bar code");
    QString uvSoundTestScanOk = QStringLiteral("Test scan: Ok");
    QString uvSoundUserInput = QStringLiteral("Cannot process bar code, user input in progress");
    int uvSoundMusicVolume = 5;
    int uvSoundVoice = 1;
    QString uvSoundWelcome = QStringLiteral("Welcome");

    // System
    bool uvAutoLoadWithWindows = true;
    // Below this much free space (in MB; or ten times the register, if more)
    // the door warns once a day that the disk is nearly full.
    int uvDiskSpaceWarningMB = 500;

    // KeyCombinations: the keys held while an administrative command is
    // chosen ("C" Ctrl, "S" Shift, "I" Insert).
    QString uvKeysShutdown = QStringLiteral("CS");
    QString uvKeysPrintReports = QStringLiteral("CS");
    QString uvKeysImportNews = QStringLiteral("CS");
    QString uvKeysSyncCSV = QStringLiteral("CS");
    QString uvKeysAddNewMember = QStringLiteral("CS");
    // Three keys together, Ctrl, Shift and Insert, where most commands ask for two. System setup,
    // rollback and archive have the same default.
    QString uvKeysLowLevelEdit = QStringLiteral("CSI");
    QString uvKeysAllocatePhoto = QStringLiteral("CS");
    QString uvKeysExportPhoto = QStringLiteral("CS");
    QString uvKeysSetUnfinancial = QStringLiteral("CS");
    QString uvKeysCheckDupCodes = QStringLiteral("CS");
    QString uvKeysSetVoice = QStringLiteral("CS");
    QString uvKeysValidateInOut = QStringLiteral("CS");
    QString uvKeysSystemSetup = QStringLiteral("CSI");
    QString uvKeysRollback = QStringLiteral("CSI");
    QString uvKeysArchive = QStringLiteral("CSI");
};

// The quarter-hours of the full hours that have an extra phrase: 9:00 to 15:00.
inline constexpr int FIRST_EXTRA_QUARTER = 36;
// 15:00 itself is included: (60 - 36) / 4 + 1 = 7 full hours, one for each phrase in the
// constructor. A loop over the range has to run up to and including this value in steps of 4.
inline constexpr int LAST_EXTRA_QUARTER = 60;
