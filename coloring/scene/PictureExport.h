// The finished picture leaving the app: the final image (line art over the colors with their sparkle,
// on white) encoded on a worker, then saved to the photo gallery or written as "share.png" for the share
// sheet. Each step returns what the user is told, so the scene only shows it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "coloring/scene/WorkImages.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/routine/Routine.h"

class GallerySaver;
class ShareSheet;

class PictureExport {
public:
    // What is exported: a copy of the canvas the scene leaves alone, and the line art.
    struct Job {
        WorkMaterials materials;
        std::shared_ptr<const Texture2D> canvas;
        std::shared_ptr<const Texture2D> lineArt;
        int itemID = 0;
    };

    static constexpr const char* MESSAGE_SAVE_FAILED = "The picture could not be saved";
    static constexpr const char* MESSAGE_SHARE_FAILED = "The picture could not be shared";
    static constexpr const char* MESSAGE_NO_GALLERY = "Saving to the gallery is not available here";

    // Whether Save can go on: without a gallery the user is told, without access to it access is asked
    // for (the user saves again once granted).
    static bool CanSave(GallerySaver* gallery);
    // The save routine under the progress dialog (which it closes): without gallery access it only
    // asks for it; otherwise the image is made, saved, and the outcome told in a toast.
    static Routine AsyncSave(Job job, GallerySaver* gallery, std::string album);
    // The share routine under the progress dialog (which it closes); only a failure is told.
    static Routine AsyncShare(Job job, ShareSheet* shareSheet, std::string title, std::string content);

    // The final image as PNG bytes; the canvas must be a copy the scene leaves alone.
    static std::shared_ptr<BackgroundTask<std::vector<uint8_t>>>
    EncodeFinalImage(const WorkMaterials& materials, std::shared_ptr<const Texture2D> canvas,
                     std::shared_ptr<const Texture2D> lineArt);

    // Takes the encoded image and saves it to the album as "image_{itemID}.png"; the toast's text.
    static std::string SaveToGallery(BackgroundTask<std::vector<uint8_t>>& encoded, GallerySaver& gallery,
                                     const std::string& album, int itemID);
    // Takes the encoded image, writes it to the data folder and opens the share sheet (none: a failure);
    // the toast's text, empty when it was shared.
    static std::string Share(BackgroundTask<std::vector<uint8_t>>& encoded, ShareSheet* shareSheet,
                             const std::string& title, const std::string& content);
};
