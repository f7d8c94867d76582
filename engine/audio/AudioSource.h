// Plays clips on its object: one current clip (Play/Stop, loop, volume, mute) and any number of
// overlapping one-shots. A streamed clip plays on the single music stream.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;        // read by Play
    bool playOnAwake = false; // plays clip when the object awakes

    void Awake() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once on a free channel, at volume * volumeScale; Stop does not end it.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    bool IsPlaying() const;

    float GetVolume() const { return volume; }
    void SetVolume(float value); // 0..1, clamped; applies at once to what is playing
    bool IsMute() const { return mute; }
    void SetMute(bool value);

private:
    int MixVolume(float scale = 1.0f) const;
    void ApplyVolume();

    float volume = 1.0f;
    bool mute = false;
    bool paused = false;
    int channel = -1;                   // mixer channel of the current chunk clip, -1 when none
    const AudioClip* playing = nullptr; // what Play started, to tell our channel from a reused one
    static inline const AudioSource* musicOwner = nullptr; // the source that started the music stream
};
