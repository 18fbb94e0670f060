/*
 * Converts between typed variables and the text shown or typed for them, and applies the case
 * rules for names. GetTextString and SetTextString take a binding, which is a plain variable or an
 * array with its indexes, and a kind that says how to treat the value. A kind that does not suit
 * the variable gives empty text or stores nothing. Number limits, the beep, the case conversion
 * and the excluded names also shape the result; the last three are shared settings, which the
 * fixture resets after each test.
 */
#include "library/gxCommon.h"

#include <gtest/gtest.h>

namespace {

class TypedText : public ::testing::Test {
protected:
    TypedText() {
        // The callback holds this fixture's address to count beeps, so it must not be called after
        // the fixture is gone.
        SetBeepProcedure([this] { ++FBeeps; });
    }
    // Empties the excluded names and puts the case conversion back to P, so one test's settings do
    // not reach the next.
    ~TypedText() override { ResetgxCommon(); }
    int FBeeps = 0;
};

TEST_F(TypedText, GetTextStringByKind) {
    bool lvFlag = true;
    QChar lvChar = u'x';
    int lvNumber = 12345;
    quint16 lvWord = 65535;
    double lvReal = 3.14159;
    // The trailing spaces are there to be dropped: this reads back as "Shed", and as "Sh" with a
    // length of 2.
    QString lvText = QStringLiteral("Shed   ");
    TResizeIntegerX2 lvGrid(0);
    lvGrid.SetValue(2, 3, -7);
    TResizeString lvNames{QString()};
    lvNames.SetValue(4, QStringLiteral("Margaret"));
    TResizeDoubleX2 lvTimes(0.0);
    lvTimes.SetValue(1, 2, 46000.5);
    TResizeStringX3 lvCube{QString()};
    lvCube.SetValue(1, 2, 3, QStringLiteral("deep"));

    // True is written as -1, the same text that SetTextString accepts as true for this kind.
    EXPECT_EQ(GetTextString(&lvFlag, GX_BOOLEAN_VALUE), QStringLiteral("-1"));
    EXPECT_EQ(GetTextString(&lvChar, GX_CHARACTER), QStringLiteral("x"));
    EXPECT_EQ(GetTextString(&lvNumber, GX_INTEGER_NUMBER), QStringLiteral("12345"));
    // The third argument limits the number of characters, so 12345 is cut to 123 rather than
    // rounded or refused.
    EXPECT_EQ(GetTextString(&lvNumber, GX_INTEGER_NUMBER, 3), QStringLiteral("123"));
    EXPECT_EQ(GetTextString(&lvNumber, GX_LONGINT_NUMBER), QStringLiteral("12345"));
    EXPECT_EQ(GetTextString(&lvWord, GX_WORD_NUMBER), QStringLiteral("65535"));
    // For reals the fourth argument gives the decimals: 3.14159 with 2 becomes 3.14.
    EXPECT_EQ(GetTextString(&lvReal, GX_REAL_NUMBER, 15, 2), QStringLiteral("3.14"));
    EXPECT_EQ(GetTextString(&lvText, GX_LONG_STRING), QStringLiteral("Shed"));
    EXPECT_EQ(GetTextString(&lvText, GX_LONG_STRING, 2), QStringLiteral("Sh"));
    EXPECT_EQ(GetTextString(TgxBinding(&lvGrid, 2, 3), GX_INTEGER_NUMBER), QStringLiteral("-7"));
    EXPECT_EQ(GetTextString(TgxBinding(&lvNames, 4), GX_LONG_STRING), QStringLiteral("Margaret"));
    EXPECT_EQ(GetTextString(TgxBinding(&lvTimes, 1, 2), GX_REAL_NUMBER, 10, 1),
              QStringLiteral("46000.5"));
    EXPECT_EQ(GetTextString(TgxBinding(&lvCube, 1, 2, 3), GX_LONG_STRING), QStringLiteral("deep"));
    EXPECT_EQ(GetTextString(&lvFlag, GX_CHECKBOX), QString()) << "other kinds give nothing";
}

TEST_F(TypedText, AWrongKindNeitherReadsNorWritesThroughAnotherType) {
    int lvNumber = 5;
    QString lvText = QStringLiteral("keep");
    TResizeInteger lvIntegers(0);
    EXPECT_EQ(GetTextString(&lvNumber, GX_LONG_STRING), QString());
    // Even two integer types are kept apart: a word needs a quint16, and reading an int through it
    // would touch the wrong number of bytes.
    EXPECT_EQ(GetTextString(&lvNumber, GX_WORD_NUMBER), QString());
    EXPECT_EQ(GetTextString(TgxBinding(&lvIntegers, 1), GX_WORD_NUMBER), QString());
    SetTextString(QStringLiteral("99"), &lvText, GX_INTEGER_NUMBER);
    SetTextString(QStringLiteral("text"), &lvNumber, GX_LONG_STRING);
    EXPECT_EQ(lvText, QStringLiteral("keep"));
    EXPECT_EQ(lvNumber, 5);
    SetTextString(QStringLiteral("1"), TgxBinding(&lvIntegers), GX_INTEGER_NUMBER);
    EXPECT_EQ(lvIntegers.GetRealLength(), 0) << "an array binding without an index stores nothing";
    // An empty binding has no target at all; the call only has to return without writing anywhere.
    SetTextString(QStringLiteral("1"), TgxBinding(), GX_INTEGER_NUMBER);
}

TEST_F(TypedText, IntegerLimitsBeepAndClamp) {
    struct Case {
        const char* Text;
        int Min;
        int Max;
        int Stored;
        int Beeps;
    };
    // A limit of 0 means no limit on that side: "5" with minimum 10 and maximum 0 becomes 10, and
    // "-30" with minimum -10 becomes -10, with one beep each. A maximum of -1 behaves differently:
    // -3 is kept although the minimum is 0, and 7 is stored as 0 without a beep. Text that is not
    // a number also stores 0 silently, and spaces around a number are ignored.
    const Case lvCases[] = {
        {"5", 10, 0, 10, 1}, {"50", 0, 20, 20, 1}, {"15", 10, 20, 15, 0},   {"abc", 0, 0, 0, 0},
        {"7", 0, -1, 0, 0},  {"-3", 0, -1, -3, 0}, {"-30", -10, 0, -10, 1}, {" 42 ", 0, 0, 42, 0},
    };
    for (const Case& lvCase : lvCases) {
        FBeeps = 0;
        // 999 is no expected result, so a call that stored nothing would fail the check, even for
        // "abc".
        int lvValue = 999;
        SetTextString(QString::fromUtf8(lvCase.Text), &lvValue, GX_INTEGER_NUMBER, 0, 0, false,
                      lvCase.Min, lvCase.Max);
        EXPECT_EQ(lvValue, lvCase.Stored) << lvCase.Text;
        EXPECT_EQ(FBeeps, lvCase.Beeps) << lvCase.Text;
    }

    TResizeInteger lvArray(0);
    // The word kind can write to an integer array, although reading that pairing gives empty text
    // in the test above. The maximum applies here too, so 70 becomes 60.
    SetTextString(QStringLiteral("70"), TgxBinding(&lvArray, 3), GX_WORD_NUMBER, 0, 0, false, 0,
                  60);
    EXPECT_EQ(lvArray.GetValue(3), 60);
    quint16 lvWord = 0;
    SetTextString(QStringLiteral("123"), &lvWord, GX_WORD_NUMBER);
    EXPECT_EQ(lvWord, 123);
}

TEST_F(TypedText, SetTextStringByKind) {
    bool lvFlag = false;
    SetTextString(QStringLiteral("-1"), &lvFlag, GX_BOOLEAN_VALUE);
    EXPECT_TRUE(lvFlag);
    SetTextString(QStringLiteral("1"), &lvFlag, GX_BOOLEAN_VALUE);
    EXPECT_FALSE(lvFlag) << "only -1 is true";
    // Check boxes use 1 for true where the plain boolean kind uses -1, so the same text "1" gives
    // opposite results under the two kinds.
    SetTextString(QStringLiteral("1"), &lvFlag, GX_CHECKBOX_BOOLEAN);
    EXPECT_TRUE(lvFlag);
    SetTextString(QStringLiteral("0"), &lvFlag, GX_CHECKBOX_BOOLEAN);
    EXPECT_FALSE(lvFlag);
    TResizeBooleanX2 lvFlags2(false);
    SetTextString(QStringLiteral("1"), TgxBinding(&lvFlags2, 1, 1), GX_CHECKBOX_BOOLEAN);
    EXPECT_FALSE(lvFlags2.GetValue(1, 1)) << "a 2-D check box binding stores nothing";

    QChar lvChar = u'x';
    // A character variable cannot be empty, so empty text is stored as a space.
    SetTextString(QString(), &lvChar, GX_CHARACTER);
    EXPECT_EQ(lvChar, u' ');
    // Only the first character is kept, and the true argument asks for proper case, so "abc" gives
    // A.
    SetTextString(QStringLiteral("abc"), &lvChar, GX_CHARACTER, 0, 0, true);
    EXPECT_EQ(lvChar, u'A');
    SetTextString(QStringLiteral("q"), &lvChar, GX_COMBOBOX_CHAR);
    EXPECT_EQ(lvChar, u'q');

    int lvNumber = 3;
    SetTextString(QStringLiteral("x"), &lvNumber, GX_COMBOBOX_NUMBER);
    EXPECT_EQ(lvNumber, 0);
    SetTextString(QStringLiteral("2000000000"), &lvNumber, GX_LONGINT_NUMBER, 0, 0, false, 0, 5);
    EXPECT_EQ(lvNumber, 2000000000) << "longints have no limits";

    double lvReal = 1.0;
    // Empty text and text that is not a number both overwrite the old value with 0. The variable
    // holds 1.0 and later 2.5 beforehand, so a skipped store would be noticed.
    SetTextString(QString(), &lvReal, GX_REAL_NUMBER);
    EXPECT_EQ(lvReal, 0.0);
    SetTextString(QStringLiteral("2.5"), &lvReal, GX_REAL_NUMBER);
    EXPECT_EQ(lvReal, 2.5);
    SetTextString(QStringLiteral("lots"), &lvReal, GX_REAL_NUMBER);
    EXPECT_EQ(lvReal, 0.0);

    TResizeStringX2 lvNotes{QString()};
    SetTextString(QStringLiteral("mcdonald"), TgxBinding(&lvNotes, 2, 1), GX_LONG_STRING, 0, 0,
                  true);
    EXPECT_EQ(lvNotes.GetValue(2, 1), QStringLiteral("McDonald"));
    QString lvText;
    SetTextString(QStringLiteral("as typed"), &lvText, GX_COMBOBOX_STRING);
    EXPECT_EQ(lvText, QStringLiteral("as typed"));
    // This kind takes no typed text, so the earlier value has to survive.
    SetTextString(QStringLiteral("ignored"), &lvText, GX_DEFAULT_VALUE);
    EXPECT_EQ(lvText, QStringLiteral("as typed"));
}

TEST_F(TypedText, ProperCaseRules) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // A letter is raised at the start of the text, after a space, apostrophe, hyphen, dot or
    // slash, and after a leading Mc or Mac. Other letters are never lowered, so "JOHN SMITH" stays
    // as it is. The accented first letter of "élan" is not raised, while the v of "vital" is.
    const Case lvCases[] = {
        {"o'brien", "O'Brien"},
        {"mcdonald", "McDonald"},
        {"macleod", "MacLeod"},
        {"mary-jane smith", "Mary-Jane Smith"},
        {"JOHN SMITH", "JOHN SMITH"},
        {"a.b/c", "A.B/C"},
        {"", ""},
        {"élan vital", "élan Vital"},
    };
    for (const Case& lvCase : lvCases) {
        QString lvValue = QString::fromUtf8(lvCase.In);
        ProperCase(lvValue);
        EXPECT_EQ(lvValue, QString::fromUtf8(lvCase.Out)) << lvCase.In;
    }

