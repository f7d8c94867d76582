#include "app/DeploymentConfig.h"

#include <cmath>
#include <exception>

#include "engine/net/WebRequest.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"
#include "menu/MainMenuController.h"
#include "services/DialogMusicSelectionController.h"
#include "services/VantrelDeeplinkHandler.h"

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
    // Through the reader's rules (nesting limit, a leading byte-order mark), as every document is.
    auto parsed = JsonReader::ParseText(text);
    if (!parsed)
        return Error{parsed.error()};
    const OrderedJson& json = parsed.value();
    try {
        if (!json.is_object())
            return Error{"not a JSON object"};
        // A missing key keeps "", a present one must be a string.
        for (auto [key, field] : {std::pair{"adConfigUrl", &config.adConfigUrl},
                                  {"adDisplayConfig", &config.adDisplayConfig},
                                  {"categoryUrl", &config.categoryUrl},
                                  {"dailyArtUrl", &config.dailyArtUrl},
                                  {"topPageUrl", &config.topPageUrl},
                                  {"musicListUrl", &config.musicListUrl},
                                  {"achievementUrl", &config.achievementUrl},
                                  {"requestDeepLinkUrl", &config.requestDeepLinkUrl}}) {
            JsonReader::ReadField(json, key, *field, JsonInts::Whole);
        }
        // The link schemes keep their defaults unless a deployment names its own.
        for (auto [key, field] : {std::pair{"scheme", &config.scheme}, {"httpScheme", &config.httpScheme}}) {
            std::string value;
            JsonReader::ReadField(json, key, value, JsonInts::Whole);
            if (!value.empty())
                *field = value;
        }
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
