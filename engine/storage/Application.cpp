#include "engine/storage/Application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/File.h"

namespace fs = std::filesystem;

std::string Application::persistentDataPath;
std::string Application::streamingAssetsPath;

std::string Application::DefaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::string(xdg) + "/tintara";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/tintara";
    }
    return "./tintara-data";
}

std::string Application::DefaultAssetsFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate :
             {exe.parent_path() / "assets", exe.parent_path() / "../share/tintara/assets"}) {
            if (fs::is_directory(candidate, ec)) {
                return fs::weakly_canonical(candidate, ec).string();
            }
        }
    }
    return "assets";
}

void Application::Init(const std::string& dataFolder, const std::string& assetsFolder) {
    persistentDataPath = dataFolder.empty() ? DefaultDataFolder() : dataFolder;
    if (!assetsFolder.empty()) {
        streamingAssetsPath = assetsFolder;
    } else if (streamingAssetsPath.empty()) {
        streamingAssetsPath = DefaultAssetsFolder();
    }
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + persistentDataPath + ": " + ec.message());
    }
    File::RemoveStaleTemporaries(persistentDataPath);
}
