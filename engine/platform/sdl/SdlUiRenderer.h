// Draws the widget tree with an SDL_Renderer: the same code for the window and the offscreen
// frame, so both backends give the same picture. Screen coordinates (origin bottom-left) are
// flipped to the renderer's top-left origin through WindowCoordinates.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/platform/WindowCoordinates.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/ui/UiRenderer.h"

class SdlUiRenderer : public UiRenderer {
public:
    explicit SdlUiRenderer(SDL_Renderer* renderer);
    ~SdlUiRenderer() override;

    // Starts a frame of the given size in pixels.
    void BeginFrame(int width, int height);
    // Releases copies of textures and text lines that this frame did not draw.
    void EndFrame();

    void DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) override;
    void DrawTriangles(const Texture2D* texture, const std::vector<UiVertex>& vertices,
                       const std::vector<int>& indices) override;
    void DrawText(const TextRun& run, Rect rect, Color color) override;
    void FillRect(Rect rect, Color color) override;

    TextureCache& GetTextureCache() { return textures; }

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

    SDL_Renderer* renderer;
    TextureCache textures;
    std::map<std::tuple<std::string, int, std::string>, Line, std::less<>> lines; // font, size, text
    int frameWidth = 0;
    int frameHeight = 0;
    bool clipEmpty = false; // an empty clip hides everything; SDL would treat it as no clip
};
