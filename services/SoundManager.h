// The interface's sound effects and the background music, one instance for the whole run. The music is
// the built-in song or a downloaded one; effects and music sound only while the user's settings allow.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SingleInstance.h"
#include "view/GlobalConstant.h"

class SoundManager : public SingleInstance<SoundManager> {
public:
    // The id that stands for the built-in song, and the settings-store key of the chosen song.
    static constexpr const char* DEFAULT_MUSIC_ID = GlobalConstant::DEFAULT_MUSIC_ID;
    static constexpr const char* CURRENT_MUSIC_ID_KEY = GlobalConstant::CURRENT_MUSIC_ID_KEY;

    // Id of the song loaded as background music.
    static inline std::string currentBgMusicID;

    // Whether effects may sound; the settings screen installs its own rule. Unset: always.
    static inline std::function<bool()> isSoundEnabled;

    // Scene references: the six clips and the two players.
    std::shared_ptr<AudioClip> buttonClicked;
    std::shared_ptr<AudioClip> hintMusic;
    std::shared_ptr<AudioClip> musicWin;
    std::shared_ptr<AudioClip> openImage;
    std::shared_ptr<AudioClip> colorFinished;
    std::shared_ptr<AudioClip> defaultBgMusic;
    AudioSource* backgroundMusic = nullptr;
    AudioSource* effectAudioSource = nullptr;

    // Loads the six clips from the streaming-assets folder; a clip that fails to load stays silent
    // (one log line each).
    void LoadClips(const std::string& assetsFolder);

    static void PlayButtonClicked();
    static void PlayMusicOpenImage();
    static void PlayMusicHint();
    static void PlayColorFinished();
    static void PlayMusicWin();

    // Plays currentBgMusicID: the built-in song, or the downloaded song's file.
    static void PlayBackgroundMusic();
    static void PlayDefaultBackgroundMusic();
    static void PlayBackgroundMusic(std::shared_ptr<AudioClip> audioClip, const std::string& bgMusicID);
    // Stops the player; currentBgMusicID stays.
    static void StopBackgroundMusic();
    static bool IsPlayingBgMusic();
    static std::string GetCurrentBGMusicID() { return currentBgMusicID; }

    // Opens a downloaded song's file as a streamed clip; an error when it has none or cannot play.
    static Result<std::shared_ptr<AudioClip>> LoadSong(const std::string& bgMusicID);

protected:
    void AwakeInstance() override;

private:
    static void PlayEffect(const std::shared_ptr<AudioClip> SoundManager::*clip);
    Routine AsyncPlaySong(std::string bgMusicID);
};
