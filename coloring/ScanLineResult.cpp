#include "coloring/ScanLineResult.h"

#include <algorithm>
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
}

int ScanLineResult::MinRow() const {
    return rows.empty() ? 0 : *std::min_element(rows.begin(), rows.end());
}

int ScanLineResult::MaxRow() const {
    return rows.empty() ? -1 : *std::max_element(rows.begin(), rows.end());
}
