/*
 * Opens a picture in two stages: AsyncFetch downloads what MissingFiles lists and Keep writes each
 * checked body, then StartDecoding and AsyncOpen turn the cached files into line art, walls and a
 * canvas. The two decodes run as separate tasks and meet again in AsyncOpen, which takes the
 * picture first and the canvas second. Prefetch may start the same decodes early and park them in
 * one file-wide slot, which StartDecoding empties whether or not it can use them. Fetching has to
 * come before decoding, since the decoders read only from disk.
 */
#include "coloring/scene/PictureLoader.h"

#include <algorithm>

#include "coloring/scene/WorkImages.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "services/DialogManager.h"
#include "view/Util.h"

namespace {

constexpr int SIDE = WorkImages::DEFAULT_IMAGE_SIZE;

// A prefetch fits a later opening when both the item and the canvas source inside the decoding
// match.
struct Prefetched {
    int itemID = 0;
    PictureLoader::Decoding decoding;
};
std::optional<Prefetched> prefetched;

// Judges a download by its leading bytes, so an error page sent with a success status is not
// cached. A PNG passes for line art and for a version-2 map, but is refused for a version-1 map,
// which must begin with the gzip bytes.
bool IsUsableBody(const WebRequest& request, bool image, bool orImage) {
    if (!request.IsSuccess() || request.GetData().empty())
        return false;
    const auto& body = request.GetData();
    const bool isImage =
        ImageCodec::IsPng(body.data(), body.size()) || ImageCodec::IsJpeg(body.data(), body.size());
    if (image)
        return isImage;
    return (body.size() >= 2 && body[0] == 0x1f && body[1] == 0x8b) || (orImage && isImage); // gzip
}

} // namespace

PictureLoader::PictureLoader(std::shared_ptr<const GameData> picture) : picture(std::move(picture)) {}

std::string PictureLoader::DataPath(const std::string& fileName) {
    return File::Combine(Application::persistentDataPath, fileName);
}

std::string PictureLoader::LineArtPath() const {
    return DataPath(picture->GetImageUrl());
}

std::string PictureLoader::WallMapPath() const {
    return DataPath(picture->GetMapUrl());
}

std::string PictureLoader::SavedWorkPath() const {
    return DataPath(picture->GetFinishedWork());
}

std::vector<PictureLoader::MissingFile> PictureLoader::MissingFiles() const {
    std::vector<MissingFile> missing;
    // A picture without a wall map has nothing to download for it.
    bool withoutMap = picture->version == 2 && picture->mapUrl.empty();
    if (!withoutMap && !File::Exists(WallMapPath()))
        // A version-2 picture's map may be its region texture, an image; a version-1 map is gzip JSON.
        missing.push_back({WallMapPath(), picture->mapUrl, false, picture->version == 2});
    if (!File::Exists(LineArtPath()))
        missing.push_back({LineArtPath(), picture->imageUrl, true});
    return missing;
}

std::optional<PictureLoader::Failure> PictureLoader::Keep(const MissingFile& file,
                                                          const WebRequest& request) const {
    // The body is checked before anything is written, so a bad download does not touch the cached
    // path.
    if (!IsUsableBody(request, file.image, file.orImage))
        return Failure{file.url + ": " +
                       (request.GetError().empty() ? "empty or unusable body" : request.GetError())};
    try {
        File::WriteAllBytes(file.path, request.GetData());
    } catch (const IOException& e) {
        return Failure{e.what(), DiskFailures::Of(e)};
    }
    return std::nullopt;
}

