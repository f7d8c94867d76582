// Where to tap a picture's largest areas, and where to look for a leak: for each of the largest areas a
// point deep inside it, and points deep inside the areas just across its lines. A script taps the first
// points in the app and checks that the others stay white.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/LineArt.h"

class AreaProbe {
public:
    static constexpr int REACH = 32; // how far across a line a neighbour is looked for, in pixels

    struct Probe {
        int area = 0; // the area's number, the same for its neighbours' entries
        int64_t pixels = 0;
        double share = 0;
        int x = 0, y = 0; // rows from the top
        struct Point {
            int x, y, area;
        };
        std::vector<Point> neighbours;
    };

    static std::vector<Probe> Largest(const LineArt& art, int count);
    // tintara-content areas <drawing> [--count N]: the probes as JSON on standard output.
    static int Command(const std::vector<std::string>& args);
};
