// Where a composed image is all opaque: that part is copied, not blended, when it is drawn.
#pragma once

#include <SDL_rect.h>

struct SDL_Renderer;

// The largest opaque rectangle found about the centre of the render target (ARGB, width x height):
// the centre row's opaque run, grown by rows and then by columns while they stay opaque.
SDL_Rect OpaqueCore(SDL_Renderer* renderer, int width, int height);
