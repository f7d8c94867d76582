#include "app/AppScenes.h"

#include <string>

#include "app/AppOptions.h"
#include "app/ColoringScene.h"
#include "app/LibraryScene.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "services/SettingsController.h"
#include "services/SoundManager.h"

namespace {

void AddServices(Engine& engine) {
    if (SoundManager::instance)
        return;
    auto* sound = engine.CreateRoot("SoundManager")->AddComponent<SoundManager>();
    sound->LoadClips(Application::streamingAssetsPath);
    SoundManager::isSoundEnabled = [] { return SettingsController::IsOn(SettingsController::SETTING_ENABLE_SOUND); };
    if (SettingsController::IsOn(SettingsController::SETTING_ENABLE_MUSIC))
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
