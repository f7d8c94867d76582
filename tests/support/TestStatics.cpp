#include "TestStatics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "catalog/LocalSaveNotice.h"
#include "coloring/scene/GameController.h"
#include "coloring/scene/PictureLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/SingleInstance.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "menu/MainMenuController.h"
#include "menu/PackController.h"
#include "services/DialogManager.h"
#include "services/DialogMusicSelectionController.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "services/SettingsController.h"
#include "services/SoundManager.h"
#include "view/UIZoomImage.h"

namespace {

// A data folder of this test process's own, so a test that writes the settings store or a local file
// without choosing a folder never writes into the working folder. Removed after the last test.
const std::string& ProcessDataFolder() {
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("tintara-test-data-" + std::to_string(getpid()))).string();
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

// Every static with a home in the program, once, by layer from the engine up. A static added to
// the program is added here, with its value at process start.
void TestStatics::ResetAll() {
    // engine
    Input::Reset();
    Screen::Reset();
    Time::Reset(Time::Clock::Virtual);
    // A sink that captured a finished fixture would be called on freed memory.
    Log::SetSink(nullptr);
    WebRequest::SetUrlPolicy(UrlPolicy::Local());
    // The single-instance services (SoundManager, AdManager, NativeServices, FBSDKController).
    SingleInstances::ForgetAll();
    Application::persistentDataPath = ProcessDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(ProcessDataFolder(), ec);
    PlayerPrefs::Reload();

    // catalog
    GlobalData::ClearStores();
    GlobalGameState::RestoreStartValues();
    Clock::UseSystemClock();
    LocalSaveNotice::Reset();

    // coloring: the finished count toward the rate-us prompt. The fills' work stacks
    // (ScanlineAlgorithm, ScanlineAlgorithmv2, FillColorUtil's last result) are left out on purpose:
    // every fill starts them clean and leaves them so, and nothing reads them between fills.
    GameController::totalFinishedGame = 0;
    // The decoding a menu began for the next opening.
    PictureLoader::ForgetPrefetched();
    WorkImages::ForgetSparkles();

    // view
    UIZoomImage::OFFSET_POSITION_Y = 0;

    // services: the scene's copies reached through `instance`, and the sound and music state
    DialogManager::instance = nullptr;
    PanelBlockTouchController::instance = nullptr;
    PanelContinueController::instance = nullptr;
    SettingsController::instance = nullptr;
    SoundManager::currentBgMusicID.clear();
    SoundManager::isSoundEnabled = nullptr;
    DialogMusicSelectionController::musicListUrl.clear();

    // menu
    MainMenuController::instance = nullptr;
    PackController::uniqueInstance = nullptr;
}

void TestStatics::Install() {
    ::testing::AddGlobalTestEnvironment(new StaticsEnvironment);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}
