/*
 * Loads one picture file on a background task when the component starts, then shows it as the
 * target's sprite.
 */
#include "app/PackagedPictureLoader.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/ui/Image.h"

void PackagedPictureLoader::Start() {
    StartRoutine(AsyncLoad());
}

Routine PackagedPictureLoader::AsyncLoad() {
    // The task gets its own copy of the path and does not touch the component.
    auto task =
        BackgroundTask<std::shared_ptr<Texture2D>>::Run([file = path]() -> std::shared_ptr<Texture2D> {
            try {
                auto texture = std::make_shared<Texture2D>(2, 2);
                if (texture->LoadImage(File::ReadAllBytes(file, File::MAX_PICTURE_BYTES)))
                    return texture;
                Log::Error("tool scene: " + file + ": " + texture->lastLoadError);
            } catch (const IOException& e) {
                Log::Error(std::string("tool scene: ") + e.what());
            }
            // Read and decode failures both end here as null, already logged.
            return nullptr;
        });
    co_await task;
    auto texture = task->Take();
    // Set on failure too, so code that waits for done is not left waiting.
    done = true;
    if (!texture || !target)
        co_return;
    texture->filterMode = filterMode;
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Apply();
    target->sprite = Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
    // Activated only once it has its sprite; a failed load leaves the object as it was.
    target->gameObject()->SetActive(true);
}
