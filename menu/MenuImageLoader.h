// Small pictures of the menu's panels (achievement rows and alert, news cells): read from their
// cache file or downloaded, decoded off the frame, and shown on an image that may be gone by then.
#pragma once

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/Image.h"
#include "menu/ThumbnailDecoder.h"

class MenuImageLoader {
public:
    MenuImageLoader() = delete;

    // The same byte cap as every other downloaded picture.
    static WebRequestOptions PictureOptions();
    // Decodes (and, when the job's cachePath is set, stores) an image on a worker thread; the
    // caller awaits the task.
    static std::shared_ptr<BackgroundTask<bool>> DecodeOffThread(const std::shared_ptr<ThumbnailJob>& job);
    // Shows the image kept in file on the target, else downloads url, shows it and keeps the bytes
    // in file when they are an image. When neither works the target keeps what it showed.
    // cornerRadius: the fraction of the shorter side rounded off at each corner (0.5: a disc).
    static Routine ShowCachedImage(ComponentHandle<Image> target, std::string file, std::string url,
                                   float cornerRadius = 0);
};
