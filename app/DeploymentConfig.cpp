#include "app/DeploymentConfig.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "engine/storage/File.h"
#include "menu/MainMenuController.h"
#include "services/DialogMusicSelectionController.h"
#include "services/VantrelDeeplinkHandler.h"

namespace {

// A missing key keeps "", a present one must be a string.
std::string ReadUrl(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return "";
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

} // namespace

Result<DeploymentConfig> DeploymentConfig::Load(const std::string& path) {
    std::string text;
    try {
        text = File::ReadAllText(path, File::MAX_JSON_BYTES);
    } catch (const std::exception& e) {
        return Error{"cannot read the deployment config " + path + ": " + e.what()};
    }
    auto parsed = Parse(text);
    if (!parsed)
        return Error{"the deployment config " + path + ": " + parsed.error()};
    return parsed;
}

Result<DeploymentConfig> DeploymentConfig::Parse(const std::string& text) {
    DeploymentConfig config;
    try {
        auto json = nlohmann::json::parse(text);
        if (!json.is_object())
            return Error{"not a JSON object"};
        config.adConfigUrl = ReadUrl(json, "adConfigUrl");
        config.adDisplayConfig = ReadUrl(json, "adDisplayConfig");
        config.categoryUrl = ReadUrl(json, "categoryUrl");
        config.dailyArtUrl = ReadUrl(json, "dailyArtUrl");
        config.topPageUrl = ReadUrl(json, "topPageUrl");
        config.musicListUrl = ReadUrl(json, "musicListUrl");
        config.achievementUrl = ReadUrl(json, "achievementUrl");
        if (std::string scheme = ReadUrl(json, "scheme"); !scheme.empty())
            config.scheme = scheme;
        if (std::string httpScheme = ReadUrl(json, "httpScheme"); !httpScheme.empty())
            config.httpScheme = httpScheme;
        config.requestDeepLinkUrl = ReadUrl(json, "requestDeepLinkUrl");
        if (auto it = json.find("periodReloadData"); it != json.end() && !it->is_null()) {
            if (!it->is_number())
                return Error{"\"periodReloadData\" is not a number"};
            double minutes = it->get<double>();
            // A negative or endless period would make the cache rule meaningless.
            if (!std::isfinite(minutes) || minutes < 0)
                return Error{"\"periodReloadData\" is not a number of minutes"};
            config.periodReloadData = static_cast<float>(minutes);
        }
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
    if (config.categoryUrl.empty())
        return Error{"it names no category list (\"categoryUrl\")"};
    return config;
}

void DeploymentConfig::ApplyTo(MainMenuController& controller) const {
    controller.adConfigUrl = adConfigUrl;
    controller.adDisplayConfig = adDisplayConfig;
    controller.categoryUrl = categoryUrl;
    controller.dailyArtUrl = dailyArtUrl;
    controller.topPageUrl = topPageUrl;
    controller.musicListUrl = musicListUrl;
    controller.achievementUrl = achievementUrl;
    controller.periodReloadData = periodReloadData;
}

void DeploymentConfig::ApplyTo(VantrelDeeplinkHandler& handler) const {
    handler.scheme = scheme;
    handler.httpScheme = httpScheme;
    handler.requestDeepLinkUrl = requestDeepLinkUrl;
}

void DeploymentConfig::ApplyServices() const {
    DialogMusicSelectionController::musicListUrl = musicListUrl;
    WebRequest::SetUrlPolicy(UrlPolicy::ForOrigin(categoryUrl));
}
