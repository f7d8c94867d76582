#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"

namespace fs = std::filesystem;

namespace {

TEST(Resources, ReadsAPackagedFileByItsNameWithoutExtension) {
    const std::string saved = Application::streamingAssetsPath;
    const fs::path assets = fs::path(TINTARA_BINARY_DIR) / ("resources_" + std::to_string(getpid()));
    fs::create_directories(assets / "resources" / "test");
    File::WriteAllText((assets / "resources" / "test" / "color_data.json").string(), "{\"colors\":[]}");
    File::WriteAllText((assets / "secret.txt").string(), "outside");
    Application::streamingAssetsPath = assets.string();

    auto text = Resources::LoadText("test/color_data");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(text.value(), "{\"colors\":[]}");
    EXPECT_FALSE(Resources::LoadText("test/missing"));
    // Names never leave the packaged folder.
    for (const char* name :
         {"", "../secret", "/etc/hostname", "test//color_data", "./test/color_data", "test/", "..\\secret"})
        EXPECT_FALSE(Resources::Find(name)) << name;

    Application::streamingAssetsPath = saved;
    fs::remove_all(assets);
}

} // namespace
