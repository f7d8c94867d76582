#include "menu/ThumbnailRedraw.h"

#include <filesystem>
#include <stdexcept>

#include "catalog/GameData.h"
#include "coloring/ColorDataList.h"
#include "coloring/FillColorUtil.h"
#include "coloring/WallSet.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/PlayerPrefs.h"
#include "view/CompositionShaders.h"
#include "view/GlobalConstant.h"
#include "view/Util.h"

namespace {

std::string DataPath(const std::string& name) {
    return File::Combine(Application::persistentDataPath, name);
}

// The newer of the two files by modification time; false when either cannot be read.
bool IsNewer(const std::string& path, const std::string& than) {
    std::error_code a, b;
    auto first = std::filesystem::last_write_time(path, a);
    auto second = std::filesystem::last_write_time(than, b);
    return !a && !b && first > second;
}

// A decoded texture of the canvas's size: a file that does not decode becomes a 2 x 2
// placeholder, and one of another size would paint the regions in the wrong places.
void RequireCanvasSize(const Texture2D& texture, const std::string& path) {
    if (texture.width() != ThumbnailRedraw::DEFAULT_IMAGE_SIZE ||
        texture.height() != ThumbnailRedraw::DEFAULT_IMAGE_SIZE) {
        throw std::runtime_error(path + " is " + std::to_string(texture.width()) + " x " +
                                 std::to_string(texture.height()) + ", not a picture of the canvas's size");
    }
}

void WritePng(const Texture2D& texture, const std::string& path) {
    std::vector<uint8_t> png = texture.EncodeToPNG();
    if (png.empty()) {
        throw std::runtime_error("cannot encode " + path);
    }
    File::WriteAllBytes(path, png);
}

} // namespace

// What the worker reads before any painting.
struct ThumbnailRedraw::Inputs {
    std::vector<ColorData> colors;
    std::optional<FinishedPieceDataList> record;
    std::optional<WallSet> walls;             // version 1
    std::shared_ptr<Texture2D> regionTexture; // version 2
    std::shared_ptr<Texture2D> origin;        // version 2
    std::shared_ptr<Texture2D> image;
};

ThumbnailRedraw::ThumbnailRedraw()
    : maskRegionWithColorMat(std::make_shared<Material>(CompositionShaders::MaskRegionWithTexture())),
      combine2ImageMat(std::make_shared<Material>(CompositionShaders::Combine2Images())) {}

Result<std::optional<FinishedPieceDataList>>
ThumbnailRedraw::LoadFinishedPieceDataList(const std::vector<ColorData>& colors,
                                           const std::string& filePath) {
    return FinishedPieceDataList::LoadFinishedPieceDataList(colors, filePath);
}

void ThumbnailRedraw::ClearRequest() {
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_THUMB);
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION);
}

Routine ThumbnailRedraw::AsyncDrawWorkOnGameStart(int gameID, int gameVersion) {
    regionsPainted = 0;
    lastOutcome = Outcome::None;
    // An error inside ends the inner routine with a log line; the catalog load waiting here goes on.
    co_await AsyncDraw(gameID, gameVersion);
    if (lastOutcome == Outcome::None) {
        lastOutcome = Outcome::Failed;
    }
}

