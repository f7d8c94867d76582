#include "coloring/ScanlineAlgorithm.h"

#include <algorithm>

#include "coloring/BitRow.h"

std::vector<ScanLineParam> ScanlineAlgorithm::scanLineParams;
std::vector<uint64_t> ScanlineAlgorithm::filledBits;

struct ScanlineAlgorithm::Fill {
    const WallSet& walls;
    ScanLineResult& result;
    int size;  // picture width and height in use
    int words; // words per bitset row
    uint64_t* FilledRow(int row) { return filledBits.data() + static_cast<size_t>(row) * words; }
    const uint64_t* OpenRow(int row) const { return walls.OpenBits(row); }
};

ScanLineResult ScanlineAlgorithm::ScanLineColorRegion(const WallSet& walls, Point point, int imageSize) {
    ScanLineResult result;
    ScanLineColorRegion(walls, point, imageSize, result);
    return result;
}

void ScanlineAlgorithm::ScanLineColorRegion(const WallSet& walls, Point point, int imageSize,
                                            ScanLineResult& result) {
    int size = std::min(imageSize, walls.Size());
    scanLineParams.clear();
    result.Reset(std::max(size, 0));
    if (size <= 0 || point.x < 0 || point.y < 0 || point.x >= size || point.y >= size) {
        return;
    }
    Fill fill{walls, result, size, walls.WordsPerRow()};
    size_t needed = static_cast<size_t>(size) * fill.words;
    if (filledBits.size() < needed) {
        filledBits.assign(needed, 0);
    }

    SpreadSeed(fill, CreateSeedParam(point));
    while (!scanLineParams.empty()) {
        ScanLineParam entry = scanLineParams.back();
        scanLineParams.pop_back();
        if (entry.direction == ScanDiretion::DOWN) {
            ScanDown(fill, entry);
        } else {
            ScanUp(fill, entry);
        }
    }

    for (const ScanLineParam& span : result.Spans()) {
        BitRow::SetRange(fill.FilledRow(span.row), span.minColumn, span.maxColumn, false);
    }
}

ScanLineParam ScanlineAlgorithm::CreateSeedParam(Point point) {
    ScanLineParam entry;
    entry.direction = ScanDiretion::UP;
    entry.discoverType = DiscoverType::SPREAD;
    entry.row = point.y;
    entry.startColumn = entry.minColumn = entry.maxColumn = point.x;
    return entry;
}

int ScanlineAlgorithm::FindFirstValidPixel(const WallSet& walls, int row, int a, int b) {
    if (!walls.HasRow(row)) {
        return -1;
    }
    return BitRow::FirstSet(walls.OpenBits(row), std::max(a, 0), std::min(b, walls.Size() - 1));
}

void ScanlineAlgorithm::DiscoverOneRow(Fill& fill, int row, int a, int b, ScanDiretion direction) {
    int column = FindFirstValidPixel(fill.walls, row, a, std::min(b, fill.size - 1));
    if (column < 0) {
        return;
    }
    ScanLineParam entry;
    entry.direction = direction;
    entry.discoverType = DiscoverType::LIMIT;
    entry.row = row;
    entry.minColumn = a;
    entry.maxColumn = b;
    entry.startColumn = column;
    scanLineParams.push_back(entry);
}

void ScanlineAlgorithm::SpreadSeed(Fill& fill, const ScanLineParam& entry) {
    int r = entry.row;
    int s = entry.startColumn;
    if (!fill.walls.HasRow(r)) {
        return;
    }
    // The seed column itself is not tested, so a seed on a wall still gets a span around it.
    const uint64_t* open = fill.OpenRow(r);
    int left = BitRow::LastClear(open, s - 1) + 1;
    int right = BitRow::FirstClear(open, s + 1, fill.size) - 1;

    ScanLineParam span;
    span.direction = ScanDiretion::UP;
    span.row = r;
    span.startColumn = s;
    span.minColumn = left;
    span.maxColumn = right;
    fill.result.AddSpan(span);
    BitRow::SetRange(fill.FilledRow(r), left, right, true);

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

template <ScanDiretion AHEAD> void ScanlineAlgorithm::Scan(Fill& fill, const ScanLineParam& entry) {
    constexpr ScanDiretion BEHIND = AHEAD == ScanDiretion::DOWN ? ScanDiretion::UP : ScanDiretion::DOWN;
    constexpr int AHEAD_STEP = AHEAD == ScanDiretion::DOWN ? -1 : 1;
    int r = entry.row;
    uint64_t* filled = fill.FilledRow(r);

    // Already filled: only the part of the range beyond the span that holds the start goes on.
    if (BitRow::Test(filled, entry.startColumn)) {
        int spanMax = BitRow::FirstClear(filled, entry.startColumn, fill.size) - 1;
        if (spanMax < entry.maxColumn - 2) {
            DiscoverOneRow(fill, r, spanMax + 2, entry.maxColumn, AHEAD);
        }
        return;
    }
    if (!fill.walls.HasRow(r)) {
        return;
    }

    const uint64_t* open = fill.OpenRow(r);
    int start = entry.startColumn;
    if (entry.startColumn == entry.minColumn) {
        start = BitRow::LastClear(open, start - 1) + 1;
    }
    int end = BitRow::FirstClear(open, entry.startColumn + 1, fill.size) - 1;

    ScanLineParam span;
    span.direction = AHEAD;
    span.row = r;
    span.startColumn = entry.startColumn;
    span.minColumn = start;
    span.maxColumn = end;
    fill.result.AddSpan(span);
    BitRow::SetRange(filled, start, end, true);

    // Behind row: only the parts sticking out beyond the range the entry came from; the columns
    // next to that range are walls, hence the offset of 2.
    int behind = r - AHEAD_STEP;
    if (behind >= 0 && behind < fill.size) {
        if (end >= entry.maxColumn + 2) {
            DiscoverOneRow(fill, behind, entry.maxColumn + 2, end, BEHIND);
        }
        if (entry.minColumn - 2 >= start) {
            DiscoverOneRow(fill, behind, start, entry.minColumn - 2, BEHIND);
        }
    }
    int ahead = r + AHEAD_STEP;
    if (ahead >= 0 && ahead < fill.size) {
        DiscoverOneRow(fill, ahead, start, end, AHEAD);
    }
    if (entry.maxColumn - 2 >= end) {
        DiscoverOneRow(fill, r, end + 2, entry.maxColumn, AHEAD);
    }
}
