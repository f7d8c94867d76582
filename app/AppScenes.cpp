#include "app/AppScenes.h"

#include <string>

#include "app/AppOptions.h"
#include "app/ColoringScene.h"
#include "app/DemoScene.h"
#include "app/DeploymentConfig.h"
#include "app/MainMenuScene.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "services/AdManager.h"
#include "services/SettingsController.h"
#include "services/SoundManager.h"
#include "services/VantrelDeeplinkHandler.h"

namespace {

// The single-instance services of the whole run, made with the first scene.
void AddServices(Engine& engine, const PlatformServices* platform) {
    if (!AdManager::instance) {
        auto* ads = engine.CreateRoot("AdManager")->AddComponent<AdManager>();
        if (platform)
            ads->networks = platform->adNetworks;
        // The desktop's stand-in networks take any ids; a phone build sets its own here.
        ads->andAppID = "tintara-app";
        ads->andRewardBasedVideoID = "tintara-reward";
        ads->andColonyAppID = "tintara-app";
    }
    if (SoundManager::instance)
        return;
    auto* sound = engine.CreateRoot("SoundManager")->AddComponent<SoundManager>();
    sound->LoadClips(Application::streamingAssetsPath);
    SoundManager::isSoundEnabled = [] {
        return SettingsController::IsOn(SettingsController::SETTING_ENABLE_SOUND);
    };
    if (SettingsController::IsOn(SettingsController::SETTING_ENABLE_MUSIC))
        SoundManager::PlayBackgroundMusic();
}

// The main menu of the deployment; without one (or with one that cannot be read) the demo canvas,
// so the app always opens on something that can be colored.
void BuildStartScene(Engine& engine, const std::string& configPath, const PlatformServices* platform) {
    if (configPath.empty()) {
        BuildDemoScene(engine);
        return;
    }
    auto config = DeploymentConfig::Load(configPath);
    if (!config) {
        Log::Error(config.error());
        BuildDemoScene(engine);
        return;
    }
    config->ApplyServices();
    // Lives for the whole run, so a link handed over while a picture is colored is handled there.
    if (!VantrelDeeplinkHandler::instance) {
        auto* links = engine.CreateRoot("VantrelDeeplinkHandler")->AddComponent<VantrelDeeplinkHandler>();
        config->ApplyTo(*links);
        links->linkSource = platform ? platform->links : nullptr;
    }
    BuildMainMenuScene(engine, *config, platform);
}

} // namespace

void RegisterAppScenes(Engine& engine, const AppOptions& options, const PlatformServices* platform) {
    engine.sceneManager.RegisterScene(0, [configPath = options.configPath, platform](Engine& e) {
        AddServices(e, platform);
        BuildStartScene(e, configPath, platform);
    });
    engine.sceneManager.RegisterScene(1, [platform](Engine& e) {
        AddServices(e, platform);
        BuildColoringScene(e, platform);
    });
}
