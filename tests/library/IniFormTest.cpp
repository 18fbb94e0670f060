/*
 * Reads and writes resizable arrays as numbered INI keys, with an in-memory store standing in for
 * a file. A key is a prefix plus an index counted from 1, such as Item1. Reading walks upward
 * until a key is missing, and the defaults supply the first values when their keys are absent.
 * Writing stops at the array's real length and leaves other keys as they were.
 */
#include "fakes/MemoryIniStore.h"
#include "library/gxAutoArrays.h"

#include <gtest/gtest.h>

namespace {

const QString SECTION = QStringLiteral("Colours");

TEST(IniForm, DefaultsFirstThenKeysUntilOneIsMissing) {
    MemoryIniStore lvIni;
    lvIni.WriteString(SECTION, QStringLiteral("Item1"), QStringLiteral("one"));
    lvIni.WriteString(SECTION, QStringLiteral("Item2"), QStringLiteral("two"));
    lvIni.WriteString(SECTION, QStringLiteral("Item3"), QStringLiteral("three"));
    // Item5 sits behind the gap at Item4, so the load must end with length 3 and never reach
    // "five".
    lvIni.WriteString(SECTION, QStringLiteral("Item5"), QStringLiteral("five"));

    TResizeString lvItems{QString()};
    // This makes the array longer than the data to come. GetValue(9) is empty after the load,
    // which shows that reading replaces the old contents instead of merging into them.
    lvItems.SetValue(9, QStringLiteral("old"));
    lvItems.ReadFromIni(lvIni, SECTION, QStringLiteral("Item"),
                        {QStringLiteral("d1"), QStringLiteral("d2")});
    EXPECT_EQ(lvItems.GetRealLength(), 3) << "Item4 is missing, so reading stops there";
    EXPECT_EQ(lvItems.GetValue(3), QStringLiteral("three"));
    EXPECT_EQ(lvItems.GetValue(9), QString());

    MemoryIniStore lvEmpty;
    // With no keys stored, the two defaults become items 1 and 2, and the length drops from 3 to
    // 2.
    lvItems.ReadFromIni(lvEmpty, SECTION, QStringLiteral("Item"),
                        {QStringLiteral("d1"), QStringLiteral("d2")});
    EXPECT_EQ(lvItems.GetRealLength(), 2);
    EXPECT_EQ(lvItems.GetValue(2), QStringLiteral("d2"));
}

TEST(IniForm, BooleansReadAsIntegersAndWriteAsDigits) {
    MemoryIniStore lvIni;
    lvIni.WriteString(SECTION, QStringLiteral("Flag1"), QStringLiteral("0"));
    lvIni.WriteString(SECTION, QStringLiteral("Flag2"), QStringLiteral("5"));
    lvIni.WriteString(SECTION, QStringLiteral("Flag3"), QStringLiteral("1"));
    lvIni.WriteString(SECTION, QStringLiteral("Flag4"), QStringLiteral("0"));
    lvIni.WriteString(SECTION, QStringLiteral("Flag5"), QStringLiteral("yes"));

    TResizeBoolean lvFlags(false);
    // The two defaults cover Flag1 and Flag2, where the text is read as a number, so "5" is true
    // and the stored "0" beats the default true. Flag3 to Flag5 lie beyond them and follow the
    // stricter rule.
    lvFlags.ReadFromIni(lvIni, SECTION, QStringLiteral("Flag"), {true, false});
    ASSERT_EQ(lvFlags.GetRealLength(), 5);
    EXPECT_FALSE(lvFlags.GetValue(1));
    EXPECT_TRUE(lvFlags.GetValue(2)) << "any integer but 0 is true";
    EXPECT_TRUE(lvFlags.GetValue(3));
    EXPECT_FALSE(lvFlags.GetValue(4));
    EXPECT_FALSE(lvFlags.GetValue(5)) << "beyond the defaults only a leading 1 is true";

    MemoryIniStore lvOut;
    lvFlags.WriteToIni(lvOut, SECTION, QStringLiteral("Flag"));
    // The 5 read for Flag2 comes out as 1, because the array keeps only true or false. The odd
    // case of the key also relies on the store ignoring case.
    EXPECT_EQ(lvOut.ReadString(SECTION, QStringLiteral("flag2"), QString()), QStringLiteral("1"));
    EXPECT_EQ(lvOut.ReadString(SECTION, QStringLiteral("FLAG4"), QString()), QStringLiteral("0"));
    EXPECT_EQ(lvOut.Count(), 5);
}

TEST(IniForm, WriteToIniWritesUpToTheLengthAndDeletesNothing) {
    MemoryIniStore lvIni;
    lvIni.WriteString(SECTION, QStringLiteral("Name7"), QStringLiteral("stale"));
    TResizeString lvNames{QString()};
    lvNames.SetValue(1, QStringLiteral("Ann"));
    lvNames.SetValue(2, QStringLiteral("Bob"));
    // An empty string at the end adds no key: the count of 3 is Name1, Name2 and the stale Name7.
    lvNames.SetValue(3, QString());
    lvNames.WriteToIni(lvIni, SECTION, QStringLiteral("Name"));
    EXPECT_EQ(lvIni.Count(), 3);
    EXPECT_EQ(lvIni.ReadString(SECTION, QStringLiteral("Name2"), QString()), QStringLiteral("Bob"));
    EXPECT_EQ(lvIni.ReadString(SECTION, QStringLiteral("Name7"), QString()),
              QStringLiteral("stale"));
}

} // namespace
