#include "tools/content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Color32.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"

extern char** environ;

namespace {

constexpr double PI = 3.14159265358979323846;

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds one note: a few harmonics under an attack-decay envelope.
void AddNote(std::vector<float>& out, double start, double length, double hz, double gain, double bright,
             double decay) {
    const int rate = SoundSynth::SAMPLE_RATE;
    size_t s0 = static_cast<size_t>(start * rate);
    size_t n = static_cast<size_t>((length + 0.3) * rate);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double attack = std::min(1.0, t / 0.008);
        double release = t > length ? std::exp(-(t - length) * 18) : 1.0;
        double env = attack * std::exp(-t * decay) * release;
        double w = 2 * PI * hz * t;
        double v = std::sin(w) + bright * 0.5 * std::sin(2 * w) + bright * 0.2 * std::sin(3 * w);
        out[s0 + i] += static_cast<float>(gain * env * v);
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples) {
        top = std::max(top, std::fabs(s));
    }
    if (top > 0) {
        for (float& s : samples) {
            s *= peak / top;
        }
    }
}

} // namespace

std::vector<float> SoundSynth::Tune(int seed, double seconds) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 40503u + 11);
    std::vector<float> out(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f);
    const double beat = 60.0 / (84 + seed % 5 * 6);
    const int key = 57 + static_cast<int>(rng() % 7); // A3 .. D#4
    // I - V - vi - IV, or i - VI - III - VII for the minor seeds.
    const bool minor = seed % 2 == 0;
    const std::vector<std::vector<int>> chords =
        minor ? std::vector<std::vector<int>>{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}
              : std::vector<std::vector<int>>{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const std::vector<int> scale = minor ? std::vector<int>{0, 3, 5, 7, 10} : std::vector<int>{0, 2, 4, 7, 9};
    int step = 5;
    const double bar = beat * 4;
    for (int b = 0; b * bar < seconds - bar * 0.5; ++b) {
        const auto& chord = chords[b % chords.size()];
        double t = b * bar;
        AddNote(out, t, bar * 0.95, NoteHz(key - 12 + chord[0]), 0.30, 0.6, 1.2);
        for (int k = 0; k < 3; ++k) {
            AddNote(out, t, bar, NoteHz(key + chord[k]), 0.07, 0.1, 0.4);
        }
        for (int e = 0; e < 8; ++e) {
            if (rng() % 5 == 0) {
                continue; // rests keep the melody breathing
            }
            step = std::clamp(step + static_cast<int>(rng() % 5) - 2, 0, 12);
            int note = key + 12 + scale[step % 5] + 12 * (step / 5) - 12;
            AddNote(out, t + e * beat / 2, beat * 0.45, NoteHz(note), 0.16, 0.35, 3.0);
        }
    }
    // Soft ends so the loop does not click.
    size_t fade = std::min(out.size() / 4, static_cast<size_t>(SAMPLE_RATE));
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    Normalize(out, 0.8f);
    return out;
}

std::vector<std::string> SoundSynth::EffectNames() {
    return {"button_click", "hint", "win", "open_image", "color_finished"};
}

Result<std::vector<float>> SoundSynth::Effect(const std::string& name) {
    std::vector<float> out;
    auto length = [&](double seconds) { out.assign(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f); };
    if (name == "button_click") {
        length(0.08);
        AddNote(out, 0, 0.02, 1760, 0.6, 0.3, 90);
        AddNote(out, 0, 0.02, 880, 0.3, 0.0, 60);
    } else if (name == "hint") {
        length(0.7);
        int notes[] = {84, 88, 91, 96};
        for (int k = 0; k < 4; ++k) {
            AddNote(out, k * 0.07, 0.2, NoteHz(notes[k]), 0.3, 0.2, 8);
        }
    } else if (name == "win") {
        length(2.2);
        int notes[] = {72, 76, 79, 84};
        for (int k = 0; k < 4; ++k) {
            AddNote(out, k * 0.12, 0.25, NoteHz(notes[k]), 0.35, 0.5, 4);
        }
        for (int n : {72, 76, 79, 84}) {
            AddNote(out, 0.55, 1.2, NoteHz(n), 0.22, 0.4, 1.8);
        }
    } else if (name == "open_image") {
        length(0.35);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / SAMPLE_RATE;
            double hz = 300 + 900 * t / 0.35; // a quick rising sweep
            out[i] = static_cast<float>(0.5 * std::sin(2 * PI * hz * t) * std::sin(PI * t / 0.35));
        }
    } else if (name == "color_finished") {
        length(0.6);
        AddNote(out, 0, 0.15, NoteHz(91), 0.35, 0.3, 7);
        AddNote(out, 0.09, 0.35, NoteHz(96), 0.35, 0.3, 5);
    } else {
        return Error{"unknown sound \"" + name + "\""};
    }
    Normalize(out, 0.7f);
    return out;
}

