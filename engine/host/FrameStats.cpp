#include "engine/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

FrameSummary FrameStats::Summarize() const {
    FrameSummary summary;
    summary.frames = times.size();
    summary.peakRssKb = PeakResidentKb();
    if (times.empty())
        return summary;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    summary.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    summary.p99Ms = sorted[std::clamp<size_t>(rank, 1, n) - 1];
    summary.maxMs = sorted.back();
    return summary;
}

std::string FrameStats::ToJson(const FrameSummary& summary) {
    nlohmann::ordered_json out;
    out["frames"] = summary.frames;
    out["median_ms"] = summary.medianMs;
    out["p99_ms"] = summary.p99Ms;
    out["max_ms"] = summary.maxMs;
    out["peak_rss_kb"] = summary.peakRssKb;
    return out.dump(2) + "\n";
}

long FrameStats::PeakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return usage.ru_maxrss; // KiB on Linux
}

long FrameStats::CurrentResidentKb() {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(status >> pages >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
