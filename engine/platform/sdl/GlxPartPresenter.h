// Shows a part of an OpenGL window's frame on X11, where Mesa's GLX offers it (the copy of a
// rectangle of the back buffer to the window, GLX_MESA_copy_sub_buffer). No buffers are swapped,
// so the back buffer keeps the whole frame for the next one to draw over, and only the pixels that
// changed are sent to the window: on a software rasterizer, a swap and a copy of a kept frame cost
// more than most frames' drawing.
#pragma once

#include <memory>

struct SDL_Renderer;

class GlxPartPresenter {
public:
    // nullptr where the renderer is not SDL's OpenGL one on X11, or GLX lacks the copy.
    static std::unique_ptr<GlxPartPresenter> Create(SDL_Renderer* renderer);

    // Runs the renderer's queued drawing and copies the rectangle (window pixels, rows from the
    // top) of the frame height pixels high to the window.
    void Present(int x, int y, int width, int height, int frameHeight);

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();

    GlxPartPresenter() = default;

    SDL_Renderer* renderer = nullptr;
    CopySubBuffer copySubBuffer = nullptr;
    CurrentDisplay currentDisplay = nullptr;
    CurrentDrawable currentDrawable = nullptr;
};
