// Builds a WallSet from wall rows given in file order, with the duplicate-row check and the
// completion of the missing top and bottom rows; shared by the record path and the fast parser.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "coloring/WallSet.h"

class WallSetBuilder {
public:
    WallSetBuilder(int size, WallRows mode);

    // Starts the entry of the next element; an error when the row already has one.
    Status BeginRow(int row);
    // A wall column of the row begun last.
    void AddColumn(int column) {
        if (inPicture && static_cast<unsigned>(column) < static_cast<unsigned>(set.size)) {
            rowBits[column >> 6] &= ~(uint64_t{1} << (column & 63));
        }
    }
    // Adds the missing rows (in AddMissing mode) and hands over the set.
    Result<WallSet> Finish();

private:
    Status AddCompletionRange(int64_t low, int64_t high);

    WallSet set;
    WallRows mode;
    bool any = false;
    int firstRow = 0;
    int lastRow = 0;
    bool inPicture = false;
    uint64_t* rowBits = nullptr;
    std::unordered_set<int> outsideRows; // rows beyond the picture, only for the duplicate check
};
