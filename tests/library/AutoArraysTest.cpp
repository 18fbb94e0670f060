/*
 * Pins down how the self-growing arrays behave in one, two and three dimensions, so that code
 * relying on their edge cases keeps working. Values count from slot 1, with a slot 0 beneath them
 * that most calls pass over. Reading outside an array gives its default and leaves its size alone,
 * while writing outside grows it and fills the gap with that default. Two lengths follow from
 * this: GetRealLength counts the slots held, and GetLength may leave out defaults at the end. The
 * helpers IntegersOf and Values turn lists into arrays and back for the comparisons.
 */
#include "library/gxAutoArrays.h"

#include <gtest/gtest.h>

namespace {

// Goes by the real length, so defaults at the end are shown too; slot 0 is left out.
std::vector<int> Values(const TResizeInteger& pvArray) {
    std::vector<int> lvValues;
    for (int i = 1; i <= pvArray.GetRealLength(); ++i) {
        lvValues.push_back(pvArray.GetValue(i));
    }
    return lvValues;
}

// The first value lands in slot 1. The default plays no part in the values given, but fills the
// slots that later growth adds.
TResizeInteger IntegersOf(std::initializer_list<int> pvValues, int pvDefault = 0) {
    TResizeInteger lvArray(pvDefault);
    int i = 1;
    for (const int lvValue : pvValues) {
        lvArray.SetValue(i++, lvValue);
    }
    return lvArray;
}

TEST(AutoArrays, ReadsOutsideGiveTheDefaultAndWritesGrowWithIt) {
    TResizeInteger lvArray(0);
    EXPECT_EQ(lvArray.GetValue(5), 0);
    EXPECT_EQ(lvArray.GetRealLength(), 0);

    lvArray.SetValue(3, 7);
    EXPECT_EQ(lvArray.GetRealLength(), 3);
    EXPECT_EQ(lvArray.GetValue(1), 0);
    EXPECT_EQ(lvArray.GetValue(2), 0);
    EXPECT_EQ(lvArray.GetLength(), 3);

    // All three slots now hold the default, so GetLength falls from 3 to 0 while the slots
    // themselves stay.
    lvArray.SetValue(3, 0);
    EXPECT_EQ(lvArray.GetLength(), 0);
    EXPECT_EQ(lvArray.GetRealLength(), 3);

    TResizeInteger lvMinusOne(-1);
    lvMinusOne.SetValue(4, 9);
    EXPECT_EQ(lvMinusOne.GetValue(2), -1) << "grown slots hold the default";
    EXPECT_EQ(lvMinusOne.GetValue(0), -1) << "slot 0 holds the default after growth";
}

TEST(AutoArrays, LengthIgnoresTrailingDefaultsOnlyForIntegersAndStrings) {
    TResizeString lvStrings(QStringLiteral(" "));
    lvStrings.SetValue(1, QStringLiteral("Ann"));
    // Slot 3 is written with the default and slot 2 was filled with it, so only "Ann" counts
    // towards GetLength. The characters and booleans below get the same treatment and keep their
    // full length.
    lvStrings.SetValue(3, QStringLiteral(" "));
    EXPECT_EQ(lvStrings.GetLength(), 1);
    EXPECT_EQ(lvStrings.GetRealLength(), 3);

    TResizeChar lvChars(u' ');
    lvChars.SetValue(3, u' ');
    EXPECT_EQ(lvChars.GetLength(), 3);

    TResizeBoolean lvBooleans(false);
    lvBooleans.SetValue(2, false);
    EXPECT_EQ(lvBooleans.GetLength(), 2);
}

TEST(AutoArrays, ForceTrimInsertDelete) {
    TResizeInteger lvArray = IntegersOf({1, 2, 3}, 9);
    // ForceLength goes both ways: here it grows 3 slots to 5 with the default 9, and below it cuts
    // 2 to 1.
    lvArray.ForceLength(5);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{1, 2, 3, 9, 9}));
    lvArray.TrimLength(7);
    EXPECT_EQ(lvArray.GetRealLength(), 5) << "TrimLength never grows";
    lvArray.TrimLength(2);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{1, 2}));
    lvArray.ForceLength(1);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{1}));

    lvArray = IntegersOf({1, 2, 3}, 9);
    // Opens a slot holding the default and moves the rest up. Index 5 on the next insert is length
    // + 1, which appends.
    lvArray.Insert(2);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{1, 9, 2, 3}));
    lvArray.Insert(5);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{1, 9, 2, 3, 9}));
    lvArray.Insert(7);
    lvArray.Insert(0);
    EXPECT_EQ(lvArray.GetRealLength(), 5) << "indexes outside 1..length+1 do nothing";

    lvArray.Delete(1);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{9, 2, 3, 9}));
    // Past the end, so nothing is removed.
    lvArray.Delete(9);
    EXPECT_EQ(lvArray.GetRealLength(), 4);

    TResizeInteger lvEmpty(4);
    // In an empty array index 1 is length + 1, so this is allowed and adds one default slot.
    lvEmpty.Insert(1);
    EXPECT_EQ(Values(lvEmpty), (std::vector<int>{4}));
    TResizeInteger lvNothing;
    lvNothing.Delete(1);
    EXPECT_EQ(lvNothing.GetRealLength(), 0);
}

