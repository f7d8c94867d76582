#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/graphics/BandWorkers.h"

// Every band runs once, and all have run when Run returns, however many callers share the workers.
TEST(BandWorkers, RunsEveryBandOnceForEachCaller) {
    auto check = [] {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> ran(97);
            BandWorkers::Instance().Run(97, [&](int band) { ++ran[static_cast<size_t>(band)]; });
            for (const auto& count : ran)
                ASSERT_EQ(count.load(), 1);
        }
    };
    std::thread other(check);
    check();
    other.join();
    BandWorkers::Instance().Run(0, [](int) { FAIL() << "no bands, no calls"; });
}
