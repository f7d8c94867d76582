#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/graphics/Texture2D.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class RegionTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("region_tool_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    ToolRun Tool(const std::string& args) {
        std::string errFile = Path("stderr.txt");
        std::string command = std::string(TINTARA_REGION_TOOL) + " " + args + " 2>" + errFile;
        ToolRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            run.out.append(buffer, n);
        }
        int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = File::ReadAllText(errFile);
        return run;
    }

    std::filesystem::path dir;
};

TEST_F(RegionTool, WallsFillPrintsSortedSpans) {
    // Rows above 2 are completed; row 1 is walled at column 1 and row 0 at columns 0..3, so the seed's
    // span is [0, 0] and the fill reaches everything else through row 2.
    Util::WriteCompressFile(Path("map"),
                            std::string(R"({"walls":[{"row":2,"columns":[]},{"row":1,"columns":[1]},)"
                                        R"({"row":0,"columns":[0,1,2,3]}]})"));
    ToolRun run = Tool("walls " + Path("map") + " 0 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(
                  "{\"rows\": 2048, \"spans\": [[0, 4, 2047], [1, 0, 0], [1, 2, 2047], [2, 0, 2047], ", 0),
              0u)
        << run.out.substr(0, 120);
    EXPECT_EQ(run.out.substr(run.out.size() - 18), "[2047, 0, 2047]]}\n");
}

TEST_F(RegionTool, KeyFillAndGeneratorWorkTogether) {
    File::WriteAllText(Path("a.txt"), R"([{"X":0,"Y":0},{"X":1,"Y":1},{"X":5,"Y":5}])");
    File::WriteAllText(Path("PAINTDATA.txt"), R"([{"PaintRegions":[{"PaintPointFile":")" + Path("a.txt") +
                                                  R"(","r":1,"g":2,"b":3}]}])");
    ASSERT_EQ(Tool("gen " + dir.string() + " " + dir.string()).status, 0);
    // Diagonal neighbours are one region; (5, 5) is not touching.
    ToolRun run = Tool("key " + Path("MAP.png") + " 0 2047");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"rows\": 2, \"spans\": [[2046, 1, 1], [2047, 0, 0]]}\n");
}

TEST_F(RegionTool, BadInputGivesOneErrorLineAndFailure) {
    Util::WriteCompressFile(Path("dup"), std::string(R"({"walls":[{"row":5},{"row":5}]})"));
    Util::WriteCompressFile(Path("badjson"), std::string(R"({"walls":[)"));
    Util::WriteCompressFile(Path("ok"), std::string(R"({"walls":[{"row":5}]})"));
    File::WriteAllText(Path("plain"), "{}");
    Util::WriteCompressFile(Path("deep"), std::string(1 << 20, '[') + std::string(1 << 20, ']'));
    for (const std::string& args : {"walls " + Path("missing") + " 0 0", "walls " + Path("plain") + " 0 0",
                                    "walls " + Path("badjson") + " 0 0", "walls " + Path("dup") + " 0 0",
                                    "walls " + Path("ok") + " 2048 0", "walls " + Path("ok") + " 0 -1",
                                    "walls " + Path("deep") + " 0 0", std::string("walls /dev/zero 0 0"),
                                    "key " + Path("plain") + " 0 0", std::string("key /dev/zero 0 0"),
                                    "gen " + Path("nowhere") + " " + dir.string()}) {
        ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        ASSERT_FALSE(run.err.empty()) << args;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    }
}

} // namespace
