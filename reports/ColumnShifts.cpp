/*
 * Column and FollowOn measure the run of text in hand and keep, for each column and each pair of
 * neighbouring texts, the largest reach and need seen on any line. Solve then turns these into
 * shifts from left to right, which ShiftOf reads.
 */
#include "reports/ColumnShifts.h"

#include <algorithm>

void TColumnShifts::StartLine() {
    FRunColumn = 1;
    FRunX = 0;
    FRunWidth = 0;
}

void TColumnShifts::Column(int pvColumn, int pvColumnX, int pvTextWidth, int pvGap) {
    if (FRunWidth > 0 && pvColumn > FRunColumn) {
        // Text at 100, 80 wide, with a gap of 10 reaches 190; a next column at 150 needs 40. A
        // negative result means there is room already.
        const int lvNeeded = FRunX + FRunWidth + pvGap - pvColumnX;
        int& lvMost = FNeeds.try_emplace({FRunColumn, pvColumn}, lvNeeded).first->second;
        lvMost = std::max(lvMost, lvNeeded);
    }
    FRunColumn = pvColumn;
    FRunX = pvColumnX;
    FRunWidth = 0;
    FollowOn(pvTextWidth);
}

void TColumnShifts::FollowOn(int pvTextWidth) {
    FRunWidth += pvTextWidth;
    int& lvReach = FReach.try_emplace(FRunColumn, FRunX + FRunWidth).first->second;
    lvReach = std::max(lvReach, FRunX + FRunWidth);
}

void TColumnShifts::Solve() {
    FShifts.clear();
    for (const auto& [lvColumn, lvReach] : FReach) {
        FShifts[lvColumn] = 0;
    }
    for (const auto& [lvColumns, lvNeeded] : FNeeds) {
        FShifts.try_emplace(lvColumns.second, 0);
    }
    // Columns in order: each starts no further left than the one before it
    // and clear of every text that reaches towards it.
    int lvBefore = 0;
    for (auto& [lvColumn, lvShift] : FShifts) {
        lvShift = lvBefore;
        for (const auto& [lvColumns, lvNeeded] : FNeeds) {
            if (lvColumns.second == lvColumn) {
                // Needs run from a lower to a higher column, so the earlier column's shift is
                // already final, and FollowOn has entered that column in FReach.
                lvShift = std::max(lvShift, FShifts.at(lvColumns.first) + lvNeeded);
            }
        }
        lvBefore = lvShift;
    }
    FWidestEnd = 0;
    for (const auto& [lvColumn, lvReach] : FReach) {
        FWidestEnd = std::max(FWidestEnd, lvReach + FShifts[lvColumn]);
    }
}

int TColumnShifts::ShiftOf(int pvColumn) const {
    // A column not noted takes the shift of the nearest noted one to its left, or 0 before the
    // first.
    auto it = FShifts.upper_bound(pvColumn);
    return it == FShifts.begin() ? 0 : std::prev(it)->second;
}
