// How long frames take to update and draw, for performance work: every frame's time since the
// start or the last Reset, summarised as median, 99th percentile and largest, with the process's
// peak resident memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FrameSummary {
    size_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0; // nearest rank: at least 99 % of the frames took this long or less
    double maxMs = 0;
    long peakRssKb = 0;
};

class FrameStats {
public:
    void Record(double milliseconds) { times.push_back(milliseconds); }
    void Reset() { times.clear(); }
    size_t GetFrameCount() const { return times.size(); }
    // The longest frame from `first` on (0 when there is none).
    double LargestSince(size_t first) const {
        double largest = 0;
        for (size_t i = first; i < times.size(); ++i)
            largest = times[i] > largest ? times[i] : largest;
        return largest;
    }

    FrameSummary Summarize() const;
    // {"frames": N, "median_ms": x, "p99_ms": x, "max_ms": x, "peak_rss_kb": n}
    static std::string ToJson(const FrameSummary& summary);
    // The process's high-water mark of resident memory, in KiB; 0 when it cannot be read.
    static long PeakResidentKb();
    // The resident memory now, in KiB; 0 when it cannot be read.
    static long CurrentResidentKb();

private:
    std::vector<double> times; // milliseconds, one per frame
};
