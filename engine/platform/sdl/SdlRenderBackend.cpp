#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/WindowCoordinates.h"

void SdlRenderBackend::AttachRenderer(SDL_Renderer* created) {
    renderer = created;
    uiRenderer = std::make_unique<SdlUiRenderer>(renderer);
}

bool SdlRenderBackend::IsSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's context is the current one on this thread.
    using GetString = const unsigned char* (*)(unsigned int name);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name)
        return false;
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (text.find(software) != std::string::npos)
            return true;
    }
    return false;
}

void SdlRenderBackend::ReleaseRenderer() {
    DropKeptFrame();
    uiRenderer.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

void SdlRenderBackend::KeepFrames(bool keep) {
    keepFrames = keep;
    // A graphics card shows a frame by swapping, in step with the display; a copy of a part would
    // tear. Without one, the copy is what saves the most.
    partPresenter =
        keep && !uiRenderer->IsSoftware() && IsSoftwareOpenGl(renderer) ? GlxPartPresenter::Create(renderer) : nullptr;
    if (!keep)
        DropKeptFrame();
}

bool SdlRenderBackend::PresentPart() {
    if (!partPresenter)
        return false;
    partPresenter->Present(drawnPart.x, drawnPart.y, drawnPart.w, drawnPart.h, GetHeight());
    drawnPart = {0, 0, 0, 0};
    return true;
}

void SdlRenderBackend::DropKeptFrame() {
    if (kept)
        SDL_DestroyTexture(kept);
    kept = nullptr;
    keptWidth = keptHeight = 0;
}

void SdlRenderBackend::BeginDraw() {
    Begin(nullptr);
}

void SdlRenderBackend::BeginDrawPart(Rect area) {
    Begin(&area);
}

void SdlRenderBackend::Begin(const Rect* area) {
    const int w = GetWidth(), h = GetHeight();
    intoKept = false;
    if (keepFrames && !uiRenderer->IsSoftware() && !partPresenter) {
        // A new size starts over, drawn straight to the window until a part is asked for: a
        // resize storm makes no texture per size (the renderer keeps a framebuffer for each).
        if (kept && (keptWidth != w || keptHeight != h))
            DropKeptFrame();
        if (!kept && area) {
            kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (kept) {
                keptWidth = w;
                keptHeight = h;
                SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
                area = nullptr; // it holds nothing yet
            }
        }
        if (kept && SDL_SetRenderTarget(renderer, kept) == 0)
            intoKept = true;
        else if (area) {
            DropKeptFrame();
            area = nullptr; // the window's own pixels are not kept
        }
    } else if (!keepFrames) {
        area = nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    if (!area) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        uiRenderer->BeginFrame(w, h);
        drawnPart = {0, 0, w, h};
        return;
    }
    // Whole pixels of the frame, rows from the top; a clear ignores the clip, a fill keeps to it.
    Rect window = WindowCoordinates::ToWindow(*area, static_cast<float>(h));
    int x0 = std::clamp(static_cast<int>(std::floor(window.x)), 0, w);
    int y0 = std::clamp(static_cast<int>(std::floor(window.y)), 0, h);
    int x1 = std::clamp(static_cast<int>(std::ceil(window.xMax())), 0, w);
    int y1 = std::clamp(static_cast<int>(std::ceil(window.yMax())), 0, h);
    SDL_Rect part{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &part);
    if (part.w > 0 && part.h > 0)
        SDL_RenderFillRect(renderer, &part);
    uiRenderer->BeginFrame(w, h, &part);
    // A frame drawn but not yet shown (none is, headless) is shown with this one.
    SDL_UnionRect(&drawnPart, &part, &drawnPart);
}

void SdlRenderBackend::EndDraw() {
    uiRenderer->EndFrame();
    if (!intoKept)
        return;
    intoKept = false;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, kept, nullptr, nullptr);
}

Result<std::vector<Color32>> SdlRenderBackend::ReadPixels() const {
    uiRenderer->Flush();
    int w = GetWidth();
    int h = GetHeight();
    std::vector<Color32> topDown(static_cast<size_t>(w) * h);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    }
    std::vector<Color32> bottomUp(topDown.size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(bottomUp.data() + static_cast<size_t>(WindowCoordinates::FlipRow(y, h)) * w,
                    topDown.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * sizeof(Color32));
    }
    // The frame is opaque; some renderers leave alpha undefined in the read-back.
    for (auto& p : bottomUp)
        p.a = 255;
    return bottomUp;
}
