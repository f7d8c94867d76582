#include "tools/content/WallChooser.h"

WallChooser WallChooser::Choose(const LineArt& art) {
    const int n = art.size;
    const size_t count = static_cast<size_t>(n) * n;
    WallChooser result;
    result.size = n;

    std::vector<uint8_t> light(count);
    for (size_t i = 0; i < count; ++i) {
        light[i] = art.coverage[i] < LOW_COVERAGE;
    }
    AreaLabels areas = AreaLabels::Label(light, n);
    result.lineAreas = areas.Count();

    // Hand the soft edge of the lines to the nearest area, breadth first, so ties split down the middle.
    std::vector<int32_t> owner = areas.labels;
    std::vector<int32_t> queue;
    queue.reserve(count / 4);
    auto isFringe = [&](size_t i) { return !light[i] && art.coverage[i] < HIGH_COVERAGE; };
    for (size_t i = 0; i < count; ++i) {
        if (!light[i]) {
            continue;
        }
        int x = static_cast<int>(i % n), y = static_cast<int>(i / n);
        bool edge = (x > 0 && isFringe(i - 1)) || (x + 1 < n && isFringe(i + 1)) ||
                    (y > 0 && isFringe(i - n)) || (y + 1 < n && isFringe(i + n));
        if (edge) {
            queue.push_back(static_cast<int32_t>(i));
        }
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        int32_t p = queue[head];
        int x = p % n, y = p / n;
        auto visit = [&](int32_t q) {
            if (owner[q] == AreaLabels::NONE && isFringe(q)) {
                owner[q] = owner[p];
                queue.push_back(q);
            }
        };
        if (x > 0) visit(p - 1);
        if (x + 1 < n) visit(p + 1);
        if (y > 0) visit(p - n);
        if (y + 1 < n) visit(p + n);
    }

    // Walls: the cores, unreached line pixels, and every line pixel that touches another area's pixel.
    result.wall.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (light[i]) {
            continue;
        }
        int32_t mine = owner[i];
        if (mine == AreaLabels::NONE) {
            result.wall[i] = 1;
            continue;
        }
        int x = static_cast<int>(i % n), y = static_cast<int>(i / n);
        auto differs = [&](size_t q) { return owner[q] != AreaLabels::NONE && owner[q] != mine; };
        if ((x > 0 && differs(i - 1)) || (x + 1 < n && differs(i + 1)) || (y > 0 && differs(i - n)) ||
            (y + 1 < n && differs(i + n))) {
            result.wall[i] = 1;
        }
    }

    AreaLabels final = result.Areas();
    std::vector<uint8_t> tiny(final.Count(), 0), drawn(final.Count(), 0);
    for (int a = 0; a < final.Count(); ++a) {
        tiny[a] = final.areaSize[a] < MIN_AREA;
    }
    for (size_t i = 0; i < count; ++i) {
        int32_t a = final.labels[i];
        if (a != AreaLabels::NONE && tiny[a]) {
            result.wall[i] = 1;
            drawn[a] |= light[i];
        }
    }
    for (int a = 0; a < final.Count(); ++a) {
        result.absorbedAreas += drawn[a];
    }
    return result;
}

AreaLabels WallChooser::Areas() const {
    std::vector<uint8_t> open(wall.size());
    for (size_t i = 0; i < wall.size(); ++i) {
        open[i] = !wall[i];
    }
    return AreaLabels::Label(open, size);
}

Walls WallChooser::ToWalls() const {
    Walls walls;
    walls.walls.reserve(size);
    for (int row = size - 1; row >= 0; --row) {
        int y = size - 1 - row; // texture rows count from the bottom
        Wall entry;
        entry.row = row;
        const uint8_t* line = wall.data() + static_cast<size_t>(y) * size;
        for (int x = 0; x < size; ++x) {
            if (line[x]) {
                entry.columns.push_back(x);
            }
        }
        walls.walls.push_back(std::move(entry));
    }
    return walls;
}
