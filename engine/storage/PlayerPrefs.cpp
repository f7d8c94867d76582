#include "engine/storage/PlayerPrefs.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"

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

// "yyyyMMdd-HHmmss" in local time, the stamp the other local files are set aside with.
std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Keeps an unreadable store under a new name, so the next save (which writes a fresh file) cannot
// destroy what it held.
void SetAside(const std::string& path, const std::string& reason) {
    std::string kept = File::SetAside(path, LocalStamp());
    if (!kept.empty()) {
        Log::Error("settings store " + path + " is unreadable (" + reason + "); kept as " + kept +
                   ", starting empty");
    } else {
        Log::Error("settings store " + path + " is unreadable (" + reason +
                   ") and could not be set aside: " + std::strerror(errno) + "; starting empty");
    }
}

const char* TypeName(const OrderedJson& v) {
    return v.is_number_integer() ? "integer out of range" : v.type_name();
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
    OrderedJson doc;
    try {
        // The reader's rules, as for every document: a nesting limit, a leading byte-order mark.
        auto parsed = JsonReader::ParseText(File::ReadAllText(path, File::MAX_JSON_BYTES));
        if (!parsed) {
            SetAside(path, parsed.error());
            return *s.values;
        }
        doc = std::move(parsed.value());
    } catch (const std::exception& e) {
        SetAside(path, e.what());
        return *s.values;
    }
    if (!doc.is_object()) {
        SetAside(path, std::string("a JSON ") + doc.type_name() + ", not an object");
        return *s.values;
    }
    std::string skipped;
    int skippedCount = 0;
    for (auto& [key, v] : doc.items()) {
        if (v.is_string()) {
            (*s.values)[key] = v.get<std::string>();
            continue;
        }
        // Values out of int range are not ours (a hand-edited file); skip instead of wrapping.
        bool fits = v.is_number_integer() &&
                    (v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                            : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
        if (fits) {
            (*s.values)[key] = static_cast<int>(v.get<int64_t>());
            continue;
        }
        skipped += (skippedCount++ > 0 ? ", " : "") + key + " (" + TypeName(v) + ")";
    }
    if (skippedCount > 0) {
        // One line for the lot: a hand-edited file may hold many.
        Log::Error("settings store " + path + ": ignored " + std::to_string(skippedCount) +
                   " value(s) that are neither a string nor an int: " + skipped);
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
