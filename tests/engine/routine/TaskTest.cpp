/*
 * Checks that coroutine tasks pass their results, exceptions and cleanup to the routine awaiting
 * them, counted frame by frame. The tests start a routine, which runs at once up to its first
 * wait, then step a set number of frames and compare what was recorded. The slot tests add an
 * owner that runs one routine at a time, and the engine tests destroy a component while its load
 * is still waiting. Busy guards and a weak pointer show whether the locals of a stopped coroutine
 * were really destroyed.
 */
#include "engine/routine/Task.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/BusyCounter.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineSlot.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

struct Frames {
    RoutineRunner runner;
    // The clock moves before the routines are stepped, so a WaitSeconds sees the time of the frame
    // it is stepped in. The tests below count on 60 frames to a second: 0.5 s takes 30 of them.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame();
            runner.StepAll();
        }
    }
};

// Can be awaited through IsDone() alone; the waiting routine goes on in the first step that finds
// it true.
struct Pollable {
    bool done = false;
    bool IsDone() const { return done; }
};

// Collects error lines for the length of a test.
struct ErrorLog {
    std::vector<std::string> lines;
    ErrorLog() {
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error)
                lines.push_back(line);
        });
    }
    // The sink holds a pointer to this object, so it has to be removed before lines is destroyed,
    // or the next log line would write into a dead vector.
    ~ErrorLog() { Log::SetSink(nullptr); }
};

Task<int> Twice(int n) {
    co_await WaitFrame{};
    co_return n * 2;
}

Task<int> AtOnce(int n) {
    co_return n + 1;
}

// Takes one frame in all: Twice waits once and gives 10, then AtOnce adds 1 without waiting, so
// the text is "11".
Task<std::string> Nested() {
    int a = co_await Twice(5);
    int b = co_await AtOnce(a);
    co_return std::to_string(b);
}

} // namespace

TEST(Task, ReturnsItsValueToTheAwaitingRoutine) {
    Frames f;
    std::string got;
    int instant = 0;
    auto body = [&]() -> Routine {
        instant = co_await AtOnce(1); // ends at once: the routine does not wait a frame for it
        got = co_await Nested();
    };
    f.runner.Start(body());
    EXPECT_EQ(instant, 2);
    EXPECT_EQ(got, "");
    f.Run(1);
    EXPECT_EQ(got, "11");
    EXPECT_EQ(f.runner.Count(), 0u);
}

TEST(Task, AnExceptionAtEachAwaitIsRethrownInTheAwaitingRoutine) {
    enum class Where { BeforeAnyWait, AfterAFrame, AfterSeconds, AfterAPollable, InANestedTask };
    struct Case {
        Where where;
        // Frames to run after Start before the exception arrives; 0 means it is caught inside
        // Start itself.
        int framesToCatch;
    };
    // The 3 for the pollable is set by the test, not by a clock: two frames pass with done false,
    // then done is set and the third frame resumes the task.
    const Case cases[] = {{Where::BeforeAnyWait, 0},
                          {Where::AfterAFrame, 1},
                          {Where::AfterSeconds, 30},
                          {Where::AfterAPollable, 3},
                          {Where::InANestedTask, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where));
        Frames f;
        ErrorLog log;
        Pollable op;
        // Captures nothing and takes its inputs as parameters, so the coroutine frame holds its
        // own copy of where and does not depend on the lambda object.
        auto failing = [](Where where, Pollable& op) -> Task<int> {
            if (where == Where::AfterAFrame)
                co_await WaitFrame{};
            if (where == Where::AfterSeconds)
                co_await WaitSeconds{0.5f};
            if (where == Where::AfterAPollable)
                co_await op;
            // With n = 1 the inner task throws after its frame, and the exception has to cross two
            // tasks to reach the catch in body.
            if (where == Where::InANestedTask)
                co_return co_await [](int n) -> Task<int> {
                    co_await WaitFrame{};
                    if (n > 0)
                        throw std::runtime_error("broke inside");
                    co_return n;
                }(1);
            throw std::runtime_error("broke inside");
        };
        std::string caught;
        bool wentOn = false;
        auto body = [&]() -> Routine {
            try {
                (void)co_await failing(c.where, op);
            } catch (const std::runtime_error& e) {
                caught = e.what();
            }
            wentOn = true;
        };
        f.runner.Start(body());
        if (c.framesToCatch > 0) {
            // Stops one frame short to show that the exception does not come early. Setting
            // op.done matters to the pollable case only; the others never read it.
            f.Run(c.framesToCatch - 1);
            EXPECT_EQ(caught, "");
            op.done = true;
            f.Run(1);
        }
        EXPECT_EQ(caught, "broke inside");
        EXPECT_TRUE(wentOn);
        EXPECT_TRUE(log.lines.empty()) << "a caught failure is the caller's to report";
    }
}

