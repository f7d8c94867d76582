/*
 * Turns a grid of shape numbers into line art. Areas first fills the unknown pixels, then
 * dissolves thin runs into their surroundings, splits the result into connected runs and merges
 * the small ones into neighbours. Draw takes the resulting area of each pixel and stamps a soft
 * line along every border between two different areas, on top of the thin ink strokes that are
 * kept as drawn. The order matters: each step reads the labels the one before it has settled.
 * Pixels are indexed as y * size + x throughout.
 */
#include "tools/content/ClipArtLines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace {

// Gives every unknown pixel the number of a known neighbour, growing from the known pixels inward.
void ResolveUnknown(std::vector<uint32_t>& labels, int size) {
    std::vector<int> frontier;
    auto known = [&](int i) { return labels[static_cast<size_t>(i)] != ClipArtLines::UNKNOWN; };
    for (int i = 0; i < size * size; ++i) {
        if (!known(i)) {
            frontier.push_back(i);
        }
    }
    // Works in rounds of one pixel's growth. A row of 7 ? ? ? 9 becomes 7 7 ? 9 9, and then the
    // middle takes 7 because the left neighbour is asked first.
    while (!frontier.empty()) {
        std::vector<std::pair<int, uint32_t>> settled;
        std::vector<int> left;
        for (int i : frontier) {
            int x = i % size, y = i / size;
            uint32_t found = ClipArtLines::UNKNOWN;
            if (x > 0 && known(i - 1))
                found = labels[static_cast<size_t>(i - 1)];
            else if (x + 1 < size && known(i + 1))
                found = labels[static_cast<size_t>(i + 1)];
            else if (y > 0 && known(i - size))
                found = labels[static_cast<size_t>(i - size)];
            else if (y + 1 < size && known(i + size))
                found = labels[static_cast<size_t>(i + size)];
            if (found != ClipArtLines::UNKNOWN) {
                settled.emplace_back(i, found);
            } else {
                left.push_back(i);
            }
        }
        if (settled.empty()) { // nothing known at all: all ground
            for (int i : left) {
                labels[static_cast<size_t>(i)] = 0;
            }
            return;
        }
        // Written only after the whole round has been read; otherwise a number would race along
        // the scan direction within one round.
        for (auto [i, l] : settled) {
            labels[static_cast<size_t>(i)] = l;
        }
        frontier.swap(left);
    }
}

// Follows parents up to the root, a run that is its own parent. It shortens the path on the way by
// pointing entries at their grandparent, so it changes the table even though it is a lookup.
int Find(std::vector<int>& parent, int a) {
    while (parent[static_cast<size_t>(a)] != a) {
        parent[static_cast<size_t>(a)] = parent[static_cast<size_t>(parent[static_cast<size_t>(a)])];
        a = parent[static_cast<size_t>(a)];
    }
    return a;
}

// Run ids count from 0 in the order a row-by-row scan meets them, and index area.
struct Runs {
    std::vector<int> comp;     // per pixel
    std::vector<int64_t> area; // per run
};

// The 4-connected runs of one number.
Runs Components(const std::vector<uint32_t>& labels, int size) {
    const size_t n = static_cast<size_t>(size) * size;
    Runs r;
    r.comp.assign(n, -1);
    std::vector<int> stack;
    for (size_t start = 0; start < n; ++start) {
        if (r.comp[start] >= 0) {
            continue;
        }
        int id = static_cast<int>(r.area.size());
        r.area.push_back(0);
        // Marked when pushed, not when popped, so a pixel enters the stack once and is counted
        // once. The explicit stack stands in for recursion, which could go millions of calls deep
        // on a 2048 picture.
        r.comp[start] = id;
        stack.push_back(static_cast<int>(start));
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            ++r.area.back();
            int x = i % size, y = i / size;
            auto visit = [&](int j) {
                if (r.comp[static_cast<size_t>(j)] < 0 && labels[static_cast<size_t>(j)] == labels[start]) {
                    r.comp[static_cast<size_t>(j)] = id;
                    stack.push_back(j);
                }
            };
            if (x > 0)
                visit(i - 1);
            if (x + 1 < size)
                visit(i + 1);
            if (y > 0)
                visit(i - size);
            if (y + 1 < size)
                visit(i + size);
        }
    }
    return r;
}

