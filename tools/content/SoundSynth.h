// Our own sounds: gentle tunes for the music (a chord progression, a bass and a pentatonic melody),
// the short interface sounds, and the sparkle sprite. WAV is written here; MP3 by the `lame` encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Mono samples in -1..1.
    static std::vector<float> Tune(int seed, double seconds);
    // "button_click", "hint", "win", "open_image", "color_finished".
    static Result<std::vector<float>> Effect(const std::string& name);
    static std::vector<std::string> EffectNames();

    static std::vector<uint8_t> Wav(const std::vector<float>& samples);
    // Runs `lame` on a WAV file; the paths go to it as plain arguments, never through a shell.
    static Status EncodeMp3(const std::string& wavPath, const std::string& mp3Path);
    // Samples to MP3 through a WAV file beside it, removed again; errors name the file, nothing raises.
    static Status WriteMp3(const std::vector<float>& samples, const std::string& mp3Path);
    // A field of soft white glints on a clear ground, size x size pixels, PNG.
    static std::vector<uint8_t> SparklePng(int size = 2048);
};
