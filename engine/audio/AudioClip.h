// A sound loaded from a WAV, MP3 or OGG file: decoded whole into memory (effects) or streamed from
// the file while it plays (music; one streamed clip sounds at a time).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

enum class AudioClipLoadType { DecompressOnLoad, Streaming };

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Needs an open AudioSystem; a missing or undecodable file is an error.
    static Result<std::shared_ptr<AudioClip>>
    LoadFromFile(const std::string& path, AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad);

    std::string name; // the file name without folder, unless the owner renames it
    AudioClipLoadType loadType() const { return type; }
    bool IsStreaming() const { return type == AudioClipLoadType::Streaming; }
    // Seconds; 0 when the decoder cannot tell (some streamed formats).
    float length() const { return seconds; }

    Mix_Chunk* chunk() const { return sample; }
    Mix_Music* music() const { return stream; }

private:
    AudioClip() = default;

    AudioClipLoadType type = AudioClipLoadType::DecompressOnLoad;
    Mix_Chunk* sample = nullptr;
    Mix_Music* stream = nullptr;
    float seconds = 0;
};
