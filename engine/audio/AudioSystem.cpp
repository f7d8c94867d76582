#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

bool AudioSystem::open = false;

Status AudioSystem::Open(AudioDriver driver) {
    if (open)
        return OkStatus();
    if (driver == AudioDriver::Dummy)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Error{std::string("audio init failed: ") + SDL_GetError()};
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string message = std::string("audio device failed to open: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error{message};
    }
    Mix_AllocateChannels(CHANNELS);
    open = true;
    return OkStatus();
}

void AudioSystem::Close() {
    if (!open)
        return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}
