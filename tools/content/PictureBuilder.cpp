#include "tools/content/PictureBuilder.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/storage/File.h"
#include "tools/content/ClipArt.h"
#include "tools/content/PictureFiles.h"

namespace {

std::string Fingerprint(const std::string& bytes, bool regions) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%016llx-v%d%s", static_cast<unsigned long long>(h),
                  PictureBuilder::FORMAT_VERSION, regions ? "-r" : "");
    return text;
}

nlohmann::json CheckToJson(const PictureCheck& c) {
    return {{"areas", c.areas},
            {"smallest", c.smallest},
            {"underMinArea", c.underMinArea},
            {"hardToTap", c.hardToTap},
            {"borderAreas", c.borderAreas},
            {"largestShare", c.largestShare},
            {"leaks", c.leaks},
            {"openCores", c.openCores},
            {"merged", c.merged},
            {"warnings", c.warnings},
            {"errors", c.errors}};
}

PictureCheck CheckFromJson(const nlohmann::json& j, const std::string& name) {
    PictureCheck c;
    c.name = name;
    c.areas = j.at("areas");
    c.smallest = j.at("smallest").get<std::vector<int64_t>>();
    c.underMinArea = j.at("underMinArea");
    c.hardToTap = j.at("hardToTap");
    c.borderAreas = j.at("borderAreas");
    c.largestShare = j.at("largestShare");
    c.leaks = j.at("leaks");
    c.openCores = j.at("openCores");
    c.merged = j.at("merged");
    c.warnings = j.at("warnings").get<std::vector<std::string>>();
    c.errors = j.at("errors").get<std::vector<std::string>>();
    return c;
}

} // namespace

PictureResult PictureBuilder::Build(const PictureSource& source, const std::string& folder) {
    PictureResult result;
    result.name = source.name;
    std::string bytes = source.svgText;
    if (bytes.empty()) {
        try {
            bytes = File::ReadAllText(source.path, LineArt::MAX_FILE_BYTES);
        } catch (const std::exception& e) {
            result.error = source.path + ": cannot be read (" + e.what() + ")";
            return result;
        }
    }
    std::string salt = std::to_string(source.size);
    if (source.clipArt) {
        salt += "clip" + std::to_string(ClipArt::VERSION);
    }
    const std::string key = Fingerprint(bytes + salt, source.regions);
    const std::string stamp = folder.empty() ? "" : File::Combine(folder, STAMP);
    if (!stamp.empty() && File::Exists(stamp)) {
        try {
            auto j = nlohmann::json::parse(File::ReadAllText(stamp));
            if (j.value("key", "") == key) {
                result.check = CheckFromJson(j.at("check"), source.name);
                result.cached = true;
                result.ok = result.check.Passed();
                return result;
            }
        } catch (const std::exception&) {
            // A damaged stamp only costs a rebuild.
        }
    }
    auto art = source.clipArt           ? ClipArt::Import(bytes, source.path, source.size)
               : source.svgText.empty() ? LineArt::Load(source.path, source.size)
                                        : LineArt::FromSvgText(source.svgText, source.name, source.size);
    if (!art.ok()) {
        result.error = art.error();
        return result;
    }
    WallChooser walls = WallChooser::Choose(art.value());
    result.check = PictureCheck::Run(source.name, art.value(), walls);
    if (source.clipArt &&
        (result.check.areas < MIN_CLIP_ART_AREAS || result.check.areas > MAX_CLIP_ART_AREAS)) {
        result.check.errors.push_back(std::to_string(result.check.areas) + " areas, clip art needs " +
                                      std::to_string(MIN_CLIP_ART_AREAS) + " to " +
                                      std::to_string(MAX_CLIP_ART_AREAS));
    }
    if (source.clipArt && result.check.largestShare > PictureCheck::MAX_LARGEST_SHARE) {
        result.check.errors.push_back("one area covers " +
                                      std::to_string(std::lround(result.check.largestShare * 100)) +
                                      "% of the picture");
    }
    result.ok = result.check.Passed();
    if (folder.empty()) {
        return result;
    }
    if (auto written = PictureFiles::Write(art.value(), walls, folder); !written.ok()) {
        result.ok = false;
        result.error = written.error();
        return result;
    }
    if (source.regions) {
        if (auto written = PictureFiles::WriteRegions(art.value(), walls, folder); !written.ok()) {
            result.ok = false;
            result.error = written.error();
            return result;
        }
    }
    try {
        nlohmann::json j{{"key", key}, {"check", CheckToJson(result.check)}};
        File::WriteAllText(stamp, j.dump());
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = stamp + ": " + e.what();
    }
    return result;
}
