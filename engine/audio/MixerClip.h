// The mixer's objects behind an AudioClip, for the two files that hand them to the mixer
// (AudioClip.cpp, AudioSource.cpp). Nothing outside engine/audio includes this: the rest of the
// program sees a clip, never the library under it.
#pragma once

#include <SDL_mixer.h>

struct MixerClip {
    Mix_Chunk* sample = nullptr; // a clip decoded whole
    Mix_Music* stream = nullptr; // a streamed clip
};
