/*
 * Turns the canvas and line art into PNG bytes on a worker, then hands them to the gallery or the
 * share sheet. AsyncSave and AsyncShare take the same path: wait, start EncodeFinalImage, wait for
 * its task, then let SaveToGallery or Share take the bytes and return the text to show. The canvas
 * in the job is read while the scene keeps running, so it has to be a copy that nobody paints on.
 * Failures past the encoding end as a log line and a message.
 */
#include "coloring/scene/PictureExport.h"

#include "catalog/GlobalData.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/ShareSheet.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "services/DialogManager.h"
#include "view/GlobalConstant.h"

std::shared_ptr<BackgroundTask<std::vector<uint8_t>>>
PictureExport::EncodeFinalImage(const WorkMaterials& materials, std::shared_ptr<const Texture2D> canvas,
                                std::shared_ptr<const Texture2D> lineArt) {
    // The worker gets its own copy of the materials and shared ownership of both textures, so it
    // does not depend on the caller's reference staying valid.
    return BackgroundTask<std::vector<uint8_t>>::Run([materials = materials.Copy(), canvas, lineArt] {
        auto colors = WorkImages::ColorsWithSparkle(materials, canvas, WorkImages::DEFAULT_HALF_IMAGE_SIZE);
        auto image = WorkImages::FinalImage(materials, colors, lineArt);
        auto png = ImageCodec::EncodePng(image->Data(), image->width(), image->height());
        if (!png)
            throw IOException(png.error());
        // The vector sits inside the result, so without the move the whole PNG would be copied.
        return std::move(*png);
    });
}

std::string PictureExport::SaveToGallery(BackgroundTask<std::vector<uint8_t>>& encoded, GallerySaver& gallery,
                                         const std::string& album, int itemID) {
    try {
        auto png = encoded.Take();
        auto saved = gallery.SaveImage(png, album, "image_" + std::to_string(itemID) + ".png");
        if (!saved) {
            Log::Error("the picture was not saved: " + saved.error());
            return MESSAGE_SAVE_FAILED;
        }
        Log::Info("saved the picture to " + *saved);
        // Reached only after the gallery reported success; a failed save returns before it.
        GlobalData::HandleSaveImage();
        return GlobalConstant::MESSAGE_SAVE_IMAGE_SUCCESS;
    } catch (const std::exception& e) {
        Log::Error(std::string("the picture was not made: ") + e.what());
        return MESSAGE_SAVE_FAILED;
    }
}

std::string PictureExport::Share(BackgroundTask<std::vector<uint8_t>>& encoded, ShareSheet* shareSheet,
                                 const std::string& title, const std::string& content) {
    try {
        auto png = encoded.Take();
        std::string path = File::Combine(Application::persistentDataPath, GlobalConstant::SHARE_IMAGE);
        File::WriteAllBytes(path, png);
        // A missing sheet is turned into an error status, so it takes the same log and message
        // path as a sheet that refuses. The file has been written by then in both cases.
        Status shared = shareSheet ? shareSheet->ShareImage(path, title, content)
                                   : Status(Error{"no share sheet on this platform"});
        if (!shared) {
            Log::Error("the picture was not shared: " + shared.error());
            return MESSAGE_SHARE_FAILED;
        }
        GlobalData::HandleShareImage();
        return "";
    } catch (const std::exception& e) {
        Log::Error(std::string("the picture was not shared: ") + e.what());
        return MESSAGE_SHARE_FAILED;
    }
}

Routine PictureExport::AsyncSave(Job job, GallerySaver* gallery, std::string album) {
    co_await WaitFrame();
    if (!gallery || !gallery->HasPermission()) {
        // Access was taken away since the button was pressed: ask again; the user saves once granted.
        DialogManager::CloseProgressDialog();
        if (gallery)
            gallery->RequestPermission([](bool) {});
        co_return;
    }
    co_await WaitSeconds{0.3f};
    auto task = EncodeFinalImage(job.materials, job.canvas, job.lineArt);
    co_await task;
    // The gallery is held as a plain pointer across the waits above, so it must outlive this
    // routine.
    std::string message = SaveToGallery(*task, *gallery, album, job.itemID);
    co_await WaitFrame();
    DialogManager::CloseProgressDialog();
    co_await WaitFrame();
    DialogManager::ShowToast(message, 2);
}

Routine PictureExport::AsyncShare(Job job, ShareSheet* shareSheet, std::string title, std::string content) {
    co_await WaitFrame();
    co_await WaitSeconds{0.3f};
    auto task = EncodeFinalImage(job.materials, job.canvas, job.lineArt);
    co_await task;
    std::string message = Share(*task, shareSheet, title, content);
    if (!message.empty())
        DialogManager::ShowToast(message, 2);
    DialogManager::CloseProgressDialog();
}

bool PictureExport::CanSave(GallerySaver* gallery) {
    if (!gallery) {
        DialogManager::ShowToast(MESSAGE_NO_GALLERY, 2);
        return false;
    }
    if (!gallery->HasPermission()) {
        // The callback ignores the answer, so a grant does not resume the save by itself.
        gallery->RequestPermission([](bool) {});
        return false;
    }
    return true;
}