std::shared_ptr<BackgroundTask<Result<PictureLoader::Picture>>> PictureLoader::DecodePicture() const {
    // Paths and the version test are worked out here and captured by value, so the worker needs
    // neither this loader nor its picture.
    std::string imagePath = LineArtPath();
    std::string mapPath = WallMapPath();
    bool withWalls = picture->version != 2;
    return BackgroundTask<Result<Picture>>::Run([imagePath, mapPath, withWalls]() -> Result<Picture> {
        try {
            Picture decoded;
            decoded.lineArt = Util::LoadLinearTexture(imagePath);
            // A picture of another size is refused here, and AsyncOpen then drops the cached files
            // so that they can be downloaded again.
            if (decoded.lineArt->width() != SIDE || decoded.lineArt->height() != SIDE)
                return Error{imagePath + ": not a " + std::to_string(SIDE) + " px picture"};
            if (withWalls) {
                auto walls = WallSet::LoadWallMap(mapPath, WallRows::AddMissing);
                if (!walls)
                    return Error{mapPath + ": " + walls.error()};
                decoded.walls = std::move(*walls);
            }
            return decoded;
        } catch (const std::exception& e) {
            return Error{e.what()};
        }
    });
}

std::string PictureLoader::CanvasSource(bool startOver, bool savedWorkUnreadable) const {
    std::string saved = SavedWorkPath();
    // The saved work is used only when all three conditions hold; with startOver set, the line art
    // is chosen even though a saved file exists.
    return !startOver && !savedWorkUnreadable && File::Exists(saved) ? saved : LineArtPath();
}

std::shared_ptr<BackgroundTask<std::shared_ptr<Texture2D>>>
PictureLoader::DecodeCanvas(const std::string& source) {
    return BackgroundTask<std::shared_ptr<Texture2D>>::Run([source]() -> std::shared_ptr<Texture2D> {
        try {
            auto bytes = File::ReadAllBytes(source, File::MAX_PICTURE_BYTES);
            // The decoded image sets the size: a small start saves a picture's worth of fresh memory.
            auto texture = std::make_shared<Texture2D>(2, 2);
            // The size is read only after a successful load. A wrong size gives null just as
            // undecodable bytes do, so the caller handles both the same way.
            if (!texture->LoadImage(bytes) || texture->width() != SIDE || texture->height() != SIDE)
                return nullptr;
            texture->wrapMode = TextureWrapMode::Clamp;
            // Point filtering reads single pixels without blending neighbours, so colors stay
            // exact when sampled.
            texture->filterMode = FilterMode::Point;
            return texture;
        } catch (const std::exception& e) {
            Log::Error(std::string("the canvas did not load: ") + e.what());
            return nullptr;
        }
    });
}

void PictureLoader::ForgetCachedFiles() const {
    // Both are tried; the first failure is raised after.
    std::string failed;
    for (const std::string& path : {LineArtPath(), WallMapPath()}) {
        try {
            File::Delete(path);
        } catch (const std::exception& e) {
            if (failed.empty())
                failed = e.what();
        }
    }
    if (!failed.empty())
        throw IOException(failed);
}

std::string PictureLoader::ProgressLine(int64_t received, int64_t expected) {
    const int64_t kb = received / 1024;
    if (expected <= 0)
        return std::to_string(kb) + " KB";
    // A server that says less than it sends is shown no more than whole.
    const int64_t whole = std::max<int64_t>(1, (std::max(expected, received) + 1023) / 1024);
    return std::to_string(std::min(kb, whole)) + " of " + std::to_string(whole) + " KB";
}

Task<std::optional<PictureLoader::Failure>> PictureLoader::AsyncFetch(PictureLoader loader) {
    std::optional<Failure> failure;
    auto missing = loader.MissingFiles();
    // A cached picture opens quicker than a spinner could turn; only a download shows one.
    if (!missing.empty())
        DialogManager::ShowProgressDialog();
    // The line counts the picture's files together: what arrived of the files before, and of this
    // one as it comes in, against their sizes once the server has said.
    int64_t before = 0;
    for (const auto& file : missing) {
        auto request = WebRequest::Get(file.url);
        while (!request->IsDone()) {
            const int64_t expected = request->GetExpectedBytes();
            // With 100 KB from the first file and 20 of 510 KB of the second, this shows "120 of
            // 610 KB". The total covers the files up to the current one, so it grows when the next
            // begins. An unknown size is passed on as -1, not added to the earlier bytes.
            DialogManager::SetProgressText(
                ProgressLine(before + request->GetDownloadedBytes(), expected < 0 ? -1 : before + expected));
            co_await WaitFrame();
        }
        failure = loader.Keep(file, *request);
        if (failure)
            break;
        before += request->GetDownloadedBytes();
    }
    // Only the text is cleared; closing the dialog is left to the caller, after a failure too.
    DialogManager::SetProgressText("");
    co_return failure;
}

