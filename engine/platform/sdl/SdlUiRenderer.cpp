#include "engine/platform/sdl/SdlUiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/graphics/BandWorkers.h"
#include "engine/platform/sdl/OpaqueCore.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontFace.h"

namespace {
SDL_Color ToSdl(Color c) {
    Color32 b = c.ToColor32();
    return {b.r, b.g, b.b, b.a};
}

// True when every texel of the texture's columns x0..x1-1 and rows y0..y1-1 is the same one, given
// in texel.
bool UniformCell(const Texture2D& texture, int x0, int y0, int x1, int y1, Color32& texel) {
    texel = texture.Row(y0)[x0];
    for (int y = y0; y < y1; ++y) {
        const Color32* row = texture.Row(y);
        for (int x = x0; x < x1; ++x) {
            if (row[x].r != texel.r || row[x].g != texel.g || row[x].b != texel.b || row[x].a != texel.a)
                return false;
        }
    }
    return true;
}

// Destroys the textures of entries this frame did not use and clears the mark on the others.
template <typename Cache> void DropUnused(Cache& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace

SdlUiRenderer::SdlUiRenderer(SDL_Renderer* renderer)
    : renderer(renderer), textures(renderer), memoryLog(std::getenv("TINTARA_MEMORY_LOG") != nullptr) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlUiRenderer::~SdlUiRenderer() {
    for (auto& [key, line] : lines)
        SDL_DestroyTexture(line.texture);
    for (auto& [key, image] : composed)
        SDL_DestroyTexture(image.texture);
    // Text measurement shares the fonts; the program is done with text once its renderer goes.
    FontCache::Clear();
    while (TTF_WasInit() > 0)
        TTF_Quit();
}

void SdlUiRenderer::BeginFrame(int width, int height, const SDL_Rect* only) {
    layers.Clear();
    frameWidth = width;
    frameHeight = height;
    bounded = only != nullptr;
    if (only)
        bounds = *only;
    ApplyClip(nullptr);
}

void SdlUiRenderer::EndFrame() {
    Flush();
    // A part drawn again leaves out what lies outside it, which is still on screen: copies are let
    // go after whole frames only.
    if (bounded)
        return;
    textures.EndFrame();
    DropUnused(composed);
    DropUnused(lines);
    if (memoryLog)
        LogMemory();
}

void SdlUiRenderer::LogMemory() {
    auto now = std::chrono::steady_clock::now();
    if (now < nextMemoryLog)
        return;
    nextMemoryLog = now + std::chrono::seconds(10);
    auto mb = [](size_t bytes) { return std::to_string((bytes + (1 << 19)) >> 20); };
    size_t composedBytes = 0;
    for (const auto& [key, image] : composed)
        composedBytes += size_t{4} * static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
    size_t lineBytes = 0;
    for (const auto& [key, line] : lines)
        lineBytes += size_t{4} * static_cast<size_t>(line.width) * static_cast<size_t>(line.height);
    Heap::Stats heap = Heap::Read();
    Log::Info("memory: textures " + std::to_string(textures.Count()) + " (" + mb(textures.Bytes()) +
              " MB), composed " + std::to_string(composed.size()) + " (" + mb(composedBytes) +
              " MB), text lines " + std::to_string(lines.size()) + " (" + mb(lineBytes) + " MB), fonts " +
              std::to_string(FontCache::OpenCount()) + "; heap in use " + mb(heap.inUse) + " MB (mapped " +
              mb(heap.mapped) + " MB), free held " + mb(heap.freeHeld) + " MB; last trim " +
              std::to_string(static_cast<int>(heap.lastReleaseMs * 1000)) + " us");
}

void SdlUiRenderer::DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) {
    if (clipEmpty || dest.width <= 0 || dest.height <= 0 || tint.a <= 0)
        return;
    SDL_Texture* copy = textures.Get(texture);
    if (!copy)
        return;
    int x0 = std::clamp(static_cast<int>(std::lround(source.x)), 0, texture.width());
    int y0 = std::clamp(static_cast<int>(std::lround(source.y)), 0, texture.height());
    int x1 = std::clamp(static_cast<int>(std::lround(source.xMax())), 0, texture.width());
    int y1 = std::clamp(static_cast<int>(std::lround(source.yMax())), 0, texture.height());
    if (x1 <= x0 || y1 <= y0)
        return;
    // The software renderer scales through a temporary image the size of the destination: for a
    // zoomed picture that is many times the frame. Only the texels that can show are drawn.
    Rect frame(0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    Rect visible = Rect::Intersect(dest, HasClip() ? Rect::Intersect(frame, CurrentClip()) : frame);
    if (!(visible.width > 0 && visible.height > 0))
        return; // off the frame, or not a number
    if (visible.width < dest.width || visible.height < dest.height) {
        float perTexelX = dest.width / static_cast<float>(x1 - x0);
        float perTexelY = dest.height / static_cast<float>(y1 - y0);
        auto first = [](int from, float offset, float per) {
            return from + static_cast<int>(std::floor(offset / per));
        };
        auto last = [](int from, float offset, float per) {
            return from + static_cast<int>(std::ceil(offset / per));
        };
        int cx0 = std::max(x0, first(x0, visible.x - dest.x, perTexelX));
        int cx1 = std::min(x1, last(x0, visible.xMax() - dest.x, perTexelX));
        int cy0 = std::max(y0, first(y0, visible.y - dest.y, perTexelY));
        int cy1 = std::min(y1, last(y0, visible.yMax() - dest.y, perTexelY));
        if (cx1 <= cx0 || cy1 <= cy0)
            return;
        // Whole texels, so the part lands exactly where it sat in the whole.
        dest = Rect(dest.x + static_cast<float>(cx0 - x0) * perTexelX,
                    dest.y + static_cast<float>(cy0 - y0) * perTexelY,
                    static_cast<float>(cx1 - cx0) * perTexelX, static_cast<float>(cy1 - cy0) * perTexelY);
        x0 = cx0;
        x1 = cx1;
        y0 = cy0;
        y1 = cy1;
    }
    // Whole pixels on the screen: a scaled copy is made at exactly that size, so clipping it later
    // cannot shift its texels.
    float left = std::round(dest.x), bottom = std::round(dest.y);
    Rect box(left, bottom, std::round(dest.xMax()) - left, std::round(dest.yMax()) - bottom);
    if (box.width <= 0 || box.height <= 0)
        return;
    // The copy is top-down: texture row y is copy row height-1-y.
    SDL_Rect src{x0, texture.height() - y1, x1 - x0, y1 - y0};
    if (DrawDirect(texture, src, box, tint))
        return;
    Flush();
    Slice cell{Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0)),
               Rect(0, 0, box.width, box.height)};
    if (const Composed* image = ComposedTexture(&texture, &cell, 1, box, tint)) {
        DrawComposed(*image, box);
        return;
    }
    if (box.width == cell.source.width && box.height == cell.source.height) {
        Blit(copy, src, box, tint);
        return;
    }
    Rect window = ToWindow(dest);
    SDL_FRect dst{window.x, window.y, window.width, window.height};
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy, c.a);
    SDL_RenderCopyF(renderer, copy, &src, &dst);
}