// The task throws in frame 1 and ends parent at its await. The sibling is started later and needs
// two frames, so it would not finish if the exception escaped from the runner's step.
TEST(Task, AnUncaughtExceptionEndsTheAwaitingRoutineOnlyAndIsLoggedOnce) {
    Frames f;
    ErrorLog log;
    bool parentWentOn = false, siblingRan = false;
    auto failing = []() -> Task<> {
        co_await WaitFrame{};
        throw std::runtime_error("file would not delete");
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
    EXPECT_FALSE(parentWentOn);
    EXPECT_TRUE(siblingRan);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("file would not delete"), std::string::npos);
}

TEST(Task, StoppingTheRoutineMidAwaitFreesEveryFrameAndReleasesItsGuards) {
    Frames f;
    BusyCounter busy;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool ranOn = false;
    // The token is moved from body through outer into this frame, so watch expires only when this
    // innermost frame is freed too.
    auto inner = [&](std::shared_ptr<int> keep) -> Task<int> {
        auto guard = busy.Hold();
        co_await WaitSeconds{10};
        ranOn = true;
        co_return *keep;
    };
    auto outer = [&](std::shared_ptr<int> keep) -> Task<int> { co_return co_await inner(std::move(keep)); };
    auto body = [&](std::shared_ptr<int> keep) -> Routine {
        auto guard = busy.Hold();
        (void)co_await outer(std::move(keep));
        ranOn = true;
    };
    auto id = f.runner.Start(body(std::move(token)));
    f.Run(2);
    // One guard belongs to body and one to inner; outer takes none.
    EXPECT_EQ(busy.Count(), 2);
    f.runner.Stop(id);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(busy.IsBusy());
    // More than the 600 frames that ten seconds take, so a coroutine left alive would have had
    // time to set ranOn.
    f.Run(700);
    EXPECT_FALSE(ranOn);
}

TEST(RoutineSlot, StartingANewRoutineStopsTheRunningOneMidAwait) {
    Frames f;
    RoutineSlot slot(f.runner);
    BusyCounter busy;
    std::vector<std::string> finished;
    auto load = [&](std::string name) -> Routine {
        auto guard = busy.Hold();
        int pages = co_await Twice(static_cast<int>(name.size()));
        co_await WaitFrame{};
        finished.push_back(name + ":" + std::to_string(pages));
    };
    slot.Start(load("first"));
    EXPECT_TRUE(slot.IsRunning());
    f.Run(1); // "first" is past its task, waiting its last frame
    slot.Start(load("second"));
    // The guard of "first" is gone and that of "second" is taken, so a count of 2 would mean that
    // the old frame was still alive.
    EXPECT_EQ(busy.Count(), 1);
    f.Run(5);
    // "second" has six letters, and Twice makes that 12. "first" records nothing because it was
    // stopped before its push_back.
    EXPECT_EQ(finished, (std::vector<std::string>{"second:12"}));
    EXPECT_FALSE(slot.IsRunning());
    EXPECT_FALSE(busy.IsBusy());
}

TEST(RoutineSlot, ARoutineMayRestartItsOwnSlotAndTheOldOneRunsNoFurther) {
    Frames f;
    RoutineSlot slot(f.runner);
    std::vector<int> trace;
    // A std::function rather than auto, because the body has to name itself to start the next run.
    std::function<Routine(int)> run = [&](int n) -> Routine {
        trace.push_back(n);
        co_await WaitFrame{};
        // Start records 1, and the restart in the first frame records 2 at once. The old run is
        // stopped by its next wait at the latest, so -1 never appears; the new one passes both
        // waits and records -2.
        if (n == 1)
            slot.Start(run(2));
        co_await WaitFrame{};
        trace.push_back(-n);
    };
    slot.Start(run(1));
    f.Run(5);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, -2}));
    EXPECT_EQ(f.runner.Count(), 0u);
}

