// Any bytes as wall map JSON. The fast reader may give up, but when it gives a set, the general
// record path must accept the same text and build the very same set. The first byte picks the
// row mode and the picture size, so that rows and columns beyond a small picture get exercised.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "coloring/WallMapParser.h"
#include "coloring/WallSet.h"
#include "coloring/Walls.h"
#include "engine/storage/Gzip.h"

namespace {
bool SameSet(const WallSet& a, const WallSet& b) {
    if (a.Size() != b.Size() || a.RowCount() != b.RowCount()) {
        return false;
    }
    size_t rows = static_cast<size_t>(a.Size());
    size_t words = rows * static_cast<size_t>(a.WordsPerRow());
    return std::memcmp(a.RowFlags(), b.RowFlags(), rows) == 0 &&
           std::memcmp(a.OpenBits(0), b.OpenBits(0), words * sizeof(uint64_t)) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t length) {
    if (length == 0) {
        return 0;
    }
    static constexpr int SIZES[4] = {WallSet::DEFAULT_IMAGE_SIZE, 64, 70, 1};
    WallRows mode = (data[0] & 1) ? WallRows::AsStored : WallRows::AddMissing;
    int size = SIZES[(data[0] >> 1) & 3];
    bool viaGzip = (data[0] & 8) != 0;
    std::string json(reinterpret_cast<const char*>(data) + 1, length - 1);

    auto fast = WallMapParser::TryParse(json, mode, size);
    Result<WallSet> general = Error{"not parsed"};
    auto walls = Walls::FromJson(json);
    if (walls) {
        general = WallSet::Build(walls.value(), mode, size);
    }
    if (fast && (!general || !SameSet(*fast, general.value()))) {
        std::abort();
    }

    // The entry point the game uses: the same answer as the two paths above.
    Result<WallSet> parsed = Error{"not parsed"};
    if (viaGzip) {
        auto packed = Util::CompressBuffer(reinterpret_cast<const uint8_t*>(json.data()), json.size());
        parsed = WallSet::LoadWallMapBuffer(packed.data(), packed.size(), mode, size);
    } else {
        parsed = WallSet::ParseWallMap(json, mode, size);
    }
    if (parsed.ok() != general.ok() || (parsed && !SameSet(parsed.value(), general.value()))) {
        std::abort();
    }
    return 0;
}