SDL_Surface* SdlUiRenderer::FrameSurface() const {
    SDL_Surface* surface = frameSurface;
    if (!surface) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->w != frameWidth ||
        surface->h != frameHeight || surface->pitch % 4 != 0)
        return nullptr;
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->Rmask != 0xff0000 || format->Gmask != 0xff00 ||
        format->Bmask != 0xff)
        return nullptr;
    // Drawing coordinates must be the surface's own pixels.
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || logicalW != 0 || logicalH != 0 || viewport.x != 0 || viewport.y != 0 ||
        viewport.w != surface->w || viewport.h != surface->h)
        return nullptr;
    return surface;
}

SDL_Rect SdlUiRenderer::VisibleOnFrame(const SDL_Surface& surface, SDL_Rect rect) const {
    SDL_Rect frame{0, 0, surface.w, surface.h}, visible{0, 0, 0, 0};
    SDL_IntersectRect(&rect, &frame, &visible);
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_IntersectRect(&visible, &clip, &visible);
    }
    return visible;
}

bool SdlUiRenderer::DrawDirect(const Texture2D& texture, SDL_Rect source, Rect box, Color tint) {
    const int width = static_cast<int>(box.width), height = static_cast<int>(box.height);
    SDL_Color c = ToSdl(tint);
    if (!software || !directScaling || (width == source.w && height == source.h) || c.r != 255 ||
        c.g != 255 || c.b != 255 || c.a != 255 || SDL_GetRenderTarget(renderer))
        return false;
    SDL_Surface* surface = FrameSurface();
    if (!surface)
        return false;
    Rect window = ToWindow(box);
    SDL_Rect dest{static_cast<int>(window.x), static_cast<int>(window.y), width, height};
    SDL_Rect visible = VisibleOnFrame(*surface, dest);
    // Small images stay with the renderer, kept scaled between frames.
    if (static_cast<long>(visible.w) * visible.h < ScaledCopy::MIN_PIXELS_TO_SHARE)
        return false;
    layers.AddCopy(ScaledCopy(
        {texture.Data(), texture.width(), texture.height()}, source,
        {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h}, dest, visible,
        texture.filterMode == FilterMode::Point ? ScaledCopy::Filter::Nearest : ScaledCopy::Filter::Linear,
        true));
    return true;
}

