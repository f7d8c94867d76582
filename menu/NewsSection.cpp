#include "menu/NewsSection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GameObjectHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuImageLoader.h"
#include "menu/NewsItemDataSource.h"
#include "menu/PageCardImage.h"
#include "services/DialogManager.h"
#include "view/GlobalConstant.h"

void NewsSection::LoadCells(const std::vector<NewsItem>& items) {
    if (!scrollList || !cellTemplate) {
        return;
    }
    GameObject& parent = *scrollList->gameObject();
    for (const auto& child : parent.children()) {
        if (child->GetComponent<NewsItemDataSource>()) {
            child->SetActive(false);
            GameObject::Destroy(child.get());
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const NewsItem& item = items[i];
        GameObject* cell = cellTemplate(parent, item);
        if (!cell) {
            continue;
        }
        cell->name = "News" + std::to_string(i);
        if (auto* source = cell->GetComponent<NewsItemDataSource>()) {
            source->itemIndex = static_cast<int>(i);
            if (source->btnOpen) {
                source->btnOpen->onClick.AddListener([this, url = item.url] {
                    if (onButton) {
                        onButton();
                    }
                    if (url.empty()) {
                        return;
                    }
                    const bool opened = urlOpener && urlOpener->OpenUrl(url);
                    if (!opened) {
                        Log::Info("news link not opened: " + url);
                        DialogManager::ShowToast(GlobalConstant::MESSAGE_LINK_NOT_OPENED, 2);
                    }
                    if (onLink) {
                        onLink(opened);
                    }
                });
            }
        }
        if (!item.thumbUrl.empty()) {
            runner.Start(AsyncLoadImage(cell, item));
        }
    }
}

bool NewsSection::HasCells() const {
    return scrollList && scrollList->gameObject()->Find("News0");
}

Routine NewsSection::AsyncLoadImage(GameObject* cell, NewsItem newsItem) {
    GameObjectHandle handle(cell);
    co_await WaitFrame();
    if (!handle || newsItem.thumbUrl.empty()) {
        co_return;
    }
    auto request = co_await WebRequest::Get(newsItem.thumbUrl, MenuImageLoader::PictureOptions());
    if (!request->IsSuccess() || !handle) {
        co_return; // the placeholder stays
    }
    auto job = std::make_shared<ThumbnailJob>();
    job->bytes = request->GetData();
    co_await MenuImageLoader::DecodeOffThread(job);
    GameObject* live = handle.Get();
    auto* source = live ? live->GetComponent<NewsItemDataSource>() : nullptr;
    if (!job->ok || !source || !source->imgThumb) {
        co_return;
    }
    source->imgThumb->sprite = PageCardImage::MakeSprite(std::move(job->image));
    source->isLoadTexture = true;
}

void NewsSection::ReleaseImages() {
    if (!scrollList) {
        return;
    }
    for (const auto& child : scrollList->gameObject()->children()) {
        auto* source = child->GetComponent<NewsItemDataSource>();
        if (source && source->isLoadTexture && source->imgThumb && source->imgThumb->sprite &&
            source->imgThumb->sprite->texture()) {
            source->imgThumb->sprite = nullptr;
            source->isLoadTexture = false;
        }
    }
}
