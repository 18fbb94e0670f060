/*
 * Holds the longer functions of the auto array classes: sorting, searching, INI lists and saving
 * to disk. An INI list is stored as one key per element, and both kinds of list are read by the
 * shared ReadItemsFromIni, which takes the class's own conversions as lambdas. The integer sort
 * records where each element came from in FBeforeSort, which OrderBeforeSort and GetMaxValue then
 * rely on. The two-dimensional arrays are saved through SaveRows, to which each class hands a
 * function that writes one row. Elements count from 1 in all of this, and slot 0 is touched only
 * where a function says so.
 */
#include "library/gxAutoArrays.h"

#include <utility>

namespace {
// Passed to ReadString as the fallback, so getting it back means that there is no such key. A key
// that holds this very text ends the list as well.
const QString MISSING_KEY = QStringLiteral("ZZZZZZ");

// Item "Col" with index 3 gives the key "Col3". Reading and writing must both build their keys
// here, or a saved list is not found again.
QString ItemKey(const QString& pvItem, int pvIndex) {
    return pvItem + QString::number(pvIndex);
}

// The INI form: the given defaults first, then further keys until one is missing.
template <typename TArray, typename TDefaults, typename ReadKnown, typename FromText>
void ReadItemsFromIni(TArray& pvArray, const TIniStore& pvIniFile, const QString& pvSection,
                      const QString& pvItem, const TDefaults& pvDefault, ReadKnown pvReadKnown,
                      FromText pvFromText) {
    pvArray.Clear();
    int lvLast = 0;
    // The defaults are a list from 0 and the elements count from 1, so pvDefault[0] goes to
    // element 1. A key missing in this range doesn't end the reading, it just takes its default.
    for (int i = 1; i <= pvDefault.size(); ++i) {
        pvArray.SetValue(i, pvReadKnown(ItemKey(pvItem, i), pvDefault[i - 1]));
        lvLast = i;
    }
    // Goes on after the defaults and stops at the first gap. With two defaults and the keys 3, 4
    // and 6 in the file, elements 3 and 4 are added and 6 is never looked at.
    for (int i = lvLast + 1;; ++i) {
        const QString lvText = pvIniFile.ReadString(pvSection, ItemKey(pvItem, i), MISSING_KEY);
        if (lvText == MISSING_KEY) {
            break;
        }
        pvArray.SetValue(i, pvFromText(lvText));
        lvLast = i;
    }
    // lvLast is the last element set, so it is 0 when there are neither defaults nor keys.
    pvArray.ForceLength(lvLast);
}
} // namespace

bool TResizeBoolean::AnySet(bool pvValue) const {
    return std::find(FData.begin(), FData.end(), pvValue) != FData.end();
}

// Fills slot 0 as well, and changes values only, not the number of slots.
void TResizeBoolean::SetAll(bool pvValue) {
    std::fill(FData.begin(), FData.end(), pvValue);
}

void TResizeBoolean::ReadFromIni(const TIniStore& pvIniFile, const QString& pvSection,
                                 const QString& pvItem, const QList<bool>& pvDefault) {
    // The two lambdas differ: an element with a default is set by any integer but 0, while one
    // beyond the defaults is set only by text that starts with 1.
    ReadItemsFromIni(
        *this, pvIniFile, pvSection, pvItem, pvDefault,
        [&](const QString& pvKey, bool pvItemDefault) {
            return pvIniFile.ReadInteger(pvSection, pvKey, pvItemDefault ? 1 : 0) != 0;
        },
        [](const QString& pvText) { return pvText.startsWith(QLatin1Char('1')); });
}

