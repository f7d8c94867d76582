#include "engine/storage/PlayerPrefs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"

namespace {
// Each test gets its own data folder; Reload stands for a restart of the app.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::persistentDataPath = dir.path;
        PlayerPrefs::Reload();
    }
    void TearDown() override { PlayerPrefs::Reload(); }
    std::string PrefsFile() const { return dir.Path(PlayerPrefs::FILE_NAME); }
    TempFolder dir;
};
} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    EXPECT_FALSE(PlayerPrefs::HasKey("current_music_id_key"));
    EXPECT_EQ(PlayerPrefs::GetInt("current_music_id_key", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("request_draw_thumb", "none"), "none");

    PlayerPrefs::SetInt("current_music_id_key", 12);
    PlayerPrefs::SetInt("negative", -2147483647 - 1);
    PlayerPrefs::SetString("request_draw_thumb", "thumb_101");
    PlayerPrefs::SetString("unicode", "Müller \xE2\x9C\x93");
    PlayerPrefs::SetString("empty", "");
    // On disk at once, not at some later save.
    EXPECT_TRUE(nlohmann::json::parse(File::ReadAllText(PrefsFile())).contains("request_draw_thumb"));

    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("current_music_id_key"));
    EXPECT_EQ(PlayerPrefs::GetInt("current_music_id_key"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetString("request_draw_thumb"), "thumb_101");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Müller \xE2\x9C\x93");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A key read as the other type gives the default, as it would before the restart.
    EXPECT_EQ(PlayerPrefs::GetString("current_music_id_key", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("request_draw_thumb", -1), -1);

    PlayerPrefs::SetString("current_music_id_key", "now a string");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("current_music_id_key"), "now a string");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllSurviveARestart) {
    PlayerPrefs::SetString("request_draw_thumb", "thumb_7");
    PlayerPrefs::SetInt("request_draw_version", 2);
    PlayerPrefs::SetInt("notification_id", 5);

    PlayerPrefs::DeleteKey("request_draw_thumb");
    PlayerPrefs::DeleteKey("never_set");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("request_draw_thumb"));
    EXPECT_EQ(PlayerPrefs::GetInt("request_draw_version"), 2);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("request_draw_version"));
    EXPECT_FALSE(PlayerPrefs::HasKey("notification_id"));

    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, BadFileOrBadTextDoesNotLoseTheStore) {
    File::WriteAllText(PrefsFile(), "{\"a\": 1, \"b\": \"x\", \"big\": 99999999999, \"f\": 1.5, \"broken");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a")); // unreadable file: start empty, don't crash
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);

    File::WriteAllText(PrefsFile(), "{\"a\": 1, \"big\": 99999999999, \"f\": 1.5}");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("big")); // out of int range: not a value this store wrote
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));

    // Bytes that are not UTF-8 must not stop the save of every other key.
    PlayerPrefs::SetString("latin1", "M\xFCller");
    PlayerPrefs::SetInt("later", 9);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("later"), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("latin1"));
}

TEST_F(PlayerPrefsTest, FollowsTheDataFolder) {
    PlayerPrefs::SetInt("where", 1);
    TempFolder other;
    Application::persistentDataPath = other.path;
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    Application::persistentDataPath = dir.path;
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

namespace {
std::vector<std::string> SetAsideFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(std::string(PlayerPrefs::FILE_NAME) + File::UNREADABLE_SUFFIX, 0) == 0)
            names.push_back(name);
    }
    return names;
}

struct LogCapture {
    LogCapture() {
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error)
                errors.push_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};
} // namespace

TEST_F(PlayerPrefsTest, UnreadableStoreIsSetAsideAndNeverOverwritten) {
    const std::string damaged[] = {"{\"music\": 3, \"broken", "[1, 2]", "\"text\"", ""};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        File::WriteAllText(PrefsFile(), text);
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("music"));
        PlayerPrefs::SetInt("music", 4); // the next save writes a fresh store beside the old one

        auto aside = SetAsideFiles(dir.path);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(File::ReadAllText(dir.Path(aside[0])), text);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(aside[0]), std::string::npos) << log.errors[0];
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("music"), 4);
    }
}

TEST_F(PlayerPrefsTest, ValuesOfOtherTypesAreLoggedInOneLine) {
    File::WriteAllText(PrefsFile(),
                       R"({"a": 1, "s": "x", "big": 99999999999, "f": 1.5, "list": [1], "flag": true})");
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
    ASSERT_EQ(log.errors.size(), 1u);
    for (const char* key : {"big", "f", "list", "flag"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        EXPECT_NE(log.errors[0].find(key), std::string::npos) << log.errors[0];
    }
    EXPECT_NE(log.errors[0].find("4 value"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(SetAsideFiles(dir.path).empty()); // readable, so not set aside
}

TEST_F(PlayerPrefsTest, TheStoreReadsByTheDocumentRules) {
    // A byte-order mark first (an editor's) reads as the plain file would.
    File::WriteAllText(PrefsFile(), std::string(JsonReader::UTF8_BOM) + R"({"music": 3})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 3);

    // Nesting beyond the limit is refused before parsing, as for any document: set aside.
    std::string deep = R"({"music": 5, "x": )" + std::string(JsonReader::MAX_DEPTH + 10, '[') +
                       std::string(JsonReader::MAX_DEPTH + 10, ']') + "}";
    File::WriteAllText(PrefsFile(), deep);
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("music"));
    ASSERT_EQ(SetAsideFiles(dir.path).size(), 1u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("nests too deep"), std::string::npos) << log.errors[0];
}
