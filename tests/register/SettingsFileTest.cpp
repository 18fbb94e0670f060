/*
 * Checks how the program's settings are loaded from the ini file and saved back, including the
 * parts that belong to the register, such as access colours. Tests write ini text into a temporary
 * folder, load it into settings and a register, save, and inspect the values, the file and the
 * popups. The TIniFile object carries state from load to save: if its first read failed, later
 * saves through it are refused. Window geometry reaches the same file by another route, so several
 * tests check that the two do not damage each other.
 */
#include "register/SettingsFile.h"
#include "fakes/ErrorBoxRecorder.h"
#include "fakes/FakeClock.h"
#include "fakes/PopupRecorder.h"
#include "library/gxCommon.h"
#include "library/gxFormGeometry.h"
#include "support/LoggingLibrary.h"
#include "support/RollBack.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    // The rollback settings are global, so they start fresh for each test.
    SettingsFile() { RollBackSettings() = TRollBackSettings(); }

    QString IniPath() const { return FHome.path() + QLatin1Char('/') + INI_FILENAME; }
    void WriteIni(const QByteArray& pvText) const {
        QFile lvFile(IniPath());
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write(pvText);
    }
    QByteArray ReadIni() const {
        QFile lvFile(IniPath());
        return lvFile.open(QIODevice::ReadOnly) ? lvFile.readAll() : QByteArray();
    }
    // Loads the file into fresh settings and saves them back.
    bool LoadAndSave() {
        TIniFile lvIni(IniPath());
        // False means that no settings were read, here because there was no file yet. The save
        // below goes ahead all the same and creates it.
        const bool lvExisted = LoadFromIni(lvIni, FSettings, FRegister);
        EXPECT_TRUE(SaveToIni(lvIni, FSettings, FRegister));
        return lvExisted;
    }

    QTemporaryDir FHome;
    FakeClock FClock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    ErrorBoxRecorder FBoxes;
    PopupRecorder FPopups;
    TSettings FSettings;
    TMemberRegister FRegister{FSettings, FHome.path() + QLatin1Char('/')};
};

TEST_F(SettingsFile, FirstRunWritesEveryKeyWithItsDefault) {
    EXPECT_FALSE(LoadAndSave());
    QFile lvExpected(QStringLiteral(TALLYBOARD_FIXTURES "/FirstRun.ini"));
    ASSERT_TRUE(lvExpected.open(QIODevice::ReadOnly));
    const QByteArray lvWritten = ReadIni();
    // Compares the whole file, so a new key, a changed default or a different order needs a
    // matching change in the fixture.
    EXPECT_EQ(lvWritten, lvExpected.readAll()) << lvWritten.toStdString();
    // This key is read when present but not written, so a first run does not create it.
    EXPECT_FALSE(lvWritten.contains("ChargeTeaMoney"));
    // The space before the line end belongs to the value and must not be trimmed.
    EXPECT_TRUE(lvWritten.contains("BackupPrimaryName=VANTOR_BACK \r\n"));
    EXPECT_EQ(FRegister.uvAccessDescriptions.GetValue(3), QStringLiteral("Unrestricted"));
    EXPECT_TRUE(FPopups.Errors.isEmpty());
}

// One read that fails while saving refuses that save, said; the next save
// reads the file again and goes ahead. A file unreadable from the start is
// never saved over.
TEST_F(SettingsFile, AReadThatFailsDuringASaveIsTriedAgainAtTheNext) {
    EXPECT_FALSE(LoadAndSave());
    TIniFile lvIni(IniPath());
    LoadFromIni(lvIni, FSettings, FRegister);
    const QByteArray lvGood = ReadIni();
    QFile lvFile(IniPath());
    ASSERT_TRUE(lvFile.open(QIODevice::Append));
    // Adds a line of 2 MiB, too long for the reader, so the read that a save starts with fails
    // although the first load went well.
    lvFile.write(QByteArray(2 * 1024 * 1024, 'x'));
    // Closing writes out what QFile still buffers, so the save below sees the whole damaged file.
    lvFile.close();
    FSettings.uvShedName = QStringLiteral("Hillside Shed");
    EXPECT_FALSE(SaveToIni(lvIni, FSettings, FRegister));
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_TRUE(FPopups.Errors[0].startsWith(QStringLiteral("Unable to save the settings")));

    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lvFile.write(lvGood);
    lvFile.close();
    EXPECT_TRUE(SaveToIni(lvIni, FSettings, FRegister)) << "tried again, not switched off";
    EXPECT_TRUE(ReadIni().contains("ShedName=Hillside Shed"));

    ASSERT_TRUE(lvFile.open(QIODevice::Append));
    lvFile.write(QByteArray(2 * 1024 * 1024, 'x'));
    lvFile.close();
    const QByteArray lvUnreadable = ReadIni();
    // A new object whose very first read fails. lvIni had good settings to fall back on, whereas
    // this one has nothing but defaults, so its save must be refused.
    TIniFile lvAtStart(IniPath());
    TSettings lvDefaults;
    LoadFromIni(lvAtStart, lvDefaults, FRegister);
    EXPECT_FALSE(SaveToIni(lvAtStart, lvDefaults, FRegister));
    EXPECT_EQ(ReadIni(), lvUnreadable) << "the defaults never replace the real settings";
}

