#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerClip.h"
#include "engine/core/Log.h"

void AudioSource::Awake() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

int AudioSource::MixVolume(float scale) const {
    if (mute)
        return 0;
    return static_cast<int>(std::lround(std::clamp(volume * scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSource::Play() {
    Stop();
    if (!clip || !AudioSystem::IsOpen())
        return;
    paused = false;
    if (clip->IsStreaming()) {
        if (Mix_PlayMusic(clip->mixer().stream, loop ? -1 : 1) != 0) {
            Log::Error(std::string("music did not start: ") + Mix_GetError());
            return;
        }
        musicOwner = this;
        playing = clip.get();
        Mix_VolumeMusic(MixVolume());
        return;
    }
    channel = Mix_PlayChannel(-1, clip->mixer().sample, loop ? -1 : 0);
    if (channel < 0) {
        Log::Error(std::string("sound did not start: ") + Mix_GetError());
        return;
    }
    playing = clip.get();
    Mix_Volume(channel, MixVolume());
}

void AudioSource::Stop() {
    if (!AudioSystem::IsOpen())
        return;
    if (musicOwner == this) {
        Mix_HaltMusic();
        musicOwner = nullptr;
    }
    if (channel >= 0 && playing && Mix_GetChunk(channel) == playing->mixer().sample)
        Mix_HaltChannel(channel);
    channel = -1;
    playing = nullptr;
    paused = false;
}

void AudioSource::Pause() {
    if (!IsPlaying())
        return;
    if (musicOwner == this) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(channel);
    }
    paused = true;
}

void AudioSource::UnPause() {
    if (!paused || !AudioSystem::IsOpen())
        return;
    if (musicOwner == this) {
        Mix_ResumeMusic();
    } else if (channel >= 0) {
        Mix_Resume(channel);
    }
    paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !AudioSystem::IsOpen())
        return;
    if (oneShot->IsStreaming()) {
        Log::Error("PlayOneShot needs a clip decompressed on load: " + oneShot->name);
        return;
    }
    int shot = Mix_PlayChannel(-1, oneShot->mixer().sample, 0);
    if (shot >= 0)
        Mix_Volume(shot, MixVolume(volumeScale));
}

bool AudioSource::IsPlaying() const {
    if (!AudioSystem::IsOpen() || !playing)
        return false;
    if (musicOwner == this)
        return Mix_PlayingMusic() != 0;
    return channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == playing->mixer().sample;
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (!IsPlaying())
        return;
    if (musicOwner == this) {
        Mix_VolumeMusic(MixVolume());
    } else {
        Mix_Volume(channel, MixVolume());
    }
}