std::vector<uint8_t> SoundSynth::Wav(const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* text) {
        for (const char* c = text; *c; ++c)
            out.push_back(static_cast<uint8_t>(*c));
    };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + data);
    tag("RIFF");
    put32(36 + data);
    tag("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(SAMPLE_RATE);
    put32(SAMPLE_RATE * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(data);
    for (float s : samples) {
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    }
    return out;
}

Status SoundSynth::EncodeMp3(const std::string& wavPath, const std::string& mp3Path) {
    // lame takes no "--": absolute paths keep a name from reading as an option.
    std::vector<std::string> args{"lame",
                                  "--quiet",
                                  "-b",
                                  "96",
                                  std::filesystem::absolute(wavPath).string(),
                                  std::filesystem::absolute(mp3Path).string()};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) {
        return Error{mp3Path + ": the MP3 encoder `lame` cannot be started (install the lame package)"};
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Error{mp3Path + ": the MP3 encoder failed"};
    }
    return OkStatus();
}

Status SoundSynth::WriteMp3(const std::vector<float>& samples, const std::string& mp3Path) {
    const std::string wav = std::filesystem::path(mp3Path).replace_extension(".wav").string();
    try {
        File::WriteAllBytes(wav, Wav(samples));
        Status encoded = EncodeMp3(wav, mp3Path);
        File::Delete(wav);
        return encoded;
    } catch (const std::exception& e) {
        return Error{mp3Path + ": " + e.what()};
    }
}

std::vector<uint8_t> SoundSynth::SparklePng(int size) {
    // A field of soft four-point glints, white with the glow in alpha, drawn at full picture size so
    // the finished picture and its thumbnail never show enlarged pixels. The same seed gives the same
    // field on every build.
    std::vector<float> alpha(static_cast<size_t>(size) * size, 0.0f);
    std::mt19937 random(20261223);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int count = std::max(1, size * size / 52000);
    for (int i = 0; i < count; ++i) {
        double cx = unit(random) * size;
        double cy = unit(random) * size;
        double radius = size * (0.012 + 0.028 * std::pow(unit(random), 2.0)); // mostly small ones
        double strength = 0.55 + 0.45 * unit(random);
        int x0 = std::max(0, static_cast<int>(cx - radius)),
            x1 = std::min(size - 1, static_cast<int>(cx + radius));
        int y0 = std::max(0, static_cast<int>(cy - radius)),
            y1 = std::min(size - 1, static_cast<int>(cy + radius));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - cy) / radius;
                double r = std::hypot(dx, dy);
                if (r >= 1)
                    continue;
                // Two thin rays that taper to the tips, and a round glow in the middle.
                double rays = std::exp(-std::fabs(dy) * 30) * (1 - std::fabs(dx)) +
                              std::exp(-std::fabs(dx) * 30) * (1 - std::fabs(dy));
                double glow = std::exp(-r * r * 14);
                double fade = 1 - r * r;
                double a = std::clamp((rays * 0.85 + glow) * fade * strength, 0.0, 1.0);
                float& out = alpha[static_cast<size_t>(y) * size + x];
                out = static_cast<float>(1 - (1 - out) * (1 - a)); // glints that overlap add up
            }
        }
    }
    std::vector<Color32> pixels(alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i)
        pixels[i] = Color32{255, 255, 255, static_cast<uint8_t>(std::lround(alpha[i] * 255))};
    auto png = ImageCodec::EncodePng(pixels.data(), size, size);
    return png.ok() ? std::move(png.value()) : std::vector<uint8_t>{};
}