// Changes one value of several kinds: text with a trailing space, a number, a colour, a switch and
// entries of arrays. They are read into fresh objects, so nothing can survive by staying in
// memory.
TEST_F(SettingsFile, EveryWrittenKeyReadsBackAsSaved) {
    FSettings.uvShedName = QStringLiteral("Riverside Shed ");
    FSettings.uvKeyCodeMin = 2001;
    FSettings.uvColourSocial = 0x123456;
    FSettings.uvUseFirstAid = false;
    FSettings.uvCallQHourExtra.SetValue(44, QStringLiteral("Smoko"));
    FSettings.uvKeysShutdown = QStringLiteral("CI");
    FRegister.uvAccessColours.SetValue(1, QStringLiteral("$010203"));
    TIniFile lvIni(IniPath());
    ASSERT_TRUE(SaveToIni(lvIni, FSettings, FRegister));

    TSettings lvRead;
    TMemberRegister lvRegister(lvRead);
    TIniFile lvAgain(IniPath());
    EXPECT_TRUE(LoadFromIni(lvAgain, lvRead, lvRegister));
    EXPECT_EQ(lvRead.uvShedName, QStringLiteral("Riverside Shed "));
    EXPECT_EQ(lvRead.uvKeyCodeMin, 2001);
    EXPECT_EQ(lvRead.uvColourSocial, 0x123456);
    EXPECT_FALSE(lvRead.uvUseFirstAid);
    EXPECT_EQ(lvRead.uvCallQHourExtra.GetValue(44), QStringLiteral("Smoko"));
    // An entry that was never set reads back as empty text, not as a neighbour's value.
    EXPECT_EQ(lvRead.uvCallQHourExtra.GetValue(40), QString());
    EXPECT_EQ(lvRead.uvKeysShutdown, QStringLiteral("CI"));
    EXPECT_EQ(lvRegister.uvAccessColours.GetValue(1), QStringLiteral("$010203"));
}

// Display, Colour and Fonts are cleared on saving, so unknown keys there disappear. In the other
// sections tested, keys that the save does not write stay as they were.
TEST_F(SettingsFile, ErasedSectionsLoseUnknownKeysKeptSectionsDoNot) {
    WriteIni("[Display]\r\nUnknownKey=1\r\nNilDate=45000\r\n"
             "[ShedDetails]\r\nCustomKey=x\r\nChargeTeaMoney=9473\r\n"
             "[Colour]\r\nOld=1\r\n[Fonts]\r\nF=2\r\n"
             "[FormsData]\r\nMainForm=1,2,3,4\r\n"
             "[MachineAccess]\r\nAccessColour4=$123456\r\n"
             "[KeyCombinations]\r\nShutdown=SI\r\nLocalNote=kept\r\n");
    EXPECT_TRUE(LoadAndSave());
    EXPECT_EQ(FSettings.uvNILDate, 45000);
    EXPECT_EQ(FSettings.uvChargeTeaMoney, 9473);
    EXPECT_EQ(FSettings.uvKeysShutdown, QStringLiteral("SI"));
    // The fourth colour from the file comes on top of the three defaults, so the number of levels
    // can grow.
    EXPECT_EQ(FRegister.uvAccessColours.GetLength(), 4);

    TIniFile lvSaved(IniPath());
    lvSaved.Load();
    EXPECT_FALSE(lvSaved.ValueExists(QStringLiteral("Display"), QStringLiteral("UnknownKey")));
    // NilDate survives the clearing of its section because it was loaded first and then written
    // again.
    EXPECT_EQ(lvSaved.ReadInteger(QStringLiteral("Display"), QStringLiteral("NilDate"), 0), 45000);
    EXPECT_FALSE(lvSaved.SectionExists(QStringLiteral("Colour")));
    EXPECT_FALSE(lvSaved.SectionExists(QStringLiteral("Fonts")));
    EXPECT_TRUE(lvSaved.ValueExists(QStringLiteral("ShedDetails"), QStringLiteral("CustomKey")));
    EXPECT_EQ(
        lvSaved.ReadInteger(QStringLiteral("ShedDetails"), QStringLiteral("ChargeTeaMoney"), 0),
        9473)
        << "not written, but kept";
    EXPECT_TRUE(lvSaved.ValueExists(QStringLiteral("FormsData"), QStringLiteral("MainForm")));
    EXPECT_TRUE(
        lvSaved.ValueExists(QStringLiteral("KeyCombinations"), QStringLiteral("LocalNote")));
    EXPECT_EQ(lvSaved.ReadString(QStringLiteral("MachineAccess"), QStringLiteral("AccessColour4"),
                                 QString()),
              QStringLiteral("$123456"));
    EXPECT_TRUE(QFile::exists(FHome.path() + QStringLiteral("/Rollback/Tallyboard.bak1")))
        << "the file as it was is kept first";
}

