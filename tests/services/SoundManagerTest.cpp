#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/SongFile.h"
#include "services/SoundManager.h"
#include "tests/engine/audio/ToneWav.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

const std::string SONG = std::string(TINTARA_SOURCE_DIR) + "/assets/music/default_bg.mp3";

class Sound : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AudioSystem::Open(AudioDriver::Dummy)); }
    static void TearDownTestSuite() { AudioSystem::Close(); }

    void SetUp() override {
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        for (const char* name : {"sounds/button_click.wav", "sounds/hint.wav", "sounds/win.wav",
                                 "sounds/open_image.wav", "sounds/color_finished.wav"}) {
            std::filesystem::create_directories(std::filesystem::path(assets.Path(name)).parent_path());
            File::WriteAllBytes(assets.Path(name), ToneWav::Sine(0.5f));
        }
        // The music player streams MP3, so the songs are the packaged one.
        std::filesystem::create_directories(assets.Path("music"));
        std::filesystem::copy_file(SONG, assets.Path("music/default_bg.mp3"),
                                   std::filesystem::copy_options::overwrite_existing);
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine.reset();
        Log::SetSink(nullptr);
        SoundManager::isSoundEnabled = nullptr;
        PlayerPrefs::Reload();
    }

    // The manager as the first scene makes it.
    SoundManager* Start() {
        auto* manager = engine->CreateRoot("SoundManager")->AddComponent<SoundManager>();
        manager->LoadClips(assets.path);
        engine->RunFrame();
        return manager;
    }
    bool Logged(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    TempFolder data;
    TempFolder assets;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<std::string> lines;
};

TEST_F(Sound, FirstStartPlaysTheBuiltInSong) {
    Start();
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");
    SoundManager::PlayBackgroundMusic();
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
    SoundManager::StopBackgroundMusic();
    EXPECT_FALSE(SoundManager::IsPlayingBgMusic());
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");
}

TEST_F(Sound, ChosenSongPlaysFromItsFileAndAMissingFileFallsBackToTheBuiltInSong) {
    PlayerPrefs::SetString("current_music_id_key", "song-7");
    std::filesystem::copy_file(SONG, data.Path("song-7.mp3"));
    Start();
    ASSERT_EQ(SoundManager::GetCurrentBGMusicID(), "song-7");
    SoundManager::PlayBackgroundMusic();
    engine->RunFrame();
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "song-7");

    SoundManager::StopBackgroundMusic();
    std::filesystem::remove(data.Path("song-7.mp3"));
    SoundManager::PlayBackgroundMusic();
    engine->RunFrame();
    EXPECT_TRUE(Logged("Unable to locate converted song file."));
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
}

TEST_F(Sound, AnUnplayableSongFileFallsBackToTheBuiltInSong) {
    PlayerPrefs::SetString("current_music_id_key", "broken");
    File::WriteAllText(data.Path("broken.mp3"), "not a song");
    Start();
    SoundManager::PlayBackgroundMusic();
    engine->RunFrame();
    EXPECT_EQ(SoundManager::GetCurrentBGMusicID(), "default_bg");
    EXPECT_TRUE(SoundManager::IsPlayingBgMusic());
}

TEST_F(Sound, ASecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
    SoundManager* first = Start();
    engine->CreateRoot("SoundManager (2)")->AddComponent<SoundManager>();
    engine->RunFrame();
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(engine->Find("SoundManager (2)"), nullptr);
    engine->sceneManager.RegisterScene(1, [](Engine&) {});
    engine->sceneManager.LoadScene(1);
    engine->RunFrame();
    EXPECT_EQ(SoundManager::instance, first);
}

TEST_F(Sound, EffectsStaySilentWhileSoundIsOff) {
    Start();
    Mix_HaltChannel(-1);
    SoundManager::isSoundEnabled = [] { return false; };
    SoundManager::PlayButtonClicked();
    EXPECT_EQ(Mix_Playing(-1), 0);
    SoundManager::isSoundEnabled = [] { return true; };
    SoundManager::PlayButtonClicked();
    SoundManager::PlayColorFinished(); // effects overlap
    EXPECT_EQ(Mix_Playing(-1), 2);
    Mix_HaltChannel(-1);
}

TEST(SongFile, OnlyPlainIdsNameAFile) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"default_bg", true}, {"song-7", true},       {"Song.v2", true},  {"", false},
        {".", false},         {"..", false},          {".hidden", false}, {"a/b", false},
        {"..\\x", false},     {"../prefs", false},    {"a b", false},     {"x\n", false},
        {"%2e%2e", false},    {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SongFile::IsValidId(c.id), c.valid) << c.id;
        EXPECT_EQ(SongFile::PathFor(c.id).empty(), !c.valid) << c.id;
    }
    EXPECT_FALSE(SongFile::IsValidId(std::string(SongFile::MAX_ID_LENGTH + 1, 'a')));
    Application::persistentDataPath = "/data";
    EXPECT_EQ(SongFile::PathFor("song-7"), "/data/song-7.mp3");
}

// Only what starts as an MP3 is kept as a downloaded song.
TEST(SongFile, OnlyWhatStartsAsAnMp3IsTakenForOne) {
    struct Case {
        const char* name;
        std::string bytes;
        bool mp3;
    };
    const Case cases[] = {
        {"id3 tag", std::string("ID3\x04\x00", 5), true},
        {"mpeg frame", std::string("\xFF\xFB\x70\xC4", 4), true},
        {"web page", "<!doctype html><html></html>", false},
        {"json", "{\"error\":404}", false},
        {"reserved layer", std::string("\xFF\xF9\x00\x00", 4), false},
        {"two bytes", std::string("\xFF\xFB", 2), false},
        {"empty", "", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Path("song.mp3");
        File::WriteAllText(path, c.bytes);
        EXPECT_EQ(SongFile::LooksLikeMp3(path), c.mp3) << c.name;
    }
    EXPECT_FALSE(SongFile::LooksLikeMp3(folder.Path("missing.mp3")));
}

} // namespace