// Leaving the block destroys the slot while its routine waits, and the count of 0 shows that the
// runner keeps nothing of it.
TEST(RoutineSlot, TheRoutineEndsWithItsSlot) {
    Frames f;
    bool ranOn = false;
    {
        RoutineSlot slot(f.runner);
        slot.Start([&]() -> Routine {
            co_await WaitFrame{};
            ranOn = true;
        }());
    }
    f.Run(3);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(f.runner.Count(), 0u);
}

namespace {

// A component whose load awaits a task that reads the component's own fields.
struct Loader : Component {
    // Members are destroyed in reverse order, so busy goes before this slot. A guard freed only by
    // the slot's destructor therefore has to cope with a counter that is gone.
    RoutineSlot load{GetRoutines()};
    BusyCounter busy;
    std::vector<int> pages{1, 2, 3};
    std::shared_ptr<BusyCounter> outside;
    bool* finished = nullptr;

    // Reads pages after two waits, so resuming it once the component is freed would read freed
    // memory.
    Task<int> CountPages() {
        co_await WaitFrame{};
        co_await WaitFrame{};
        co_return static_cast<int>(pages.size());
    }
    Routine Load() {
        auto mine = busy.Hold();
        // The counter behind this guard is also owned by the test, so its release can still be
        // checked after the component is gone.
        auto theirs = outside->Hold();
        int n = co_await CountPages();
        pages.push_back(n);
        *finished = true;
    }
};

} // namespace

// After one frame CountPages is at its second wait, and the next step would finish the load. That
// finished stays false shows that no such step came after Destroy, and the idle outside counter
// shows that the frame was freed.
TEST(Task, OwnerDestroyedMidAwaitEndsTheRoutineWithoutTouchingTheOwner) {
    Engine engine;
    bool finished = false;
    auto outside = std::make_shared<BusyCounter>();
    GameObject* object = engine.CreateRoot("loader");
    auto* loader = object->AddComponent<Loader>();
    loader->outside = outside;
    loader->finished = &finished;
    loader->load.Start(loader->Load());
    engine.RunFrames(1);
    EXPECT_EQ(outside->Count(), 1);
    GameObject::Destroy(object);
    engine.RunFrames(4);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(outside->IsBusy());
}

TEST(Task, ADestroyedComponentStartsNoRoutine) {
    Engine engine;
    bool finished = false;
    auto outside = std::make_shared<BusyCounter>();
    GameObject* object = engine.CreateRoot("loader");
    auto* loader = object->AddComponent<Loader>();
    loader->outside = outside;
    loader->finished = &finished;
    // The last act of a dying component may not leave work running on its behalf.
    struct StartsOnDestroy : Component {
        Loader* loader = nullptr;
        bool* started = nullptr;
        void OnDestroy() override {
            loader->load.Start(loader->Load());
            *started = loader->load.IsRunning();
        }
    };
    // Begins as true, so the false at the end also proves that OnDestroy ran.
    bool started = true;
    auto* last = object->AddComponent<StartsOnDestroy>();
    last->loader = loader;
    last->started = &started;
    GameObject::Destroy(object);
    engine.RunFrames(4);
    EXPECT_FALSE(started);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(outside->IsBusy());
}

// Moving a guard hands over its one count, and a second Release on the same guard does nothing:
// two holds stay 2 after the move and drop to 1, not 0, after both calls on b.
TEST(BusyCounter, AGuardCountsUntilItGoesAndOutlivesItsCounterHarmlessly) {
    BusyCounter::Guard late;
    {
        BusyCounter busy;
        {
            auto a = busy.Hold();
            auto b = busy.Hold();
            EXPECT_EQ(busy.Count(), 2);
            auto moved = std::move(a);
            EXPECT_EQ(busy.Count(), 2);
            b.Release();
            b.Release();
            EXPECT_EQ(busy.Count(), 1);
        }
        EXPECT_FALSE(busy.IsBusy());
        late = busy.Hold();
        EXPECT_TRUE(busy.IsBusy());
    }
    late.Release(); // its counter is gone: nothing to count down
}