// The settings are loaded before the geometry is written, so lvIni does not know about it. A save
// from its loaded content alone would drop the window's position.
TEST_F(SettingsFile, WindowGeometryWrittenSinceLoadingSurvivesASave) {
    TIniFile lvIni(IniPath());
    LoadFromIni(lvIni, FSettings, FRegister);
    SetIniFile(IniPath());
    // A QRect's right edge is left + width - 1, so 10 + 300 - 1 gives the 309 expected below.
    SaveFormSizeToINI(QStringLiteral("MainForm"), QRect(10, 20, 300, 200));
    // Takes back the shared ini path set above, so later tests do not write into this folder.
    ResetgxCommon();
    ASSERT_TRUE(SaveToIni(lvIni, FSettings, FRegister));
    TIniFile lvSaved(IniPath());
    lvSaved.Load();
    EXPECT_EQ(
        lvSaved.ReadInteger(QStringLiteral("FormsData"), QStringLiteral("MainForm.BottomX"), 0),
        309);
}

// Accepting the name would redirect the register to another file. The save also puts the standard
// name back into the ini file.
TEST_F(SettingsFile, AHandEditedDataFileNameHasNoEffect) {
    WriteIni("[Filenames]\r\nMembersDataFilename=Other.dat\r\n");
    LoadAndSave();
    EXPECT_EQ(FRegister.uvMembersDataFilename, QStringLiteral("MembersData.dat"));
    EXPECT_FALSE(FRegister.InRollbackMode());
    EXPECT_TRUE(ReadIni().contains("MembersDataFilename=MembersData.dat\r\n"));
}

TEST_F(SettingsFile, OpenDaysMondayToFriday) {
    WriteIni("[ShedDetails]\r\nShedOpenDays1=0\r\nShedOpenDays2=1\r\nShedOpenDays3=1\r\n"
             "ShedOpenDays4=1\r\nShedOpenDays5=1\r\nShedOpenDays6=1\r\nShedOpenDays7=0\r\n");
    LoadAndSave();
    ASSERT_EQ(FSettings.uvShedOpenDays.GetLength(), 7);
    for (int lvDay = 1; lvDay <= 7; ++lvDay) {
        // Days are numbered from 1 to 7, and the file marks 1 and 7 as closed, so the expected
        // value is true for 2 to 6.
        EXPECT_EQ(FSettings.uvShedOpenDays.GetValue(lvDay), lvDay >= 2 && lvDay <= 6) << lvDay;
    }
    EXPECT_TRUE(ReadIni().contains("ShedOpenDays7=0\r\n"));
}

TEST_F(SettingsFile, ColoursThatCannotBeReadTakeTheKeysDefault) {
    // Covers an empty value, digits that are not hex, too few digits, a plain decimal number and
    // one good value. The first three are rejected one by one, without affecting the other
    // colours.
    WriteIni("[ColourHex]\r\nColourSocial=\r\nColourVisitor=$GG0000\r\nColourUnfinancial=255\r\n"
             "ColourLoggedOut=$12\r\nColourHolidayOn=$0000AA\r\n");
    TIniFile lvIni(IniPath());
    LoadFromIni(lvIni, FSettings, FRegister);
    const TSettings lvDefaults;
    EXPECT_EQ(FSettings.uvColourSocial, lvDefaults.uvColourSocial);
    EXPECT_EQ(FSettings.uvColourVisitor, lvDefaults.uvColourVisitor);
    EXPECT_EQ(FSettings.uvColourLoggedOut, lvDefaults.uvColourLoggedOut);
    EXPECT_EQ(FSettings.uvColourUnfinancial, 255) << "a plain number is a colour value";
    // The text is in the order red, green, blue, while the number holds blue in its third byte.
    // $0000AA is therefore 170 x 65536.
    EXPECT_EQ(FSettings.uvColourHolidayOn, 170 * 65536);
}

