#include "coloring/ScanlineAlgorithmv2.h"

#include <algorithm>

#include "coloring/BitRow.h"

std::vector<ScanLineParam> ScanlineAlgorithmv2::scanLineParams;
std::vector<uint64_t> ScanlineAlgorithmv2::filledBits;

struct ScanlineAlgorithmv2::Fill {
    const Texture2D& texture;
    Color32 key;
    ScanLineResult& result;
    int width;
    int height;
    int words;
    uint64_t* FilledRow(int row) { return filledBits.data() + static_cast<size_t>(row) * words; }
    void ClearMarks() {
        for (const ScanLineParam& span : result.Spans()) {
            BitRow::ClearRange(FilledRow(span.row), span.minColumn, span.maxColumn);
        }
    }
};

namespace {
// Pixels are compared as whole words: all four channels must be equal.
inline bool Matches(const Color32* row, int c, uint32_t key) {
    return row[c].Packed() == key;
}
} // namespace

ScanLineResult ScanlineAlgorithmv2::ScanLineColorRegion(const Texture2D& inputTexture, Point point,
                                                        Color32 color) {
    ScanLineResult result;
    ScanLineColorRegion(inputTexture, point, color, result);
    return result;
}

void ScanlineAlgorithmv2::ScanLineColorRegion(const Texture2D& inputTexture, Point point, Color32 color,
                                              ScanLineResult& result) {
    int width = inputTexture.width();
    int height = inputTexture.height();
    scanLineParams.clear();
    result.Reset(height);
    if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height) {
        return;
    }
    Fill fill{inputTexture, color, result, width, height, (width + 63) / 64};
    size_t needed = static_cast<size_t>(height) * fill.words;
    if (filledBits.size() < needed) {
        filledBits.assign(needed, 0);
    }

    try {
        SpreadSeed(fill, CreateSeedParam(point, color));
        while (!scanLineParams.empty()) {
            ScanLineParam entry = scanLineParams.back();
            scanLineParams.pop_back();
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

ScanLineParam ScanlineAlgorithmv2::CreateSeedParam(Point point, Color32 color) {
    ScanLineParam entry;
    entry.direction = ScanDiretion::UP;
    entry.discoverType = DiscoverType::SPREAD;
    entry.row = point.y;
    entry.startColumn = entry.minColumn = entry.maxColumn = point.x;
    entry.color = color;
    return entry;
}

// The texture is read in place, never past its edges, so the short block reads a copying
// texture interface needs buy nothing here; the columns found are the same.
int ScanlineAlgorithmv2::FindFirstValidPixel(const Texture2D& texture, Color32 key, int row, int a, int b) {
    const Color32* pixels = texture.Row(row);
    uint32_t k = key.Packed();
    for (int c = std::max(a, 0), last = std::min(b, texture.width() - 1); c <= last; ++c) {
        if (Matches(pixels, c, k)) {
            return c;
        }
    }
    return -1;
}

int ScanlineAlgorithmv2::FindLeftValidPixel(const Texture2D& texture, Color32 key, int row, int x) {
    const Color32* pixels = texture.Row(row);
    uint32_t k = key.Packed();
    int c = x - 1;
    while (c >= 0 && Matches(pixels, c, k)) {
        --c;
    }
    return c + 1;
}

int ScanlineAlgorithmv2::FindRightValidPixel(const Texture2D& texture, Color32 key, int row, int x) {
    const Color32* pixels = texture.Row(row);
    uint32_t k = key.Packed();
    int width = texture.width();
    int c = x + 1;
    while (c < width && Matches(pixels, c, k)) {
        ++c;
    }
    return c - 1;
}

std::optional<ScanLineParam> ScanlineAlgorithmv2::DiscoverOneRow(Fill& fill, int row, int a, int b,
                                                                 ScanDiretion direction,
                                                                 ScanRearDirection rear) {
    int column = FindFirstValidPixel(fill.texture, fill.key, row, a, b);
    if (column < 0) {
        return std::nullopt;
    }
    ScanLineParam entry;
    entry.direction = direction;
    entry.rearDirection = rear;
    entry.discoverType = DiscoverType::LIMIT;
    entry.row = row;
    entry.minColumn = a;
    entry.maxColumn = b;
    entry.startColumn = column;
    entry.color = fill.key;
    scanLineParams.push_back(entry);
    return entry;
}

void ScanlineAlgorithmv2::Probe(Fill& fill, int row, int c, ScanDiretion direction, ScanRearDirection rear) {
    if (c >= 0 && c < fill.width) {
        DiscoverOneRow(fill, row, c, c, direction, rear);
    }
}

void ScanlineAlgorithmv2::SpreadSeed(Fill& fill, const ScanLineParam& entry) {
    int r = entry.row;
    int s = entry.startColumn;
    int left = FindLeftValidPixel(fill.texture, fill.key, r, s);
    int right = FindRightValidPixel(fill.texture, fill.key, r, s);

    ScanLineParam span = entry;
    span.direction = ScanDiretion::UP;
    span.minColumn = left;
    span.maxColumn = right;
    fill.result.AddSpan(span);
    BitRow::SetRange(fill.FilledRow(r), left, right);

    auto discoverNext = [&](int row, ScanDiretion direction) {
        auto d = DiscoverOneRow(fill, row, left, right, direction, ScanRearDirection::NONE);
        if (!d) {
            Probe(fill, row, left - 1, direction, ScanRearDirection::NONE);
            Probe(fill, row, right + 1, direction, ScanRearDirection::NONE);
        } else if (d->startColumn > d->minColumn) {
            Probe(fill, row, left - 1, direction, ScanRearDirection::NONE);
        }
    };
    if (r + 1 < fill.height) {
        discoverNext(r + 1, ScanDiretion::UP);
    }
    if (r - 1 >= 0) {
        discoverNext(r - 1, ScanDiretion::DOWN);
    }
}

void ScanlineAlgorithmv2::ScanUp(Fill& fill, const ScanLineParam& entry) {
    Scan<ScanDiretion::UP>(fill, entry);
}

void ScanlineAlgorithmv2::ScanDown(Fill& fill, const ScanLineParam& entry) {
    Scan<ScanDiretion::DOWN>(fill, entry);
}

template <ScanDiretion AHEAD> void ScanlineAlgorithmv2::Scan(Fill& fill, const ScanLineParam& entry) {
    constexpr ScanDiretion BEHIND = AHEAD == ScanDiretion::DOWN ? ScanDiretion::UP : ScanDiretion::DOWN;
    constexpr int AHEAD_STEP = AHEAD == ScanDiretion::DOWN ? -1 : 1;
    constexpr ScanRearDirection RIGHT = ScanRearDirection::RIGHT;
    constexpr ScanRearDirection LEFT = ScanRearDirection::LEFT;
    constexpr ScanRearDirection NONE = ScanRearDirection::NONE;
    int r = entry.row;
    uint64_t* filled = fill.FilledRow(r);

    if (BitRow::Test(filled, entry.startColumn)) {
        int spanMax = BitRow::FirstClear(filled, entry.startColumn, fill.width) - 1;
        if (spanMax < entry.maxColumn) {
            auto d = DiscoverOneRow(fill, r, spanMax + 1, entry.maxColumn, entry.direction, NONE);
            if (!d) {
                Probe(fill, r, entry.maxColumn + 1, entry.direction, NONE);
            }
        }
        return;
    }

    int end = FindRightValidPixel(fill.texture, fill.key, r, entry.startColumn);
    int start = entry.startColumn == entry.minColumn
                    ? FindLeftValidPixel(fill.texture, fill.key, r, entry.startColumn)
                    : entry.startColumn;
    ScanLineParam span = entry;
    span.direction = AHEAD;
    span.minColumn = start;
    span.maxColumn = end;
    fill.result.AddSpan(span);
    BitRow::SetRange(filled, start, end);

    int behind = r - AHEAD_STEP;
    if (static_cast<unsigned>(behind) < static_cast<unsigned>(fill.height)) {
        if (end > entry.maxColumn) {
            auto d = DiscoverOneRow(fill, behind, entry.maxColumn + 1, end, BEHIND, NONE);
            if (!d) {
                Probe(fill, behind, end + 1, BEHIND, RIGHT);
            }
        }
        if (start < entry.minColumn) {
            auto d = DiscoverOneRow(fill, behind, start, entry.minColumn - 1, BEHIND, NONE);
            if (!d || d->startColumn > start) {
                Probe(fill, behind, start - 1, BEHIND, LEFT);
            }
        }
        // A diagonal chain of single pixels goes on along the side it came from.
        if (start == end) {
            if (entry.rearDirection == RIGHT) {
                Probe(fill, behind, end + 1, BEHIND, RIGHT);
            } else if (entry.rearDirection == LEFT) {
                Probe(fill, behind, end - 1, BEHIND, LEFT);
            }
        }
    }
    int ahead = r + AHEAD_STEP;
    if (static_cast<unsigned>(ahead) < static_cast<unsigned>(fill.height)) {
        auto d = DiscoverOneRow(fill, ahead, start, end, AHEAD, NONE);
        if (!d) {
            Probe(fill, ahead, start - 1, AHEAD, LEFT);
            Probe(fill, ahead, end + 1, AHEAD, RIGHT);
        } else if (d->startColumn > d->minColumn) {
            Probe(fill, ahead, start - 1, AHEAD, LEFT);
        }
    }
    if (end < entry.maxColumn) {
        auto d = DiscoverOneRow(fill, r, end + 1, entry.maxColumn, AHEAD, NONE);
        if (!d) {
            Probe(fill, r, entry.maxColumn + 1, AHEAD, RIGHT);
        }
    }
}
