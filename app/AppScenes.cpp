#include "app/AppScenes.h"

#include <string>

#include "app/AppOptions.h"
#include "app/ColoringScene.h"
#include "app/LibraryScene.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/SoundManager.h"
#include "view/GlobalConstant.h"

namespace {

void AddServices(Engine& engine) {
    if (SoundManager::instance)
        return;
    auto* sound = engine.CreateRoot("SoundManager")->AddComponent<SoundManager>();
    sound->LoadClips(Application::streamingAssetsPath);
    // Until the settings screen installs its own rule, the stored switch decides.
    SoundManager::isSoundEnabled = [] {
        return PlayerPrefs::GetInt(GlobalConstant::SETTING_ENABLE_SOUND, 1) != 0;
    };
    if (PlayerPrefs::GetInt(GlobalConstant::SETTING_ENABLE_MUSIC, 1) != 0)
        SoundManager::PlayBackgroundMusic();
}

} // namespace

void RegisterAppScenes(Engine& engine, const AppOptions& options, const PlatformServices* platform) {
    engine.sceneManager.RegisterScene(0, [configPath = options.configPath](Engine& e) {
        AddServices(e);
        BuildLibraryScene(e, configPath);
    });
    engine.sceneManager.RegisterScene(1, [platform](Engine& e) {
        AddServices(e);
        BuildColoringScene(e, platform);
    });
}