Routine ThumbnailRedraw::AsyncDraw(int gameID, int gameVersion) {
    co_await WaitFrame{};
    maskRegionWithColorMat->EnableKeyword("VANTREL_TEST_MASK");
    co_await WaitFrame{};

    const std::string imagePath = DataPath(GameData::GetImageUrl(gameID));
    const std::string workPath = DataPath(GameData::GetFinishedWork(gameID));
    const std::string recordPath = DataPath(GameData::GetFinishedPieceUrl(gameID));
    const std::string piecePath = DataPath(GameData::GetPieceUrl(gameID));
    const std::string mapPath = DataPath(GameData::GetMapUrl(gameID));
    const std::string originPath = DataPath(GameData::GetOriginImage(gameID));
    const std::string thumbPath = DataPath(GameData::GetThumbUrl(gameID));
    const bool regionTexture = gameVersion == 2;

    if (!File::Exists(imagePath) || !File::Exists(piecePath) || !File::Exists(mapPath) ||
        !File::Exists(recordPath) || (regionTexture && !File::Exists(originPath))) {
        lastOutcome = Outcome::MissingInputs;
        ClearRequest();
        co_return;
    }
    // The record is from the moment of the pause; a work saved after it (the user went on
    // coloring, or finished) holds more than the record can rebuild, and is kept.
    if (IsNewer(workPath, recordPath)) {
        Log::Info("thumbnail redraw of " + std::to_string(gameID) + ": the saved work is newer; kept");
        lastOutcome = Outcome::KeptNewerWork;
        ClearRequest();
        co_return;
    }

    auto reading = BackgroundTask<std::shared_ptr<Inputs>>::Run([=]() {
        auto in = std::make_shared<Inputs>();
        auto colors = ColorDataList::LoadCompressFile(piecePath);
        if (!colors) {
            throw std::runtime_error(colors.error());
        }
        in->colors = std::move(colors.value().colors);
        auto record = FinishedPieceDataList::LoadFinishedPieceDataList(in->colors, recordPath);
        if (!record) {
            throw std::runtime_error(record.error());
        }
        in->record = std::move(record.value());
        if (!in->record) {
            return in;
        }
        if (regionTexture) {
            in->regionTexture = Util::LoadTexture(mapPath);
            RequireCanvasSize(*in->regionTexture, mapPath);
            in->origin = Util::LoadTexture(originPath);
        } else {
            auto walls = WallSet::ParseWallMap(Util::ReadCompressFile(mapPath, WallSet::MAX_WALL_MAP_BYTES),
                                               WallRows::AsStored, DEFAULT_IMAGE_SIZE);
            if (!walls) {
                throw std::runtime_error(mapPath + ": " + walls.error());
            }
            in->walls = std::move(walls.value());
        }
        in->image = Util::LoadTexture(imagePath);
        RequireCanvasSize(*in->image, imagePath);
        return in;
    });
    co_await reading;
    std::shared_ptr<Inputs> in = reading->Take();
    reading.reset();
    if (!in->record) {
        // Nothing recorded yet: tried again at the next catalog load.
        lastOutcome = Outcome::EmptyRecord;
        co_return;
    }

    auto canvas = std::make_shared<Texture2D>(DEFAULT_IMAGE_SIZE, DEFAULT_IMAGE_SIZE);
    canvas->SetPixels32(std::vector<Color32>(static_cast<size_t>(DEFAULT_IMAGE_SIZE) * DEFAULT_IMAGE_SIZE,
                                             Color32(0, 0, 0, 0)));
    canvas->wrapMode = TextureWrapMode::Clamp;
    canvas->filterMode = FilterMode::Point;
    canvas->Apply();
    int counter = 0;
    auto painted = [&]() -> bool {
        ++regionsPainted;
        counter = (counter + 1) % REGIONS_PER_FRAME;
        return counter == 0;
    };

    if (regionTexture) {
        std::vector<TextRegion> regions;
        for (const ColorData& color : in->colors) {
            regions.insert(regions.end(), color.regions.begin(), color.regions.end());
        }
        for (const FinishedPiece& piece : in->record->dataList) {
            const TextRegion* region = Util::SearchTextRegion(regions, piece.index);
            if (!region) {
                continue;
            }
            FillColorUtil::BatchScanlineColorRegion(*in->regionTexture, *canvas, Point(piece.x, piece.y),
                                                    Color(region->GetColor()));
            if (painted()) {
                co_await WaitFrame{};
            }
        }
    } else {
        for (const ColorData& color : in->colors) {
            for (const TextRegion& region : color.regions) {
                const FinishedPiece* piece =
                    Util::SearchFinishedPieceInList(in->record->dataList, region.index);
                if (!piece) {
                    continue;
                }
                FillColorUtil::BatchFillColorExpandWidth(*in->walls, *canvas, color.GetColor(),
                                                         Point(piece->x, piece->y));
                if (painted()) {
                    co_await WaitFrame{};
                }
            }
        }
    }
    canvas->Apply();

    auto mask = maskRegionWithColorMat;
    auto combine = combine2ImageMat;
    auto writing = BackgroundTask<bool>::Run([=]() {
        WritePng(*canvas, workPath);
        std::shared_ptr<const Texture2D> colors = canvas;
        if (regionTexture) {
            colors = Util::MaskRegionWithTexture(*mask, in->origin, canvas, DEFAULT_IMAGE_SIZE);
        }
        auto thumb = Util::Combine2Images(*combine, colors, in->image, THUMB_SIZE);
        WritePng(*thumb, thumbPath);
        return true;
    });
    co_await writing;
    writing->Take();
    writing.reset();
    // Every texture made here goes with these references.
    canvas.reset();
    in.reset();
    lastOutcome = Outcome::Drawn;
    ClearRequest();
}
