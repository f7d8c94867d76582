// Any bytes as the settings store's file left by an older version or damaged storage: the store must
// load (or start empty), take a new value, save it and read it back.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        // Every save syncs to disk; memory-backed storage keeps the fuzzer quick.
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto path = base / ("fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    Application::persistentDataPath = folder;
    File::WriteAllBytes(folder + "/" + PlayerPrefs::FILE_NAME, data, size);
    PlayerPrefs::Reload();
    (void)PlayerPrefs::GetString("setting_music");
    (void)PlayerPrefs::GetInt("notification_id");
    PlayerPrefs::SetString("fuzz_key", "caf\xc3\xa9");
    PlayerPrefs::SetInt("fuzz_int", -7);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    if (PlayerPrefs::GetString("fuzz_key") != "caf\xc3\xa9" || PlayerPrefs::GetInt("fuzz_int") != -7) {
        std::abort();
    }
    return 0;
}