// Runs thinner than their limit are outlines and shading strokes drawn as shapes: their pixels go to
// the nearest run that stays, so the border between those lands in the middle of the outline and one
// line stands where the artist drew one.
// Returns the pixels of thin ink runs that are drawn as they are (strokes of detail).
std::vector<bool> DissolveThin(std::vector<uint32_t>& labels, int size, double thinWidth,
                               double inkLineWidth) {
    Runs runs = Components(labels, size);
    const size_t n = labels.size();
    // Counts the pixel sides a run shares with other runs. Sides on the picture's edge do not
    // count.
    std::vector<int64_t> perimeter(runs.area.size(), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            size_t i = static_cast<size_t>(y) * size + x;
            if (x + 1 < size && runs.comp[i + 1] != runs.comp[i]) {
                ++perimeter[static_cast<size_t>(runs.comp[i])];
                ++perimeter[static_cast<size_t>(runs.comp[i + 1])];
            }
            if (y + 1 < size && runs.comp[i + size] != runs.comp[i]) {
                ++perimeter[static_cast<size_t>(runs.comp[i])];
                ++perimeter[static_cast<size_t>(runs.comp[i + size])];
            }
        }
    }
    std::vector<bool> thin(runs.area.size(), false);
    for (size_t c = 0; c < thin.size(); ++c) {
        // Mean width: a strip of width w and length L has area w * L and a perimeter of about 2 *
        // L, so twice the area over the perimeter gives w. A 4 x 100 strip surrounded by other
        // runs gives 800 / 208 = 3.8. A run without neighbours fills the picture and must count as
        // wide.
        double width = perimeter[c] == 0
                           ? 1e9
                           : 2.0 * static_cast<double>(runs.area[c]) / static_cast<double>(perimeter[c]);
        thin[c] = width < thinWidth;
    }
    // Kept per pixel because run ids lose their meaning once the labels change below.
    std::vector<bool> inkLine(n, false);
    for (size_t i = 0; i < n; ++i) {
        if ((labels[i] & ClipArtLines::INK) != 0) {
            size_t c = static_cast<size_t>(runs.comp[i]);
            double width = perimeter[c] == 0
                               ? 1e9
                               : 2.0 * static_cast<double>(runs.area[c]) / static_cast<double>(perimeter[c]);
            // Replaces the verdict above for ink. thinWidth stands for THIN_WIDTHS line widths, so
            // the ratio converts it: with lines of 8 pixels, other runs dissolve under 20, ink
            // under 40, and ink under 16 is also kept as a stroke.
            thin[c] = width < thinWidth * ClipArtLines::INK_WIDTHS / ClipArtLines::THIN_WIDTHS;
            inkLine[i] = width < inkLineWidth;
        }
    }
    std::vector<int> frontier;
    std::vector<bool> open(n, false);
    for (size_t i = 0; i < n; ++i) {
        open[i] = thin[static_cast<size_t>(runs.comp[i])];
        if (!open[i]) {
            frontier.push_back(static_cast<int>(i));
        }
    }
    // The empty list has no entries for Draw to walk, so no strokes are drawn in this case.
    if (frontier.empty()) {
        return {}; // all thin: keep the drawing as it is
    }
    // Breadth first from every pixel that stays: each thin pixel takes the number that reaches it first.
    for (size_t head = 0; head < frontier.size(); ++head) {
        int i = frontier[head];
        int x = i % size, y = i / size;
        auto visit = [&](int j) {
            if (open[static_cast<size_t>(j)]) {
                // Closed as soon as it is reached, so a run farther away cannot overwrite the
                // number and no pixel is queued twice.
                open[static_cast<size_t>(j)] = false;
                labels[static_cast<size_t>(j)] = labels[static_cast<size_t>(i)];
                frontier.push_back(j);
            }
        };
        if (x > 0)
            visit(i - 1);
        if (x + 1 < size)
            visit(i + 1);
        if (y > 0)
            visit(i - size);
        if (y + 1 < size)
            visit(i + size);
    }
    return inkLine;
}

} // namespace

