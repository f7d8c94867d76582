#include <gtest/gtest.h>

#include "engine/host/FrameStats.h"

namespace {

TEST(FrameStats, MedianNearestRankPercentileAndLargest) {
    struct Case {
        std::vector<double> times;
        double median, p99, max;
    } cases[] = {
        {{}, 0, 0, 0},
        {{4}, 4, 4, 4},
        {{3, 1, 2, 10}, 2.5, 10, 10},
        // 200 frames of 1 ms and two slow ones: the slow ones are above the 99th percentile's rank.
        {[] {
             std::vector<double> t(198, 1.0);
             t.push_back(50);
             t.push_back(60);
             return t;
         }(),
         1, 1, 60},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double t : c.times)
            stats.Record(t);
        FrameSummary s = stats.Summarize();
        EXPECT_EQ(s.frames, c.times.size());
        EXPECT_DOUBLE_EQ(s.medianMs, c.median) << c.times.size();
        EXPECT_DOUBLE_EQ(s.p99Ms, c.p99) << c.times.size();
        EXPECT_DOUBLE_EQ(s.maxMs, c.max) << c.times.size();
    }
}

} // namespace
