#pragma once

#include "library/gxElementText.h"
#include "library/gxTextFile.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

// Storage shared by the auto arrays. Element i lives in slot i; slot 0 holds
// no element. Reads outside the storage give the default; writes grow it to
// exactly the slot needed, filling new slots with the default. Indexes below 0
// are outside the contract: they assert in debug builds and are ignored.
template <typename T, bool TTrimTrailingDefaults> class TgxArray1D {
public:
    explicit TgxArray1D(T pvDefault = T(), const QString& pvInstanceName = QString())
        : FDefault(pvDefault), FInstanceName(pvInstanceName) {}

    T GetValue(int pvIndex) const {
        Q_ASSERT(pvIndex >= 0);
        if (pvIndex >= 0 && pvIndex < Slots()) {
            return FData[std::size_t(pvIndex)];
        }
        return FDefault;
    }

    void SetValue(int pvIndex, T pvValue) {
        Q_ASSERT(pvIndex >= 0);
        if (pvIndex < 0) {
            return;
        }
        if (pvIndex >= Slots()) {
            FData.resize(std::size_t(pvIndex) + 1, FDefault);
        }
        FData[std::size_t(pvIndex)] = pvValue;
    }

    int GetRealLength() const { return FData.empty() ? 0 : Slots() - 1; }

    // Integer and string arrays do not count a trailing run of default values.
    int GetLength() const {
        int lvLength = GetRealLength();
        if constexpr (TTrimTrailingDefaults) {
            while (lvLength > 0 && FData[std::size_t(lvLength)] == FDefault) {
                --lvLength;
            }
        }
        return lvLength;
    }

    void Clear() { FData.clear(); }
    T Default() const { return FDefault; }
    const QString& InstanceName() const { return FInstanceName; }

    void ForceLength(int pvNewLength) {
        Q_ASSERT(pvNewLength >= 0);
        if (pvNewLength >= 0) {
            FData.resize(std::size_t(pvNewLength) + 1, FDefault);
        }
    }

    void TrimLength(int pvNewLength) {
        if (pvNewLength >= 0 && Slots() > pvNewLength + 1) {
            FData.resize(std::size_t(pvNewLength) + 1);
        }
    }

    void Insert(int pvInsertIndex) {
        if (pvInsertIndex < 1 || pvInsertIndex > GetRealLength() + 1) {
            return;
        }
        if (FData.empty()) {
            FData.push_back(FDefault);
        }
        FData.insert(FData.begin() + pvInsertIndex, FDefault);
    }

    void Delete(int pvIndex) {
        if (pvIndex >= 1 && pvIndex <= GetRealLength()) {
            FData.erase(FData.begin() + pvIndex);
        }
    }

    void SaveToDisk(TextLineWriter& pvFile) const {
        if (!FInstanceName.isEmpty()) {
            pvFile.WriteLine(COMMENT + FInstanceName);
        }
        const int lvLength = GetLength();
        for (int i = 1; i <= lvLength; ++i) {
            TgxElementText<T>::WriteLine(pvFile, FData[std::size_t(i)]);
        }
        pvFile.WriteLine(END_OF_DATA);
    }

    void LoadFromDisk(TgxTextFile& pvFile) {
        FData.clear();
        for (std::size_t i = 1;; ++i) {
            QString lvLine = ReadLnWithComments(pvFile);
            if (lvLine.startsWith(END_OF_DATA)) {
                return;
            }
            if (pvFile.Eof()) {
                AbortUnexpectedEof(pvFile);
            }
            FData.resize(i + 1, T());
            if (lvLine.isEmpty()) {
                lvLine = QStringLiteral(" ");
            }
            T lvValue = T();
            if (TgxElementText<T>::Read(lvLine, lvValue)) {
                FData[i] = lvValue;
            } else {
                DisplayVariantError(pvFile);
            }
        }
    }

protected:
    int Slots() const { return int(FData.size()); }

    // Index 1 is always tried, so an empty array finds its default at 1.
    int SearchFor(const T& pvValue) const {
        const int lvLast = std::max(1, GetLength());
        for (int i = 1; i <= lvLast; ++i) {
            if (GetValue(i) == pvValue) {
                return i;
            }
        }
        return -1;
    }

    // The destination's default and name stay its own.
    void CopyTo(TgxArray1D& pvDestn) const {
        pvDestn.FData.clear();
        if (GetRealLength() >= 1) {
            pvDestn.FData = FData;
        }
    }

    T FDefault;
    QString FInstanceName;
    std::vector<T> FData;
};

