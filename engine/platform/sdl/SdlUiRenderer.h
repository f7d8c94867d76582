// Draws the widget tree with an SDL_Renderer: the same code for the window and the offscreen
// frame, so both backends give the same picture. Screen coordinates (origin bottom-left) are
// flipped to the renderer's top-left origin through WindowCoordinates.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_rect.h>

#include "engine/platform/WindowCoordinates.h"
#include "engine/platform/sdl/FrameLayers.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/ui/UiRenderer.h"

struct SDL_Surface;

class SdlUiRenderer : public UiRenderer {
public:
    explicit SdlUiRenderer(SDL_Renderer* renderer);
    ~SdlUiRenderer() override;

    // Starts a frame of the given size in pixels; with bounds (window pixels, rows from the top),
    // nothing is drawn outside them (a part of the frame drawn again).
    void BeginFrame(int width, int height, const SDL_Rect* bounds = nullptr);
    // Releases copies of textures and text lines that this frame did not draw (after a whole
    // frame; after a part, those drawn since the last whole frame stay).
    void EndFrame();

    void DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) override;
    void DrawTriangles(const Texture2D* texture, const std::vector<UiVertex>& vertices,
                       const std::vector<int>& indices) override;
    void DrawText(const TextRun& run, Rect rect, Color color) override;
    void FillRect(Rect rect, Color color) override;
    // A sliced image is put together once per size in a texture of its own and drawn with one
    // unscaled copy.
    void DrawSliced(const Texture2D& texture, Rect source, SpriteBorder border, Rect dest, Color tint,
                    float borderScale, bool fillCenter = true) override;

    TextureCache& GetTextureCache() { return textures; }
    // SDL's software renderer: it draws into memory that it keeps between frames.
    bool IsSoftware() const { return software; }
    // The software renderer's frame, for large scaled images drawn straight into it (ScaledCopy);
    // a window's is found without it.
    void SetFrameSurface(SDL_Surface* surface) { frameSurface = surface; }
    // Off: every image and fill goes through the renderer (to compare the two).
    void SetDirectScaling(bool on) { directScaling = on; }
    // Draws what waits to go straight into the frame; before reading the frame back.
    void Flush();

protected:
    void ApplyClip(const Rect* clip) override;

private:
    Rect ToWindow(Rect screen) const {
        return WindowCoordinates::ToWindow(screen, static_cast<float>(frameHeight));
    }

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    // An image made once from cells of a texture, each scaled to its place (cells placed from
    // 0,0) and tinted, kept while it is drawn every frame: the software renderer then copies it
    // unscaled and untinted, where scaling costs it temporary images on every draw.
    struct ComposedKey {
        const Texture2D* texture;
        uint64_t instanceId;
        uint64_t version;
        int filter;
        int width, height;
        uint32_t tint;            // RGBA, baked in
        std::vector<float> cells; // source and dest of each cell
        auto operator<=>(const ComposedKey&) const = default;
    };
    struct Composed {
        SDL_Texture* texture = nullptr;
        // Image pixels (rows from the top) that are all opaque: copied, not blended.
        SDL_Rect opaque{0, 0, 0, 0};
        bool coreKnown = false;
        bool used = false;
    };
    // The image of box's size, tinted; texture nullptr: a fill of the tint. nullptr when the image
    // would be too large or the renderer refuses it.
    const Composed* ComposedTexture(const Texture2D* texture, const Slice* cells, int count, Rect box,
                                    Color tint);
    // Draws a composed image onto box (screen pixels, whole, its size), its alpha times alpha.
    void DrawComposed(const Composed& image, Rect box, float alpha = 1);
    // The frame's surface when it can be drawn on directly: 32-bit RGB, drawn at its own pixels.
    SDL_Surface* FrameSurface() const;
    // Draws source (copy rows, from the top) of an untinted texture scaled onto box (screen pixels,
    // whole) straight into the frame with the next few; false when the renderer is to do it.
    bool DrawDirect(const Texture2D& texture, SDL_Rect source, Rect box, Color tint);
    // The same for an opaque fill of rect (window pixels).
    bool FillDirect(SDL_Rect rect, SDL_Color color);
    // rect (window pixels) cut to the frame surface and the renderer's clip.
    SDL_Rect VisibleOnFrame(const SDL_Surface& surface, SDL_Rect rect) const;
    // Copies source of image unscaled onto box (screen pixels, whole), tinted.
    void Blit(SDL_Texture* image, SDL_Rect source, Rect box, Color tint);
    void LogMemory();

    SDL_Renderer* renderer;
    TextureCache textures;
    std::map<ComposedKey, Composed> composed;
    std::map<std::tuple<std::string, int, std::string>, Line, std::less<>> lines; // font, size, text
    int frameWidth = 0;
    int frameHeight = 0;
    SDL_Surface* frameSurface = nullptr;
    FrameLayers layers; // drawn straight into the frame, in order, before anything else is drawn
    bool directScaling = true;
    bool software = false;  // the renderer draws into memory: reading an image back is cheap
    bool clipEmpty = false; // an empty clip hides everything; SDL would treat it as no clip
    bool bounded = false;   // the frame draws only inside bounds, which every clip keeps to
    SDL_Rect bounds{0, 0, 0, 0};
    // TINTARA_MEMORY_LOG: every ten seconds of drawing, a line of what the renderer and the heap hold.
    bool memoryLog = false;
    std::chrono::steady_clock::time_point nextMemoryLog{};
};
