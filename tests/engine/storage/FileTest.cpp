#include "engine/storage/File.h"

#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/storage/Application.h"

namespace {
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(File::TEMP_SUFFIX) != std::string::npos)
            found.push_back(name);
    }
    return found;
}

void SleepMicroseconds(long us) {
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    nanosleep(&ts, nullptr);
}
} // namespace

TEST(File, WritesReadsAndDeletes) {
    TempFolder dir;
    std::string path = dir.Path("a.json");
    EXPECT_FALSE(File::Exists(path));
    EXPECT_THROW(File::ReadAllBytes(path), IOException);
    EXPECT_NO_THROW(File::Delete(path)); // missing is fine

    File::WriteAllText(path, "first");
    File::WriteAllText(path, "second, longer");
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), "second, longer");
    std::vector<uint8_t> bytes = {0, 1, 255, 0};
    File::WriteAllBytes(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    File::WriteAllBytes(path, nullptr, 0);
    EXPECT_TRUE(File::ReadAllBytes(path).empty());
    EXPECT_TRUE(Temporaries(dir.path).empty());

    std::vector<uint8_t> big(100000, 7);
    File::WriteAllBytes(path, big);
    EXPECT_EQ(File::ReadAllBytes(path), big);
    EXPECT_EQ(File::ReadAllBytes(path, big.size()), big);
    EXPECT_THROW(File::ReadAllBytes(path, big.size() - 1), IOException);
    EXPECT_THROW(File::ReadAllBytes(path, 4096), IOException);
    File::WriteAllText(path, "");
    EXPECT_TRUE(File::ReadAllBytes(path, 0).empty());
    File::WriteAllText(path, "x");
    EXPECT_THROW(File::ReadAllBytes(path, 0), IOException);
    // Files whose size is not known up front (reported as 0) are read to their end.
    EXPECT_NE(File::ReadAllText("/proc/self/status").find("Pid:"), std::string::npos);

    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(dir.path)); // a folder is not a file
    EXPECT_THROW(File::ReadAllBytes(dir.path), IOException);
    EXPECT_THROW(File::WriteAllText(dir.Path("missing/x"), "x"), IOException);
    EXPECT_TRUE(Temporaries(dir.path).empty());
}

// A writer killed at random moments must always leave either the old or the new file whole.
TEST(File, WriteKilledMidwayLeavesOldOrNewFile) {
    TempFolder dir;
    std::string path = dir.Path("state.json");
    // Different sizes, so that a torn or truncated write cannot pass for either.
    const std::string oldText = "{\"v\":\"" + std::string(96 * 1024, 'a') + "\"}";
    const std::string newText = "{\"v\":\"" + std::string(160 * 1024, 'b') + "\"}";
    File::WriteAllText(path, oldText);

    std::mt19937 rng(7);
    int sawNew = 0;
    const int ROUNDS = 300;
    for (int round = 0; round < ROUNDS; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                File::WriteAllText(path, newText);
                File::WriteAllText(path, oldText);
            }
        }
        SleepMicroseconds(static_cast<long>(rng() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string text = File::ReadAllText(path);
        ASSERT_TRUE(text == oldText || text == newText)
            << "round " << round << ": " << text.size() << " bytes";
        sawNew += text == newText;
    }
    // The loop must really have raced the writer, not only seen the file before it started.
    EXPECT_GT(sawNew, 0);

    File::WriteAllText(dir.Path("keep.txt"), "unrelated");
    std::filesystem::create_directory(dir.Path("folder.tmp~"));
    File::RemoveStaleTemporaries(dir.path);
    EXPECT_EQ(Temporaries(dir.path), std::vector<std::string>{"folder.tmp~"});
    EXPECT_EQ(File::ReadAllText(dir.Path("keep.txt")), "unrelated");
    EXPECT_TRUE(File::ReadAllText(path) == oldText || File::ReadAllText(path) == newText);
}

TEST(Application, InitCreatesTheDataFolderAndClearsTemporaries) {
    TempFolder dir;
    std::string data = dir.Path("data/nested");
    std::filesystem::create_directories(data);
    File::WriteAllText(data + "/my_art.json.123.4" + File::TEMP_SUFFIX, "half");
    File::WriteAllText(data + "/my_art.json", "whole");

    Application::Init(data, dir.Path("assets"));
    EXPECT_EQ(Application::persistentDataPath, data);
    EXPECT_EQ(Application::streamingAssetsPath, dir.Path("assets"));
    EXPECT_TRUE(Temporaries(data).empty());
    EXPECT_EQ(File::ReadAllText(data + "/my_art.json"), "whole");

    Application::Init(dir.Path("fresh"), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("fresh")));
    EXPECT_EQ(Application::streamingAssetsPath, dir.Path("assets")); // kept
}

TEST(Application, DefaultDataFolderFollowsXdgAndIgnoresRelativeValues) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(Application::DefaultDataFolder(), "/srv/xdg/tintara");
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(Application::DefaultDataFolder().find("relative"), std::string::npos);
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}
