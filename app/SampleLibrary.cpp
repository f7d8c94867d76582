#include "app/SampleLibrary.h"

#include "app/DemoPicture.h"
#include "app/DeploymentConfig.h"
#include "catalog/CategoryList.h"
#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "coloring/WallSet.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Text.h"

namespace {
std::string Describe(const WebRequest& request) {
    return request.GetUrl() + ": " + (request.GetError().empty() ? "no data" : request.GetError());
}

// Month headers and pack entries carry no line art of their own.
bool IsColorablePicture(const GameData& item) {
    return item.version != 2 && item.itemKind != GameData::ITEM_KIND_MONTH &&
           item.itemKind != GameData::ITEM_KIND_PACK && !item.imageUrl.empty() && !item.mapUrl.empty();
}
} // namespace

void SampleLibrary::Start() {
    if (!configPath.empty()) {
        StartRoutine(AsyncLoadCatalog());
    }
}

void SampleLibrary::OnButtonNextClicked() {
    if (loading || pictures.empty()) {
        return;
    }
    StartRoutine(AsyncLoadPicture((current + 1) % pictures.size()));
}

void SampleLibrary::ShowMessage(const std::string& text) {
    if (title) {
        title->text = text;
    }
}

Routine SampleLibrary::AsyncLoadCatalog() {
    loading = true;
    ShowMessage("Loading the library…");
    co_await AsyncLoadPictures();
    loading = false;
    if (!catalogLoaded) {
        ShowMessage("The library could not be loaded");
        co_return;
    }
    if (pictures.empty()) {
        ShowMessage("The library has no pictures");
        co_return;
    }
    co_await AsyncLoadPicture(0);
}

Routine SampleLibrary::AsyncLoadPictures() {
    pictures.clear();
    catalogLoaded = false;
    auto config = DeploymentConfig::Load(configPath);
    if (!config) {
        Log::Error(config.error());
        co_return;
    }
    config->ApplyServices();
    auto categoryRequest = co_await WebRequest::Get(config->categoryUrl);
    auto categories = categoryRequest->IsSuccess()
                          ? JsonRecord::Parse<CategoryList>(categoryRequest->GetText())
                          : Result<CategoryList>(Error{Describe(*categoryRequest)});
    if (!categories) {
        Log::Error("category list: " + categories.error());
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
    catalogLoaded = true;
}

Routine SampleLibrary::AsyncLoadPicture(size_t index) {
    loading = true;
    std::shared_ptr<GameData> item = pictures[index];
    std::string label = "Picture " + std::to_string(index + 1) + " of " + std::to_string(pictures.size());
    ShowMessage("Opening " + label + "…");

    auto imageRequest = WebRequest::GetTexture(item->imageUrl);
    auto mapRequest = WebRequest::Get(item->mapUrl);
    co_await imageRequest;
    co_await mapRequest;
    if (!imageRequest->IsSuccess() || !mapRequest->IsSuccess()) {
        Log::Error("picture " + std::to_string(item->itemID) + ": " +
                   Describe(imageRequest->IsSuccess() ? *mapRequest : *imageRequest));
        ShowMessage(label + " could not be opened");
        loading = false;
        co_return;
    }
    std::shared_ptr<Texture2D> lineArt = imageRequest->GetDownloadedTexture();
    const auto& bytes = mapRequest->GetData();
    auto walls =
        WallSet::LoadWallMapBuffer(bytes.data(), bytes.size(), WallRows::AddMissing, lineArt->width());
    if (!walls) {
        Log::Error("wall map of picture " + std::to_string(item->itemID) + ": " + walls.error());
        ShowMessage(label + " could not be opened");
        loading = false;
        co_return;
    }
    picture->SetPicture(std::move(lineArt), std::move(walls.value()), "fill_" + std::to_string(item->itemID));
    current = index;
    ShowMessage(label);
    loading = false;
}