bool SdlUiRenderer::FillDirect(SDL_Rect rect, SDL_Color color) {
    if (!software || !directScaling || color.a != 255 || SDL_GetRenderTarget(renderer))
        return false;
    SDL_Surface* surface = FrameSurface();
    if (!surface)
        return false;
    SDL_Rect visible = VisibleOnFrame(*surface, rect);
    if (static_cast<long>(visible.w) * visible.h < ScaledCopy::MIN_PIXELS_TO_SHARE)
        return false;
    layers.AddFill({static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h},
                   visible, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    return true;
}

void SdlUiRenderer::Flush() {
    if (layers.Empty())
        return;
    // What the renderer has queued lies under them.
    SDL_RenderFlush(renderer);
    layers.Draw(&BandWorkers::Instance());
}

void SdlUiRenderer::Blit(SDL_Texture* image, SDL_Rect source, Rect box, Color tint) {
    Rect window = ToWindow(box);
    SDL_Rect dst{static_cast<int>(window.x), static_cast<int>(window.y), static_cast<int>(window.width),
                 static_cast<int>(window.height)};
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(image, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(image, c.a);
    SDL_RenderCopy(renderer, image, &source, &dst);
}

void SdlUiRenderer::DrawSliced(const Texture2D& texture, Rect source, SpriteBorder border, Rect dest,
                               Color tint, float borderScale, bool fillCenter) {
    if (clipEmpty || tint.a <= 0)
        return;
    Slice cells[9];
    int count = SliceCells(source, border, dest, borderScale, fillCenter, cells);
    if (count == 0)
        return;
    Flush();
    // The cells' edges are whole pixels; their union's box is where the image lands.
    float left = cells[0].dest.x, bottom = cells[0].dest.y;
    float right = cells[0].dest.xMax(), top = cells[0].dest.yMax();
    for (int i = 1; i < count; ++i) {
        left = std::min(left, cells[i].dest.x);
        bottom = std::min(bottom, cells[i].dest.y);
        right = std::max(right, cells[i].dest.xMax());
        top = std::max(top, cells[i].dest.yMax());
    }
    Rect box(left, bottom, right - left, top - bottom);
    Rect frame(0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    Rect visible = Rect::Intersect(box, HasClip() ? Rect::Intersect(frame, CurrentClip()) : frame);
    if (!(visible.width > 0 && visible.height > 0))
        return;
    for (int i = 0; i < count; ++i)
        cells[i].dest =
            Rect(cells[i].dest.x - box.x, cells[i].dest.y - box.y, cells[i].dest.width, cells[i].dest.height);
    if (const Composed* image = ComposedTexture(&texture, cells, count, box, tint)) {
        DrawComposed(*image, box);
        return;
    }
    for (int i = 0; i < count; ++i)
        DrawTexture(
            texture, cells[i].source,
            Rect(cells[i].dest.x + box.x, cells[i].dest.y + box.y, cells[i].dest.width, cells[i].dest.height),
            tint);
}

const SdlUiRenderer::Composed* SdlUiRenderer::ComposedTexture(const Texture2D* texture, const Slice* cells,
                                                              int count, Rect box, Color tint) {
    // Larger images are left to the renderer: they would cost more memory than they save.
    constexpr float LARGEST = 4096;
    if (box.width > LARGEST || box.height > LARGEST)
        return nullptr;
    // A hardware renderer scales and tints as it draws, so composing saves it nothing; and its
    // render targets cost memory that outlives them: SDL keeps one framebuffer per target size,
    // which holds on to the last texture drawn into it, so every new size kept an image for good.
    if (!software)
        return nullptr;
    const int width = static_cast<int>(box.width), height = static_cast<int>(box.height);
    SDL_Color c = ToSdl(tint);
    ComposedKey key{texture,
                    texture ? texture->instanceId() : 0,
                    texture ? texture->version() : 0,
                    texture ? static_cast<int>(texture->filterMode) : -1,
                    width,
                    height,
                    (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a,
                    {}};
    key.cells.reserve(static_cast<size_t>(count) * 8);
    for (int i = 0; i < count; ++i)
        key.cells.insert(key.cells.end(),
                         {cells[i].source.x, cells[i].source.y, cells[i].source.width, cells[i].source.height,
                          cells[i].dest.x, cells[i].dest.y, cells[i].dest.width, cells[i].dest.height});
    // The texture's own copy stays too (and current): the next new size is made from it.
    SDL_Texture* copy = texture ? textures.Get(*texture) : nullptr;
    if (texture && !copy)
        return nullptr;
    auto it = composed.find(key);
    if (it != composed.end()) {
        Composed& image = it->second;
        image.used = true;
        // Looked for once the image is drawn again: an image made for one frame (a picture being
        // pinched) is not worth reading back.
        if (!image.coreKnown) {
            image.coreKnown = true;
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            if (texture && software && width * height >= 1024 &&
                SDL_SetRenderTarget(renderer, image.texture) == 0) {
                image.opaque = OpaqueCore(renderer, width, height);
                SDL_SetRenderTarget(renderer, previous);
            }
        }
        return &image;
    }
    // ARGB like the frame: an untinted copy between the two is the software renderer's fastest
    // blend.
    // A fill has no alpha of its own: its alpha applies to the whole, which blends fastest.
    SDL_Texture* image =
        SDL_CreateTexture(renderer, texture ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!image)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, image) != 0) {
        SDL_DestroyTexture(image);
        return nullptr;
    }
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // A fill is its color throughout; cells start from clear.
    if (texture)
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    else
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    // One cell over the whole image writes every pixel.
    bool covered = count == 1 && cells[0].dest.x == 0 && cells[0].dest.y == 0 &&
                   cells[0].dest.width == box.width && cells[0].dest.height == box.height;
    if (!texture || !covered)
        SDL_RenderClear(renderer);
    SDL_Rect opaqueCell{0, 0, 0, 0};
    if (copy) {
        // The cells' pixels go in tinted but unblended; blending applies once, when the whole is drawn.
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(copy, c.a);
        for (int i = 0; i < count; ++i) {
            const Slice& cell = cells[i];
            int x0 = std::clamp(static_cast<int>(std::lround(cell.source.x)), 0, texture->width());
            int y0 = std::clamp(static_cast<int>(std::lround(cell.source.y)), 0, texture->height());
            int x1 = std::clamp(static_cast<int>(std::lround(cell.source.xMax())), 0, texture->width());
            int y1 = std::clamp(static_cast<int>(std::lround(cell.source.yMax())), 0, texture->height());
            if (x1 <= x0 || y1 <= y0)
                continue;
            SDL_Rect src{x0, texture->height() - y1, x1 - x0, y1 - y0};
            // Rows from the top of the image: dest y counts up from its bottom.
            SDL_Rect dst{static_cast<int>(cell.dest.x), height - static_cast<int>(cell.dest.yMax()),
                         static_cast<int>(cell.dest.width), static_cast<int>(cell.dest.height)};
            // A flat cell stretched (a sliced image's middle, most of a card at a large size) gives
            // its texel tinted as the copy tints it, channel * tint / 255: a fill is the same pixels
            // without the scaling, which costs the software renderer most of a new size's first frame.
            // Sliced sprites only: a picture's pixels may be changing ahead of its upload.
            Color32 texel;
            if (count > 1 && dst.w * dst.h > src.w * src.h && UniformCell(*texture, x0, y0, x1, y1, texel)) {
                const auto alpha = static_cast<Uint8>(texel.a * c.a / 255);
                SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(texel.r * c.r / 255),
                                       static_cast<Uint8>(texel.g * c.g / 255),
                                       static_cast<Uint8>(texel.b * c.b / 255), alpha);
                SDL_RenderFillRect(renderer, &dst);
                // The largest opaque flat cell (a card's middle) is copied, not blended, from the
                // first draw on: a new size's first frame need not read the image back for it.
                if (alpha == 255 && dst.w * dst.h > opaqueCell.w * opaqueCell.h)
                    opaqueCell = dst;
                continue;
            }
            SDL_RenderCopy(renderer, copy, &src, &dst);
        }
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    }
    Composed made{image, opaqueCell, opaqueCell.w > 0 && opaqueCell.h > 0, true};
    SDL_SetRenderTarget(renderer, previous);
    return &composed.emplace(std::move(key), made).first->second;
}

void SdlUiRenderer::DrawComposed(const Composed& image, Rect box, float alpha) {
    Rect window = ToWindow(box);
    const int x = static_cast<int>(window.x), y = static_cast<int>(window.y);
    const int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
    SDL_SetTextureColorMod(image.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(image.texture, ToSdl(Color(1, 1, 1, alpha)).a);
    const SDL_Rect& core = image.opaque;
    if (core.w <= 0 || core.h <= 0 || alpha < 1) {
        SDL_Rect all{0, 0, w, h};
        SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(renderer, image.texture, &all, &dst);
        return;
    }
    // Blending an opaque pixel gives the pixel: the core is copied, the ring around it blended.
    auto copy = [&](SDL_Rect part) {
        if (part.w <= 0 || part.h <= 0)
            return;
        SDL_Rect dst{x + part.x, y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer, image.texture, &part, &dst);
    };
    copy({0, 0, w, core.y});
    copy({0, core.y + core.h, w, h - core.y - core.h});
    copy({0, core.y, core.x, core.h});
    copy({core.x + core.w, core.y, w - core.x - core.w, core.h});
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
    copy(core);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
}

void SdlUiRenderer::DrawTriangles(const Texture2D* texture, const std::vector<UiVertex>& vertices,
                                  const std::vector<int>& indices) {
    if (clipEmpty || vertices.empty() || indices.size() < 3)
        return;
    Flush();
    SDL_Texture* copy = texture ? textures.Get(*texture) : nullptr;
    if (texture && !copy)
        return;
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const UiVertex& v : vertices) {
        // v counts up from the bottom row; the copy is top-down.
        Vector2 at = WindowCoordinates::ToWindow(v.position, static_cast<float>(frameHeight));
        out.push_back({{at.x, at.y}, ToSdl(v.color), {v.uv.x, 1 - v.uv.y}});
    }
    std::vector<int> valid;
    valid.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        bool inRange = true;
        for (size_t k = 0; k < 3; ++k) {
            inRange = inRange && indices[i + k] >= 0 && indices[i + k] < static_cast<int>(vertices.size());
        }
        if (inRange)
            valid.insert(valid.end(), indices.begin() + static_cast<long>(i),
                         indices.begin() + static_cast<long>(i) + 3);
    }
    if (copy) {
        SDL_SetTextureColorMod(copy, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy, 255);
    }
    SDL_RenderGeometry(renderer, copy, out.data(), static_cast<int>(out.size()), valid.data(),
                       static_cast<int>(valid.size()));
}

