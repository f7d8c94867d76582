#include "tools/content/Manifest.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/File.h"

namespace {

using Json = nlohmann::json;

template <typename T>
void Get(const Json& j, const char* key, T& out) {
    if (j.contains(key) && !j[key].is_null()) {
        out = j[key].get<T>();
    }
}

// Ids that name files and URLs must stay plain names.
bool IsPlainName(const std::string& text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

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
        text = File::ReadAllText(path);
    } catch (const std::exception& e) {
        return Error{path + ": cannot be read (" + e.what() + ")"};
    }
    return Parse(text, path, std::filesystem::path(path).parent_path().string());
}

Result<Manifest> Manifest::Parse(const std::string& text, const std::string& name, const std::string& folder) {
    Manifest m;
    m.folder = folder;
    std::string where = "document";
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) {
            return Error{name + ": not a JSON object"};
        }
        std::set<int> ids;
        for (const auto& e : j.value("pictures", Json::array())) {
            ManifestPicture p;
            where = "picture " + e.value("id", Json(-1)).dump();
            Get(e, "id", p.id);
            Get(e, "drawing", p.drawing);
            Get(e, "generator", p.generator);
            Get(e, "seed", p.seed);
            Get(e, "kind", p.kind);
            Get(e, "hintFree", p.hintFree);
            Get(e, "regions", p.regions);
            Get(e, "title", p.title);
            if (p.id <= 0 || !ids.insert(p.id).second) {
                return Error{name + ": " + where + ": id missing, not positive or used twice"};
            }
            if (p.drawing.empty() == p.generator.empty()) {
                return Error{name + ": " + where + ": needs exactly one of \"drawing\" and \"generator\""};
            }
            if (p.drawing.find("..") != std::string::npos || (!p.drawing.empty() && p.drawing[0] == '/')) {
                return Error{name + ": " + where + ": drawing path must stay inside the manifest's folder"};
            }
            static const std::set<std::string> kinds{"medium", "large", "new-medium", "new-large"};
            if (!kinds.count(p.kind)) {
                return Error{name + ": " + where + ": unknown kind \"" + p.kind + "\""};
            }
            m.pictures.push_back(p);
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
            Get(e, "id", p.id);
            Get(e, "title", p.title);
            Get(e, "subTitle", p.subTitle);
            Get(e, "description", p.description);
            Get(e, "cover", p.cover);
            Get(e, "pictures", p.pictures);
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
            Get(e, "id", c.id);
            Get(e, "title", c.title);
            Get(e, "pictures", c.pictures);
            Get(e, "packs", c.packs);
            Get(e, "bonus", c.bonus);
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
        if (m.categories.empty()) {
            return Error{name + ": no categories"};
        }
        if (j.contains("daily")) {
            where = "daily";
            const Json& d = j["daily"];
            Get(d, "firstId", m.daily.firstId);
            Get(d, "generators", m.daily.generators);
            Get(d, "pastDays", m.daily.pastDays);
            Get(d, "aheadDays", m.daily.aheadDays);
            if (m.daily.pastDays < 0 || m.daily.pastDays > 400 || m.daily.aheadDays < 0 || m.daily.aheadDays > 30) {
                return Error{name + ": daily: days out of range"};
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
            Get(e, "picture", p.picture);
            Get(e, "link", p.link);
            Get(e, "image", p.image);
            Get(e, "title", p.title);
            Get(e, "subTitle", p.subTitle);
            Get(e, "action", p.action);
            Get(e, "fromDays", p.fromDays);
            Get(e, "toDays", p.toDays);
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
            Get(e, "id", s.id);
            Get(e, "title", s.title);
            Get(e, "subTitle", s.subTitle);
            Get(e, "seed", s.seed);
            Get(e, "seconds", s.seconds);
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
            Get(e, "name", b.name);
            Get(e, "pictures", b.pictures);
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
            Get(j["achievements"], "unfinished", m.achievements.unfinished);
            Get(j["achievements"], "finished", m.achievements.finished);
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
