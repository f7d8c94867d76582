// Reading and writing the user's plain JSON files in the persistent data folder. A file that exists
// but cannot be read is renamed aside and logged, so the next save cannot destroy the user's data.
#pragma once

#include <memory>
#include <string>

#include "catalog/JsonRecord.h"
#include "engine/storage/File.h"

class LocalJsonFile {
public:
    enum class Bom { Without, With };
    static constexpr const char* UNREADABLE_SUFFIX = File::UNREADABLE_SUFFIX;

    static std::string PathOf(const std::string& fileName);

    // nullptr when the file is missing or unreadable (then it is kept aside under a new name).
    template <typename T> static std::shared_ptr<T> Load(const std::string& fileName) {
        std::string text;
        if (!ReadText(fileName, text)) {
            return nullptr;
        }
        auto parsed = JsonRecord::Parse<T>(text);
        if (!parsed.ok()) {
            SetAside(fileName, parsed.error());
            return nullptr;
        }
        return std::make_shared<T>(std::move(parsed).value());
    }

    // Replaces the whole file atomically; raises IOException.
    template <typename T> static void Save(const std::string& fileName, const T& record, Bom bom) {
        WriteText(fileName, JsonRecord::Write(record), bom);
    }
    static void WriteText(const std::string& fileName, const std::string& json, Bom bom);

    // Renames an unreadable file to "<name>.unreadable-<yyyyMMdd-HHmmss>[-n]", never over another file.
    // Returns the new name, or "" when the rename failed.
    static std::string SetAside(const std::string& fileName, const std::string& reason);

private:
    // False when the file is missing, or exists and cannot be read (then set aside).
    static bool ReadText(const std::string& fileName, std::string& text);
};