void SdlUiRenderer::DrawText(const TextRun& run, Rect /*rect*/, Color color) {
    if (clipEmpty || color.a <= 0)
        return;
    const FontFace* face = run.pixelSize > 0 ? FontCache::Get(run.fontPath, run.pixelSize) : nullptr;
    TTF_Font* font = face ? face->font : nullptr;
    if (!font)
        return;
    Flush();
    SDL_Color c = ToSdl(color);
    for (const TextLine& textLine : run.lines) {
        if (textLine.text.empty())
            continue;
        // Looked up by reference: a line drawn every frame costs no copy of its strings.
        auto it = lines.find(std::tie(run.fontPath, run.pixelSize, textLine.text));
        if (it == lines.end()) {
            // Rendered white once, tinted per draw: a color change does not rasterise again.
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, textLine.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface)
                continue;
            Line line;
            line.texture = SDL_CreateTextureFromSurface(renderer, surface);
            line.width = surface->w;
            line.height = surface->h;
            SDL_FreeSurface(surface);
            if (!line.texture)
                continue;
            SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            it = lines.emplace(std::make_tuple(run.fontPath, run.pixelSize, textLine.text), line).first;
        }
        Line& line = it->second;
        line.used = true;
        SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(line.texture, c.a);
        Rect box = ToWindow(textLine.rect);
        SDL_FRect dst{box.x, box.y, static_cast<float>(line.width), static_cast<float>(line.height)};
        SDL_RenderCopyF(renderer, line.texture, nullptr, &dst);
    }
}