// Returns a run id per pixel. Ids of merged runs drop out, so the values have gaps and are not 0
// to count - 1; compare them for equality rather than using them as a dense index.
std::vector<int> ClipArtLines::Areas(std::vector<uint32_t> labels, int size, double mergeArea,
                                     double thinWidth, int* count, std::vector<bool>* inkLines) {
    // Must come first: UNKNOWN has the INK bit set, so leftover unknown pixels would be judged as
    // ink.
    ResolveUnknown(labels, size);
    std::vector<bool> ink = DissolveThin(labels, size, thinWidth, thinWidth * INK_LINE_WIDTHS / THIN_WIDTHS);
    if (inkLines) {
        *inkLines = std::move(ink);
    }
    // Computed afresh, since dissolving an outline changes the areas and can join runs it used to
    // separate.
    Runs runs = Components(labels, size);
    std::vector<int>& comp = runs.comp;
    std::vector<int64_t>& area = runs.area;
    const int comps = static_cast<int>(area.size());
    // border[a][b] is the number of pixel sides a and b share. It is kept equal to border[b][a],
    // and the merging below relies on that.
    std::vector<std::unordered_map<int, int>> border(static_cast<size_t>(comps));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int a = comp[static_cast<size_t>(y) * size + x];
            if (x + 1 < size) {
                if (int b = comp[static_cast<size_t>(y) * size + x + 1]; b != a) {
                    ++border[static_cast<size_t>(a)][b];
                    ++border[static_cast<size_t>(b)][a];
                }
            }
            if (y + 1 < size) {
                if (int b = comp[static_cast<size_t>(y + 1) * size + x]; b != a) {
                    ++border[static_cast<size_t>(a)][b];
                    ++border[static_cast<size_t>(b)][a];
                }
            }
        }
    }
    // Smallest first: a sliver joins its neighbour before that neighbour is judged.
    std::vector<int> order(static_cast<size_t>(comps)), parent(static_cast<size_t>(comps));
    std::iota(order.begin(), order.end(), 0);
    std::iota(parent.begin(), parent.end(), 0);
    // Sorted once by the starting areas. The stable sort keeps equal areas in id order, so the
    // result is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return area[static_cast<size_t>(a)] < area[static_cast<size_t>(b)];
    });
    int left = comps;
    for (int c : order) {
        if (Find(parent, c) != c) {
            continue;
        }
        // The area includes whatever has joined by now. With a limit of 1200, a run of 500 joining
        // one of 700 makes 1200, which is no longer under the limit and stays.
        if (static_cast<double>(area[static_cast<size_t>(c)]) >= mergeArea) {
            continue;
        }
        int best = -1, bestCount = 0;
        for (auto [k, count] : border[static_cast<size_t>(c)]) {
            int r = Find(parent, k);
            // On equal borders the lower id wins, because the order in which an unordered_map is
            // walked is not fixed and must not decide the picture.
            if (r != c && (count > bestCount || (count == bestCount && r < best))) {
                best = r;
                bestCount = count;
            }
        }
        // Without a neighbour the run is the whole picture and stays whatever its size.
        if (best < 0) {
            continue;
        }
        parent[static_cast<size_t>(c)] = best;
        area[static_cast<size_t>(best)] += area[static_cast<size_t>(c)];
        auto& into = border[static_cast<size_t>(best)];
        // The border between the two is now inside one area. Their other borders add up: if c
        // shares 20 sides with a third run and best shares 5, both directions end at 25.
        into.erase(c);
        for (auto [k, count] : border[static_cast<size_t>(c)]) {
            // r cannot be c, which is no longer a root, so the maps changed here are not the one
            // being walked.
            int r = Find(parent, k);
            if (r == best) {
                continue;
            }
            into[r] += count;
            auto& other = border[static_cast<size_t>(r)];
            other.erase(c);
            other[best] += count;
        }
        border[static_cast<size_t>(c)].clear();
        --left;
    }
    // Replaces merged ids by their final root, so that equal values mean the same area.
    for (auto& c : comp) {
        c = Find(parent, c);
    }
    if (count) {
        *count = left;
    }
    return comp;
}

