#include "tools/content/CheckSummary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "tools/content/ProgressBar.h"

std::vector<PictureResult> CheckSummary::RunAll(const std::vector<Job>& jobs, int threads) {
    std::vector<PictureResult> results(jobs.size());
    ProgressBar bar(static_cast<int>(jobs.size()));
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            results[i] = PictureBuilder::Build(jobs[i].source, jobs[i].folder);
            bar.Advance(jobs[i].source.name);
        }
    };
    // Each job holds a few 2048 x 2048 buffers (about 100 MB), so the pool stays modest.
    int count = std::clamp(threads, 1, std::max(1, static_cast<int>(jobs.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < count; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (auto& t : pool) {
        t.join();
    }
    bar.Finish();
    return results;
}

int CheckSummary::Print(const std::vector<PictureResult>& results, std::FILE* out) {
    std::fprintf(out, "%-28s %6s %-22s %6s %6s %6s %7s  %s\n", "picture", "areas", "smallest (px)", "<300", "border",
                 "merged", "largest", "result");
    int failed = 0, warned = 0;
    for (const auto& r : results) {
        if (!r.error.empty()) {
            ++failed;
            std::fprintf(out, "%-28.28s %6s %-22s %6s %6s %6s %7s  FAIL: %s\n", r.name.c_str(), "-", "-", "-", "-", "-",
                         "-", r.error.c_str());
            continue;
        }
        const PictureCheck& c = r.check;
        std::string smallest;
        for (size_t k = 0; k < c.smallest.size() && k < 4; ++k) {
            smallest += (k ? "," : "") + std::to_string(c.smallest[k]);
        }
        std::string verdict = c.Passed() ? (c.warnings.empty() ? "ok" : "warn") : "FAIL";
        for (const auto& e : c.errors) {
            verdict += "; " + e;
        }
        for (const auto& w : c.warnings) {
            verdict += "; " + w;
        }
        failed += !c.Passed();
        warned += c.Passed() && !c.warnings.empty();
        std::fprintf(out, "%-28.28s %6d %-22s %6d %6d %6d %6.1f%%  %s\n", r.name.c_str(), c.areas, smallest.c_str(),
                     c.hardToTap, c.borderAreas, c.merged, c.largestShare * 100, verdict.c_str());
    }
    std::fprintf(out, "%zu pictures: %zu passed (%d with warnings), %d failed\n", results.size(),
                 results.size() - failed, warned, failed);
    PrintShape(results, out);
    for (const auto& r : results) {
        if (!r.error.empty()) {
            std::fprintf(out, "failed: %s\n", r.error.c_str());
        } else if (!r.check.Passed()) {
            std::fprintf(out, "failed: %s: %s\n", r.name.c_str(), r.check.errors.front().c_str());
        }
    }
    return failed;
}

void CheckSummary::PrintShape(const std::vector<PictureResult>& results, std::FILE* out) {
    std::vector<int> areas;
    int64_t smallest = -1;
    std::string smallestName;
    std::vector<std::string> big;
    for (const auto& r : results) {
        if (!r.error.empty()) {
            continue;
        }
        areas.push_back(r.check.areas);
        if (!r.check.smallest.empty() && (smallest < 0 || r.check.smallest.front() < smallest)) {
            smallest = r.check.smallest.front();
            smallestName = r.name;
        }
        if (r.check.largestShare > BIG_AREA_SHARE) {
            char text[160];
            std::snprintf(text, sizeof text, "%s (%.0f%%)", r.name.c_str(), r.check.largestShare * 100);
            big.emplace_back(text);
        }
    }
    if (areas.empty()) {
        return;
    }
    std::sort(areas.begin(), areas.end());
    auto inRange = std::count_if(areas.begin(), areas.end(), [](int a) { return a >= 50 && a <= 300; });
    std::fprintf(out, "areas per picture: min %d, median %d, max %d; %ld of %zu (%.0f%%) have 50 to 300\n",
                 areas.front(), areas[areas.size() / 2], areas.back(), static_cast<long>(inRange),
                 areas.size(), 100.0 * static_cast<double>(inRange) / static_cast<double>(areas.size()));
    if (smallest >= 0) {
        double side = std::sqrt(static_cast<double>(smallest)) * LARGEST_ZOOM_SCALE;
        std::fprintf(out, "smallest area: %lld px (%s), about %.0f x %.0f screen px at the largest zoom\n",
                     static_cast<long long>(smallest), smallestName.c_str(), side, side);
    }
    std::fprintf(out, "%zu pictures with an area over %.0f%%", big.size(), BIG_AREA_SHARE * 100);
    for (size_t i = 0; i < big.size(); ++i) {
        std::fprintf(out, "%s%s", i ? ", " : ": ", big[i].c_str());
    }
    std::fprintf(out, "\n");
}
