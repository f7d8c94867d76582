#include "services/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/SongFile.h"

void SoundManager::AwakeInstance() {
    currentBgMusicID = PlayerPrefs::GetString(CURRENT_MUSIC_ID_KEY, DEFAULT_MUSIC_ID);
    if (!backgroundMusic) {
        backgroundMusic = gameObject()->AddComponent<AudioSource>();
        backgroundMusic->loop = true;
    }
    if (!effectAudioSource)
        effectAudioSource = gameObject()->AddComponent<AudioSource>();
}

void SoundManager::LoadClips(const std::string& assetsFolder) {
    struct Entry {
        std::shared_ptr<AudioClip> SoundManager::*clip;
        const char* file;
        AudioClipLoadType type;
    };
    const Entry entries[] = {
        {&SoundManager::buttonClicked, "sounds/button_click.wav", AudioClipLoadType::DecompressOnLoad},
        {&SoundManager::hintMusic, "sounds/hint.wav", AudioClipLoadType::DecompressOnLoad},
        {&SoundManager::musicWin, "sounds/win.wav", AudioClipLoadType::DecompressOnLoad},
        {&SoundManager::openImage, "sounds/open_image.wav", AudioClipLoadType::DecompressOnLoad},
        {&SoundManager::colorFinished, "sounds/color_finished.wav", AudioClipLoadType::DecompressOnLoad},
        {&SoundManager::defaultBgMusic, "music/default_bg.mp3", AudioClipLoadType::Streaming},
    };
    for (const Entry& e : entries) {
        auto clip = AudioClip::LoadFromFile(File::Combine(assetsFolder, e.file), e.type);
        if (clip) {
            this->*e.clip = *clip;
        } else {
            Log::Error("sound " + std::string(e.file) + " stays silent: " + clip.error());
        }
    }
}

void SoundManager::PlayEffect(const std::shared_ptr<AudioClip> SoundManager::*clip) {
    if (!instance || !instance->effectAudioSource || !(instance->*clip))
        return;
    if (isSoundEnabled && !isSoundEnabled())
        return;
    instance->effectAudioSource->PlayOneShot(instance->*clip);
}

void SoundManager::PlayButtonClicked() {
    PlayEffect(&SoundManager::buttonClicked);
}

void SoundManager::PlayMusicOpenImage() {
    PlayEffect(&SoundManager::openImage);
}

void SoundManager::PlayMusicHint() {
    PlayEffect(&SoundManager::hintMusic);
}

void SoundManager::PlayColorFinished() {
    PlayEffect(&SoundManager::colorFinished);
}

void SoundManager::PlayMusicWin() {
    PlayEffect(&SoundManager::musicWin);
}

void SoundManager::PlayBackgroundMusic() {
    if (currentBgMusicID.empty() || currentBgMusicID == DEFAULT_MUSIC_ID) {
        PlayDefaultBackgroundMusic();
        return;
    }
    if (instance)
        instance->StartRoutine(instance->AsyncPlaySong(currentBgMusicID));
}

void SoundManager::PlayDefaultBackgroundMusic() {
    if (!instance || !instance->backgroundMusic)
        return;
    AudioSource& player = *instance->backgroundMusic;
    if (player.IsPlaying() && currentBgMusicID == DEFAULT_MUSIC_ID)
        return;
    currentBgMusicID = DEFAULT_MUSIC_ID;
    // Only one downloaded song is held at a time; the built-in one stays loaded.
    player.Stop();
    player.clip = instance->defaultBgMusic;
    player.Play();
}

void SoundManager::PlayBackgroundMusic(std::shared_ptr<AudioClip> audioClip, const std::string& bgMusicID) {
    if (!instance || !instance->backgroundMusic)
        return;
    AudioSource& player = *instance->backgroundMusic;
    if (player.IsPlaying() && currentBgMusicID == bgMusicID)
        return;
    currentBgMusicID = bgMusicID;
    player.Stop();
    player.clip = std::move(audioClip);
    player.Play();
}

void SoundManager::StopBackgroundMusic() {
    if (instance && instance->backgroundMusic)
        instance->backgroundMusic->Stop();
}

bool SoundManager::IsPlayingBgMusic() {
    return instance && instance->backgroundMusic && instance->backgroundMusic->IsPlaying();
}

Result<std::shared_ptr<AudioClip>> SoundManager::LoadSong(const std::string& bgMusicID) {
    if (!SongFile::Exists(bgMusicID))
        return Error{"Unable to locate converted song file."};
    auto clip = AudioClip::LoadFromFile(SongFile::PathFor(bgMusicID), AudioClipLoadType::Streaming);
    if (!clip)
        return Error{"no playable clip in the song file of " + bgMusicID + ": " + clip.error()};
    return clip;
}

Routine SoundManager::AsyncPlaySong(std::string bgMusicID) {
    // Opening a streamed clip reads only the file's header, so it is done at once; a routine keeps
    // the call shape of a load that may wait.
    auto clip = LoadSong(bgMusicID);
    if (!clip) {
        Log::Error(clip.error());
        PlayDefaultBackgroundMusic();
        co_return;
    }
    PlayBackgroundMusic(*clip, bgMusicID);
    Log::Info("playing song " + bgMusicID);
}
