/*
 * Checks how TIniFile parses, changes and writes back INI text, and what it does when the file on
 * disk is absent or cannot be read. The parsing tests work in memory through FromText and ToText;
 * the last part of the path, Load and Save, runs against real files in a temporary folder. A
 * failed Load has two meanings here: after an absent file Save may create it, after an unreadable
 * one Save must refuse. Expected output is compared byte for byte, so spacing, blank lines and
 * CRLF ends are part of the contract.
 */
#include "support/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The file name is only a placeholder, as callers of this helper never load or save. The parse
// result is dropped, so a test that cares about it calls TIniFile::FromText itself.
TIniFile FromText(const char* pvText) {
    TIniFile lvIni(QStringLiteral("unused.ini"));
    lvIni.FromText(QByteArray(pvText));
    return lvIni;
}

TEST(IniFile, FindsSectionsAndKeysInAnyCaseAndReadsValuesAsWritten) {
    // Blanks around the key in " Count = 7" are not part of its name, yet the blank that ends
    // VANTOR_BACK must stay in the value. The header is spelled [display] and is asked for as
    // Display.
    const TIniFile lvIni = FromText("[Backups]\r\nBackupPrimaryName=VANTOR_BACK \r\n"
                                    " Count = 7\r\n[display]\r\nDateFormat=ddd dd\r\n");
    EXPECT_EQ(
        lvIni.ReadString(QStringLiteral("BACKUPS"), QStringLiteral("backupprimaryname"), QString()),
        QStringLiteral("VANTOR_BACK "))
        << "the trailing space survives";
    EXPECT_EQ(lvIni.ReadInteger(QStringLiteral("Backups"), QStringLiteral("count"), 0), 7);
    EXPECT_EQ(lvIni.ReadString(QStringLiteral("Display"), QStringLiteral("DateFormat"), QString()),
              QStringLiteral("ddd dd"));
    EXPECT_EQ(lvIni.ReadString(QStringLiteral("Display"), QStringLiteral("Missing"),
                               QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(
        lvIni.ReadString(QStringLiteral("Nowhere"), QStringLiteral("Key"), QStringLiteral("dflt")),
        QStringLiteral("dflt"));
}

TEST(IniFile, IntegersAndBooleans) {
    // Hex text is taken as a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 is the lowest int.
    // Decimal text must fit an int: 3000000000 is above 2147483647 and falls back to the default,
    // 99. The lowest int is written as -2147483647 - 1 because 2147483648 itself does not fit an
    // int literal.
    const struct {
        const char* Text;
        int Expected;
    } lvCases[] = {{"12", 12},
                   {"-5", -5},
                   {"$1F", 31},
                   {"0x10", 16},
                   {"$FFFFFFFF", -1},
                   {" 42 ", 42},
                   {"abc", 99},
                   {"", 99},
                   {"12abc", 99},
                   {"$", 99},
                   {"--3", 99},
                   {"99999999999", 99},
                   {"3000000000", 99},
                   {"2147483647", 2147483647},
                   {"-2147483648", -2147483647 - 1},
                   {"$80000000", -2147483647 - 1}};
    for (const auto& lvCase : lvCases) {
        EXPECT_EQ(IniTextToInteger(QString::fromLatin1(lvCase.Text), 99), lvCase.Expected)
            << lvCase.Text;
    }
    // Any non-zero integer counts as true. For On and Off the default is the opposite of the
    // expected answer, so falling back to it would fail the test.
    TIniFile lvIni = FromText("[S]\r\nOn=5\r\nOff=0\r\nOdd=yes\r\n");
    EXPECT_TRUE(lvIni.ReadBool(QStringLiteral("S"), QStringLiteral("On"), false));
    EXPECT_FALSE(lvIni.ReadBool(QStringLiteral("S"), QStringLiteral("Off"), true));
    EXPECT_TRUE(lvIni.ReadBool(QStringLiteral("S"), QStringLiteral("Odd"), true))
        << "an unreadable value takes the default";
    lvIni.WriteBool(QStringLiteral("S"), QStringLiteral("On"), false);
    EXPECT_EQ(lvIni.ReadString(QStringLiteral("S"), QStringLiteral("On"), QString()),
              QStringLiteral("0"));
}

TEST(IniFile, WritesInPlaceKeepsFileOrderAndErasesSections) {
    // The comment stands before the first header and so belongs to a section with an empty name.
    // ToText puts one blank line between sections, which is why a blank line follows the comment
    // in the result although the input has none.
    TIniFile lvIni = FromText("; kept comment\r\n[First]\r\nA=1\r\nB=2\r\n\r\n[Second]\r\nC=3\r\n");
    // Lower-case names find the existing entry, and the file keeps its own spelling: the line
    // becomes A=one under [First], not a new a=one.
    lvIni.WriteString(QStringLiteral("first"), QStringLiteral("a"), QStringLiteral("one"));
    lvIni.WriteString(QStringLiteral("First"), QStringLiteral("Z"), QStringLiteral("last"));
    // A line break inside a value would split the entry when read back. CR and LF each turn into a
    // space, so "two\r\nlines" is written with two spaces.
    lvIni.WriteString(QStringLiteral("Third"), QStringLiteral("D"), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(lvIni.ToText(), QByteArray("; kept comment\r\n\r\n[First]\r\nA=one\r\nB=2\r\nZ=last"
                                         "\r\n\r\n[Second]\r\nC=3\r\n\r\n[Third]\r\nD=two  lines"
                                         "\r\n"));
    lvIni.EraseSection(QStringLiteral("SECOND"));
    EXPECT_FALSE(lvIni.SectionExists(QStringLiteral("Second")));
    // The empty first name is the section that holds the leading comment; erasing Second leaves it
    // and the order of the others alone.
    EXPECT_EQ(lvIni.Sections(),
              (QStringList{QString(), QStringLiteral("First"), QStringLiteral("Third")}));
    EXPECT_EQ(lvIni.Keys(QStringLiteral("First")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Z")}));
}

TEST(IniFile, LoadsAndSavesTheWholeFile) {
    QTemporaryDir lvFolder;
    const QString lvPath = lvFolder.path() + QStringLiteral("/Tallyboard.ini");
    TIniFile lvIni(lvPath);
    EXPECT_FALSE(lvIni.Load()) << "a missing file is an empty one";
    lvIni.WriteInteger(QStringLiteral("Scanner"), QStringLiteral("KeyCodeMinimum"), 1001);
    ASSERT_TRUE(lvIni.Save().Ok);

    // A second object has nothing in memory, so the value it returns can only come from the saved
    // file.
    TIniFile lvAgain(lvPath);
    EXPECT_TRUE(lvAgain.Load());
    EXPECT_EQ(lvAgain.ReadInteger(QStringLiteral("Scanner"), QStringLiteral("KeyCodeMinimum"), 0),
              1001);
    QFile lvFile(lvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvFile.readAll(), QByteArray("[Scanner]\r\nKeyCodeMinimum=1001\r\n"));
}

TEST(IniFile, EveryKindOfLineEndReadsTheSame) {
    // The last round uses a lone CR, where a reader that splits on LF alone would see the whole
    // text as one line.
    for (const char* lvEnd : {"\r\n", "\n", "\r"}) {
        const QByteArray lvText = QByteArray("[ShedDetails]") + lvEnd + "ShedName=Riverside" +
                                  lvEnd + "[Scanner]" + lvEnd + "KeyCodeMinimum=1001" + lvEnd;
        TIniFile lvIni(QStringLiteral("unused.ini"));
        ASSERT_TRUE(lvIni.FromText(lvText));
        EXPECT_EQ(
            lvIni.ReadString(QStringLiteral("ShedDetails"), QStringLiteral("ShedName"), QString()),
            QStringLiteral("Riverside"))
            << QByteArray(lvEnd).toHex().toStdString();
        EXPECT_EQ(lvIni.ReadInteger(QStringLiteral("Scanner"), QStringLiteral("KeyCodeMinimum"), 0),
                  1001);
    }
}

TEST(IniFile, ALineThatIsNotAKeyStaysAsItWasAndNeverBecomesOne) {
    // The first two lines have nothing but blanks before their first equals sign, so they have no
    // key name. Dropping that sign on writing would turn the first into ChargeTeaMoney=9473, a
    // real key at the next load.
    TIniFile lvIni = FromText("[Tea]\r\n =ChargeTeaMoney=9473\r\n=Bare\r\nNoEquals\r\n");
    EXPECT_TRUE(lvIni.Keys(QStringLiteral("Tea")).isEmpty());
    EXPECT_EQ(lvIni.ReadString(QStringLiteral("Tea"), QStringLiteral("ChargeTeaMoney"),
                               QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(lvIni.ToText(),
              QByteArray("[Tea]\r\n =ChargeTeaMoney=9473\r\n=Bare\r\nNoEquals\r\n"));
}

TEST(IniFile, AFileThatExistsButCannotBeReadIsNeverSavedOver) {
    QTemporaryDir lvFolder;
    const QString lvPath = lvFolder.path() + QStringLiteral("/Tallyboard.ini");
    QFile lvFile(lvPath);
    ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
    // The value alone is 2097152 bytes, enough to pass the length limit that the reason text below
    // speaks of.
    const QByteArray lvOriginal = "[ShedDetails]\r\nShedName=" + QByteArray(2 * 1024 * 1024, 'x');
    lvFile.write(lvOriginal);
    lvFile.close();

    TIniFile lvIni(lvPath);
    EXPECT_FALSE(lvIni.Load());
    EXPECT_TRUE(lvIni.Unreadable());
    EXPECT_TRUE(lvIni.UnreadableReason().contains(QStringLiteral("longer than")));
    // This changes only the copy in memory. Were Save to go ahead, the whole original would be
    // replaced by this single default entry.
    lvIni.WriteString(QStringLiteral("ShedDetails"), QStringLiteral("ShedName"),
                      QStringLiteral("Default Shed"));
    const SafeSaveResult lvSaved = lvIni.Save();
    EXPECT_FALSE(lvSaved.Ok);
    EXPECT_TRUE(lvSaved.Error.startsWith(QStringLiteral("not saved over")));
    ASSERT_TRUE(lvFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(lvFile.readAll(), lvOriginal);
    lvFile.close();

    // A file the process has no right to read (not as root, who may read all).
    if (::geteuid() != 0) {
        ASSERT_TRUE(lvFile.open(QIODevice::WriteOnly));
        lvFile.write("[A]\r\nB=1\r\n");
        lvFile.close();
        // Write permission stays, so only reading fails. The refusal to save must therefore come
        // from the failed Load, not from a failed write.
        lvFile.setPermissions(QFileDevice::WriteOwner);
        TIniFile lvLocked(lvPath);
        EXPECT_FALSE(lvLocked.Load());
        EXPECT_TRUE(lvLocked.Unreadable());
        EXPECT_FALSE(lvLocked.Save().Ok);
    }
}

} // namespace
