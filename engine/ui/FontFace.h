// The font library's open font behind a FontCache handle, for the code that measures or draws
// with it (FontCache.cpp and the SDL renderer). Nothing above the engine includes this.
#pragma once

#include <SDL_ttf.h>

struct FontFace {
    TTF_Font* font = nullptr; // owned by FontCache; closed by FontCache::Clear
};
