#include "coloring/WallSetBuilder.h"

#include <algorithm>

WallSetBuilder::WallSetBuilder(int size, WallRows mode_) : set(size), mode(mode_) {}

Status WallSetBuilder::BeginRow(int row) {
    if (!any) {
        firstRow = row;
        any = true;
    }
    lastRow = row;
    inPicture = row >= 0 && row < set.size;
    if (!inPicture) {
        if (!outsideRows.insert(row).second) {
            return Error{"wall map: row " + std::to_string(row) + " occurs twice"};
        }
        return OkStatus();
    }
    if (set.present[row]) {
        return Error{"wall map: row " + std::to_string(row) + " occurs twice"};
    }
    set.AddRow(row);
    rowBits = set.open.data() + static_cast<size_t>(row) * set.words;
    return OkStatus();
}

Status WallSetBuilder::AddCompletionRange(int64_t low, int64_t high) {
    // Rows outside the picture only matter for the duplicate check, so a far-off row in the file
    // costs no loop over the rows between.
    for (int row : outsideRows) {
        if (row >= low && row <= high) {
            return Error{"wall map: row " + std::to_string(row) + " occurs twice"};
        }
    }
    int first = static_cast<int>(std::max<int64_t>(low, 0));
    int last = static_cast<int>(std::min<int64_t>(high, set.size - 1));
    for (int row = first; row <= last; ++row) {
        if (set.present[row]) {
            return Error{"wall map: row " + std::to_string(row) + " occurs twice"};
        }
    }
    for (int row = first; row <= last; ++row) {
        set.AddRow(row);
    }
    return OkStatus();
}

Result<WallSet> WallSetBuilder::Finish() {
    inPicture = false;
    if (mode == WallRows::AddMissing && any) {
        // Rows above the first element up to the literal top row, then rows below the last one.
        if (firstRow <= WallSet::TOP_ROW - 1) {
            if (auto s = AddCompletionRange(int64_t{firstRow} + 1, WallSet::TOP_ROW); !s) {
                return Error{s.error()};
            }
        }
        if (lastRow > 0) {
            if (auto s = AddCompletionRange(0, int64_t{lastRow} - 1); !s) {
                return Error{s.error()};
            }
        }
    }
    return std::move(set);
}
