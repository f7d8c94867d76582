/*
 * Finds the largest areas of a drawing and, for each, a pixel well inside it plus points in the
 * areas just across its lines. The drawing is split into areas by the chosen walls, every pixel
 * gets its depth within its area, and the deepest pixel stands for the area wherever a point is
 * needed. The command wraps this for the shell and prints the result as JSON.
 */
#include "tools/content/AreaProbe.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/content/WallChooser.h"

namespace {

// City-block distance of every open pixel to the nearest pixel outside its area (two passes).
std::vector<int> DepthOf(const AreaLabels& labels) {
    // The first pass brings distances from the left and above, the second from the right and
    // below. In a walled 5 x 5 area the last corner gets 5 at first and 1 in the second pass,
    // while the center ends at 3. Wall pixels stay 0, and the picture's edge counts as outside.
    const int n = labels.size;
    std::vector<int> depth(labels.labels.size(), 0);
    auto at = [&](int x, int y) { return static_cast<size_t>(y) * n + x; };
    const int far = 1 << 20;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int32_t a = labels.At(x, y);
            if (a == AreaLabels::NONE) {
                continue;
            }
            int d = far;
            // The bounds test comes first, so no pixel beyond the edge is read. A neighbour in
            // another area or on a wall makes the distance 1.
            d = std::min(d, x > 0 && labels.At(x - 1, y) == a ? depth[at(x - 1, y)] + 1 : 1);
            d = std::min(d, y > 0 && labels.At(x, y - 1) == a ? depth[at(x, y - 1)] + 1 : 1);
            depth[at(x, y)] = d;
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        for (int x = n - 1; x >= 0; --x) {
            int32_t a = labels.At(x, y);
            if (a == AreaLabels::NONE) {
                continue;
            }
            int d = depth[at(x, y)];
            d = std::min(d, x + 1 < n && labels.At(x + 1, y) == a ? depth[at(x + 1, y)] + 1 : 1);
            d = std::min(d, y + 1 < n && labels.At(x, y + 1) == a ? depth[at(x, y + 1)] + 1 : 1);
            depth[at(x, y)] = d;
        }
    }
    return depth;
}

} // namespace

