// The result of a region fill: spans grouped by row (the row → spans dictionary). Kept flat so a
// caller that fills often can reuse one result and its storage from tap to tap.
#pragma once

#include <map>
#include <vector>

#include "coloring/ScanLineParam.h"

class ScanLineResult {
public:
    // Number of rows the region touches (the dictionary's entry count).
    int RowCount() const { return static_cast<int>(rows.size()); }
    bool empty() const { return spans.empty(); }
    // All spans in the order they were found; spans of one row never overlap.
    const std::vector<ScanLineParam>& Spans() const { return spans; }
    // The rows touched, in the order they were first reached.
    const std::vector<int>& Rows() const { return rows; }
    // Lowest and highest row touched; meaningless when empty.
    int MinRow() const;
    int MaxRow() const;
    // The dictionary form: each row's spans in the order they were found.
    std::map<int, std::vector<ScanLineParam>> ToDictionary() const;

    // Used by the fills: forget the last result, ready for rows 0..height-1.
    void Reset(int height);
    void AddSpan(const ScanLineParam& span) {
        if (!rowSeen[span.row]) {
            rowSeen[span.row] = 1;
            rows.push_back(span.row);
        }
        spans.push_back(span);
    }
    // The same, writing the fields in place (no temporary to copy on the hot path).
    void AddSpan(ScanDiretion direction, int row, int startColumn, int minColumn, int maxColumn) {
        if (!rowSeen[row]) {
            rowSeen[row] = 1;
            rows.push_back(row);
        }
        ScanLineParam& span = spans.emplace_back();
        span.direction = direction;
        span.row = row;
        span.startColumn = startColumn;
        span.minColumn = minColumn;
        span.maxColumn = maxColumn;
    }

private:
    std::vector<ScanLineParam> spans;
    std::vector<int> rows;
    std::vector<unsigned char> rowSeen; // one flag per row; only the touched ones are cleared
    int minRow = 0;
    int maxRow = -1;
};
