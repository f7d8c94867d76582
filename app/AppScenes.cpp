#include "app/AppScenes.h"

#include <string>

#include "app/AppOptions.h"
#include "app/ColoringScene.h"
#include "app/DemoScene.h"
#include "app/DeploymentConfig.h"
#include "app/MainMenuScene.h"
#include "app/ServiceDeployment.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "services/AdManager.h"
#include "services/FBSDKController.h"
#include "services/NativeServices.h"
#include "services/SettingsController.h"
#include "services/SoundManager.h"
#include "services/VantrelDeeplinkHandler.h"

namespace {

// The single-instance services of the whole run, made with the first scene; a later scene load
// makes none again (a second copy would remove itself at once anyway).
void AddServices(Engine& engine, const PlatformServices* platform, const std::string& configPath) {
    ServiceDeployment values;
    if (!AdManager::instance || !NativeServices::instance) {
        auto loaded = ServiceDeployment::Load(configPath);
        if (loaded)
            values = loaded.value();
        else
            Log::Error(loaded.error() + "; the desktop's service values are used");
    }
    if (!AdManager::instance) {
        auto* ads = engine.CreateRoot("AdManager")->AddComponent<AdManager>();
        if (platform)
            ads->networks = platform->adNetworks;
        values.ApplyTo(*ads);
    }
    if (!NativeServices::instance) {
        auto* native = engine.CreateRoot("NativeServices")->AddComponent<NativeServices>();
        native->bridge = platform ? platform->notifications : nullptr;
        values.ApplyTo(*native);
    }
    if (!FBSDKController::instance) {
        auto* analytics = engine.CreateRoot("FBSDKController")->AddComponent<FBSDKController>();
        analytics->sink = platform ? platform->analytics : nullptr;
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
        AddServices(e, platform, configPath);
        BuildStartScene(e, configPath, platform);
    });
    engine.sceneManager.RegisterScene(1, [configPath = options.configPath, platform](Engine& e) {
        AddServices(e, platform, configPath);
        BuildColoringScene(e, platform);
    });
}