void SdlUiRenderer::FillRect(Rect rect, Color color) {
    if (clipEmpty || rect.width <= 0 || rect.height <= 0 || color.a <= 0)
        return;
    SDL_Color c = ToSdl(color);
    // Edges on whole pixels: the renderer truncates a fractional position and size apart, which
    // leaves a row uncovered under a bar whose top falls between pixels (a scaled canvas).
    Rect window = ToWindow(rect);
    float windowLeft = std::round(window.x), windowTop = std::round(window.y);
    SDL_FRect r{windowLeft, windowTop, std::round(window.xMax()) - windowLeft,
                std::round(window.yMax()) - windowTop};
    // As the renderer takes it: whole pixels, at least one each way.
    constexpr float FAR = 1e7f;
    if (std::fabs(r.x) < FAR && std::fabs(r.y) < FAR && r.w < FAR && r.h < FAR &&
        FillDirect({static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                    std::max(static_cast<int>(r.h), 1)},
                   c))
        return;
    Flush();
    if (c.a < 255) {
        // A translucent fill (a dialog's backdrop covers the frame) blends fastest as an opaque
        // image of its color drawn with the fill's alpha, made once for any alpha.
        float left = std::round(rect.x), bottom = std::round(rect.y);
        Rect box(left, bottom, std::round(rect.xMax()) - left, std::round(rect.yMax()) - bottom);
        Rect frame(0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
        Rect visible = Rect::Intersect(box, HasClip() ? Rect::Intersect(frame, CurrentClip()) : frame);
        if (!(visible.width > 0 && visible.height > 0))
            return;
        // Only the part that shows: a fill far larger than the frame must not make a huge image.
        Color opaque(color.r, color.g, color.b, 1);
        if (const Composed* image = ComposedTexture(nullptr, nullptr, 0, visible, opaque)) {
            DrawComposed(*image, visible, color.a);
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &r);
}

void SdlUiRenderer::ApplyClip(const Rect* clip) {
    if (!clip) {
        clipEmpty = bounded && (bounds.w <= 0 || bounds.h <= 0);
        SDL_RenderSetClipRect(renderer, bounded && !clipEmpty ? &bounds : nullptr);
        return;
    }
    int x0 = static_cast<int>(std::lround(clip->x));
    int x1 = static_cast<int>(std::lround(clip->xMax()));
    Rect window = ToWindow(*clip);
    int top = static_cast<int>(std::lround(window.y));
    int bottom = static_cast<int>(std::lround(window.yMax()));
    if (bounded) {
        x0 = std::max(x0, bounds.x);
        x1 = std::min(x1, bounds.x + bounds.w);
        top = std::max(top, bounds.y);
        bottom = std::min(bottom, bounds.y + bounds.h);
    }
    clipEmpty = x1 <= x0 || bottom <= top;
    if (clipEmpty)
        return;
    SDL_Rect r{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer, &r);
}
