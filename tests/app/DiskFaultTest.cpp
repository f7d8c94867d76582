/*
 * Makes write, fsync and rename fail during the app's saves and checks that the files on disk come
 * through unchanged. A table pairs each file name with a function that saves it; the main test
 * saves an old version, sets a fault limited to that name, saves again and compares folder
 * snapshots from before and after. The data stores, the preferences and the fault rule are shared
 * by the whole process, so each round reloads the first two and clears the third. The other tests
 * do the same for the gallery album and read a fault rule from the environment.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "catalog/Category.h"
#include "catalog/GlobalData.h"
#include "coloring/scene/WorkImages.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/sdl/DesktopGallerySaver.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageFaults.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Step = StorageFaults::Step;

// One file the app saves, and how the app saves it (the shade makes the old and new versions differ).
struct SavedFile {
    // Also the key looked up in a snapshot and the path filter for the fault, so it must equal the
    // path relative to the folder.
    std::string name; // as stored in the data folder, or in the album for the gallery
    // Entries that go through GlobalData or PlayerPrefs ignore the folder and depend on
    // Application::persistentDataPath being set first.
    std::function<void(const std::string& folder, int shade)> save;
};

std::shared_ptr<GameData> Picture(int id) {
    auto g = std::make_shared<GameData>();
    g->itemID = id;
    return g;
}

void SavePng(const std::string& path, int shade) {
    Texture2D canvas(64, 64);
    canvas.Fill({static_cast<uint8_t>(shade), 40, 200, 255});
    WorkImages::WritePng(canvas, path);
}

// Built on the first call and shared after that; the functions capture nothing, so they can run
// again in each round.
const std::vector<SavedFile>& Files() {
    static const std::vector<SavedFile> files = {
        {"my_art.json", [](const std::string&, int shade) { GlobalData::CacheNewMyArt(Picture(shade)); }},
        {"game_finished", [](const std::string&, int shade) { GlobalData::CacheNewGame(*Picture(shade)); }},
        {"data_cache.json",
         [](const std::string&, int shade) {
             Category category;
             category.categoryID = shade;
             GlobalData::CacheNewCategory(category);
         }},
        {"bonus.json",
         [](const std::string&, int shade) {
             // The list grows with each call, and the new record is in memory before the write is
             // tried.
             GlobalData::localBonusDataList->dataList.push_back(Picture(shade));
             GlobalData::SaveLocalBonus();
         }},
        {"daily_color_local.json",
         [](const std::string&, int shade) {
             // The remainder keeps the last two digits between 01 and 28: shade 11 gives 20200312
             // and shade 12 gives 20200313.
             GlobalData::dailyColorData->endActiveDay = 20200300 + shade % 28 + 1;
             GlobalData::SaveDailyColorData();
         }},
        {"prefs.json",
         [](const std::string&, int shade) {
             PlayerPrefs::SetInt("setting_sound", shade);
             PlayerPrefs::Save();
         }},
        {"finished_7", [](const std::string& folder, int shade) { SavePng(folder + "/finished_7", shade); }},
        {"thumb_7", [](const std::string& folder, int shade) { SavePng(folder + "/thumb_7", shade); }},
        {"data_3",
         [](const std::string& folder, int shade) {
             std::string list = R"({"dataList":[{"itemID":)" + std::to_string(shade) + "}]}";
             Util::WriteCompressFile(folder + "/data_3", list);
         }},
    };
    return files;
}

// Maps each relative path to its bytes, so comparing two snapshots shows changed content, a lost
// file and an extra temporary alike, whatever order the folder is listed in.
std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = File::ReadAllBytes(entry.path().string());
        }
    }
    return files;
}

// A full or failing disk at each step of each save: the old file stays as it was, no temporary is
// left behind, and the app can go on (the next save, once the disk is back, works).
TEST(DiskFaults, EverySaveKeepsTheOldFileAndLeavesNoTemporary) {
    const std::pair<Step, const char*> steps[] = {
        {Step::Write, "write"}, {Step::Fsync, "fsync"}, {Step::Rename, "rename"}};
    for (const SavedFile& file : Files()) {
        for (auto [step, stepName] : steps) {
            for (int error : {ENOSPC, EIO}) {
                SCOPED_TRACE(file.name + " at " + stepName + " with " + std::strerror(error));
                // The folder is new each round but the global state is not: the path is set first,
                // then the stores and preferences start over, so no record from the last round
                // reaches this one.
                TempFolder folder;
                Application::persistentDataPath = folder.path;
                GlobalData::ClearStores();
                GlobalData::InitGlobalData();
                PlayerPrefs::Reload();
                file.save(folder.path, 11);
                const auto before = Snapshot(folder.path);
                // Without an old version on disk, the comparison after the fault would prove
                // nothing.
                ASSERT_TRUE(before.count(file.name)) << "the old version was not written";

                StorageFaults::Set(step, error, file.name);
                bool raised = false;
                try {
                    file.save(folder.path, 12);
                } catch (const std::exception&) {
                    raised = true;
                }
                // Reached whether or not the save threw; the rule must be gone before the third
                // save, which has to succeed.
                StorageFaults::Clear();
                // The settings store logs its failures itself; every other save reports them.
                EXPECT_TRUE(raised || file.name == "prefs.json");
                EXPECT_EQ(Snapshot(folder.path), before) << "a file changed or a temporary was left";

                file.save(folder.path, 13);
                EXPECT_NE(Snapshot(folder.path).at(file.name), before.at(file.name))
                    << "no save after the fault";
            }
        }
    }
    GlobalData::ClearStores();
}

TEST(DiskFaults, AGallerySaveOnAFullDiskKeepsTheAlbumAsItWas) {
    TempFolder pictures;
    DesktopGallerySaver gallery(pictures.path);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // The later saves repeat this name and these bytes, so an unchanged album alone would not show
    // a failure; the returned status does.
    ASSERT_TRUE(gallery.SaveImage(png, "Tintara", "image_7.png").ok());
    const auto before = Snapshot(pictures.path);
    for (auto step : {Step::Write, Step::Fsync, Step::Rename}) {
        StorageFaults::Set(step, ENOSPC, "image_7");
        auto saved = gallery.SaveImage(png, "Tintara", "image_7.png");
        StorageFaults::Clear();
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(Snapshot(pictures.path), before);
    }
}

TEST(DiskFaults, TheEnvironmentRuleReadsOrIsRefused) {
    setenv("TINTARA_STORAGE_FAULTS", "fsync:EIO:thumb_", 1);
    EXPECT_TRUE(StorageFaults::FromEnvironment());
    EXPECT_EQ(StorageFaults::Check(Step::Fsync, "/d/thumb_7"), EIO);
    EXPECT_EQ(StorageFaults::Check(Step::Write, "/d/thumb_7"), 0);
    EXPECT_EQ(StorageFaults::Check(Step::Fsync, "/d/finished_7"), 0);
    // In turn: parts missing, an unknown step, an error the rule does not accept, and no path
    // part.
    for (const char* bad : {"fsync", "sync:EIO:x", "write:EPERM:x", "write:ENOSPC"}) {
        setenv("TINTARA_STORAGE_FAULTS", bad, 1);
        StorageFaults::Clear();
        EXPECT_FALSE(StorageFaults::FromEnvironment()) << bad;
        // The path contains the x that two of the bad rules name, so a rule taken in part could
        // show here.
        EXPECT_EQ(StorageFaults::Check(Step::Write, "/d/x"), 0) << bad;
    }
    unsetenv("TINTARA_STORAGE_FAULTS");
    StorageFaults::Clear();
}

} // namespace