TEST(AutoArrays, SearchFor) {
    TResizeInteger lvEmpty(0);
    // Slot 1 does not exist here, but reading it gives the default 0, which matches. An answer of
    // 1 is therefore no proof that the array holds anything.
    EXPECT_EQ(lvEmpty.SearchFor(0), 1) << "index 1 is always tried";
    EXPECT_EQ(lvEmpty.SearchFor(5), -1);

    const TResizeInteger lvArray = IntegersOf({4, 8, 8});
    // Of equal values the lowest index is answered.
    EXPECT_EQ(lvArray.SearchFor(8), 2);
    EXPECT_EQ(lvArray.SearchFor(3), -1);

    // Braces, because round brackets here would declare a function instead of an array.
    TResizeString lvNames{QString()};
    lvNames.SetValue(0, QStringLiteral("zero"));
    lvNames.SetValue(1, QStringLiteral("Smith"));
    lvNames.SetValue(2, QStringLiteral("Jones"));
    EXPECT_EQ(lvNames.SearchFor(QStringLiteral("Jones")), 2);
    EXPECT_EQ(lvNames.SearchFor(QStringLiteral("JONES")), -1);
    // The second argument lets the search begin at slot 0, and the third ignores case.
    EXPECT_EQ(lvNames.SearchFor(QStringLiteral("JONES"), false, true), 2);
    EXPECT_EQ(lvNames.SearchFor(QStringLiteral("zero")), -1);
    EXPECT_EQ(lvNames.SearchFor(QStringLiteral("zero"), true), 0);
}

TEST(AutoArrays, SearchForInLooksBothWays) {
    TResizeString lvWords(QStringLiteral("-"));
    lvWords.SetValue(1, QStringLiteral("Grinder"));
    lvWords.SetValue(2, QStringLiteral("lathe"));
    const QString lvLine = QStringLiteral("Wood Lathe 2");
    // Looks for an entry inside the text given. "lathe" is not in "Wood Lathe 2" letter for
    // letter, and is found once the second argument ignores case.
    EXPECT_EQ(lvWords.SearchForIn(lvLine), -1);
    EXPECT_EQ(lvWords.SearchForIn(lvLine, true), 2);
    EXPECT_EQ(lvWords.SearchForIn(QStringLiteral("grind"), false, false), -1);
    // The third argument also looks the other way, for the text inside an entry: "Grind" is in
    // "Grinder". This direction ignores case even with the second argument false, as "GRIND"
    // shows.
    EXPECT_EQ(lvWords.SearchForIn(QStringLiteral("Grind"), false, true), 1);
    EXPECT_EQ(lvWords.SearchForIn(QStringLiteral("GRIND"), false, true), 1);
}

TEST(AutoArrays, IntegerSortKeepsEqualValuesInOrderAndCanBeUndone) {
    TResizeInteger lvArray = IntegersOf({3, 9, 9, 1});
    // True sorts from high to low, false from low to high.
    lvArray.Sort(true);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{9, 9, 3, 1}));
    // Puts the values back in the order they had before the sort, and does so again after the
    // second one.
    lvArray.OrderBeforeSort();
    EXPECT_EQ(Values(lvArray), (std::vector<int>{3, 9, 9, 1}));

    lvArray.Sort(false);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{1, 3, 9, 9}));
    lvArray.OrderBeforeSort();
    EXPECT_EQ(Values(lvArray), (std::vector<int>{3, 9, 9, 1}));
}

TEST(AutoArrays, GetMaxValueAnswersIndexesAndKeepsOrder) {
    TResizeInteger lvArray = IntegersOf({3, 9, 9, 1});
    // The argument is a rank from 0 and the answer an index, not a value: rank 0 is the 9 in slot
    // 2 and rank 1 the equal 9 in slot 3, so ties go by slot. A rank past the last gives -1.
    EXPECT_EQ(lvArray.GetMaxValue(0), 2);
    EXPECT_EQ(lvArray.GetMaxValue(1), 3);
    EXPECT_EQ(lvArray.GetMaxValue(2), 1);
    EXPECT_EQ(lvArray.GetMaxValue(3), 4);
    EXPECT_EQ(lvArray.GetMaxValue(4), -1);
    EXPECT_EQ(Values(lvArray), (std::vector<int>{3, 9, 9, 1}));
}

