#include "coloring/tools/GenDataController.h"

#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/storage/File.h"

namespace {

class GenDataControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gendata_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        File::WriteAllText(path, text);
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(GenDataControllerTest, PaintsPointsFromTheTopWithLaterRegionsOnTop) {
    std::string a = Write("a.txt", R"([{"X":0,"Y":0},{"X":5,"Y":7},{"X":-1,"Y":3},{"X":2048,"Y":0}])");
    std::string b = Write("b.txt", R"([{"X":5,"Y":7}])");
    Write("PAINTDATA.txt", R"([{"ColorCode":"#fff","ColorIndex":1,"PaintRegions":[
        {"PaintPointFile":")" + a +
                               R"(","r":10,"g":20,"b":30}]},
        {"PaintRegions":[{"PaintPointFile":")" +
                               b + R"(","r":40,"g":50,"b":60}]}])");

    auto texture = GenDataController::BuildRegionTexture((dir / "PAINTDATA.txt").string());
    ASSERT_TRUE(texture.ok()) << texture.error();
    const Texture2D& t = *texture.value();
    EXPECT_EQ(t.Row(2047)[0], Color32(10, 20, 30, 255));
    EXPECT_EQ(t.Row(2047 - 7)[5], Color32(40, 50, 60, 255));
    EXPECT_EQ(t.Row(0)[0], Color32(0, 0, 0, 0));

    ASSERT_TRUE(GenDataController::Generate(dir.string(), dir.string()).ok());
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(File::ReadAllBytes((dir / "MAP.png").string())));
    EXPECT_EQ(decoded.width(), 2048);
    EXPECT_EQ(decoded.Row(2047)[0], Color32(10, 20, 30, 255));
}

TEST_F(GenDataControllerTest, MissingFilesAndBadJsonAreErrors) {
    EXPECT_FALSE(GenDataController::Generate(dir.string(), dir.string()).ok());
    Write("PAINTDATA.txt", R"([{"PaintRegions":[{"PaintPointFile":"/nonexistent/points.txt"}]}])");
    EXPECT_FALSE(GenDataController::Generate(dir.string(), dir.string()).ok());
    Write("PAINTDATA.txt", R"([{"PaintRegions":[)");
    EXPECT_FALSE(GenDataController::Generate(dir.string(), dir.string()).ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "MAP.png"));
}

} // namespace
