#include "tools/content/Manifest.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "catalog/GameData.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonFieldTable.h"

namespace {

using Json = nlohmann::ordered_json;

// Ids that name files and URLs must stay plain names.
bool IsPlainName(const std::string& text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Fractions in int fields are cut off, as this file has always been read.
constexpr JsonFieldTable PICTURE_FIELDS{
    "picture",
    JsonInts::CutFraction,
    JsonField{"id", &ManifestPicture::id},
    JsonField{"drawing", &ManifestPicture::drawing},
    JsonField{"generator", &ManifestPicture::generator},
    JsonField{"seed", &ManifestPicture::seed},
    JsonField{"kind", &ManifestPicture::kind},
    JsonField{"hintFree", &ManifestPicture::hintFree},
    JsonField{"regions", &ManifestPicture::regions},
    JsonField{"title", &ManifestPicture::title},
};
// One entry of the clip-art list: the file below the list's root, where it goes, what it is called.
struct ClipArtEntry {
    int id = -1;
    std::string path;
    int category = 0;
    std::string title;
    std::string kind = "medium";
};

constexpr JsonFieldTable CLIP_ART_FIELDS{
    "clip art",
    JsonInts::CutFraction,
    JsonField{"id", &ClipArtEntry::id},
    JsonField{"path", &ClipArtEntry::path},
    JsonField{"category", &ClipArtEntry::category},
    JsonField{"title", &ClipArtEntry::title},
    JsonField{"kind", &ClipArtEntry::kind},
};

constexpr JsonFieldTable PACK_FIELDS{
    "pack",
    JsonInts::CutFraction,
    JsonField{"id", &ManifestPack::id},
    JsonField{"title", &ManifestPack::title},
    JsonField{"subTitle", &ManifestPack::subTitle},
    JsonField{"description", &ManifestPack::description},
    JsonField{"cover", &ManifestPack::cover},
    JsonField{"pictures", &ManifestPack::pictures},
};
constexpr JsonFieldTable CATEGORY_FIELDS{
    "category",
    JsonInts::CutFraction,
    JsonField{"id", &ManifestCategory::id},
    JsonField{"title", &ManifestCategory::title},
    JsonField{"pictures", &ManifestCategory::pictures},
    JsonField{"packs", &ManifestCategory::packs},
    JsonField{"bonus", &ManifestCategory::bonus},
};
constexpr JsonFieldTable DAILY_FIELDS{
    "daily",
    JsonInts::CutFraction,
    JsonField{"firstId", &ManifestDaily::firstId},
    JsonField{"generators", &ManifestDaily::generators},
    JsonField{"pastDays", &ManifestDaily::pastDays},
    JsonField{"aheadDays", &ManifestDaily::aheadDays},
};
constexpr JsonFieldTable PAGE_FIELDS{
    "page",
    JsonInts::CutFraction,
    JsonField{"picture", &ManifestPage::picture},
    JsonField{"link", &ManifestPage::link},
    JsonField{"image", &ManifestPage::image},
    JsonField{"title", &ManifestPage::title},
    JsonField{"subTitle", &ManifestPage::subTitle},
    JsonField{"action", &ManifestPage::action},
    JsonField{"fromDays", &ManifestPage::fromDays},
    JsonField{"toDays", &ManifestPage::toDays},
};
constexpr JsonFieldTable SONG_FIELDS{
    "song",
    JsonInts::CutFraction,
    JsonField{"id", &ManifestSong::id},
    JsonField{"title", &ManifestSong::title},
    JsonField{"subTitle", &ManifestSong::subTitle},
    JsonField{"seed", &ManifestSong::seed},
    JsonField{"seconds", &ManifestSong::seconds},
};
constexpr JsonFieldTable BONUS_FIELDS{
    "bonus",
    JsonInts::CutFraction,
    JsonField{"name", &ManifestBonus::name},
    JsonField{"pictures", &ManifestBonus::pictures},
};
constexpr JsonFieldTable ACHIEVEMENTS_FIELDS{
    "achievements",
    JsonInts::CutFraction,
    JsonField{"unfinished", &ManifestAchievements::unfinished},
    JsonField{"finished", &ManifestAchievements::finished},
};

} // namespace

std::optional<int> ManifestPicture::ItemKind(const std::string& kind) {
    if (kind == "medium")
        return GameData::ITEM_KIND_FREE_MEDIUM;
    if (kind == "large")
        return GameData::ITEM_KIND_FREE_LARGE;
    if (kind == "new-medium")
        return GameData::ITEM_KIND_NEW_ART_MEDIUM;
    if (kind == "new-large")
        return GameData::ITEM_KIND_NEW_ART_LARGE;
    return std::nullopt;
}

const ManifestPicture* Manifest::FindPicture(int id) const {
    for (const auto& p : pictures) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

Result<Manifest> Manifest::Load(const std::string& path) {
    std::string text;
    try {
        text = File::ReadAllText(path, File::MAX_JSON_BYTES);
    } catch (const std::exception& e) {
        return Error{path + ": cannot be read (" + e.what() + ")"};
    }
    return Parse(text, path, std::filesystem::path(path).parent_path().string());
}

Result<Manifest> Manifest::Parse(const std::string& text, const std::string& name,
                                 const std::string& folder) {
    Manifest m;
    m.folder = folder;
    std::string where = "document";
    try {
        auto parsed = JsonReader::ParseText(text);
        if (!parsed) {
            return Error{name + ": " + where + ": " + parsed.error()};
        }
        Json& j = parsed.value();
        if (!j.is_object()) {
            return Error{name + ": not a JSON object"};
        }
        std::set<int> ids;
        for (const auto& e : j.value("pictures", Json::array())) {
            ManifestPicture p;
            where = "picture " + e.value("id", Json(-1)).dump();
            PICTURE_FIELDS.Read(e, p);
            if (p.id <= 0 || !ids.insert(p.id).second) {
                return Error{name + ": " + where + ": id missing, not positive or used twice"};
            }
            if (p.drawing.empty() == p.generator.empty()) {
                return Error{name + ": " + where + ": needs exactly one of \"drawing\" and \"generator\""};
            }
            if (p.drawing.find("..") != std::string::npos || (!p.drawing.empty() && p.drawing[0] == '/')) {
                return Error{name + ": " + where + ": drawing path must stay inside the manifest's folder"};
            }
            if (!ManifestPicture::ItemKind(p.kind)) {
                return Error{name + ": " + where + ": unknown kind \"" + p.kind + "\""};
            }
            m.pictures.push_back(p);
        }
        std::vector<std::pair<int, int>> clipArtCategories; // (category, picture), in list order
        if (j.contains("clipArt")) {
            where = "clipArt";
            std::string list = (std::filesystem::path(folder) / j["clipArt"].get<std::string>()).string();
            auto listed = JsonReader::ParseText(File::ReadAllText(list, File::MAX_JSON_BYTES));
            if (!listed || !listed->is_object()) {
                return Error{list + ": not a JSON object"};
            }
            m.clipArtRoot = listed->value("root", "");
            m.clipArtPackage = listed->value("package", "");
            for (const auto& e : listed->value("pictures", Json::array())) {
                ClipArtEntry c;
                where = "clip art " + e.value("id", Json(-1)).dump();
                CLIP_ART_FIELDS.Read(e, c);
                if (c.id <= 0 || !ids.insert(c.id).second) {
                    return Error{list + ": " + where + ": id missing, not positive or used twice"};
                }
                if (c.path.empty() || c.path[0] == '/' || c.path.find("..") != std::string::npos) {
                    return Error{list + ": " + where + ": path must stay inside the clip-art folder"};
                }
                if (!ManifestPicture::ItemKind(c.kind)) {
                    return Error{list + ": " + where + ": unknown kind \"" + c.kind + "\""};
                }
                ManifestPicture p;
                p.id = c.id;
                p.clipArt = (std::filesystem::path(m.clipArtRoot) / c.path).string();
                p.kind = c.kind;
                p.title = c.title;
                m.pictures.push_back(p);
                clipArtCategories.emplace_back(c.category, c.id);
            }
        }
        auto requirePicture = [&](int id) -> Status {
            if (!ids.count(id)) {
                return Error{name + ": " + where + ": unknown picture " + std::to_string(id)};
            }
            return OkStatus();
        };
        std::set<int> packIds;
        for (const auto& e : j.value("packs", Json::array())) {
            ManifestPack p;
            where = "pack " + e.value("id", Json(-1)).dump();
            PACK_FIELDS.Read(e, p);
            if (p.id <= 0 || ids.count(p.id) || !packIds.insert(p.id).second) {
                return Error{name + ": " + where + ": id missing or used twice"};
            }
            if (auto s = requirePicture(p.cover); !s.ok()) {
                return Error{s.error()};
            }
            for (int id : p.pictures) {
                if (auto s = requirePicture(id); !s.ok()) {
                    return Error{s.error()};
                }
            }
            m.packs.push_back(p);
        }
        std::set<int> categoryIds;
        for (const auto& e : j.value("categories", Json::array())) {
            ManifestCategory c;
            where = "category " + e.value("id", Json(0)).dump();
            CATEGORY_FIELDS.Read(e, c);
            if (c.id <= 0 || !categoryIds.insert(c.id).second) {
                return Error{name + ": " + where + ": id missing or used twice"};
            }
            for (int id : c.pictures) {
                if (auto s = requirePicture(id); !s.ok()) {
                    return Error{s.error()};
                }
            }
            for (int id : c.packs) {
                if (!packIds.count(id)) {
                    return Error{name + ": " + where + ": unknown pack " + std::to_string(id)};
                }
            }
            m.categories.push_back(c);
        }
        for (const auto& entry : clipArtCategories) {
            // Not a structured binding: clang 14 (the fuzz build's) cannot capture one.
            const auto category = entry.first;
            const auto id = entry.second;
            auto c = std::find_if(m.categories.begin(), m.categories.end(),
                                  [&](const ManifestCategory& k) { return k.id == category && !k.bonus; });
            if (c == m.categories.end()) {
                return Error{name + ": clip art " + std::to_string(id) + ": unknown category " +
                             std::to_string(category)};
            }
            c->pictures.push_back(id);
        }
        if (m.categories.empty()) {
            return Error{name + ": no categories"};
        }
        if (j.contains("daily")) {
            where = "daily";
            const Json& d = j["daily"];
            DAILY_FIELDS.Read(d, m.daily);
            if (m.daily.pastDays < 0 || m.daily.pastDays > 400 || m.daily.aheadDays < 0 ||
                m.daily.aheadDays > 30) {
                return Error{name + ": daily: days out of range"};
            }
            // The schedule's ids run from firstId up; they name files, so they must stay ints.
            if (m.daily.firstId > INT_MAX - (m.daily.pastDays + m.daily.aheadDays)) {
                return Error{name + ": daily: ids from firstId " + std::to_string(m.daily.firstId) +
                             " go beyond the largest id " + std::to_string(INT_MAX)};
            }
            for (int k = 0; k <= m.daily.pastDays + m.daily.aheadDays; ++k) {
                if (ids.count(m.daily.firstId + k)) {
                    return Error{name + ": daily: ids from firstId collide with a picture"};
                }
            }
            if (m.daily.generators.empty()) {
                return Error{name + ": daily: no generators"};
            }
        }
        for (const auto& e : j.value("pages", Json::array())) {
            ManifestPage p;
            where = "page " + std::to_string(m.pages.size() + 1);
            PAGE_FIELDS.Read(e, p);
            if ((p.picture > 0) == !p.link.empty()) {
                return Error{name + ": " + where + ": needs exactly one of \"picture\" and \"link\""};
            }
            if (auto s = requirePicture(p.picture > 0 ? p.picture : p.image); !s.ok()) {
                return Error{s.error()};
            }
            if (p.link.find("..") != std::string::npos) {
                return Error{name + ": " + where + ": link must not climb out of the catalog"};
            }
            m.pages.push_back(p);
        }
        for (const auto& e : j.value("songs", Json::array())) {
            ManifestSong s;
            where = "song " + std::to_string(m.songs.size() + 1);
            SONG_FIELDS.Read(e, s);
            if (!IsPlainName(s.id) || s.id == "default_bg") {
                return Error{name + ": " + where + ": id must be a plain name other than default_bg"};
            }
            if (s.seconds < 1 || s.seconds > 600) {
                return Error{name + ": " + where + ": length out of range"};
            }
            m.songs.push_back(s);
        }
        for (const auto& e : j.value("bonus", Json::array())) {
            ManifestBonus b;
            where = "bonus " + std::to_string(m.bonus.size() + 1);
            BONUS_FIELDS.Read(e, b);
            if (!IsPlainName(b.name)) {
                return Error{name + ": " + where + ": name must be a plain name"};
            }
            for (int id : b.pictures) {
                if (auto s = requirePicture(id); !s.ok()) {
                    return Error{s.error()};
                }
            }
            m.bonus.push_back(b);
        }
        if (j.contains("achievements")) {
            where = "achievements";
            ACHIEVEMENTS_FIELDS.Read(j["achievements"], m.achievements);
            for (int id : {m.achievements.unfinished, m.achievements.finished}) {
                if (auto s = requirePicture(id); !s.ok()) {
                    return Error{s.error()};
                }
            }
        }
    } catch (const std::exception& e) {
        return Error{name + ": " + where + ": " + e.what()};
    }
    return m;
}
