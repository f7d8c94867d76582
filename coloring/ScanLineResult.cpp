#include "coloring/ScanLineResult.h"

#include <algorithm>
#include <cstddef>

void ScanLineResult::Reset(int height) {
    for (int row : rows) {
        rowSeen[row] = 0;
    }
    if (rowSeen.size() < static_cast<size_t>(height)) {
        rowSeen.assign(static_cast<size_t>(height), 0);
    }
    rows.clear();
    spans.clear();
    ScheduleCheckpoint();
}

void ScanLineResult::ScheduleCheckpoint() {
    size_t n = spans.size();
    size_t next = static_cast<size_t>(-1);
    if (watcher) {
        next = n < FIRST_PUBLISHED ? FIRST_PUBLISHED : n + PUBLISH_STEP;
    }
    checkpoint = std::min(next, spans.capacity());
}

void ScanLineResult::Checkpoint() {
    size_t n = spans.size();
    if (n == spans.capacity()) {
        if (watcher) {
            watcher->BeforeMove();
        }
        spans.reserve(std::max<size_t>(n * 2, 256));
    }
    if (watcher && n >= FIRST_PUBLISHED) {
        watcher->Published(spans.data(), n);
    }
    ScheduleCheckpoint();
}
