// Keeps the user's work: the canvas as "finished_{0}", its thumbnail as "thumb_{0}", and the picture in
// the worked-on list and at the front of My Arts. A work counts as kept only when every part of it was
// written, so a thumbnail that cannot be written is a failed store like any other: the scene keeps the
// work changed and tries again when the user leaves.
#pragma once

#include <memory>
#include <string>

#include "catalog/GameData.h"
#include "coloring/scene/DiskFailure.h"
#include "coloring/scene/WorkImages.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/routine/Task.h"

class WorkKeeper {
public:
    // What is kept. The textures are the scene's own; the images are made from copies (Snapshot).
    struct Work {
        std::shared_ptr<GameData> picture;
        std::shared_ptr<const Texture2D> canvas;
        std::shared_ptr<const Texture2D> lineArt;
        WorkMaterials materials;
    };
    // What a store writes: changed work, or the fresh canvas of a start-over that changed nothing.
    enum class Kind { Changed, StartedOver };

    // A copy of the canvas for a worker to read while the scene paints on.
    static std::shared_ptr<const Texture2D> Snapshot(const Texture2D& canvas);

    // The store step on leaving: the images on a worker (encoding 2048 x 2048 takes longer than a
    // frame), then, back on the main thread, Commit. The work's canvas must be a snapshot.
    static std::shared_ptr<BackgroundTask<DiskFailure>> WriteImages(Work work);
    // The lists after WriteImages succeeded: listed as colored, or taken off both lists after a
    // start-over. Sets the record's isFinished.
    static DiskFailure Commit(const Work& work, Kind kind);
    // Takes a started-over picture off both lists before its fresh canvas replaces the work.
    static DiskFailure Unlist(GameData& picture);

    // The whole store step: WriteImages, then Commit (a start-over is unlisted first). The first
    // failure is handed back; None once every part of the work is kept.
    static Task<DiskFailure> AsyncStore(Work work, Kind kind);
    // DrawWork's thumbnail with sparkle, made on a worker; a failure is logged and handed back.
    static Task<DiskFailure> AsyncDrawThumbnail(Work work);

    // A pause: everything at once, with the plain thumbnail, and the keys that ask the main menu to
    // redraw it with its sparkle.
    static DiskFailure KeepNow(const Work& work, Kind kind);

    // A finish of the picture for the achievements: daily or not, a replay or not, with its fills.
    static void CountFinish(const GameData& picture, bool replay, int regionsColored);

    static void WriteCanvas(const Texture2D& canvas, const GameData& picture);
    // The thumbnail without sparkle, made on the calling thread.
    static void WritePlainThumbnail(const Work& work);
    // The thumbnail with the sparkle over the colors (a version 2 picture has none).
    static void WriteSparkleThumbnail(const Work& work);

private:
    static std::string DataPath(const std::string& fileName);
};
