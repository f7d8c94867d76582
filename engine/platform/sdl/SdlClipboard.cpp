#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL.h>

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string out(text);
    SDL_free(text);
    return out;
}

bool SdlClipboard::SetText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}