// Rows of elements; row r is outer slot r and rows may differ in length.
template <typename T> class TgxArray2D {
public:
    explicit TgxArray2D(T pvDefault = T(), const QString& pvInstanceName = QString())
        : FDefault(pvDefault), FInstanceName(pvInstanceName) {}

    T GetValue(int pvIndex1, int pvIndex2) const {
        Q_ASSERT(pvIndex1 >= 0 && pvIndex2 >= 0);
        if (pvIndex1 < 0 || pvIndex1 >= RowSlots() || pvIndex2 < 0) {
            return FDefault;
        }
        const std::vector<T>& lvRow = FData[std::size_t(pvIndex1)];
        return pvIndex2 < int(lvRow.size()) ? lvRow[std::size_t(pvIndex2)] : FDefault;
    }

    // New rows up to and including pvIndex1 get pvIndex2 elements of the
    // default, then the row grows to hold element pvIndex2.
    void SetValue(int pvIndex1, int pvIndex2, T pvValue) {
        Q_ASSERT(pvIndex1 >= 0 && pvIndex2 >= 0);
        if (pvIndex1 < 0 || pvIndex2 < 0) {
            return;
        }
        if (pvIndex1 >= RowSlots()) {
            const int lvFirstNew = std::max(1, RowSlots());
            FData.resize(std::size_t(pvIndex1) + 1);
            for (int r = lvFirstNew; r <= pvIndex1; ++r) {
                FData[std::size_t(r)].assign(std::size_t(pvIndex2) + 1, FDefault);
            }
        }
        std::vector<T>& lvRow = FData[std::size_t(pvIndex1)];
        if (pvIndex2 >= int(lvRow.size())) {
            lvRow.resize(std::size_t(pvIndex2) + 1, FDefault);
        }
        lvRow[std::size_t(pvIndex2)] = pvValue;
    }

    void Clear() { FData.clear(); }
    T Default() const { return FDefault; }
    const QString& InstanceName() const { return FInstanceName; }

protected:
    int RowSlots() const { return int(FData.size()); }
    int RowCount() const { return FData.empty() ? 0 : RowSlots() - 1; }
    bool RowExists(int pvIndex1) const { return pvIndex1 >= 0 && pvIndex1 < RowSlots(); }

    int RowLength(int pvIndex1) const {
        if (!RowExists(pvIndex1) || FData[std::size_t(pvIndex1)].empty()) {
            return 0;
        }
        return int(FData[std::size_t(pvIndex1)].size()) - 1;
    }

    void ClearRow(int pvIndex1) {
        if (RowExists(pvIndex1)) {
            FData[std::size_t(pvIndex1)].clear();
        }
    }

    // Empty rows are not created in the destination.
    void CopyTo(TgxArray2D& pvDestn) const {
        pvDestn.FData.clear();
        for (int r = 1; r <= RowCount(); ++r) {
            if (RowLength(r) >= 1) {
                pvDestn.FData.resize(std::size_t(r) + 1);
                pvDestn.FData[std::size_t(r)] = FData[std::size_t(r)];
            }
        }
    }

    void CopyTo(int pvPosFrom, int pvPosTo, TgxArray2D& pvDestn) const {
        if (pvPosTo < 0) {
            return;
        }
        const int lvRowsNeeded = std::max(RowCount(), pvPosTo);
        if (pvDestn.RowCount() < lvRowsNeeded) {
            pvDestn.FData.resize(std::size_t(lvRowsNeeded) + 1);
        }
        if (RowLength(pvPosFrom) >= 1) {
            pvDestn.FData[std::size_t(pvPosTo)] = FData[std::size_t(pvPosFrom)];
        } else {
            pvDestn.FData[std::size_t(pvPosTo)].clear();
        }
    }

    void DeleteByIndex1(int pvDeleteIndex) {
        if (pvDeleteIndex >= 1 && pvDeleteIndex <= RowCount()) {
            FData.erase(FData.begin() + pvDeleteIndex);
        }
    }

    void DeleteByIndex2(int pvIndex1, int pvDeleteIndex) {
        if (pvDeleteIndex >= 1 && pvDeleteIndex <= RowLength(pvIndex1)) {
            std::vector<T>& lvRow = FData[std::size_t(pvIndex1)];
            lvRow.erase(lvRow.begin() + pvDeleteIndex);
        }
    }

    void InsertByIndex1(int pvIndex1) {
        if (pvIndex1 < 1 || pvIndex1 > RowCount() + 1) {
            return;
        }
        if (FData.empty()) {
            FData.emplace_back();
        }
        FData.insert(FData.begin() + pvIndex1, std::vector<T>());
    }

    void InsertByIndex2(int pvIndex1, int pvInsertIndex) {
        if (!RowExists(pvIndex1) || pvInsertIndex < 1 || pvInsertIndex > RowLength(pvIndex1) + 1) {
            return;
        }
        std::vector<T>& lvRow = FData[std::size_t(pvIndex1)];
        if (lvRow.empty()) {
            lvRow.push_back(FDefault);
        }
        lvRow.insert(lvRow.begin() + pvInsertIndex, FDefault);
    }

    void SetRowSlots(int pvNewLength) {
        if (pvNewLength >= 0) {
            FData.resize(std::size_t(pvNewLength) + 1);
        }
    }

    // New elements hold the type's zero value.
    void SetRowLength(int pvIndex1, int pvLength) {
        if (RowExists(pvIndex1) && pvLength >= 0) {
            FData[std::size_t(pvIndex1)].resize(std::size_t(pvLength) + 1, T());
        }
    }

    // Rows up to the last one with elements. An empty row among them is written
    // as one element holding the default, so that no later row moves.
    // pvWriteRow writes one row's element lines.
    // Written into memory, a row's text is kept with a copy of the row, and
    // a row unchanged since the last save is not formatted again: a log-in
    // changes one row of the register's history. pvFormat tells apart texts
    // written with different formats (decimals) of the same rows.
    template <typename RowWriter>
    void SaveRows(TextLineWriter& pvFile, const RowWriter& pvWriteRow, int pvFormat = 0) const {
        if (!FInstanceName.isEmpty()) {
            pvFile.WriteLine(COMMENT + FInstanceName);
        }
        int lvLastRow = RowCount();
        while (lvLastRow > 0 && RowLength(lvLastRow) == 0) {
            --lvLastRow;
        }
        QByteArray* lvText = std::is_trivially_copyable_v<T> ? pvFile.Buffer() : nullptr;
        if (lvText && FRowText.size() < std::size_t(lvLastRow) + 1) {
            FRowText.resize(std::size_t(lvLastRow) + 1);
        }
        const std::vector<T> lvEmptyRow{FDefault, FDefault};
        for (int r = 1; r <= lvLastRow; ++r) {
            const std::vector<T>& lvRow = RowLength(r) == 0 ? lvEmptyRow : FData[std::size_t(r)];
            if (!lvText) {
                pvWriteRow(r, lvRow);
            } else if (TRowText& lvKept = FRowText[std::size_t(r)];
                       lvKept.Format == pvFormat && SameRow(lvKept.Row, lvRow)) {
                lvText->append(lvKept.Text);
            } else {
                const qsizetype lvStart = lvText->size();
                pvWriteRow(r, lvRow);
                lvKept.Row = lvRow;
                lvKept.Format = pvFormat;
                lvKept.Text = lvText->mid(lvStart);
            }
            pvFile.WriteBytesLine("##_##");
        }
        pvFile.WriteBytesLine("##_##");
    }

    // A file that ends inside the array ends the load as a 1-D array's would.
    void LoadFromDisk(TgxTextFile& pvFile) {
        FData.clear();
        for (std::size_t r = 1;; ++r) {
            QString lvLine = ReadLineInside(pvFile);
            if (lvLine == END_OF_DATA) {
                return;
            }
            FData.resize(r + 1);
            std::vector<T>& lvRow = FData[r];
            for (std::size_t c = 1; lvLine != END_OF_DATA; ++c) {
                lvRow.resize(c + 1, T());
                T lvValue = T();
                if (TgxElementText<T>::Read(lvLine, lvValue)) {
                    lvRow[c] = lvValue;
                } else {
                    DisplayVariantError(pvFile);
                }
                lvLine = ReadLineInside(pvFile);
            }
        }
    }

    T FDefault;
    QString FInstanceName;
    std::vector<std::vector<T>> FData;

private:
    struct TRowText {
        std::vector<T> Row;
        int Format = 0;
        QByteArray Text;
    };
    // Compared byte for byte: a value that is not equal to itself (NaN)
    // still matches its copy.
    static bool SameRow(const std::vector<T>& pvKept, const std::vector<T>& pvRow) {
        if constexpr (std::is_trivially_copyable_v<T>) {
            return !pvKept.empty() && pvKept.size() == pvRow.size() &&
                   std::memcmp(pvKept.data(), pvRow.data(), pvRow.size() * sizeof(T)) == 0;
        } else {
            return false;
        }
    }
    mutable std::vector<TRowText> FRowText;
    static QString ReadLineInside(TgxTextFile& pvFile) {
        QString lvLine = ReadLnWithComments(pvFile);
        if (lvLine != END_OF_DATA && pvFile.Eof()) {
            AbortUnexpectedEof(pvFile);
        }
        return lvLine;
    }
};

// Planes of rows, for the element-access-only 3-D arrays.
template <typename T> class TgxArray3D {
public:
    explicit TgxArray3D(T pvDefault = T()) : FDefault(pvDefault) {}

    T GetValue(int pvIndex1, int pvIndex2, int pvIndex3) const {
        Q_ASSERT(pvIndex1 >= 0);
        if (pvIndex1 < 0 || pvIndex1 >= int(FData.size())) {
            return FDefault;
        }
        return FData[std::size_t(pvIndex1)].GetValue(pvIndex2, pvIndex3);
    }

    void SetValue(int pvIndex1, int pvIndex2, int pvIndex3, T pvValue) {
        Q_ASSERT(pvIndex1 >= 0);
        if (pvIndex1 < 0) {
            return;
        }
        if (pvIndex1 >= int(FData.size())) {
            FData.resize(std::size_t(pvIndex1) + 1, TgxArray2D<T>(FDefault));
        }
        FData[std::size_t(pvIndex1)].SetValue(pvIndex2, pvIndex3, pvValue);
    }

private:
    T FDefault;
    std::vector<TgxArray2D<T>> FData;
};
