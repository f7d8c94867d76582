// Where the app keeps its files: the persistent data folder (writable, survives runs) and the
// streaming-assets folder (packaged, read-only).
#pragma once

#include <string>

struct Application {
    static std::string persistentDataPath;  // set by Init; default $XDG_DATA_HOME/tintara
    static std::string streamingAssetsPath; // set by Init; default DefaultAssetsFolder()

    // Creates the data folder if needed and clears temporaries a crash left there.
    // Empty arguments keep the defaults.
    static void Init(const std::string& dataFolder, const std::string& assetsFolder);
    static std::string DefaultDataFolder();
    // "assets" next to the executable, or ../share/tintara/assets from it; else "assets" in the
    // working folder.
    static std::string DefaultAssetsFolder();
};
