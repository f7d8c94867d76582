#include "catalog/LocalJsonFile.h"

#include <ctime>
#include <filesystem>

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
    namespace fs = std::filesystem;
    std::string stamp = Clock::FormatDateTime(Clock::Now()); // yyyy/MM/dd HH:mm:ss
    std::string compact = stamp.substr(0, 4) + stamp.substr(5, 2) + stamp.substr(8, 2) + "-" +
                          stamp.substr(11, 2) + stamp.substr(14, 2) + stamp.substr(17, 2);
    std::string base = fileName + UNREADABLE_SUFFIX + compact;
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(PathOf(target), ec) && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (!fs::exists(PathOf(target), ec)) {
        fs::rename(PathOf(fileName), PathOf(target), ec);
        if (!ec) {
            Log::Error("local file " + fileName + " is unreadable (" + reason + "); kept as " + target +
                       ", starting empty");
            return target;
        }
    }
    Log::Error("local file " + fileName + " is unreadable (" + reason + ") and could not be set aside: " +
               (ec ? ec.message() : std::string("no free name")) + "; starting empty");
    return "";
}
