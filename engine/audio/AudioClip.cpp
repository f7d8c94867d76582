#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerClip.h"

AudioClip::AudioClip() : native(std::make_unique<MixerClip>()) {}

AudioClip::~AudioClip() {
    Mix_Chunk* sample = native->sample;
    Mix_Music* stream = native->stream;
    if (sample) {
        // A chunk must not be freed while a channel still reads it.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_GetChunk(channel) == sample)
                Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(sample);
    }
    if (stream)
        Mix_FreeMusic(stream); // halts it first when it is the one playing
}

Result<std::shared_ptr<AudioClip>> AudioClip::LoadFromFile(const std::string& path,
                                                           AudioClipLoadType loadType) {
    if (!AudioSystem::IsOpen())
        return Error{"audio device is not open; cannot load " + path};
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->type = loadType;
    size_t slash = path.find_last_of('/');
    clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (loadType == AudioClipLoadType::Streaming) {
        clip->native->stream = Mix_LoadMUS(path.c_str());
        if (!clip->native->stream)
            return Error{"cannot load music " + path + ": " + Mix_GetError()};
        double duration = Mix_MusicDuration(clip->native->stream);
        clip->seconds = duration > 0 ? static_cast<float>(duration) : 0.0f;
    } else {
        clip->native->sample = Mix_LoadWAV(path.c_str());
        if (!clip->native->sample)
            return Error{"cannot load sound " + path + ": " + Mix_GetError()};
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
            int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
            clip->seconds = static_cast<float>(clip->native->sample->alen) /
                            static_cast<float>(frequency * channels * bytesPerSample);
        }
    }
    return clip;
}
