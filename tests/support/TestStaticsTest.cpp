/*
 * Two tests work as a pair: the first puts a changed value into static after static, the second
 * only reads and expects the start values. Neither calls the reset; it has to come from the
 * listener that the tests' main installs, so the pair also shows that the listener runs. The call
 * counter and the kept engine at namespace scope carry over from one test to the next and are
 * outside the reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "coloring/scene/GameController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SingleInstance.h"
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
struct Service : SingleInstance<Service> {};

// Raised by the sink of the first test. The second expects 0, so nothing may be logged between
// setting that sink and the end of the first test.
int sinkCalls = 0;
// The engine outlives the first test on purpose: its service would stay reachable without the reset.
std::unique_ptr<Engine> leftOver;
} // namespace

// The first test leaves every static changed; the second sees them all back at their start values
// without resetting anything itself (in declaration order; shuffled, the second passes on clean state).
TEST(TestStatics, FirstLeavesEveryStaticChanged) {
    GlobalData::gameFinishedDataList = std::make_shared<GameFinishedDataList>();
    GlobalData::dailyColorData = std::make_shared<DailyColorData>();
    GlobalData::ListGameData.push_back(std::make_shared<GameData>());
    // The start value is 1, so 0 counts as a change here.
    GlobalGameState::selectedMyArtIndex = 0;
    GlobalGameState::newGameFinished = true;
    GlobalGameState::pickedItem = std::make_shared<GameData>();
    Screen::SetResolution(10, 20);
    Screen::dpi = 1;
    Time::Reset(Time::Clock::Real);
    Time::frameCount = 42;
    // A date long past, so the real date of a run cannot equal it by chance.
    Clock::SetNow(Clock::LocalTime(2001, 1, 1));
    Log::SetSink([](Log::Level, const std::string&) { ++sinkCalls; });
    leftOver = std::make_unique<Engine>();
    leftOver->CreateRoot("service")->AddComponent<Service>();
    // Without a registered service the null check in the second test would pass and prove nothing,
    // so the test stops here.
    ASSERT_TRUE(Service::instance);
    // The statics of the layers above the catalog; any non-null address stands for a copy.
    WebRequest::SetUrlPolicy(UrlPolicy::Remote());
    GameController::totalFinishedGame = 3;
    UIZoomImage::OFFSET_POSITION_Y = -60;
    SoundManager::currentBgMusicID = "song_2";
    SoundManager::isSoundEnabled = [] { return false; };
    DialogMusicSelectionController::musicListUrl = "https://h/m.json";
    // Static, so the address stays valid after the test returns. The pointers made from it are
    // only compared with null here; following one would be undefined.
    static char copy;
    DialogManager::instance = reinterpret_cast<DialogManager*>(&copy);
    PanelBlockTouchController::instance = reinterpret_cast<PanelBlockTouchController*>(&copy);
    PanelContinueController::instance = reinterpret_cast<PanelContinueController*>(&copy);
    SettingsController::instance = reinterpret_cast<SettingsController*>(&copy);
    MainMenuController::instance = reinterpret_cast<MainMenuController*>(&copy);
    PackController::uniqueInstance = reinterpret_cast<PackController*>(&copy);
}

TEST(TestStatics, SecondStartsFromStartValues) {
    EXPECT_FALSE(GlobalData::gameFinishedDataList);
    EXPECT_FALSE(GlobalData::dailyColorData);
    EXPECT_TRUE(GlobalData::ListGameData.empty());
    EXPECT_EQ(GlobalGameState::selectedMyArtIndex, 1);
    EXPECT_FALSE(GlobalGameState::newGameFinished);
    EXPECT_FALSE(GlobalGameState::pickedItem);
    EXPECT_EQ(Screen::width, 1080);
    EXPECT_EQ(Screen::height, 1920);
    EXPECT_EQ(Screen::dpi, 420);
    EXPECT_EQ(Time::GetClock(), Time::Clock::Virtual);
    EXPECT_EQ(Time::frameCount, 0);
    // Today has no fixed start value to compare with, so the check is that the date set earlier is
    // gone.
    EXPECT_NE(Clock::Today(), std::chrono::year{2001} / 1 / 1);
    // This must come before the counter is read: a sink still in place would raise it to 1.
    Log::Info("not for the old sink");
    EXPECT_EQ(sinkCalls, 0);
    EXPECT_FALSE(Service::instance);
    EXPECT_TRUE(WebRequest::GetUrlPolicy().IsLocal());
    EXPECT_EQ(GameController::totalFinishedGame, 0);
    EXPECT_EQ(UIZoomImage::OFFSET_POSITION_Y, 0);
    EXPECT_EQ(SoundManager::currentBgMusicID, "");
    EXPECT_FALSE(SoundManager::isSoundEnabled);
    EXPECT_EQ(DialogMusicSelectionController::musicListUrl, "");
    EXPECT_FALSE(DialogManager::instance);
    EXPECT_FALSE(PanelBlockTouchController::instance);
    EXPECT_FALSE(PanelContinueController::instance);
    EXPECT_FALSE(SettingsController::instance);
    EXPECT_FALSE(MainMenuController::instance);
    EXPECT_FALSE(PackController::uniqueInstance);
    // Released only after the checks, so that a null service pointer cannot be the work of the
    // engine's teardown. If this test runs first, there is nothing to release.
    leftOver.reset();
}
