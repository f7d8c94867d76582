#include "engine/platform/sdl/GlxPartPresenter.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

std::unique_ptr<GlxPartPresenter> GlxPartPresenter::Create(SDL_Renderer* renderer) {
    // TINTARA_SWAP_FRAMES: the frames swapped whole, as elsewhere (to compare the two).
    if (std::getenv("TINTARA_SWAP_FRAMES"))
        return nullptr;
    SDL_RendererInfo info;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0 ||
        !driver || std::strcmp(driver, "x11") != 0)
        return nullptr;
    using QueryExtensions = const char* (*)(void* display, int screen);
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!query || !display || !drawable || !copy || !display() || !drawable())
        return nullptr;
    // A name can resolve to a stub; the extension list says what the driver does. The window is
    // on the display's first screen here, as SDL opens it.
    const char* extensions = query(display(), 0);
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    std::unique_ptr<GlxPartPresenter> made(new GlxPartPresenter());
    made->renderer = renderer;
    made->copySubBuffer = copy;
    made->currentDisplay = display;
    made->currentDrawable = drawable;
    Log::Info("window: frames shown by the changed part (GLX_MESA_copy_sub_buffer)");
    return made;
}

void GlxPartPresenter::Present(int x, int y, int width, int height, int frameHeight) {
    SDL_RenderFlush(renderer);
    if (width <= 0 || height <= 0)
        return;
    // GLX counts rows from the bottom; the copy flushes the drawing first.
    copySubBuffer(currentDisplay(), currentDrawable(), x, frameHeight - y - height, width, height);
}
