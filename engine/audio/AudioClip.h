// A sound loaded from a WAV, MP3 or OGG file: decoded whole into memory (effects) or streamed from
// the file while it plays (music; one streamed clip sounds at a time).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"

struct MixerClip; // the mixer's side, opaque here (engine/audio/MixerClip.h)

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

    // For the sources that play it; never null.
    const MixerClip& mixer() const { return *native; }

private:
    AudioClip();

    AudioClipLoadType type = AudioClipLoadType::DecompressOnLoad;
    std::unique_ptr<MixerClip> native;
    float seconds = 0;
};