// Returns at most count probes, largest area first; a count above the number of areas gives them
// all, and zero or less gives none.
std::vector<AreaProbe::Probe> AreaProbe::Largest(const LineArt& art, int count) {
    AreaLabels labels = WallChooser::Choose(art).Areas();
    const int n = labels.size;
    std::vector<int> depth = DepthOf(labels);
    // The deepest pixel of every area.
    std::vector<std::pair<int, size_t>> deepest(static_cast<size_t>(labels.Count()), {-1, 0});
    for (size_t i = 0; i < labels.labels.size(); ++i) {
        int32_t a = labels.labels[i];
        // An open pixel has a depth of at least 1, so the start of -1 is replaced at once. On a
        // tie the first pixel in reading order stays.
        if (a != AreaLabels::NONE && depth[i] > deepest[static_cast<size_t>(a)].first) {
            deepest[static_cast<size_t>(a)] = {depth[i], i};
        }
    }
    std::vector<int> order(static_cast<size_t>(labels.Count()));
    for (size_t a = 0; a < order.size(); ++a) {
        order[a] = static_cast<int>(a);
    }
    // The sort is not stable, so areas of equal size may come in either order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return labels.areaSize[static_cast<size_t>(a)] > labels.areaSize[static_cast<size_t>(b)];
    });
    std::vector<Probe> probes;
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
        const int a = order[static_cast<size_t>(k)];
        Probe p;
        p.area = a;
        p.pixels = labels.areaSize[static_cast<size_t>(a)];
        // A share of the whole picture, walls included, so the shares of all areas add up to less
        // than 1 once there are walls.
        p.share = static_cast<double>(p.pixels) / (static_cast<double>(n) * n);
        size_t i = deepest[static_cast<size_t>(a)].second;
        // Rows are stored one after another: with n = 100, index 205 is x = 5, y = 2.
        p.x = static_cast<int>(i % static_cast<size_t>(n));
        p.y = static_cast<int>(i / static_cast<size_t>(n));
        // Areas just across a line: from every pixel of the area, look a short way in the four
        // directions for the first open pixel of another area.
        std::map<int32_t, int> across;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (labels.At(x, y) != a) {
                    continue;
                }
                for (const auto& s : steps) {
                    int nx = x + s[0], ny = y + s[1];
                    // Labels are 4-connected, so an open pixel one step away belongs to the same
                    // area. Only a wall there can hide another area.
                    if (nx < 0 || ny < 0 || nx >= n || ny >= n || labels.At(nx, ny) != AreaLabels::NONE) {
                        continue; // not at a line
                    }
                    // The search starts past the wall pixel just found and ends at the first open
                    // pixel. A line inside the area leads back to the area itself and is not
                    // counted; one of REACH or more wall pixels is not crossed.
                    for (int r = 2; r <= REACH; ++r) {
                        int qx = x + s[0] * r, qy = y + s[1] * r;
                        if (qx < 0 || qy < 0 || qx >= n || qy >= n) {
                            break;
                        }
                        int32_t b = labels.At(qx, qy);
                        if (b != AreaLabels::NONE) {
                            if (b != a) {
                                // Counts hits, not pixels: a corner pixel can reach the same
                                // neighbour in two directions.
                                ++across[b];
                            }
                            break;
                        }
                    }
                }
            }
        }
        std::vector<std::pair<int, int32_t>> byBorder;
        for (auto [b, c] : across) {
            byBorder.emplace_back(c, b);
        }
        // Sorting through reverse iterators puts the longest shared border first, with the higher
        // area number first on a tie.
        std::sort(byBorder.rbegin(), byBorder.rend());
        for (size_t j = 0; j < byBorder.size() && j < 4; ++j) {
            // The neighbour's deepest pixel is used instead of the one the search hit, which lies
            // right at the line.
            size_t at = deepest[static_cast<size_t>(byBorder[j].second)].second;
            p.neighbours.push_back(Probe::Point{static_cast<int>(at % static_cast<size_t>(n)),
                                                static_cast<int>(at / static_cast<size_t>(n)),
                                                byBorder[j].second});
        }
        probes.push_back(p);
    }
    return probes;
}

// Returns 0 on success, 1 when the drawing cannot be loaded and 2 for wrong arguments. The first
// argument is skipped.
int AreaProbe::Command(const std::vector<std::string>& args) {
    std::string input;
    int count = 3;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--count" && i + 1 < args.size()) {
            try {
                // Out-of-range numbers are pulled in, so 0 becomes 1 and 999 becomes 50. Text that
                // is no number throws and ends the command.
                count = std::clamp(std::stoi(args[++i]), 1, 50);
            } catch (const std::exception&) {
                return 2;
            }
        } else {
            input = args[i];
        }
    }
    if (input.empty()) {
        std::fprintf(stderr, "usage: tintara-content areas <drawing> [--count N]\n");
        return 2;
    }
    auto art = LineArt::Load(input);
    if (!art.ok()) {
        std::fprintf(stderr, "%s\n", art.error().c_str());
        return 1;
    }
    // The list is created up front, so a drawing without areas still prints an empty array.
    nlohmann::json out{{"size", art->size}, {"areas", nlohmann::json::array()}};
    for (const auto& p : Largest(art.value(), count)) {
        nlohmann::json neighbours = nlohmann::json::array();
        for (const auto& q : p.neighbours) {
            neighbours.push_back({{"x", q.x}, {"y", q.y}, {"area", q.area}});
        }
        out["areas"].push_back({{"area", p.area},
                                {"pixels", p.pixels},
                                {"share", p.share},
                                {"x", p.x},
                                {"y", p.y},
                                {"neighbours", neighbours}});
    }
    std::printf("%s\n", out.dump().c_str());
    return 0;
}
