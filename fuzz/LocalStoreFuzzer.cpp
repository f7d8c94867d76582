// Any bytes as each of the local JSON stores (My Arts, the finished set, the calendar, the cache
// times, the achievements): a store that reads back, written again, reads to the same record; one
// that does not read is set aside with its bytes intact, never lost.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "catalog/AchievementDataList.h"
#include "catalog/DailyColorData.h"
#include "catalog/DataCacheDataList.h"
#include "catalog/GameDataList.h"
#include "catalog/GameFinishedDataList.h"
#include "catalog/LocalJsonFile.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

namespace fs = std::filesystem;

namespace {
template <typename T>
void Check(const std::string& folder, const uint8_t* data, size_t size, LocalJsonFile::Bom bom) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string name = "store.json";
    File::WriteAllBytes(folder + "/" + name, data, size);
    auto record = LocalJsonFile::Load<T>(name);
    if (!record) {
        // Unreadable: the bytes are kept aside (or the file is still there as it was).
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            auto bytes = File::ReadAllBytes(entry.path().string());
            kept = kept || (bytes.size() == size && std::equal(bytes.begin(), bytes.end(), data));
        }
        if (!kept) {
            std::abort();
        }
        return;
    }
    LocalJsonFile::Save(name, *record, bom);
    auto again = LocalJsonFile::Load<T>(name);
    if (!again || JsonRecord::Write(*again) != JsonRecord::Write(*record)) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every save syncs to disk; memory-backed storage keeps the fuzzer quick.
    static const std::string folder =
        ((fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
         ("fuzz-stores-" + std::to_string(getpid())))
            .string();
    Application::persistentDataPath = folder;
    Check<GameDataList>(folder, data, size, LocalJsonFile::Bom::With);
    Check<GameFinishedDataList>(folder, data, size, LocalJsonFile::Bom::Without);
    Check<DailyColorData>(folder, data, size, LocalJsonFile::Bom::Without);
    Check<DataCacheDataList>(folder, data, size, LocalJsonFile::Bom::Without);
    Check<AchievementDataList>(folder, data, size, LocalJsonFile::Bom::Without);
    return 0;
}
