/*
 * Fixes the array templates on the element types the program stores, and gives some of them
 * searching, sorting, INI and saving functions. The elements sit in the template base; of the
 * classes here only TResizeInteger adds data, the order recorded by its last Sort. Sorting, INI
 * lists and the saving of a row begin at element 1. The using declarations make base members
 * callable from outside and keep them visible beside overloads of the same name. END_OF_ROW_MARK
 * ties the contents of the number arrays to their SaveToDisk.
 */
#pragma once

#include "library/gxArrayBase.h"
#include "support/IniStore.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TResizeBoolean final : public TgxArray1D<bool, false> {
public:
    using TgxArray1D::TgxArray1D;

    // Hides the base's CopyTo, so that the destination must be the same kind of array. The call
    // has to name TgxArray1D, or the function would call itself.
    void CopyTo(TResizeBoolean& pvDestn) const { TgxArray1D::CopyTo(pvDestn); }
    // Slot 0 counts too.
    bool AnySet(bool pvValue) const;
    void SetAll(bool pvValue);
    void ReadFromIni(const TIniStore& pvIniFile, const QString& pvSection, const QString& pvItem,
                     const QList<bool>& pvDefault);
    void WriteToIni(TIniStore& pvIniFile, const QString& pvSection, const QString& pvItem) const;
};

class TResizeChar final : public TgxArray1D<QChar, false> {
public:
    using TgxArray1D::SearchFor;
    using TgxArray1D::TgxArray1D;

    void CopyTo(TResizeChar& pvDestn) const { TgxArray1D::CopyTo(pvDestn); }
};

class TResizeInteger final : public TgxArray1D<int, true> {
public:
    using TgxArray1D::SearchFor;
    using TgxArray1D::TgxArray1D;

    // FBeforeSort isn't copied: OrderBeforeSort on the destination still goes by that array's own
    // last Sort.
    void CopyTo(TResizeInteger& pvDestn) const { TgxArray1D::CopyTo(pvDestn); }
    // A negative pvIncrement counts down.
    void Increment(int pvIndex, int pvIncrement);
    // Increasing: largest first. Equal values keep their order.
    void Sort(bool pvSortIncreasing);
    // Puts the elements back where they were before the last Sort.
    void OrderBeforeSort();
    // The index of the element ranking pvSkip + 1 from the largest; -1 if there
    // is none. The array keeps its order.
    int GetMaxValue(int pvSkip);

private:
    // FBeforeSort[k] is the index that the element now in k had before the last Sort; slot 0 is
    // unused. Nothing but Sort and GetMaxValue renews it, so call OrderBeforeSort once, before
    // elements are moved in another way. A second call would shuffle them again.
    std::vector<int> FBeforeSort;
};

class TResizeString final : public TgxArray1D<QString, true> {
public:
    using TgxArray1D::TgxArray1D;

    void CopyTo(TResizeString& pvDestn) const { TgxArray1D::CopyTo(pvDestn); }
    // pvStartAt0 lets slot 0 take part, so 0 can be a match; test for -1 to see that nothing was
    // found.
    int SearchFor(const QString& pvValue, bool pvStartAt0 = false, bool pvCaseFold = false) const;
    // The first element that occurs inside pvValue (or, with the reverse
    // lookup, that pvValue occurs inside).
    int SearchForIn(const QString& pvValue, bool pvIgnoreCase = false,
                    bool pvAlsoUseReverseLookup = false) const;
    // Smallest first by code unit.
    void Sort(bool pvIgnoreCase);
    // The result has at least as many elements as pvDefault, whatever the file holds.
    void ReadFromIni(const TIniStore& pvIniFile, const QString& pvSection, const QString& pvItem,
                     const QStringList& pvDefault);
    void WriteToIni(TIniStore& pvIniFile, const QString& pvSection, const QString& pvItem) const;
};

class TResizeCharX2 final : public TgxArray2D<QChar> {
public:
    using TgxArray2D::Clear;
    using TgxArray2D::CopyTo;
    using TgxArray2D::DeleteByIndex1;
    using TgxArray2D::DeleteByIndex2;
    using TgxArray2D::InsertByIndex1;
    using TgxArray2D::LoadFromDisk;
    using TgxArray2D::TgxArray2D;

