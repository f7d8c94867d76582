#include "engine/core/Mathf.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Mathf, ApproximatelyUsesRelativeToleranceAndTinyFloor) {
    struct Case {
        float a, b;
        bool expected;
    } cases[] = {
        {1.0f, 1.0f, true},          {1.0f, 1.0f + 5e-7f, true},
        {1.0f, 1.0f + 2e-6f, false}, {1e6f, 1e6f + 0.5f, true},
        {0.0f, 0.0f, true},          {0.0f, 1e-44f, true}, // below 8 x the smallest positive float
        {0.0f, 1e-30f, false},       {-1.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}
