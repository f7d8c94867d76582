// Sound files for tests: a 16-bit mono PCM WAV of a sine tone.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ToneWav {

inline std::vector<uint8_t> Sine(float seconds, int rate = 22050) {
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

} // namespace ToneWav
