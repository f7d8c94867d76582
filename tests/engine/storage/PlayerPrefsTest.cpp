#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"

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
