#include "menu/UIPageItem.h"

#include <utility>
#include <vector>

#include "catalog/GameData.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuImageLoader.h"

namespace {

// The decoded picture, or why there is none; the worker's whole answer.
using Prepared = Result<DecodedImage>;

} // namespace

std::string UIPageItem::GetThumbPath() const {
    if (!pageItem) {
        return {};
    }
    return File::Combine(Application::persistentDataPath, pageItem->CreateGameData()->GetThumbUrl());
}

void UIPageItem::UpdateCard() {
    if (!pageItem) {
        return;
    }
    if (lbTitle) {
        lbTitle->text = pageItem->Title;
    }
    if (lbSubTitle) {
        lbSubTitle->text = pageItem->SubTitle;
    }
    if (lbAction) {
        lbAction->text = pageItem->Action;
    }
    std::string path = GetThumbPath();
    if (File::Exists(path)) {
        StartLoad(AsyncLoadCachedTexture(path, true));
    } else {
        StartLoad(AsyncLoadTexture(path));
    }
}

Routine UIPageItem::AsyncLoadTexture(std::string filePath) {
    if (!pageItem || pageItem->ThumbUrl.empty()) {
        co_return;
    }
    // The byte cap of every other picture the menu downloads (the list cells' too).
    auto request = co_await WebRequest::Get(pageItem->ThumbUrl, MenuImageLoader::PictureOptions());
    if (!request->IsSuccess()) {
        // Silent for the user: the card keeps its template image and the next build tries again.
        Log::Info("page " + std::to_string(pageItem->ItemID) + ": no picture: " + request->GetError());
        co_return;
    }
    // Decoding and writing happen on a worker; the bytes are stored only once they have decoded.
    auto task = BackgroundTask<Prepared>::Run(
        [bytes = request->GetData(), shape = thumbShape, filePath]() -> Prepared {
            auto image = PageCardImage::Prepare(bytes, shape);
            if (image && !filePath.empty()) {
                try {
                    File::WriteAllBytes(filePath, bytes);
                } catch (const IOException& e) {
                    Log::Error(std::string("page picture not cached: ") + e.what());
                }
            }
            return image;
        });
    request.reset();
    co_await task;
    auto image = task->Take();
    if (!image) {
        Log::Info("page " + std::to_string(pageItem->ItemID) + ": picture does not decode: " + image.error());
        co_return;
    }
    Show(PageCardImage::MakeSprite(std::move(image).value()));
}

Routine UIPageItem::AsyncLoadCachedTexture(std::string filePath, bool downloadIfUnreadable) {
    auto task = BackgroundTask<Prepared>::Run([filePath, shape = thumbShape]() -> Prepared {
        try {
            return PageCardImage::Prepare(File::ReadAllBytes(filePath, File::MAX_PICTURE_BYTES), shape);
        } catch (const IOException& e) {
            return Error{e.what()};
        }
    });
    co_await task;
    auto image = task->Take();
    if (image) {
        Show(PageCardImage::MakeSprite(std::move(image).value()));
        co_return;
    }
    // A damaged cache file would fail the same way every time: it goes, and the page is fetched again.
    Log::Info("page picture " + filePath + " unreadable: " + image.error());
    try {
        File::Delete(filePath);
    } catch (const IOException& e) {
        Log::Error(e.what());
    }
    if (downloadIfUnreadable) {
        co_await AsyncLoadTexture(filePath);
    }
}

void UIPageItem::ReloadFromCache(const std::string& filePath) {
    StartLoad(AsyncLoadCachedTexture(filePath, false));
}

void UIPageItem::StartLoad(Routine routine) {
    if (loading) {
        StopRoutine(loading);
    }
    loading = StartRoutine(std::move(routine));
}

bool UIPageItem::IsLoading() {
    return loading != 0 && GetRoutines().IsRunning(loading);
}

void UIPageItem::Show(std::shared_ptr<Sprite> sprite) {
    thumbTexture = sprite ? sprite->texture() : nullptr;
    if (imageThumb) {
        if (!placeholderTaken) {
            placeholder = imageThumb->sprite;
            placeholderColor = imageThumb->color;
            placeholderTaken = true;
        }
        imageThumb->sprite = std::move(sprite);
        imageThumb->color = Color::white();
    }
}

void UIPageItem::ReleaseThumb() {
    if (loading) {
        StopRoutine(loading);
        loading = 0;
    }
    thumbTexture.reset();
    if (imageThumb && placeholderTaken) {
        imageThumb->sprite = placeholder;
        imageThumb->color = placeholderColor;
    }
}
