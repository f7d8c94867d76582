#include "app/TestCompressionScene.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/ToolSceneFrame.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "view/TestCompression.h"

namespace {

std::string Kilobytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
    return text;
}

// One line per packaged file: its size, and for the gzip list the size of the JSON inside.
std::string DescribeFiles(const std::string& folder) {
    std::string lines;
    for (const char* name : {"pieces.json.gz", "map.png", "line.png"}) {
        const std::string path = File::Combine(folder, name);
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            lines += std::string(name) + ": missing\n";
            continue;
        }
        lines += std::string(name) + ": " + Kilobytes(static_cast<double>(size));
        if (std::string(name).ends_with(".gz")) {
            try {
                const double plain = static_cast<double>(Util::ReadCompressFile(path).size());
                char ratio[48];
                std::snprintf(ratio, sizeof ratio, ", %s as JSON (%.1f : 1)", Kilobytes(plain).c_str(),
                              plain / static_cast<double>(size > 0 ? size : 1));
                lines += ratio;
            } catch (const std::exception& e) {
                lines += std::string(", does not inflate: ") + e.what();
            }
        }
        lines += "\n";
    }
    return lines;
}

} // namespace

void BuildTestCompressionScene(Engine& engine) {
    ToolSceneFrame frame =
        ToolSceneFrame::Build(engine, "Compression", "The numbered sample's packaged files and their sizes");
    frame.root->AddComponent<TestCompression>();
    const std::string folder = File::Combine(Application::streamingAssetsPath, "test");

    Image* texture =
        UiBuild::AddImage(frame.body, "RegionTexture", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {960, 960}});
    ToolSceneFrame::LoadPicture(texture, File::Combine(folder, "map.png"), FilterMode::Point);
    texture->preserveAspect = true;
    texture->raycastTarget = false;

    UiBuild::AddText(frame.body, "Caption", {{0.5f, 1}, {0.5f, 1}, {0, -1040}, {960, 50}},
                     "Region texture (map.png): one key color per region", 30, TextAnchor::MiddleLeft,
                     ToolSceneFrame::MUTED);
    Text* sizes = UiBuild::AddText(frame.body, "Sizes", {{0.5f, 1}, {0.5f, 1}, {0, -1190}, {960, 260}},
                                   DescribeFiles(folder), 34, TextAnchor::UpperLeft, ToolSceneFrame::INK);
    sizes->lineSpacing = 1.2f;
}
