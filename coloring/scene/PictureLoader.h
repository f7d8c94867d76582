// Brings one picture's files into the data folder and decodes them for the coloring scene: the wall map
// and the line art are downloaded when missing (only a whole body of the right kind is ever cached), then
// decoded on workers; the canvas comes from the saved work or, for a fresh start, the line art.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "coloring/WallSet.h"
#include "coloring/scene/DiskFailure.h"
#include "engine/core/Result.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/routine/Task.h"

class WebRequest;

class PictureLoader {
public:
    // What the line-art worker makes of the picture's files.
    struct Picture {
        std::shared_ptr<Texture2D> lineArt;
        std::optional<WallSet> walls; // none for a picture without a wall map (version 2)
    };
    // One file the picture needs and the cache lacks.
    struct MissingFile {
        std::string path;
        std::string url;
        bool image = false; // line art (PNG or JPEG); otherwise the gzip wall map
        // A version-2 picture's map: its region texture (an image) is taken as well as a wall map.
        bool orImage = false;
    };
    // Why a picture could not be opened: the network (or a server) failed, or the disk did.
    struct Failure {
        std::string why;
        DiskFailure disk = DiskFailure::None;
    };

    explicit PictureLoader(std::shared_ptr<const GameData> picture);

    static std::string DataPath(const std::string& fileName);
    std::string LineArtPath() const;
    std::string WallMapPath() const;
    std::string SavedWorkPath() const;

    // The files to download before the picture can open, wall map first; empty when all are cached.
    std::vector<MissingFile> MissingFiles() const;
    // Caches a finished download of the file; a body that is not a whole file of its kind, or one that
    // cannot be written, is a failure and nothing is left in the cache.
    std::optional<Failure> Keep(const MissingFile& file, const WebRequest& request) const;

    // Both decodes of an opening, started at once on two workers.
    struct Decoding {
        std::shared_ptr<BackgroundTask<Result<Picture>>> picture;
        std::shared_ptr<BackgroundTask<std::shared_ptr<Texture2D>>> canvas;
        std::string canvasSource;
        bool prefetched = false; // begun by Prefetch, before the scene asked for it
    };
    // The line art with its walls, and the canvas to paint on.
    struct Opened {
        std::shared_ptr<Texture2D> lineArt;
        std::optional<WallSet> walls;
        std::shared_ptr<Texture2D> canvas;
    };
    // The decodes begun by Prefetch when they are of this picture and canvas source, else new ones.
    Decoding StartDecoding(bool startOver, bool savedWorkUnreadable) const;
    // Begins both decodes of a cached picture before its scene loads (the menu calls it at the tap,
    // so the decoding runs while the curtain comes down); the scene's StartDecoding takes them. A
    // picture with a file to download is left to the scene (false). One prefetch is kept, the last.
    static bool Prefetch(std::shared_ptr<const GameData> picture, bool startOver);
    static void ForgetPrefetched();
    // Waits for both decodes. A line art or wall map that does not decode is forgotten (raising
    // IOException when it cannot be deleted); an unreadable saved work is set aside (never
    // overwritten, savedWorkUnreadable set) and the line art stands in.
    static Task<Result<Opened>> AsyncOpen(PictureLoader loader, Decoding decoding, bool& savedWorkUnreadable);

    // Downloads and keeps the missing files in order, under the progress dialog with a line of how much
    // arrived; stops at the first failure, which it hands back.
    static Task<std::optional<Failure>> AsyncFetch(PictureLoader loader);
    // The progress dialog's line: "120 KB", or "120 of 610 KB" once the size is known (-1: unknown).
    static std::string ProgressLine(int64_t received, int64_t expected);

    // Decodes the line art and parses the wall map on a worker.
    std::shared_ptr<BackgroundTask<Result<Picture>>> DecodePicture() const;
    // The file the canvas starts from: the saved work unless the user started over or it was set aside.
    std::string CanvasSource(bool startOver, bool savedWorkUnreadable) const;
    // Decodes a canvas source on a worker; null when it does not decode to a 2048 px picture.
    static std::shared_ptr<BackgroundTask<std::shared_ptr<Texture2D>>>
    DecodeCanvas(const std::string& source);
    // A broken cached file would fail the same way every time: it goes, so Retry downloads it again.
    // Raises IOException when one of them cannot be deleted (the other is still tried).
    void ForgetCachedFiles() const;

private:
    // Waits for the canvas decode and takes it; an unreadable saved work is set aside (never
    // overwritten, savedWorkUnreadable set) and the line art decoded in its place. Null when nothing decodes.
    static Task<std::shared_ptr<Texture2D>> AsyncTakeCanvas(PictureLoader loader, Decoding decoding,
                                                            bool& savedWorkUnreadable);

    std::shared_ptr<const GameData> picture;
};
