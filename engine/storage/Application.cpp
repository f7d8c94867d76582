#include "engine/storage/Application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/File.h"

std::string Application::persistentDataPath;
std::string Application::streamingAssetsPath;

std::string Application::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/tintara";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/tintara";
    }
    return "./tintara-data";
}

void Application::Init(const std::string& dataFolder, const std::string& assetsFolder) {
    persistentDataPath = dataFolder.empty() ? DefaultDataFolder() : dataFolder;
    if (!assetsFolder.empty()) {
        streamingAssetsPath = assetsFolder;
    }
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + persistentDataPath + ": " + ec.message());
    }
    File::RemoveStaleTemporaries(persistentDataPath);
}
