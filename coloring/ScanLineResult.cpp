#include "coloring/ScanLineResult.h"

#include <climits>
#include <cstddef>

std::map<int, std::vector<ScanLineParam>> ScanLineResult::ToDictionary() const {
    std::map<int, std::vector<ScanLineParam>> dictionary;
    for (const ScanLineParam& span : spans) {
        dictionary[span.row].push_back(span);
    }
    return dictionary;
}

void ScanLineResult::Reset(int height) {
    for (int row : rows) {
        rowSeen[row] = 0;
    }
    if (rowSeen.size() < static_cast<size_t>(height)) {
        rowSeen.assign(static_cast<size_t>(height), 0);
    }
    rows.clear();
    spans.clear();
    minRow = INT_MAX;
    maxRow = INT_MIN;
}
