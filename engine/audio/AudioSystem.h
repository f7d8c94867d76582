// The audio device: opened once by the program (or a test) before clips load. With no device open,
// clips fail to load and sources stay silent, so a machine without sound still runs the game.
#pragma once

#include "engine/core/Result.h"

enum class AudioDriver {
    Default, // the system's sound output
    Dummy,   // SDL's dummy driver: mixes into nothing; headless runs and tests
};

class AudioSystem {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 32; // mixing channels shared by all sources

    static Status Open(AudioDriver driver = AudioDriver::Default);
    static void Close();
    static bool IsOpen() { return open; }

private:
    static bool open;
};
