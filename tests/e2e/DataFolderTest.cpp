// Two starts on one data folder: three runs storing three pictures once left one in My Arts, since
// each rewrote the whole list from its own copy. The second start now ends at once, saying why.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "engine/storage/File.h"

namespace {

namespace fs = std::filesystem;

std::string RunToEnd(const std::string& command, int& exitCode) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(DataFolder, ASecondStartOnTheSameFolderEndsAndTheFirstGoesOn) {
    const fs::path folder = fs::path(TINTARA_BINARY_DIR) / "e2e" / "DataFolderSecondStart";
    fs::remove_all(folder);
    fs::create_directories(folder / "out");
    File::WriteAllText((folder / "first.txt").string(), "frames 2\nwait-file go\nframes 2\n");
    File::WriteAllText((folder / "second.txt").string(), "frames 2\n");
    const std::string app = std::string("'") + TINTARA_APP + "' --headless --scene demo --data '" +
                            (folder / "data").string() + "' --out '" + (folder / "out").string() + "'";

    int firstCode = -1;
    std::thread first(
        [&] { RunToEnd(app + " --script '" + (folder / "first.txt").string() + "'", firstCode); });
    // The first run holds the folder once it has made it.
    for (int i = 0; i < 500 && !fs::exists(folder / "data" / ".tintara.lock"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    int secondCode = -1;
    std::string second = RunToEnd(app + " --script '" + (folder / "second.txt").string() + "'", secondCode);
    EXPECT_EQ(secondCode, 0) << second;
    EXPECT_NE(second.find("already runs on the data folder"), std::string::npos) << second;

    File::WriteAllText((folder / "out" / "go").string(), "");
    first.join();
    EXPECT_EQ(firstCode, 0);

    // Once the first has ended, the folder is free again.
    int thirdCode = -1;
    std::string third = RunToEnd(app + " --script '" + (folder / "second.txt").string() + "'", thirdCode);
    EXPECT_EQ(thirdCode, 0) << third;
    EXPECT_EQ(third.find("already runs"), std::string::npos) << third;
    fs::remove_all(folder);
}

} // namespace
