// A plain, slow transcription of the two scanline fills, step by step: hash sets of wall columns,
// one tested column at a time, the color-key reads in blocks of 11 and 10 pixels. The fast fills
// must give exactly its spans; the benchmark also times it as the baseline.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "coloring/Point.h"
#include "coloring/ScanLineParam.h"
#include "coloring/ScanLineResult.h"
#include "coloring/WallSet.h"
#include "engine/graphics/Texture2D.h"

namespace Literal {

using WallPixels = std::unordered_map<int, std::unordered_set<int>>;
using Dictionary = std::unordered_map<int, std::vector<ScanLineParam>>;

// (row, first, last, direction) of every span, sorted: the form results are compared in.
using SpanKey = std::tuple<int, int, int, int>;
inline std::vector<SpanKey> Sorted(const Dictionary& d) {
    std::vector<SpanKey> out;
    for (const auto& [row, spans] : d) {
        for (const auto& s : spans) {
            out.emplace_back(row, s.minColumn, s.maxColumn, static_cast<int>(s.direction));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}
inline std::vector<SpanKey> Sorted(const ScanLineResult& r) {
    std::vector<SpanKey> out;
    for (const auto& s : r.Spans()) {
        out.emplace_back(s.row, s.minColumn, s.maxColumn, static_cast<int>(s.direction));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Each row's (first, last, direction) in the order the spans were found: fills must keep that order.
using RowOrder = std::map<int, std::vector<std::tuple<int, int, int>>>;
inline RowOrder InRowOrder(const Dictionary& d) {
    RowOrder out;
    for (const auto& [row, spans] : d) {
        for (const auto& s : spans) {
            out[row].emplace_back(s.minColumn, s.maxColumn, static_cast<int>(s.direction));
        }
    }
    return out;
}
inline RowOrder InRowOrder(const ScanLineResult& r) {
    RowOrder out;
    for (const auto& s : r.Spans()) {
        out[s.row].emplace_back(s.minColumn, s.maxColumn, static_cast<int>(s.direction));
    }
    return out;
}

// The wall set as the dictionary of hash sets, copied from the fast form.
inline WallPixels ToWallPixels(const WallSet& set) {
    WallPixels walls;
    for (int row = 0; row < set.Size(); ++row) {
        if (!set.HasRow(row)) {
            continue;
        }
        auto& columns = walls[row];
        for (int c = 0; c < set.Size(); ++c) {
            if (set.IsWall(row, c)) {
                columns.insert(c);
            }
        }
    }
    return walls;
}

class ScanlineAlgorithm {
public:
    static Dictionary ScanLineColorRegion(const WallPixels& walls, Point point, int imageSize) {
        ScanlineAlgorithm a(walls, imageSize);
        ScanLineParam seed;
        seed.direction = ScanDiretion::UP;
        seed.discoverType = DiscoverType::SPREAD;
        seed.row = point.y;
        seed.startColumn = seed.minColumn = seed.maxColumn = point.x;
        a.SpreadSeed(seed);
        while (!a.stack.empty()) {
            ScanLineParam e = a.stack.back();
            a.stack.pop_back();
            if (a.stack.size() > 10'000'000) {
                throw std::runtime_error("runaway work stack");
            }
            if (e.direction == ScanDiretion::DOWN) {
                a.Scan(e, -1);
            } else {
                a.Scan(e, +1);
            }
        }
        return a.result;
    }

private:
    ScanlineAlgorithm(const WallPixels& w, int size) : walls(w), imageSize(size) {}
    const WallPixels& walls;
    int imageSize;
    std::vector<ScanLineParam> stack;
    Dictionary result;

    static ScanDiretion Dir(int step) { return step < 0 ? ScanDiretion::DOWN : ScanDiretion::UP; }

    int FindFirstValidPixel(int row, int a, int b) const {
        auto it = walls.find(row);
        if (it == walls.end()) {
            return -1;
        }
        for (int c = a; c <= b; ++c) {
            if (!it->second.count(c)) {
                return c;
            }
        }
        return -1;
    }

    void DiscoverOneRow(int row, int a, int b, ScanDiretion direction) {
        int c = FindFirstValidPixel(row, a, b);
        if (c < 0) {
            return;
        }
        ScanLineParam e;
        e.direction = direction;
        e.discoverType = DiscoverType::LIMIT;
        e.row = row;
        e.minColumn = a;
        e.maxColumn = b;
        e.startColumn = c;
        stack.push_back(e);
    }

    void SpreadSeed(const ScanLineParam& entry) {
        int r = entry.row, s = entry.startColumn;
        auto it = walls.find(r);
        if (it == walls.end()) {
            return;
        }
        const auto& set = it->second;
        int c = s - 1;
        while (c >= 0 && !set.count(c)) {
            --c;
        }
        int left = c + 1;
        c = s + 1;
        while (c < imageSize && !set.count(c)) {
            ++c;
        }
        int right = c - 1;
        ScanLineParam span;
        span.direction = ScanDiretion::UP;
        span.row = r;
        span.minColumn = left;
        span.maxColumn = right;
        std::vector<ScanLineParam> list{span};
        if (r + 1 < imageSize) {
            DiscoverOneRow(r + 1, left, right, ScanDiretion::UP);
        }
        if (r - 1 >= 0) {
            DiscoverOneRow(r - 1, left, right, ScanDiretion::DOWN);
        }
        result[r] = list;
    }

    // step -1: ScanDown (ahead r - 1), +1: ScanUp (ahead r + 1).
    void Scan(const ScanLineParam& entry, int step) {
        int r = entry.row;
        ScanDiretion ahead = Dir(step), behind = Dir(-step);
        auto found = result.find(r);
        if (found != result.end()) {
            for (const auto& span : found->second) {
                if (span.minColumn <= entry.startColumn && entry.startColumn <= span.maxColumn) {
                    if (span.maxColumn < entry.maxColumn - 2) {
                        DiscoverOneRow(r, span.maxColumn + 2, entry.maxColumn, ahead);
                    }
                    return;
                }
            }
        }
        auto it = walls.find(r);
        if (it == walls.end()) {
            return;
        }
        const auto& set = it->second;
        int start = entry.startColumn;
        if (entry.startColumn == entry.minColumn) {
            int c = start - 1;
            while (c >= 0 && !set.count(c)) {
                --c;
            }
            start = c + 1;
        }
        int c = entry.startColumn + 1;
        while (c < imageSize && !set.count(c)) {
            ++c;
        }
        int end = c - 1;
        ScanLineParam span;
        span.direction = ahead;
        span.row = r;
        span.minColumn = start;
        span.maxColumn = end;
        bool created = found == result.end();
        std::vector<ScanLineParam> fresh;
        std::vector<ScanLineParam>& list = created ? fresh : found->second;
        list.push_back(span);

        int b = r - step;
        if (b >= 0 && b < imageSize) {
            if (end >= entry.maxColumn + 2) {
                DiscoverOneRow(b, entry.maxColumn + 2, end, behind);
            }
            if (entry.minColumn - 2 >= start) {
                DiscoverOneRow(b, start, entry.minColumn - 2, behind);
            }
        }
        int a = r + step;
        if (a >= 0 && a < imageSize) {
            DiscoverOneRow(a, start, end, ahead);
        }
        if (entry.maxColumn - 2 >= end) {
            DiscoverOneRow(r, end + 2, entry.maxColumn, ahead);
        }
        if (created) {
            result[r] = fresh;
        }
    }
};

class ScanlineAlgorithmv2 {
public:
    static Dictionary ScanLineColorRegion(const Texture2D& texture, Point point, Color32 color) {
        ScanlineAlgorithmv2 a(texture, color);
        ScanLineParam seed;
        seed.direction = ScanDiretion::UP;
        seed.discoverType = DiscoverType::SPREAD;
        seed.row = point.y;
        seed.startColumn = seed.minColumn = seed.maxColumn = point.x;
        seed.color = color;
        a.SpreadSeed(seed);
        while (!a.stack.empty()) {
            ScanLineParam e = a.stack.back();
            a.stack.pop_back();
            if (a.stack.size() > 10'000'000) {
                throw std::runtime_error("runaway work stack");
            }
            a.Scan(e, e.direction == ScanDiretion::DOWN ? -1 : +1);
        }
        return a.result;
    }

private:
    ScanlineAlgorithmv2(const Texture2D& t, Color32 k) : texture(t), key(k) {}
    const Texture2D& texture;
    Color32 key;
    std::vector<ScanLineParam> stack;
    Dictionary result;
    static constexpr auto NONE = ScanRearDirection::NONE;
    static constexpr auto LEFT = ScanRearDirection::LEFT;
    static constexpr auto RIGHT = ScanRearDirection::RIGHT;

    static ScanDiretion Dir(int step) { return step < 0 ? ScanDiretion::DOWN : ScanDiretion::UP; }

    // A bounded block read of pixels x .. x + n - 1; a read past an edge is a fault.
    std::vector<Color32> Read(int row, int x, int n) const {
        if (x < 0 || n < 0 || x + n > texture.width() || row < 0 || row >= texture.height()) {
            throw std::runtime_error("block read beyond the texture");
        }
        return std::vector<Color32>(texture.Row(row) + x, texture.Row(row) + x + n);
    }

    int FindFirstValidPixel(int row, int a, int b) const {
        auto block = Read(row, a, b - a + 1);
        for (int i = 0; i < static_cast<int>(block.size()); ++i) {
            if (block[i] == key) {
                return a + i;
            }
        }
        return -1;
    }

    int FindLeftValidPixel(int row, int x) const {
        int last = x - 1;
        int first = std::max(0, x - 11);
        while (last >= 0) {
            auto block = Read(row, first, last - first + 1);
            for (int c = last; c >= first; --c) {
                if (!(block[c - first] == key)) {
                    return c + 1;
                }
            }
            if (first == 0) {
                return 0;
            }
            last = first - 1;
            first = std::max(0, last - 9);
        }
        return 0;
    }

    int FindRightValidPixel(int row, int x) const {
        int width = texture.width();
        int first = x + 1;
        int last = std::min(x + 11, width - 1);
        while (first <= width - 1) {
            auto block = Read(row, first, last - first + 1);
            for (int c = first; c <= last; ++c) {
                if (!(block[c - first] == key)) {
                    return c - 1;
                }
            }
            if (last == width - 1) {
                return width - 1;
            }
            first = last + 1;
            last = std::min(first + 9, width - 1);
        }
        return width - 1;
    }

    bool DiscoverOneRow(int row, int a, int b, ScanDiretion dir, ScanRearDirection rear, ScanLineParam* out) {
        int c = FindFirstValidPixel(row, a, b);
        if (c < 0) {
            return false;
        }
        ScanLineParam e;
        e.direction = dir;
        e.rearDirection = rear;
        e.discoverType = DiscoverType::LIMIT;
        e.row = row;
        e.minColumn = a;
        e.maxColumn = b;
        e.startColumn = c;
        e.color = key;
        stack.push_back(e);
        if (out) {
            *out = e;
        }
        return true;
    }

    void Probe(int row, int c, ScanDiretion dir, ScanRearDirection rear) {
        if (c >= 0 && c < texture.width()) {
            DiscoverOneRow(row, c, c, dir, rear, nullptr);
        }
    }

    void SpreadSeed(const ScanLineParam& entry) {
        int r = entry.row, s = entry.startColumn;
        int left = FindLeftValidPixel(r, s);
        int right = FindRightValidPixel(r, s);
        ScanLineParam span;
        span.direction = ScanDiretion::UP;
        span.row = r;
        span.minColumn = left;
        span.maxColumn = right;
        std::vector<ScanLineParam> list{span};
        for (int step : {+1, -1}) {
            int row = r + step;
            if (row < 0 || row >= texture.height()) {
                continue;
            }
            ScanLineParam d;
            if (!DiscoverOneRow(row, left, right, Dir(step), NONE, &d)) {
                Probe(row, left - 1, Dir(step), NONE);
                Probe(row, right + 1, Dir(step), NONE);
            } else if (d.startColumn > d.minColumn) {
                Probe(row, left - 1, Dir(step), NONE);
            }
        }
        result[r] = list;
    }

    void Scan(const ScanLineParam& entry, int step) {
        int r = entry.row;
        ScanDiretion ahead = Dir(step), behind = Dir(-step);
        ScanLineParam d;
        auto found = result.find(r);
        if (found != result.end()) {
            for (const auto& span : found->second) {
                if (span.minColumn <= entry.startColumn && entry.startColumn <= span.maxColumn) {
                    if (span.maxColumn < entry.maxColumn) {
                        if (!DiscoverOneRow(r, span.maxColumn + 1, entry.maxColumn, entry.direction, NONE,
                                            &d)) {
                            Probe(r, entry.maxColumn + 1, entry.direction, NONE);
                        }
                    }
                    return;
                }
            }
        }
        int end = FindRightValidPixel(r, entry.startColumn);
        int start = entry.startColumn == entry.minColumn ? FindLeftValidPixel(r, entry.startColumn)
                                                         : entry.startColumn;
        ScanLineParam span;
        span.direction = ahead;
        span.row = r;
        span.minColumn = start;
        span.maxColumn = end;
        bool created = found == result.end();
        std::vector<ScanLineParam> fresh;
        std::vector<ScanLineParam>& list = created ? fresh : found->second;
        list.push_back(span);

        int b = r - step;
        if (b >= 0 && b < texture.height()) {
            if (end > entry.maxColumn) {
                if (!DiscoverOneRow(b, entry.maxColumn + 1, end, behind, NONE, &d)) {
                    Probe(b, end + 1, behind, RIGHT);
                }
            }
            if (start < entry.minColumn) {
                bool ok = DiscoverOneRow(b, start, entry.minColumn - 1, behind, NONE, &d);
                if (!ok || d.startColumn > start) {
                    Probe(b, start - 1, behind, LEFT);
                }
            }
            if (start == end) {
                if (entry.rearDirection == RIGHT) {
                    Probe(b, end + 1, behind, RIGHT);
                } else if (entry.rearDirection == LEFT) {
                    Probe(b, end - 1, behind, LEFT);
                }
            }
        }
        int a = r + step;
        if (a >= 0 && a < texture.height()) {
            if (!DiscoverOneRow(a, start, end, ahead, NONE, &d)) {
                Probe(a, start - 1, ahead, LEFT);
                Probe(a, end + 1, ahead, RIGHT);
            } else if (d.startColumn > d.minColumn) {
                Probe(a, start - 1, ahead, LEFT);
            }
        }
        if (end < entry.maxColumn) {
            if (!DiscoverOneRow(r, end + 1, entry.maxColumn, ahead, NONE, &d)) {
                Probe(r, entry.maxColumn + 1, ahead, RIGHT);
            }
        }
        if (created) {
            result[r] = fresh;
        }
    }
};

} // namespace Literal
