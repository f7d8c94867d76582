// The result of a region fill: spans grouped by row (the row → spans dictionary). Kept flat so a
// caller that fills often can reuse one result and its storage from tap to tap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "coloring/ScanLineParam.h"

// Hears of a result's spans while a fill is still adding them, so another thread can use the first
// ones early. Both calls come from the filling thread.
class SpanWatcher {
public:
    // Spans [0, count) are final and stay at spans until the next BeforeMove.
    virtual void Published(const ScanLineParam* spans, size_t count) = 0;
    // The spans are about to move: returns once nobody reads the published ones any more.
    virtual void BeforeMove() = 0;

protected:
    ~SpanWatcher() = default;
};

class ScanLineResult {
public:
    // Number of rows the region touches (the dictionary's entry count).
    int RowCount() const { return static_cast<int>(rows.size()); }
    bool empty() const { return spans.empty(); }
    // All spans in the order they were found; spans of one row never overlap.
    const std::vector<ScanLineParam>& Spans() const { return spans; }
    // The rows touched, in the order they were first reached.
    const std::vector<int>& Rows() const { return rows; }
    // Lowest and highest row touched; 0 and -1 when empty.
    int MinRow() const { return rows.empty() ? 0 : minRow; }
    int MaxRow() const { return rows.empty() ? -1 : maxRow; }

    // Used by the fills: forget the last result, ready for rows 0..height-1.
    void Reset(int height);
    // Watched results publish their spans once a fill has found FIRST_PUBLISHED of them, then in
    // steps of PUBLISH_STEP; small fills never wake the watcher.
    static constexpr size_t FIRST_PUBLISHED = 1024;
    static constexpr size_t PUBLISH_STEP = 256;
    void SetWatcher(SpanWatcher* watcher_) {
        watcher = watcher_;
        ScheduleCheckpoint();
    }
    void AddSpan(const ScanLineParam& span) {
        if (spans.size() == checkpoint) {
            Checkpoint();
        }
        if (!rowSeen[span.row]) {
            AddRow(span.row);
        }
        spans.push_back(span);
    }
    // The same, writing the fields in place (no temporary to copy on the hot path).
    void AddSpan(ScanDiretion direction, int row, int startColumn, int minColumn, int maxColumn) {
        if (spans.size() == checkpoint) {
            Checkpoint();
        }
        if (!rowSeen[row]) {
            AddRow(row);
        }
        ScanLineParam& span = spans.emplace_back();
        span.direction = direction;
        span.row = row;
        span.startColumn = startColumn;
        span.minColumn = minColumn;
        span.maxColumn = maxColumn;
    }

private:
    // Kept as rows are first reached, so the bounds cost nothing per span.
    void AddRow(int row) {
        rowSeen[row] = 1;
        if (rows.empty()) {
            minRow = maxRow = row;
        } else {
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
        }
        rows.push_back(row);
    }
    // Grows the storage (telling the watcher first) and publishes; one test per added span.
    void Checkpoint();
    void ScheduleCheckpoint();

    std::vector<ScanLineParam> spans;
    SpanWatcher* watcher = nullptr;
    size_t checkpoint = 0; // span count at which AddSpan calls Checkpoint
    std::vector<int> rows;
    std::vector<unsigned char> rowSeen; // one flag per row; only the touched ones are cleared
    int minRow = 0;
    int maxRow = -1;
};
