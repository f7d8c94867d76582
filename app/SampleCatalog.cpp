#include "app/SampleCatalog.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "catalog/CategoryList.h"
#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/File.h"
#include "services/DialogMusicSelectionController.h"

namespace {
bool IsColorablePicture(const GameData& item) {
    return item.version != 2 && item.itemKind != GameData::ITEM_KIND_MONTH &&
           item.itemKind != GameData::ITEM_KIND_PACK && !item.imageUrl.empty() && !item.mapUrl.empty();
}

std::string Describe(const WebRequest& request) {
    return request.GetUrl() + ": " + (request.GetError().empty() ? "no data" : request.GetError());
}
} // namespace

Routine SampleCatalog::Load(std::string configPath) {
    pictures.clear();
    error.clear();
    std::string categoryUrl;
    try {
        auto config = nlohmann::json::parse(File::ReadAllText(configPath, File::MAX_JSON_BYTES));
        categoryUrl = config.value("categoryUrl", "");
        DialogMusicSelectionController::musicListUrl = config.value("musicListUrl", "");
    } catch (const std::exception& e) {
        error = "cannot read the deployment config " + configPath + ": " + e.what();
        Log::Error(error);
        co_return;
    }
    if (categoryUrl.empty()) {
        error = "the deployment config names no category list";
        co_return;
    }
    WebRequest::SetUrlPolicy(UrlPolicy::ForOrigin(categoryUrl));
    auto categoryRequest = co_await WebRequest::Get(categoryUrl);
    auto categories = categoryRequest->IsSuccess()
                          ? JsonRecord::Parse<CategoryList>(categoryRequest->GetText())
                          : Result<CategoryList>(Error{Describe(*categoryRequest)});
    if (!categories) {
        error = "category list: " + categories.error();
        Log::Error(error);
        co_return;
    }
    for (const auto& category : categories->dataList) {
        if (!category || category->requestUrl.empty())
            continue;
        auto listRequest = co_await WebRequest::Get(category->requestUrl);
        if (!listRequest->IsSuccess()) {
            Log::Error("picture list of " + category->title + ": " + Describe(*listRequest));
            continue;
        }
        auto list = JsonRecord::Parse<GameDataList>(listRequest->GetText());
        if (!list) {
            Log::Error("picture list of " + category->title + ": " + list.error());
            continue;
        }
        for (const auto& item : list->dataList) {
            if (item && IsColorablePicture(*item))
                pictures.push_back(item);
        }
    }
}
