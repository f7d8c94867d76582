#include "menu/MenuImageLoader.h"

#include "engine/core/Log.h"
#include "engine/storage/File.h"
#include "menu/PageCardImage.h"

WebRequestOptions MenuImageLoader::PictureOptions() {
    WebRequestOptions options;
    options.maxBodyBytes = static_cast<int64_t>(File::MAX_PICTURE_BYTES);
    return options;
}

std::shared_ptr<BackgroundTask<bool>>
MenuImageLoader::DecodeOffThread(const std::shared_ptr<ThumbnailJob>& job) {
    return BackgroundTask<bool>::Run([job] {
        ThumbnailDecoder::Run(*job);
        return job->ok;
    });
}

Routine MenuImageLoader::ShowCachedImage(ComponentHandle<Image> target, std::string file, std::string url,
                                         float cornerRadius) {
    if (File::Exists(file)) {
        auto job = std::make_shared<ThumbnailJob>();
        job->cornerRadius = cornerRadius;
        job->readPath = file; // a cached file that does not decode is deleted and fetched again
        co_await DecodeOffThread(job);
        if (job->ok) {
            if (target) {
                target->sprite = PageCardImage::MakeSprite(std::move(job->image));
            }
            co_return;
        }
    }
    if (url.empty()) {
        co_return;
    }
    auto request = co_await WebRequest::Get(url, PictureOptions());
    if (!request->IsSuccess()) {
        co_return;
    }
    auto job = std::make_shared<ThumbnailJob>();
    job->cornerRadius = cornerRadius;
    job->bytes = request->GetData();
    job->cachePath = file; // written only when the bytes are an image
    co_await DecodeOffThread(job);
    if (!job->ok) {
        Log::Error("image " + url + " not shown: " + job->error);
    } else if (target) {
        target->sprite = PageCardImage::MakeSprite(std::move(job->image));
    }
}
