#pragma once

#include <map>
#include <utility>

// How far each column of a report moves right so that no text runs into the
// column after it. Layout notes where each piece of text starts and how far
// it reaches; a column then moves as far as the widest text before it needs,
// and every column after it moves at least as far, so a table stays a table
// on every row and every page. Pixels are those of the layout.
class TColumnShifts {
public:
    void StartLine();
    // Text at a column whose left edge is at pvColumnX, kept pvGap pixels
    // clear of the text before it on the line.
    void Column(int pvColumn, int pvColumnX, int pvTextWidth, int pvGap);
    // Text that follows on from the text before it.
    void FollowOn(int pvTextWidth);
    // Works out the shifts from everything noted so far.
    void Solve();
    // The shift of a column, after Solve.
    int ShiftOf(int pvColumn) const;
    // The right end of the widest line, shifts included, after Solve.
    int WidestEnd() const { return FWidestEnd; }

private:
    int FRunColumn = 1;
    int FRunX = 0;
    int FRunWidth = 0;
    // (from, to): how far the later column must move for the text from the
    // earlier one, at most.
    std::map<std::pair<int, int>, int> FNeeds;
    // For each column, the right end of the widest text starting at it.
    std::map<int, int> FReach;
    std::map<int, int> FShifts;
    int FWidestEnd = 0;
};
