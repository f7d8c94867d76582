#include "engine/routine/Routine.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineRunner.h"

namespace {

// Drives a runner like the frame loop does, on the virtual clock.
struct Frames {
    RoutineRunner runner;
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame();
            runner.StepAll();
        }
    }
};

Routine WaitThenMark(float seconds, long& frameSeen) {
    co_await WaitSeconds{seconds};
    frameSeen = Time::frameCount;
}

struct Pollable {
    bool done = false;
    bool IsDone() const { return done; }
};

} // namespace

TEST(Routine, HalfSecondWaitIsThirtyFramesOnTheVirtualClock) {
    Frames f;
    Time::BeginFrame(); // frame 1: the routine starts inside it
    long seen = -1;
    f.runner.Start(WaitThenMark(0.5f, seen));
    f.Run(29);
    EXPECT_EQ(seen, -1);
    f.Run(1);
    EXPECT_EQ(seen, 31);
    EXPECT_EQ(f.runner.Count(), 0u);
}

TEST(Routine, RunsToFirstWaitAtStartThenOneStepPerFrame) {
    Frames f;
    std::vector<int> trace;
    auto body = [&]() -> Routine {
        trace.push_back(1);
        co_await WaitFrame{};
        trace.push_back(2);
        co_await WaitFrame{};
        trace.push_back(3);
    };
    f.runner.Start(body());
    EXPECT_EQ(trace, (std::vector<int>{1}));
    f.Run(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    f.Run(5);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
}

TEST(Routine, ParentWaitsForNestedChildrenAndPollables) {
    Frames f;
    Pollable request;
    std::vector<std::string> trace;
    auto grandchild = [&]() -> Routine {
        co_await WaitSeconds{0.25f}; // 15 frames
        trace.push_back("grandchild");
    };
    auto child = [&]() -> Routine {
        co_await grandchild();
        trace.push_back("child");
        co_await request;
        trace.push_back("request");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        trace.push_back("parent");
    };
    f.runner.Start(parent());
    f.Run(14);
    EXPECT_TRUE(trace.empty());
    f.Run(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"grandchild", "child"}));
    f.Run(10);
    EXPECT_EQ(trace.size(), 2u);
    request.done = true;
    f.Run(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"grandchild", "child", "request", "parent"}));
}

TEST(Routine, AwaitingASharedOperationHandsItBack) {
    Frames f;
    auto op = std::make_shared<Pollable>();
    std::shared_ptr<Pollable> got;
    auto body = [&]() -> Routine { got = co_await op; };
    f.runner.Start(body());
    f.Run(3);
    EXPECT_EQ(got, nullptr);
    op->done = true;
    f.Run(1);
    EXPECT_EQ(got, op);
}

TEST(Routine, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    Frames f;
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error)
            errors.push_back(line);
    });
    bool parentWentOn = false, siblingRan = false;
    auto failing = []() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("download broke");
    };
    auto parent = [&]() -> Routine {
        co_await failing();
        parentWentOn = true;
    };
    auto sibling = [&]() -> Routine {
        co_await WaitFrame{};
        co_await WaitFrame{};
        siblingRan = true;
    };
    f.runner.Start(parent());
    f.runner.Start(sibling());
    f.Run(3);
    Log::SetSink(nullptr);
    EXPECT_TRUE(parentWentOn);
    EXPECT_TRUE(siblingRan);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("download broke"), std::string::npos);
}

TEST(Routine, StopEndsTheRoutineAndFreesItsFrame) {
    Frames f;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool ranOn = false;
    auto body = [&](std::shared_ptr<int> keep) -> Routine {
        co_await WaitSeconds{10};
        ranOn = true;
        (void)keep;
    };
    auto id = f.runner.Start(body(std::move(token)));
    f.Run(2);
    EXPECT_TRUE(f.runner.IsRunning(id));
    f.runner.Stop(id);
    EXPECT_TRUE(watch.expired());
    f.Run(700);
    EXPECT_FALSE(ranOn);
}

TEST(Routine, RoutineMayStopItsOwnRunner) {
    Frames f;
    int steps = 0;
    auto body = [&]() -> Routine {
        for (;;) {
            ++steps;
            if (steps == 3)
                f.runner.StopAll();
            co_await WaitFrame{};
        }
    };
    f.runner.Start(body());
    f.Run(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(f.runner.Count(), 0u);
}
