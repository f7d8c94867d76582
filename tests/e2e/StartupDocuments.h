// The small on-disk catalogs the whole-app tests play on, reached through file:// URLs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

namespace e2e {

// A 2048 line art cut into four areas by a line across and a line down its middle, with its wall
// map: "line.png" and "map.gz" in folder. False when the picture cannot be encoded.
inline bool WriteQuartersPicture(const std::filesystem::path& folder) {
    const int side = 2048, line = 1024;
    std::vector<Color32> pixels(static_cast<size_t>(side) * side, Color32{0, 0, 0, 0});
    std::string walls = "{\"walls\":[";
    for (int row = side - 1; row >= 0; --row) {
        Color32* p = pixels.data() + static_cast<size_t>(row) * side;
        walls += "{\"row\":" + std::to_string(row) + ",\"columns\":[";
        if (row == line || row == line + 1) {
            for (int x = 0; x < side; ++x) {
                p[x] = {0, 0, 0, 255};
                walls += std::to_string(x) + (x + 1 < side ? "," : "");
            }
        } else {
            p[line] = p[line + 1] = {0, 0, 0, 255};
            walls += std::to_string(line) + "," + std::to_string(line + 1);
        }
        walls += std::string("]}") + (row > 0 ? "," : "");
    }
    walls += "]}";
    auto png = ImageCodec::EncodePng(pixels.data(), side, side);
    if (!png)
        return false;
    File::WriteAllBytes((folder / "line.png").string(), *png);
    Util::WriteCompressFile((folder / "map.gz").string(), walls);
    return true;
}

// The rest of the main menu's start-up documents beside a "categories.json": no ads, no daily
// pictures, one top page of picture 7 that is always on, no songs; and "deployment.json" naming
// them all. base is folder's file:// URL.
inline void WriteStartupDocuments(const std::filesystem::path& folder, const std::string& base) {
    File::WriteAllText((folder / "ad_configs.json").string(), "{\"listAdConfig\":[]}");
    File::WriteAllText((folder / "ad_display.json").string(), "{\"fullBeforePlay\":false,\"fullAfterPlay\":false}");
    File::WriteAllText((folder / "daily.json").string(), "{\"dataList\":[]}");
    File::WriteAllText((folder / "pages.json").string(),
                       "{\"pages\":[{\"Title\":\"Test page\",\"SubTitle\":\"Always on\",\"ThumbUrl\":\"" + base +
                           "/line.png\",\"ItemID\":7,\"ItemKind\":1001,\"ImageUrl\":\"" + base +
                           "/line.png\",\"MapUrl\":\"" + base +
                           "/map.gz\",\"Action\":\"PLAY\",\"ActiveFrom\":20000101,\"ActiveEnd\":29991231}]}");
    File::WriteAllText((folder / "music.json").string(), "{\"dataList\":[]}");
    File::WriteAllText((folder / "deployment.json").string(),
                       "{\"adConfigUrl\":\"" + base + "/ad_configs.json\",\"adDisplayConfig\":\"" + base +
                           "/ad_display.json\",\"categoryUrl\":\"" + base + "/categories.json\",\"dailyArtUrl\":\"" +
                           base + "/daily.json\",\"topPageUrl\":\"" + base +
                           "/pages.json\",\"musicListUrl\":\"" + base + "/music.json\"}");
}

} // namespace e2e