TEST_F(SettingsFile, AnUnreadableFileRunsOnDefaultsAndIsNeverSavedOver) {
    const QByteArray lvOriginal =
        "[ShedDetails]\r\nShedName=Riverside\r\nJunk=" + QByteArray(2 * 1024 * 1024, 'x') + "\r\n";
    WriteIni(lvOriginal);
    TIniFile lvIni(IniPath());
    EXPECT_FALSE(LoadFromIni(lvIni, FSettings, FRegister));
    // ShedName stands before the line that is too long, but it is not used either: a failed read
    // applies nothing.
    EXPECT_EQ(FSettings.uvShedName, TSettings().uvShedName) << "defaults";
    ASSERT_EQ(FPopups.Errors.size(), 1);
    EXPECT_TRUE(
        FPopups.Errors.first().startsWith(QStringLiteral("The settings file could not be read:")));
    EXPECT_FALSE(SaveToIni(lvIni, FSettings, FRegister));
    // The refused save adds no second message, unlike a read that first fails during a save.
    EXPECT_EQ(FPopups.Errors.size(), 1) << "said once, at start-up";
    SetIniFile(IniPath());
    // The geometry code opens the file on its own, so it has to make the same refusal.
    SaveFormSizeToINI(QStringLiteral("MainForm"), QRect(1, 2, 300, 200));
    ResetgxCommon();
    EXPECT_EQ(ReadIni(), lvOriginal) << "neither the settings nor a window's geometry replace it";
}

// A reader that splits at LF would see this text as one single line and find no keys.
TEST_F(SettingsFile, CarriageReturnOnlyLineEndsAreRead) {
    WriteIni("[ShedDetails]\rShedName=Riverside\r[Scanner]\rKeyCodeMinimum=2001\r");
    TIniFile lvIni(IniPath());
    LoadFromIni(lvIni, FSettings, FRegister);
    EXPECT_EQ(FSettings.uvShedName, QStringLiteral("Riverside"));
    EXPECT_EQ(FSettings.uvKeyCodeMin, 2001);
}

TEST_F(SettingsFile, ReadingTheSettingsCopiesTheFileIntoTheLog) {
    // The log directory is shared, so it is set before the log opens and cleared once it is
    // closed. The file is read after closing, when its content is complete.
    WriteIni("[ShedDetails]\r\nShedName=Riverside\r\n");
    QTemporaryDir lvLogs;
    TheLoggingSystem().LoggingSystemDirectory = lvLogs.path();
    LoggingSystemInitialize(QStringLiteral("Settings.log"));
    TIniFile lvIni(IniPath());
    LoadFromIni(lvIni, FSettings, FRegister);
    LoggingSystemClose(QStringLiteral("done"));
    TheLoggingSystem().LoggingSystemDirectory.clear();
    QFile lvLog(lvLogs.path() + QStringLiteral("/Settings.log"));
    ASSERT_TRUE(lvLog.open(QIODevice::ReadOnly));
    const QByteArray lvText = lvLog.readAll();
    EXPECT_TRUE(lvText.contains("LoggingSystemCopyToLogFile : StartOfFile"));
    EXPECT_TRUE(lvText.contains("\r\nShedName=Riverside\r\n"));
}

// In the text red comes first, but in the number red is the lowest byte. $FFFF00 is thus 255 + 255
// x 256 = 65535, and 0xC0 becomes $C00000. Text without a $ is read as a decimal number, and text
// that is neither gives no value.
TEST(ColourText, ConversionsBothWays) {
    EXPECT_EQ(HexColourStringToTColor(QStringLiteral("$FFFF00")), 65535);
    EXPECT_EQ(TColourToHexString(65535), QStringLiteral("$FFFF00"));
    EXPECT_EQ(HexColourStringToTColor(QStringLiteral("$0000AA")), 170 * 65536);
    EXPECT_EQ(TColourToHexString(170 * 65536), QStringLiteral("$0000AA"));
    EXPECT_EQ(HexColourStringToTColor(QStringLiteral("255")), 255);
    EXPECT_EQ(TColourToHexString(0xC0), QStringLiteral("$C00000"));
    EXPECT_FALSE(HexColourStringToTColor(QString()).has_value());
    EXPECT_FALSE(HexColourStringToTColor(QStringLiteral("red")).has_value());
}

} // namespace
