// Any bytes as a colored-region record file, read against a small fixed palette: the reader must
// fail cleanly or give pieces of known regions (old comma form) or a list that writes and reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "coloring/FinishedPieceDataList.h"

namespace {
std::vector<ColorData> Palette() {
    std::vector<ColorData> colors(2);
    colors[0].regions.resize(2);
    colors[0].regions[0].index = 1;
    colors[0].regions[0].width = 10;
    colors[0].regions[0].height = 10;
    colors[0].regions[1].index = 7;
    colors[0].regions[1].x = 2000;
    colors[0].regions[1].y = 2040;
    colors[0].regions[1].width = 48;
    colors[0].regions[1].height = 8;
    colors[1].regions.resize(1);
    colors[1].regions[0].index = -3;
    colors[1].regions[0].x = 100;
    colors[1].regions[0].y = 5;
    colors[1].regions[0].width = 1;
    colors[1].regions[0].height = 1;
    return colors;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<ColorData> palette = Palette();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto list = FinishedPieceDataList::ParseFinishedPieceText(palette, text);
    if (!list || !list.value()) {
        return 0;
    }
    std::string written = list.value()->ToJson();
    auto again = FinishedPieceDataList::FromJson(written);
    if (!again || again.value().ToJson() != written) {
        std::abort();
    }
    return 0;
}