// Collects line coverage from 0 to 1 per pixel and converts it to bytes at the end. Contributions
// are combined by maximum, so overlapping stamps do not thicken or darken a line.
LineArt ClipArtLines::Draw(std::vector<uint32_t> labels, int size, double mergeArea, double lineWidth) {
    std::vector<bool> inkLines;
    std::vector<int> area =
        Areas(std::move(labels), size, mergeArea, lineWidth * THIN_WIDTHS, nullptr, &inkLines);
    std::vector<float> cover(static_cast<size_t>(size) * size, 0.0f);
    // The artist's thin strokes stay as drawn, softened by a half-covered edge.
    for (size_t i = 0; i < inkLines.size(); ++i) {
        if (inkLines[i]) {
            cover[i] = 1.0f;
            const int x = static_cast<int>(i % static_cast<size_t>(size)),
                      y = static_cast<int>(i / static_cast<size_t>(size));
            for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < size && ny < size) {
                    float& p = cover[static_cast<size_t>(ny) * size + nx];
                    // The maximum keeps a neighbour that is itself part of a stroke at full cover.
                    p = std::max(p, 0.5f);
                }
            }
        }
    }
    const double r = lineWidth / 2;
    // Far enough for the soft edge: at line width 9, r is 4.5 and cover ends at distance 5, while
    // the reach is 6.
    const int reach = static_cast<int>(std::ceil(r + 1));
    // A border point lies between two pixel centres; every pixel near it is covered by how far inside
    // the line's half width it lies (one pixel of soft edge).
    auto stamp = [&](double bx, double by) {
        int cx = static_cast<int>(bx), cy = static_cast<int>(by);
        for (int y = std::max(0, cy - reach); y <= std::min(size - 1, cy + reach); ++y) {
            for (int x = std::max(0, cx - reach); x <= std::min(size - 1, cx + reach); ++x) {
                double d = std::hypot(x + 0.5 - bx, y + 0.5 - by);
                // At line width 9 a pixel centre 4 away is fully covered, one at 4.5 is half
                // covered, and one at 5 or more is left clear.
                float c = static_cast<float>(std::clamp(r + 0.5 - d, 0.0, 1.0));
                float& p = cover[static_cast<size_t>(y) * size + x];
                p = std::max(p, c);
            }
        }
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int a = area[static_cast<size_t>(y) * size + x];
            // Looking only right and down meets each pair of neighbours once. The border point is
            // the middle of their shared side, so the line is centered on it. The picture's edge
            // is not a border and gets no frame.
            if (x + 1 < size && area[static_cast<size_t>(y) * size + x + 1] != a) {
                stamp(x + 1.0, y + 0.5);
            }
            if (y + 1 < size && area[static_cast<size_t>(y + 1) * size + x] != a) {
                stamp(x + 0.5, y + 1.0);
            }
        }
    }
    LineArt art;
    art.size = size;
    art.coverage.resize(cover.size());
    for (size_t i = 0; i < cover.size(); ++i) {
        // Rounds to the nearest step, so half cover, 127.5, becomes 128.
        art.coverage[i] = static_cast<uint8_t>(std::lround(cover[i] * 255));
    }
    return art;
}
