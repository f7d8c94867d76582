#include "TestStatics.h"

#include <gtest/gtest.h>

#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {
class StaticsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestStatics::ResetAll(); }
    void TearDown() override { TestStatics::ResetAll(); }
};

// Runs before the fixture is built, so its SetUp starts from the reset values.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { TestStatics::ResetAll(); }
};
} // namespace

void TestStatics::ResetAll() {
    GlobalData::ClearStores();
    GlobalGameState::RestoreStartValues();
    Input::Reset();
    Screen::Reset();
    Time::Reset(Time::Clock::Virtual);
    Clock::UseSystemClock();
    // A sink that captured a finished fixture would be called on freed memory.
    Log::SetSink(nullptr);
    SingleInstances::ForgetAll();
}

void TestStatics::Install() {
    ::testing::AddGlobalTestEnvironment(new StaticsEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}
