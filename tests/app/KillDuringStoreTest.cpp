#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "catalog/GlobalData.h"
#include "coloring/scene/WorkImages.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The files the store step on leaving writes: the canvas, the thumbnail and the two lists.
const std::vector<std::string> STORED = {"finished_7", "thumb_7", "game_finished", "my_art.json"};

std::shared_ptr<Texture2D> Canvas(uint8_t shade) {
    auto canvas = std::make_shared<Texture2D>(512, 512);
    canvas->Fill({shade, 40, 200, 255});
    return canvas;
}

// What leaving writes, in its order. Runs in a child process that the test kills at any moment.
void Store(const std::string& folder, uint8_t shade) {
    Application::persistentDataPath = folder;
    auto canvas = Canvas(shade);
    WorkImages::WritePng(*canvas, File::Combine(folder, "finished_7"));
    WorkImages::WritePng(*Canvas(static_cast<uint8_t>(shade / 2)), File::Combine(folder, "thumb_7"));
    auto picture = std::make_shared<GameData>();
    picture->itemID = 7;
    picture->isFinished = true;
    GlobalData::CacheNewWork(picture);
}

std::vector<uint8_t> Bytes(const fs::path& path) {
    return fs::exists(path) ? File::ReadAllBytes(path.string()) : std::vector<uint8_t>{};
}

// Whatever moment a kill -9 hits the store, each file is afterwards either as it was before or as
// the finished store leaves it: never empty, half written or mixed.
TEST(KillDuringStore, EveryFileIsTheOldOrTheNewVersion) {
    TempFolder before, after, work;
    Store(after.path, 200); // the new versions, written to completion
    GlobalData::ClearStores();
    Store(before.path, 100); // the old versions the user had
    GlobalData::ClearStores();

    // How long a whole store takes here, so the kills spread over all of it.
    auto started = std::chrono::steady_clock::now();
    pid_t probe = fork();
    ASSERT_GE(probe, 0);
    if (probe == 0) {
        Store(work.path, 200);
        _exit(0);
    }
    int status = 0;
    waitpid(probe, &status, 0);
    auto full = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(7);
    std::uniform_int_distribution<long> when(0, full.count());
    const int KILLS = 200;
    int interrupted = 0;
    for (int i = 0; i < KILLS; ++i) {
        fs::remove_all(work.path);
        fs::create_directories(work.path);
        for (const auto& name : STORED)
            fs::copy_file(fs::path(before.path) / name, fs::path(work.path) / name);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GlobalData::ClearStores(); // a fresh start: the stores load from the old files
            Store(work.path, 200);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status))
            ++interrupted;
        for (const auto& name : STORED) {
            auto now = Bytes(fs::path(work.path) / name);
            bool old = now == Bytes(fs::path(before.path) / name);
            bool fresh = now == Bytes(fs::path(after.path) / name);
            ASSERT_TRUE(old || fresh) << name << " is neither version after kill " << i;
        }
        // The next start clears what the killed writer left behind.
        File::RemoveStaleTemporaries(work.path);
        for (const auto& entry : fs::directory_iterator(work.path))
            ASSERT_EQ(entry.path().string().find(File::TEMP_SUFFIX), std::string::npos) << entry.path();
    }
    // Kills did land while the store was writing, not only after it (how many depends on the
    // machine's load: the child's pace varies).
    EXPECT_GT(interrupted, KILLS / 10);
}

} // namespace