TEST(AutoArrays, StringSortByCodeUnitWithOptionalCaseFolding) {
    TResizeString lvNames{QString()};
    const QStringList lvInput = {QStringLiteral("bob"), QStringLiteral("Zed"),
                                 QStringLiteral("alf"), QStringLiteral(" ,Never")};
    for (int i = 0; i < lvInput.size(); ++i) {
        lvNames.SetValue(i + 1, lvInput[i]);
    }
    // By code unit the space (32) comes before "Z" (90), and capitals before small letters (97
    // on). With true, case is ignored and "Zed" moves behind "bob".
    lvNames.Sort(false);
    EXPECT_EQ(lvNames.GetValue(1), QStringLiteral(" ,Never"));
    EXPECT_EQ(lvNames.GetValue(2), QStringLiteral("Zed"));
    EXPECT_EQ(lvNames.GetValue(3), QStringLiteral("alf"));
    lvNames.Sort(true);
    EXPECT_EQ(lvNames.GetValue(2), QStringLiteral("alf"));
    EXPECT_EQ(lvNames.GetValue(3), QStringLiteral("bob"));
    EXPECT_EQ(lvNames.GetValue(4), QStringLiteral("Zed"));
}

TEST(AutoArrays, CopyToCopiesStorageButNotDefaultOrName) {
    const TResizeInteger lvSource = IntegersOf({5, 6}, 1);
    TResizeInteger lvDestn(7, QStringLiteral("Other"));
    lvDestn.SetValue(9, 9);
    // The nine slots of the destination are replaced, not overlaid, so two remain. Slot 3 then
    // reads as 7, the destination's own default, and not the source's 1.
    lvSource.CopyTo(lvDestn);
    EXPECT_EQ(Values(lvDestn), (std::vector<int>{5, 6}));
    EXPECT_EQ(lvDestn.GetValue(3), 7);
    EXPECT_EQ(lvDestn.InstanceName(), QStringLiteral("Other"));

    // Copying an empty array empties the destination.
    TResizeInteger().CopyTo(lvDestn);
    EXPECT_EQ(lvDestn.GetRealLength(), 0);
}

TEST(AutoArrays, BooleanAnySetAndSetAllIncludeSlotZero) {
    TResizeBoolean lvFlags(false);
    EXPECT_FALSE(lvFlags.AnySet(false)) << "no slots at all";
    // Writing slot 2 also creates slots 0 and 1 with false, which is why both values are found
    // below.
    lvFlags.SetValue(2, true);
    EXPECT_TRUE(lvFlags.AnySet(true));
    EXPECT_TRUE(lvFlags.AnySet(false)) << "slot 0 and slot 1 hold false";
    lvFlags.SetAll(true);
    EXPECT_FALSE(lvFlags.AnySet(false));
    EXPECT_TRUE(lvFlags.GetValue(0));
}

TEST(AutoArrays, IntegerIncrement) {
    TResizeInteger lvCounts(0);
    lvCounts.SetValue(2, 5);
    lvCounts.Increment(2, 3);
    // Slot 4 does not exist yet: it is counted up from the default, and slot 3 is filled on the
    // way.
    lvCounts.Increment(4, 1);
    EXPECT_EQ(Values(lvCounts), (std::vector<int>{0, 8, 0, 1}));
}

TEST(AutoArrays2D, NewRowsAreFilledAndRowsGrowToTheElement) {
    TResizeDoubleX2 lvTimes(0.0);
    // Creates rows 1 to 3, each with two elements, although just one element is written.
    lvTimes.SetValue(3, 2, 45000.5);
    EXPECT_EQ(lvTimes.GetLength(1), 2) << "new rows get as many elements as the column";
    EXPECT_EQ(lvTimes.GetLength(3), 2);
    EXPECT_EQ(lvTimes.GetValue(3, 2), 45000.5);
    EXPECT_EQ(lvTimes.GetValue(3, 1), 0.0);
    EXPECT_EQ(lvTimes.GetValue(4, 1), 0.0);
    EXPECT_EQ(lvTimes.GetValue(3, 9), 0.0);

    // Growing a row that exists widens that row alone, so row 3 keeps its two elements.
    lvTimes.SetValue(1, 5, 1.0);
    EXPECT_EQ(lvTimes.GetLength(1), 5);
    EXPECT_EQ(lvTimes.GetLength(3), 2);
}

