// The key-value settings store: strings and integers by key, kept in "prefs.json" in the
// persistent data folder. Every change is written at once, so it is on disk before the next frame.
#pragma once

#include <string>

struct PlayerPrefs {
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    static constexpr const char* FILE_NAME = "prefs.json";
    // Drops the in-memory copy; the next access reads the file of the current data folder.
    static void Reload();
};
