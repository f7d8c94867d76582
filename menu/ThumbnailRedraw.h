// Rebuilds the colored layer ("finished_{0}") and the thumbnail ("thumb_{0}") of a picture whose
// coloring was cut short by the app being paused and killed, from the picture's colored-region
// record and region list, during the main menu's next catalog load. Decoding, parsing and encoding
// run on a worker thread; the fills run on the main thread, at most REGIONS_PER_FRAME a frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coloring/ColorData.h"
#include "coloring/FinishedPieceDataList.h"
#include "engine/core/Result.h"
#include "engine/graphics/Material.h"
#include "engine/routine/Routine.h"

class ThumbnailRedraw {
public:
    static constexpr int DEFAULT_IMAGE_SIZE = 2048; // side of the redraw canvas, pixels
    static constexpr int THUMB_SIZE = 450;          // side of the thumbnail, pixels
    static constexpr int REGIONS_PER_FRAME = 20;

    enum class Outcome {
        None,          // not run yet
        Drawn,         // both files written, keys cleared
        MissingInputs, // an input file is missing: nothing written, keys cleared
        KeptNewerWork, // the saved work is newer than the record: kept, keys cleared
        EmptyRecord,   // the record holds nothing: nothing written, keys kept for the next load
        Failed,        // malformed input or a write that failed: keys kept
    };

    // The two composition materials of the main menu; made here unless the scene gives its own.
    std::shared_ptr<Material> maskRegionWithColorMat;
    std::shared_ptr<Material> combine2ImageMat;

    ThumbnailRedraw();

    // The redraw of picture gameID; version 2 paints from the region texture, any other version
    // from the wall map. An error (malformed input) is logged and ends the redraw, not the caller.
    Routine AsyncDrawWorkOnGameStart(int gameID, int gameVersion);

    // A colored-region record read with the region list's rules; none for an empty record.
    static Result<std::optional<FinishedPieceDataList>>
    LoadFinishedPieceDataList(const std::vector<ColorData>& colors, const std::string& filePath);

    Outcome GetLastOutcome() const { return lastOutcome; }
    // Regions painted by the running or last redraw.
    int GetRegionsPainted() const { return regionsPainted; }

private:
    struct Inputs;
    Routine AsyncDraw(int gameID, int gameVersion);
    static void ClearRequest();

    Outcome lastOutcome = Outcome::None;
    int regionsPainted = 0;
};