Task<std::shared_ptr<Texture2D>> PictureLoader::AsyncTakeCanvas(PictureLoader loader, Decoding decoding,
                                                                bool& savedWorkUnreadable) {
    // This refers into the routine's own copy of the decoding, so it stays valid across the waits
    // below.
    const std::string& source = decoding.canvasSource;
    auto& task = decoding.canvas;
    // A decode that is done (a prefetch) is taken in this frame: every wait costs one.
    if (!task->IsDone())
        co_await task;
    auto canvas = task->Take();
    // Only a saved work has a fallback. When the source was already the line art, decoding it
    // again would fail alike, so null is returned.
    if (!canvas && source == loader.SavedWorkPath()) {
        File::SetAside(source, "load");
        savedWorkUnreadable = true;
        auto lineArt = DecodeCanvas(loader.LineArtPath());
        co_await lineArt;
        canvas = lineArt->Take();
    }
    co_return canvas;
}

PictureLoader::Decoding PictureLoader::StartDecoding(bool startOver, bool savedWorkUnreadable) const {
    std::string source = CanvasSource(startOver, savedWorkUnreadable);
    // Comparing the source as well catches a changed choice: a prefetch of the saved work is not
    // used once the user starts over. If no saved work exists, both choices give the line art and
    // the prefetch still fits.
    if (prefetched && prefetched->itemID == picture->itemID && prefetched->decoding.canvasSource == source) {
        Decoding taken = std::move(prefetched->decoding);
        // The slot is emptied after the move, so one prefetch is handed out once.
        prefetched.reset();
        taken.prefetched = true;
        return taken;
    }
    ForgetPrefetched();
    return {DecodePicture(), DecodeCanvas(source), source};
}

bool PictureLoader::Prefetch(std::shared_ptr<const GameData> picture, bool startOver) {
    // The earlier prefetch goes first, even when this call then returns false.
    ForgetPrefetched();
    if (!picture)
        return false;
    PictureLoader loader(std::move(picture));
    if (!loader.MissingFiles().empty())
        return false;
    std::string source = loader.CanvasSource(startOver, false);
    prefetched = Prefetched{loader.picture->itemID, {loader.DecodePicture(), DecodeCanvas(source), source}};
    return true;
}

void PictureLoader::ForgetPrefetched() {
    // A decode still running is waited for by its task: a prefetch is a file or two of one picture.
    prefetched.reset();
}

Task<Result<PictureLoader::Opened>> PictureLoader::AsyncOpen(PictureLoader loader, Decoding decoding,
                                                             bool& savedWorkUnreadable) {
    if (!decoding.picture->IsDone())
        co_await decoding.picture;
    auto picture = decoding.picture->Take();
    if (!picture) {
        co_await decoding.canvas; // never leave a worker reading a file that is about to go
        loader.ForgetCachedFiles();
        co_return Error{picture.error()};
    }
    Opened opened{std::move(picture->lineArt), std::move(picture->walls), nullptr};
    // The picture task has been taken by now, so the decoding can be moved on for its canvas. The
    // caller's savedWorkUnreadable flag may be set during this wait and must stay alive until
    // then.
    opened.canvas = co_await AsyncTakeCanvas(loader, std::move(decoding), savedWorkUnreadable);
    if (!opened.canvas)
        co_return Error{"the canvas does not decode"};
    co_return opened;
}
