#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "engine/storage/File.h"
#include "tests/engine/audio/ToneWav.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AudioSystem::Open(AudioDriver::Dummy)); }
    static void TearDownTestSuite() { AudioSystem::Close(); }
    void SetUp() override {
        path = folder.Path("audio_test_tone.wav");
        File::WriteAllBytes(path, ToneWav::Sine(2.0f));
        source = engine.CreateRoot("Speaker")->AddComponent<AudioSource>();
    }

    TempFolder folder;
    std::string path;
    Engine engine;
    AudioSource* source = nullptr;
};

TEST_F(Audio, ClipsLoadFromFilesAndMissingOnesAreErrors) {
    auto clip = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ(clip.value()->name, "audio_test_tone.wav");
    EXPECT_NEAR(clip.value()->length(), 2.0f, 0.05f);
    EXPECT_FALSE(AudioClip::LoadFromFile(path + ".missing"));
    std::string junk = path + ".junk";
    File::WriteAllText(junk, "not a sound at all");
    EXPECT_FALSE(AudioClip::LoadFromFile(junk));
    std::filesystem::remove(junk);
}

TEST_F(Audio, PlayStopAndOneShotsOnDecodedAndStreamedClips) {
    for (AudioClipLoadType type : {AudioClipLoadType::DecompressOnLoad, AudioClipLoadType::Streaming}) {
        auto clip = AudioClip::LoadFromFile(path, type);
        ASSERT_TRUE(clip) << clip.error();
        source->clip = clip.value();
        source->loop = true;
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        source->Pause();
        source->UnPause();
        EXPECT_TRUE(source->IsPlaying());
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
    auto shot = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(shot);
    source->PlayOneShot(shot.value(), 0.5f);
    EXPECT_FALSE(source->IsPlaying()); // one-shots are not the source's clip
}

TEST_F(Audio, VolumeIsClampedAndMuteKeepsIt) {
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
    source->SetVolume(0.4f);
    source->SetMute(true);
    EXPECT_TRUE(source->IsMute());
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
}

TEST_F(Audio, DestroyingTheSourceStopsItsClip) {
    auto clip = AudioClip::LoadFromFile(path, AudioClipLoadType::Streaming);
    ASSERT_TRUE(clip);
    source->clip = clip.value();
    source->Play();
    ASSERT_TRUE(Mix_PlayingMusic());
    GameObject::Destroy(source->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(Mix_PlayingMusic());
}

} // namespace
