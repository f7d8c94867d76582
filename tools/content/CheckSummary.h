// Runs picture jobs on all cores with a progress bar and prints the summary table of their checks.
#pragma once

#include <cstdio>
#include <functional>
#include <vector>

#include "tools/content/PictureBuilder.h"

class CheckSummary {
public:
    struct Job {
        PictureSource source;
        std::string folder; // empty: check only
    };

    static std::vector<PictureResult> RunAll(const std::vector<Job>& jobs, int threads);
    // At the largest zoom (8 x a resting view that shows the 2048 picture about 1080 px wide) one
    // picture pixel is about this many screen pixels across.
    static constexpr double LARGEST_ZOOM_SCALE = 4.2;
    static constexpr double BIG_AREA_SHARE = 0.4; // larger areas are listed: a background, or too plain

    // Returns the number of pictures that failed.
    static int Print(const std::vector<PictureResult>& results, std::FILE* out = stdout);
    // The shape of a set of pictures: areas per picture (min, median, max), the share with 50 to 300
    // areas, the smallest area at the largest zoom, the pictures with an area over BIG_AREA_SHARE.
    static void PrintShape(const std::vector<PictureResult>& results, std::FILE* out = stdout);
};