    // Without an index this is the number of rows, with one it is the length of that row.
    int GetLength() const { return RowCount(); }
    int GetLength(int pvIndex1) const { return RowLength(pvIndex1); }
    int GetRealLength(int pvIndex1) const { return RowLength(pvIndex1); }
    // Empties one row. Declaring it would hide the base's Clear, which the using declaration above
    // brings back.
    void Clear(int pvIndex1) { ClearRow(pvIndex1); }
    // Sets the slots for rows, while the form with two arguments sets the length of a single row.
    void TrimLength(int pvNewLength) { SetRowSlots(pvNewLength); }
    void TrimLength(int pvIndex1, int pvLength) { SetRowLength(pvIndex1, pvLength); }
    void SaveToDisk(TextLineWriter& pvFile) const;
};

class TResizeDoubleX2 final : public TgxArray2D<double> {
public:
    using TgxArray2D::Clear;
    using TgxArray2D::CopyTo;
    using TgxArray2D::DeleteByIndex1;
    using TgxArray2D::DeleteByIndex2;
    using TgxArray2D::InsertByIndex2;
    using TgxArray2D::LoadFromDisk;
    using TgxArray2D::TgxArray2D;

    int GetLength(int pvIndex1) const { return RowLength(pvIndex1); }
    int GetRealLength(int pvIndex1) const { return RowLength(pvIndex1); }
    void Clear(int pvIndex1) { ClearRow(pvIndex1); }
    void TrimLength(int pvIndex1, int pvLength) { SetRowLength(pvIndex1, pvLength); }
    // pvNoDecimals goes to the writing of each value and to SaveRows alike.
    void SaveToDisk(TextLineWriter& pvFile, int pvNoDecimals) const;
};

class TResizeIntegerX2 final : public TgxArray2D<int> {
public:
    using TgxArray2D::Clear;
    using TgxArray2D::CopyTo;
    using TgxArray2D::DeleteByIndex1;
    using TgxArray2D::DeleteByIndex2;
    using TgxArray2D::LoadFromDisk;
    using TgxArray2D::TgxArray2D;

    // Index 0 answers the number of rows.
    int GetLength(int pvIndex1) const { return pvIndex1 == 0 ? RowCount() : RowLength(pvIndex1); }
    // The same answer as GetLength(0).
    int GetLength2() const { return RowCount(); }
    // Hands 0 on to RowLength as a row, unlike GetLength.
    int GetRealLength(int pvIndex1) const { return RowLength(pvIndex1); }
    void Clear(int pvIndex1) { ClearRow(pvIndex1); }
    void TrimLength(int pvIndex1, int pvLength) { SetRowLength(pvIndex1, pvLength); }
    // Leaves out the rest of a row from an END_OF_ROW_MARK on, unless the mark is in column 1.
    void SaveToDisk(TextLineWriter& pvFile) const;
};

// An element that ends a row early when saved.
inline constexpr int END_OF_ROW_MARK = -999999;

// Element access only: these exist so that bound controls can reach every kind.
template <typename T> class TgxElementArray1D final : private TgxArray1D<T, false> {
public:
    using TgxArray1D<T, false>::TgxArray1D;
    using TgxArray1D<T, false>::GetValue;
    using TgxArray1D<T, false>::SetValue;
};
// The base is public here, so what TgxArray2D itself makes public stays callable. Over int it is
// another type than TResizeIntegerX2, which lets TgxBindingTarget tell the two apart.
template <typename T> class TgxElementArray2D final : public TgxArray2D<T> {
public:
    using TgxArray2D<T>::TgxArray2D;
    using TgxArray2D<T>::RowCount;
    using TgxArray2D<T>::RowLength;
};

using TResizeDouble = TgxElementArray1D<double>;
using TResizeLongint = TgxElementArray1D<int>;
using TResizeBooleanX2 = TgxElementArray2D<bool>;
using TResizeLongintX2 = TgxElementArray2D<int>;
using TResizeStringX2 = TgxElementArray2D<QString>;
using TResizeIntegerX3 = TgxArray3D<int>;
using TResizeStringX3 = TgxArray3D<QString>;
