#include "catalog/LocalJsonFile.h"

#include <cerrno>
#include <cstring>

#include "catalog/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

std::string LocalJsonFile::PathOf(const std::string& fileName) {
    return File::Combine(Application::persistentDataPath, fileName);
}

bool LocalJsonFile::ReadText(const std::string& fileName, std::string& text) {
    std::string path = PathOf(fileName);
    if (!File::Exists(path)) {
        return false;
    }
    try {
        text = File::ReadAllText(path, File::MAX_JSON_BYTES);
        return true;
    } catch (const std::exception& e) {
        SetAside(fileName, e.what());
        return false;
    }
}

void LocalJsonFile::WriteText(const std::string& fileName, const std::string& json, Bom bom) {
    if (bom == Bom::With) {
        File::WriteAllText(PathOf(fileName), std::string(JsonRecord::UTF8_BOM) + json);
    } else {
        File::WriteAllText(PathOf(fileName), json);
    }
}

std::string LocalJsonFile::SetAside(const std::string& fileName, const std::string& reason) {
    std::string stamp = Clock::FormatDateTime(Clock::Now()); // yyyy/MM/dd HH:mm:ss
    std::string compact = stamp.substr(0, 4) + stamp.substr(5, 2) + stamp.substr(8, 2) + "-" +
                          stamp.substr(11, 2) + stamp.substr(14, 2) + stamp.substr(17, 2);
    std::string path = PathOf(fileName);
    std::string kept = File::SetAside(path, compact);
    if (kept.empty()) {
        Log::Error("local file " + fileName + " is unreadable (" + reason +
                   ") and could not be set aside: " + std::strerror(errno) + "; starting empty");
        return "";
    }
    std::string target = fileName + kept.substr(path.size());
    Log::Error("local file " + fileName + " is unreadable (" + reason + "); kept as " + target +
               ", starting empty");
    return target;
}