TEST(AutoArrays2D, RowOperations) {
    TResizeIntegerX2 lvGrid(0);
    lvGrid.SetValue(1, 3, 13);
    lvGrid.SetValue(2, 1, 21);
    lvGrid.SetValue(3, 2, 32);
    // Row 0 asks for the number of rows. GetLength2 gives the width of the widest, here row 1.
    EXPECT_EQ(lvGrid.GetLength(0), 3);
    EXPECT_EQ(lvGrid.GetLength2(), 3);

    // Removes element 1 of row 1, so the 13 moves from place 3 to place 2.
    lvGrid.DeleteByIndex2(1, 1);
    EXPECT_EQ(lvGrid.GetLength(1), 2);
    EXPECT_EQ(lvGrid.GetValue(1, 2), 13);

    // Removes the whole of row 2, and the old row 3 with its 32 becomes row 2.
    lvGrid.DeleteByIndex1(2);
    EXPECT_EQ(lvGrid.GetLength(0), 2);
    EXPECT_EQ(lvGrid.GetValue(2, 2), 32);

    // Unlike TrimLength on a one-dimensional array, this one grows a row: from 2 elements to 4,
    // filled with the default.
    lvGrid.TrimLength(2, 4);
    EXPECT_EQ(lvGrid.GetLength(2), 4);
    EXPECT_EQ(lvGrid.GetValue(2, 4), 0);
    lvGrid.Clear(2);
    EXPECT_EQ(lvGrid.GetLength(2), 0);
    EXPECT_EQ(lvGrid.GetLength(0), 2) << "clearing a row keeps it";

    TResizeCharX2 lvChars(u' ');
    lvChars.SetValue(1, 1, u'a');
    lvChars.SetValue(2, 1, u'b');
    // The new row is empty, without even default elements, and "b" moves to row 3.
    lvChars.InsertByIndex1(2);
    EXPECT_EQ(lvChars.GetLength(), 3);
    EXPECT_EQ(lvChars.GetLength(2), 0);
    EXPECT_EQ(lvChars.GetValue(3, 1), u'b');
    lvChars.TrimLength(1);
    EXPECT_EQ(lvChars.GetLength(), 1);

    TResizeDoubleX2 lvTimes(0.0);
    lvTimes.SetValue(1, 2, 2.0);
    // Shifts within row 1 only: the 2.0 moves from place 2 to place 3.
    lvTimes.InsertByIndex2(1, 1);
    EXPECT_EQ(lvTimes.GetLength(1), 3);
    EXPECT_EQ(lvTimes.GetValue(1, 3), 2.0);
}

TEST(AutoArrays2D, CopyWholeAndRowByRow) {
    TResizeIntegerX2 lvSource(0);
    lvSource.SetValue(1, 1, 11);
    lvSource.SetValue(3, 1, 31);
    lvSource.Clear(2);

    TResizeIntegerX2 lvDestn(0);
    lvDestn.SetValue(5, 1, 99);
    // Replaces the destination whole, so its row 5 is gone and reads as the default. The empty row
    // 2 arrives as an empty row.
    lvSource.CopyTo(lvDestn);
    EXPECT_EQ(lvDestn.GetValue(1, 1), 11);
    EXPECT_EQ(lvDestn.GetLength(2), 0);
    EXPECT_EQ(lvDestn.GetValue(3, 1), 31);
    EXPECT_EQ(lvDestn.GetValue(5, 1), 0);

    TResizeIntegerX2 lvRows(0);
    // Copies row 3 of the source to row 5 of the destination, which grows to five rows to hold it.
    lvSource.CopyTo(3, 5, lvRows);
    EXPECT_EQ(lvRows.GetLength(0), 5);
    EXPECT_EQ(lvRows.GetValue(5, 1), 31);
    lvSource.CopyTo(2, 5, lvRows);
    EXPECT_EQ(lvRows.GetLength(5), 0) << "an empty source row empties the destination row";
}

TEST(AutoArrays3D, ElementAccessGrowsEveryDimension) {
    TResizeStringX3 lvCube(QStringLiteral("-"));
    // One write makes the array reach 2, 3 and 4 in its three dimensions. The neighbours made on
    // the way and the places beyond, such as 7, both read as the default.
    lvCube.SetValue(2, 3, 4, QStringLiteral("x"));
    EXPECT_EQ(lvCube.GetValue(2, 3, 4), QStringLiteral("x"));
    EXPECT_EQ(lvCube.GetValue(2, 3, 1), QStringLiteral("-"));
    EXPECT_EQ(lvCube.GetValue(1, 1, 1), QStringLiteral("-"));
    EXPECT_EQ(lvCube.GetValue(7, 1, 1), QStringLiteral("-"));
}

} // namespace
