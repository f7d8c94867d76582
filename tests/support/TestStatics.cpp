#include "TestStatics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SingleInstance.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {

// A data folder of this test process's own, so a test that writes the settings store or a local file
// without choosing a folder never writes into the working folder. Removed after the last test.
const std::string& ProcessDataFolder() {
    static const std::string folder = (std::filesystem::temp_directory_path() /
                                       ("tintara-test-data-" + std::to_string(getpid())))
                                          .string();
    return folder;
}

class StaticsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestStatics::ResetAll(); }
    void TearDown() override {
        TestStatics::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(ProcessDataFolder(), ec);
    }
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
    Application::persistentDataPath = ProcessDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(ProcessDataFolder(), ec);
    PlayerPrefs::Reload();
}

void TestStatics::Install() {
    ::testing::AddGlobalTestEnvironment(new StaticsEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}