    SetCaseConversion(u'U');
    QString lvUpper = QStringLiteral("smith");
    ProperCase(lvUpper);
    EXPECT_EQ(lvUpper, QStringLiteral("SMITH"));
    // L does not mean lower case: the text stays exactly as typed.
    SetCaseConversion(u'L');
    QString lvLeft = QStringLiteral("sMiTh");
    ProperCase(lvLeft);
    EXPECT_EQ(lvLeft, QStringLiteral("sMiTh"));
}

TEST_F(TypedText, ExcludedNamesKeepTheirListedCase) {
    ExcludedConversionNames().SetValue(1, QStringLiteral("van"));
    // Entries 2 and 3 both match "machin" when case is ignored. The lower index must win; applying
    // entry 3 afterwards would give "Machin".
    ExcludedConversionNames().SetValue(2, QStringLiteral("MacHin"));
    ExcludedConversionNames().SetValue(3, QStringLiteral("Machin"));
    QString lvValue = QStringLiteral("ludwig van beethoven");
    ProperCase(lvValue);
    EXPECT_EQ(lvValue, QStringLiteral("Ludwig van Beethoven"));

    QString lvMachin = QStringLiteral("machin");
    ProperCase(lvMachin);
    EXPECT_EQ(lvMachin, QStringLiteral("MacHin")) << "only the first matching entry applies";

    // The fixture's destructor calls this again, so a second reset in a row must do no harm.
    ResetgxCommon();
    EXPECT_EQ(ExcludedConversionNames().GetRealLength(), 0);
    EXPECT_EQ(CaseConversion(), u'P');
}

} // namespace
