#include "engine/storage/PlayerPrefs.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

namespace {
using Value = std::variant<std::string, int>;

struct Store {
    std::optional<std::map<std::string, Value>> values;
    std::string loadedFrom;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string PrefsPath() {
    return File::Combine(Application::persistentDataPath, PlayerPrefs::FILE_NAME);
}

std::map<std::string, Value>& Values() {
    Store& s = TheStore();
    std::string path = PrefsPath();
    if (s.values && s.loadedFrom == path) {
        return *s.values;
    }
    s.values.emplace();
    s.loadedFrom = path;
    if (!File::Exists(path)) {
        return *s.values;
    }
    try {
        auto doc = nlohmann::json::parse(File::ReadAllText(path));
        for (auto& [key, v] : doc.items()) {
            if (v.is_string()) {
                (*s.values)[key] = v.get<std::string>();
            } else if (v.is_number_integer()) {
                // Values out of int range are not ours (a hand-edited file); skip instead of wrapping.
                auto n = v.get<int64_t>();
                if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
                    continue;
                if (n >= INT32_MIN && n <= INT32_MAX)
                    (*s.values)[key] = static_cast<int>(n);
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("settings store unreadable, starting empty: ") + e.what());
    }
    return *s.values;
}

void Persist() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : Values()) {
        if (auto* s = std::get_if<std::string>(&v)) {
            doc[key] = *s;
        } else {
            doc[key] = std::get<int>(v);
        }
    }
    try {
        // Replace, not throw, on a string that is not UTF-8, or one bad value would stop every save.
        File::WriteAllText(PrefsPath(), doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot save the settings store: ") + e.what());
    }
}
} // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return defaultValue;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (auto* i = std::get_if<int>(&it->second))
        return *i;
    return defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Persist();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Persist();
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Values().count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (Values().erase(key) > 0) {
        Persist();
    }
}

void PlayerPrefs::DeleteAll() {
    Values().clear();
    Persist();
}

void PlayerPrefs::Save() {
    Persist();
}

void PlayerPrefs::Reload() {
    TheStore().values.reset();
}
