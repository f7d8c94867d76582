#include "coloring/ScanlineAlgorithm.h"

#include <algorithm>

#include "coloring/BitRow.h"

std::vector<ScanLineParam> ScanlineAlgorithm::scanLineParams;
std::vector<uint64_t> ScanlineAlgorithm::filledBits;

// Everything a fill touches, as raw pointers, so the steps keep it in registers.
struct ScanlineAlgorithm::Fill {
    ScanLineResult& result;
    const uint64_t* open;
    const uint8_t* present;
    uint64_t* filled;
    int size;  // picture width and height in use
    int words; // words per bitset row
    ScanLineParam* stack;
    size_t top = 0;
    size_t capacity;

    bool HasRow(int row) const { return present[row] != 0; }
    const uint64_t* OpenRow(int row) const { return open + static_cast<size_t>(row) * words; }
    uint64_t* FilledRow(int row) const { return filled + static_cast<size_t>(row) * words; }
    // Only what this fill marked is cleared: whole rows when spans are many, else span by span.
    void ClearMarks() {
        if (result.empty()) {
            return;
        }
        if (result.Spans().size() > static_cast<size_t>(result.RowCount()) * 4) {
            std::fill(FilledRow(result.MinRow()), FilledRow(result.MaxRow() + 1), uint64_t{0});
        } else {
            for (const ScanLineParam& span : result.Spans()) {
                BitRow::ClearRange(FilledRow(span.row), span.minColumn, span.maxColumn);
            }
        }
    }
    ScanLineParam& Push() {
        if (top == capacity) {
            scanLineParams.resize(std::max<size_t>(capacity * 2, 1024));
            stack = scanLineParams.data();
            capacity = scanLineParams.size();
        }
        return stack[top++];
    }
};

ScanLineResult ScanlineAlgorithm::ScanLineColorRegion(const WallSet& walls, Point point, int imageSize) {
    ScanLineResult result;
    ScanLineColorRegion(walls, point, imageSize, result);
    return result;
}

void ScanlineAlgorithm::ScanLineColorRegion(const WallSet& walls, Point point, int imageSize,
                                            ScanLineResult& result) {
    int size = std::min(imageSize, walls.Size());
    result.Reset(std::max(size, 0));
    if (size <= 0 || point.x < 0 || point.y < 0 || point.x >= size || point.y >= size) {
        return;
    }
    size_t needed = static_cast<size_t>(size) * walls.WordsPerRow();
    if (filledBits.size() < needed) {
        filledBits.assign(needed, 0);
    }
    if (scanLineParams.empty()) {
        scanLineParams.resize(1024);
    }
    // The stack vector is used as storage; `top` is its depth, so clearing it is free.
    Fill fill{result,
              walls.OpenBits(0),
              walls.RowFlags(),
              filledBits.data(),
              size,
              walls.WordsPerRow(),
              scanLineParams.data(),
              0,
              scanLineParams.size()};

    try {
        SpreadSeed(fill, CreateSeedParam(point));
        while (fill.top > 0) {
            // Read in place: the steps copy the entry's fields before they push anything.
            const ScanLineParam& entry = fill.stack[--fill.top];
            if (entry.direction == ScanDiretion::DOWN) {
                ScanDown(fill, entry);
            } else {
                ScanUp(fill, entry);
            }
        }
    } catch (...) {
        fill.ClearMarks(); // the next fill relies on a clean slate
        throw;
    }
    fill.ClearMarks();
}

ScanLineParam ScanlineAlgorithm::CreateSeedParam(Point point) {
    ScanLineParam entry;
    entry.direction = ScanDiretion::UP;
    entry.discoverType = DiscoverType::SPREAD;
    entry.row = point.y;
    entry.startColumn = entry.minColumn = entry.maxColumn = point.x;
    return entry;
}

// Rows and ranges given here always lie inside the picture.
[[gnu::always_inline]] inline int ScanlineAlgorithm::FindFirstValidPixel(const Fill& fill, int row, int a,
                                                                         int b) {
    if (!fill.HasRow(row)) {
        return -1;
    }
    return BitRow::FirstSet(fill.OpenRow(row), a, b);
}

[[gnu::always_inline]] inline void ScanlineAlgorithm::DiscoverOneRow(Fill& fill, int row, int a, int b,
                                                                     ScanDiretion direction) {
    int column = FindFirstValidPixel(fill, row, a, b);
    if (column >= 0) {
        PushEntry(fill, direction, row, a, b, column);
    }
}

[[gnu::always_inline]] inline void ScanlineAlgorithm::PushEntry(Fill& fill, ScanDiretion direction, int row,
                                                                int a, int b, int column) {
    ScanLineParam& entry = fill.Push();
    entry.direction = direction;
    entry.rearDirection = ScanRearDirection::NONE;
    entry.discoverType = DiscoverType::LIMIT;
    entry.row = row;
    entry.minColumn = a;
    entry.maxColumn = b;
    entry.startColumn = column;
}

