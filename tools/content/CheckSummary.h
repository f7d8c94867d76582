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
    // Returns the number of pictures that failed.
    static int Print(const std::vector<PictureResult>& results, std::FILE* out = stdout);
};
