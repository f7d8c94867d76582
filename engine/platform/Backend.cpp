#include "engine/platform/Backend.h"

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"

void Backend::TakeQueued(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) {
    pointers.insert(pointers.end(), queued.begin(), queued.end());
    queued.clear();
    keys.insert(keys.end(), queuedKeys.begin(), queuedKeys.end());
    queuedKeys.clear();
}

Status Backend::SaveScreenshot(const std::string& path) const {
    auto pixels = ReadPixels();
    if (!pixels)
        return Error{pixels.error()};
    auto png = ImageCodec::EncodePng(pixels->data(), GetWidth(), GetHeight());
    if (!png)
        return Error{png.error()};
    try {
        File::WriteAllBytes(path, *png);
    } catch (const std::exception& e) {
        return Error{std::string("cannot write ") + path + ": " + e.what()};
    }
    return OkStatus();
}