void TResizeBoolean::WriteToIni(TIniStore& pvIniFile, const QString& pvSection,
                                const QString& pvItem) const {
    for (int i = 1; i <= GetLength(); ++i) {
        pvIniFile.WriteString(pvSection, ItemKey(pvItem, i),
                              GetValue(i) ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void TResizeInteger::Increment(int pvIndex, int pvIncrement) {
    SetValue(pvIndex, GetValue(pvIndex) + pvIncrement);
}

void TResizeInteger::Sort(bool pvSortIncreasing) {
    const int lvRealLength = GetRealLength();
    // Starts as "element i came from i". It is one longer than the number of elements so that it
    // can be indexed from 1 like FData.
    FBeforeSort.assign(std::size_t(lvRealLength) + 1, 0);
    for (int i = 1; i <= lvRealLength; ++i) {
        FBeforeSort[std::size_t(i)] = i;
    }
    const int lvLength = GetLength();
    for (int lvPass = 0; lvPass < lvLength; ++lvPass) {
        // Written as k + 1 <= length so that the unsigned index needs no subtraction; a length of
        // 1 gives no comparison at all.
        for (std::size_t k = 1; k + 1 <= std::size_t(lvLength); ++k) {
            const int lvNext = FData[k + 1];
            const bool lvSwap = pvSortIncreasing ? lvNext > FData[k] : lvNext < FData[k];
            // Both swaps must stay together, so that FBeforeSort[k] keeps naming the old place of
            // the element now in k. Sorting 5, 9, 7 with pvSortIncreasing gives 9, 7, 5 and the
            // old places 2, 3, 1. The strict comparison is what leaves equal values in their
            // order.
            if (lvSwap) {
                std::swap(FData[k], FData[k + 1]);
                std::swap(FBeforeSort[k], FBeforeSort[k + 1]);
            }
        }
    }
}

void TResizeInteger::OrderBeforeSort() {
    // The copy is needed because writing in place would overwrite values not yet moved. For 9, 7,
    // 5 with the old places 2, 3, 1, the 9 goes to 2, the 7 to 3 and the 5 to 1, which gives 5, 9,
    // 7 again.
    const std::vector<int> lvSorted = FData;
    // Before the first Sort FBeforeSort is empty, this is -1 and nothing is moved.
    const int lvLast = std::min(GetRealLength(), int(FBeforeSort.size()) - 1);
    for (int j = 1; j <= lvLast; ++j) {
        const int lvTarget = FBeforeSort[std::size_t(j)];
        if (lvTarget >= 1 && lvTarget < Slots()) {
            FData[std::size_t(lvTarget)] = lvSorted[std::size_t(j)];
        }
    }
}

// Sorts, reads the old place of the wanted rank and puts the elements back. For 5, 9, 7 a pvSkip
// of 0 gives 2 and 1 gives 3, while 3 or a negative number gives -1. It replaces the order
// recorded by an earlier Sort, so that one can't be undone afterwards.
int TResizeInteger::GetMaxValue(int pvSkip) {
    Sort(true);
    const int lvRank = pvSkip + 1;
    const int lvIndex =
        (lvRank >= 1 && lvRank <= GetRealLength()) ? FBeforeSort[std::size_t(lvRank)] : -1;
    OrderBeforeSort();
    return lvIndex;
}

// Compares whole elements and returns the first match, or -1. With pvCaseFold both sides are put
// in upper case.
int TResizeString::SearchFor(const QString& pvValue, bool pvStartAt0, bool pvCaseFold) const {
    const QString lvWanted = pvCaseFold ? pvValue.toUpper() : pvValue;
    for (int i = pvStartAt0 ? 0 : 1; i <= GetRealLength(); ++i) {
        const QString lvElement = pvCaseFold ? GetValue(i).toUpper() : GetValue(i);
        if (lvElement == lvWanted) {
            return i;
        }
    }
    return -1;
}

int TResizeString::SearchForIn(const QString& pvValue, bool pvIgnoreCase,
                               bool pvAlsoUseReverseLookup) const {
    const QString lvUpperValue = pvValue.toUpper();
    // Each element gets both tests before the next one is tried. With "ABCD" and "B" in the array
    // and "BC" wanted, the reverse lookup answers 1; without it the answer is 2.
    for (int i = 1; i <= GetLength(); ++i) {
        const QString lvElement = GetValue(i);
        const QString lvUpperElement = lvElement.toUpper();
        if (pvValue.contains(lvElement) ||
            (pvIgnoreCase && lvUpperValue.contains(lvUpperElement))) {
            return i;
        }
        if (pvAlsoUseReverseLookup &&
            (lvElement.contains(pvValue) || lvUpperElement.contains(lvUpperValue))) {
            return i;
        }
    }
    return -1;
}

void TResizeString::Sort(bool pvIgnoreCase) {
    const int lvLength = GetLength();
    auto lvKey = [pvIgnoreCase](const QString& pvText) {
        return pvIgnoreCase ? pvText.toUpper() : pvText;
    };
    for (int lvPass = 0; lvPass < lvLength; ++lvPass) {
        for (std::size_t k = 1; k + 1 <= std::size_t(lvLength); ++k) {
            // The key serves the comparison only, so the elements keep their own case. Texts with
            // equal keys, such as "b" and "B" when case is ignored, aren't swapped.
            if (lvKey(FData[k + 1]) < lvKey(FData[k])) {
                std::swap(FData[k], FData[k + 1]);
            }
        }
    }
}

void TResizeString::ReadFromIni(const TIniStore& pvIniFile, const QString& pvSection,
                                const QString& pvItem, const QStringList& pvDefault) {
    ReadItemsFromIni(
        *this, pvIniFile, pvSection, pvItem, pvDefault,
        [&](const QString& pvKey, const QString& pvItemDefault) {
            return pvIniFile.ReadString(pvSection, pvKey, pvItemDefault);
        },
        [](const QString& pvText) { return pvText; });
}

void TResizeString::WriteToIni(TIniStore& pvIniFile, const QString& pvSection,
                               const QString& pvItem) const {
    for (int i = 1; i <= GetLength(); ++i) {
        pvIniFile.WriteString(pvSection, ItemKey(pvItem, i), GetValue(i));
    }
}

void TResizeCharX2::SaveToDisk(TextLineWriter& pvFile) const {
    SaveRows(pvFile, [&](int, const std::vector<QChar>& pvRow) {
        for (std::size_t c = 1; c < pvRow.size(); ++c) {
            TgxElementText<QChar>::WriteLine(pvFile, pvRow[c]);
        }
    });
}

void TResizeIntegerX2::SaveToDisk(TextLineWriter& pvFile) const {
    SaveRows(pvFile, [&](int, const std::vector<int>& pvRow) {
        for (std::size_t c = 1; c < pvRow.size(); ++c) {
            // The mark counts only after the first column, where it is written like any other
            // number. A row 4, 8, -999999, 3 saves 4 and 8.
            if (c > 1 && pvRow[c] == END_OF_ROW_MARK) {
                break;
            }
            TgxElementText<int>::WriteLine(pvFile, pvRow[c]);
        }
    });
}

void TResizeDoubleX2::SaveToDisk(TextLineWriter& pvFile, int pvNoDecimals) const {
    // Every fiftieth value is marked with the array's name, row and column.
    const QByteArray lvMark = (COMMENT + FInstanceName + QStringLiteral(", ")).toUtf8();
    SaveRows(pvFile, [&](int pvRowNo, const std::vector<double>& pvRow) {
        for (std::size_t c = 1; c < pvRow.size(); ++c) {
            // Tested before the mark line is written, so a row that ends at column 50 gets no line
            // for that column. The integer converts to double exactly, which makes == reliable
            // here.
            if (c > 1 && pvRow[c] == double(END_OF_ROW_MARK)) {
                break;
            }
            // Lines naming the place come before columns 1, 50, 100 and so on.
            if (c == 1 || c % 50 == 0) {
                pvFile.WriteBytesLine(lvMark + QByteArray::number(pvRowNo) + ", " +
                                      QByteArray::number(qulonglong(c)));
            }
            TgxElementText<double>::WriteLine(pvFile, pvRow[c], pvNoDecimals);
        }
    }, pvNoDecimals);
}
