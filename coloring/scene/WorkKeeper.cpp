#include "coloring/scene/WorkKeeper.h"

#include "catalog/AchievementEvent.h"
#include "catalog/GlobalData.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "view/GlobalConstant.h"

namespace {

DiskFailure Failed(const char* what, const std::exception& e) {
    Log::Error(std::string(what) + e.what());
    return DiskFailures::Of(e);
}

} // namespace

std::string WorkKeeper::DataPath(const std::string& fileName) {
    return File::Combine(Application::persistentDataPath, fileName);
}

std::shared_ptr<const Texture2D> WorkKeeper::Snapshot(const Texture2D& canvas) {
    auto copy = std::make_shared<Texture2D>(canvas.width(), canvas.height());
    copy->SetPixels32(canvas.GetPixels32());
    return copy;
}

void WorkKeeper::WriteCanvas(const Texture2D& canvas, const GameData& picture) {
    WorkImages::WritePng(canvas, DataPath(picture.GetFinishedWork()));
}

void WorkKeeper::WritePlainThumbnail(const Work& work) {
    if (!work.lineArt)
        return;
    auto thumb = WorkImages::Thumbnail(work.materials, work.canvas, work.lineArt);
    WorkImages::WritePng(*thumb, DataPath(work.picture->GetThumbUrl()));
}

void WorkKeeper::WriteSparkleThumbnail(const Work& work) {
    if (work.picture->version == 2 || !work.lineArt)
        return;
    auto background = WorkImages::ColorsWithSparkle(work.materials, work.canvas, WorkImages::THUMB_SIZE);
    auto thumb = WorkImages::Thumbnail(work.materials, background, work.lineArt);
    WorkImages::WritePng(*thumb, DataPath(work.picture->GetThumbUrl()));
}

std::shared_ptr<BackgroundTask<DiskFailure>> WorkKeeper::WriteImages(Work work) {
    work.materials = work.materials.Copy();
    return BackgroundTask<DiskFailure>::Run([work = std::move(work)] {
        try {
            WriteCanvas(*work.canvas, *work.picture);
        } catch (const std::exception& e) {
            return Failed("the work was not saved: ", e);
        }
        try {
            WriteSparkleThumbnail(work);
        } catch (const std::exception& e) {
            return Failed("the thumbnail was not written: ", e);
        }
        return DiskFailure::None;
    });
}

DiskFailure WorkKeeper::Commit(const Work& work, Kind kind) {
    if (kind == Kind::StartedOver)
        return DiskFailure::None; // Unlist ran before the fresh canvas was written
    work.picture->isFinished = true;
    try {
        GlobalData::CacheNewWork(work.picture);
    } catch (const std::exception& e) {
        return Failed("the list of works was not saved: ", e);
    }
    return DiskFailure::None;
}

DiskFailure WorkKeeper::Unlist(GameData& picture) {
    picture.isFinished = false;
    try {
        GlobalData::RemoveFromFinished(picture);
        GlobalData::RemoveFromMyArt(picture);
    } catch (const std::exception& e) {
        return Failed("the list of works was not saved: ", e);
    }
    return DiskFailure::None;
}

DiskFailure WorkKeeper::KeepNow(const Work& work, Kind kind) {
    try {
        if (kind == Kind::Changed) {
            WriteCanvas(*work.canvas, *work.picture);
            WritePlainThumbnail(work);
            PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, work.picture->itemID);
            PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, work.picture->version);
            work.picture->isFinished = true;
            GlobalData::CacheNewWork(work.picture);
        } else {
            work.picture->isFinished = false;
            GlobalData::RemoveFromFinished(*work.picture);
            GlobalData::RemoveFromMyArt(*work.picture);
            WriteCanvas(*work.canvas, *work.picture);
            WritePlainThumbnail(work);
        }
    } catch (const std::exception& e) {
        return Failed("the work was not kept on pause: ", e);
    }
    return DiskFailure::None;
}

Task<DiskFailure> WorkKeeper::AsyncStore(Work work, Kind kind) {
    DiskFailure unlisted = kind == Kind::StartedOver ? Unlist(*work.picture) : DiskFailure::None;
    auto task = WriteImages(work);
    co_await task;
    DiskFailure written = task->Take();
    if (written == DiskFailure::None)
        written = Commit(work, kind);
    co_return unlisted != DiskFailure::None ? unlisted : written;
}

Task<DiskFailure> WorkKeeper::AsyncDrawThumbnail(Work work) {
    work.materials = work.materials.Copy();
    auto task = BackgroundTask<DiskFailure>::Run([work] {
        try {
            WriteSparkleThumbnail(work);
            return DiskFailure::None;
        } catch (const std::exception& e) {
            return Failed("the thumbnail was not written: ", e);
        }
    });
    co_await task;
    co_return task->Take();
}

void WorkKeeper::CountFinish(const GameData& picture, bool replay, int regionsColored) {
    GlobalData::ProcessItem(picture, AchievementEvent{.daily = picture.year > 0 && picture.day > 0,
                                                      .finished = true,
                                                      .replay = replay,
                                                      .totalRegion = regionsColored});
}