void ScanlineAlgorithm::SpreadSeed(Fill& fill, const ScanLineParam& entry) {
    int r = entry.row;
    int s = entry.startColumn;
    if (!fill.HasRow(r)) {
        return;
    }
    // The seed column itself is not tested, so a seed on a wall still gets a span around it.
    const uint64_t* open = fill.OpenRow(r);
    int left = BitRow::LastClear(open, s - 1) + 1;
    int right = BitRow::FirstClear(open, s + 1, fill.size) - 1;

    fill.result.AddSpan(ScanDiretion::UP, r, s, left, right);
    BitRow::SetRange(fill.FilledRow(r), left, right);

    if (r + 1 < fill.size) {
        DiscoverOneRow(fill, r + 1, left, right, ScanDiretion::UP);
    }
    if (r - 1 >= 0) {
        DiscoverOneRow(fill, r - 1, left, right, ScanDiretion::DOWN);
    }
}

void ScanlineAlgorithm::ScanUp(Fill& fill, const ScanLineParam& entry) {
    Scan<ScanDiretion::UP>(fill, entry);
}

void ScanlineAlgorithm::ScanDown(Fill& fill, const ScanLineParam& entry) {
    Scan<ScanDiretion::DOWN>(fill, entry);
}

template <ScanDiretion AHEAD>
[[gnu::always_inline]] inline void ScanlineAlgorithm::Scan(Fill& fill, const ScanLineParam& entry) {
    constexpr ScanDiretion BEHIND = AHEAD == ScanDiretion::DOWN ? ScanDiretion::UP : ScanDiretion::DOWN;
    constexpr int AHEAD_STEP = AHEAD == ScanDiretion::DOWN ? -1 : 1;
    int r = entry.row;
    int startColumn = entry.startColumn;
    int minColumn = entry.minColumn;
    int maxColumn = entry.maxColumn;

    // The entry a step would push last is the next one the driver pops. When that is the ahead row
    // or the rest of this row (both scan the same way) it is taken straight on here instead: the
    // order of spans is unchanged and most steps skip the stack. Behind-row entries always go on it.
    for (;;) {
        uint64_t* filled = fill.FilledRow(r);

        // Already filled: only the part of the range beyond the span that holds the start goes on.
        if (BitRow::Test(filled, startColumn)) {
            int spanMax = BitRow::FirstClear(filled, startColumn, fill.size) - 1;
            if (spanMax >= maxColumn - 2) {
                return;
            }
            int column = FindFirstValidPixel(fill, r, spanMax + 2, maxColumn);
            if (column < 0) {
                return;
            }
            minColumn = spanMax + 2;
            startColumn = column;
            continue;
        }
        if (!fill.HasRow(r)) {
            return;
        }

        const uint64_t* open = fill.OpenRow(r);
        int start = startColumn;
        if (startColumn == minColumn) {
            start = BitRow::LastClear(open, start - 1) + 1;
        }
        int end = BitRow::FirstClear(open, startColumn + 1, fill.size) - 1;

        fill.result.AddSpan(AHEAD, r, startColumn, start, end);
        BitRow::SetRange(filled, start, end);

        // Behind row: only the parts sticking out beyond the range the entry came from; the columns
        // next to that range are walls, hence the offset of 2.
        int behind = r - AHEAD_STEP;
        if (static_cast<unsigned>(behind) < static_cast<unsigned>(fill.size)) {
            if (end >= maxColumn + 2) {
                DiscoverOneRow(fill, behind, maxColumn + 2, end, BEHIND);
            }
            if (minColumn - 2 >= start) {
                DiscoverOneRow(fill, behind, start, minColumn - 2, BEHIND);
            }
        }
        int ahead = r + AHEAD_STEP;
        int aheadColumn = -1;
        if (static_cast<unsigned>(ahead) < static_cast<unsigned>(fill.size)) {
            aheadColumn = FindFirstValidPixel(fill, ahead, start, end);
        }
        int restColumn = -1;
        if (maxColumn - 2 >= end) {
            restColumn = FindFirstValidPixel(fill, r, end + 2, maxColumn);
        }
        if (restColumn >= 0) {
            if (aheadColumn >= 0) {
                PushEntry(fill, AHEAD, ahead, start, end, aheadColumn);
            }
            minColumn = end + 2;
            startColumn = restColumn;
            continue;
        }
        if (aheadColumn < 0) {
            return;
        }
        r = ahead;
        minColumn = start;
        maxColumn = end;
        startColumn = aheadColumn;
    }
}
