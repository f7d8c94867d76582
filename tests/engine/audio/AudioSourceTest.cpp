#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "engine/storage/File.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// A 16-bit mono PCM WAV of a sine tone.
std::vector<uint8_t> SineWav(float seconds, int rate = 22050) {
    int samples = static_cast<int>(seconds * rate);
    std::vector<uint8_t> out(44 + static_cast<size_t>(samples) * 2);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(out.data() + at, &v, 2); };
    std::memcpy(out.data(), "RIFF", 4);
    put32(4, static_cast<uint32_t>(out.size() - 8));
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, static_cast<uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) {
        auto v = static_cast<int16_t>(8000 * std::sin(i * 0.05));
        std::memcpy(out.data() + 44 + static_cast<size_t>(i) * 2, &v, 2);
    }
    return out;
}

class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AudioSystem::Open(AudioDriver::Dummy)); }
    static void TearDownTestSuite() { AudioSystem::Close(); }
    void SetUp() override {
        path = folder.Path("audio_test_tone.wav");
        File::WriteAllBytes(path, SineWav(2.0f));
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
