// The drawing contract between the widget tree and a backend. Coordinates are screen pixels with
// the origin at the bottom-left and y up; backends flip to their window's top-left origin.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

// One corner of a triangle: screen position, texture coordinate (0..1, v up from the texture's
// bottom row, like the texture's own rows) and a per-vertex tint.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::white();
};

// A line of text already broken and placed by the widget: the backend only rasterises it.
struct TextLine {
    std::string text; // UTF-8
    // Screen pixels: the line box; glyphs start at its left edge with their line top at yMax().
    // Its width is the measured width, so a backend draws the rendered line at its natural size.
    Rect rect;
};

struct TextRun {
    std::string fontPath; // a TrueType file
    int pixelSize = 0;    // font size in screen pixels
    std::vector<TextLine> lines;
};

class UiRenderer {
public:
    virtual ~UiRenderer() = default;

    // source: texture pixels, origin bottom-left (a sprite's rect); dest: screen pixels.
    // The tint multiplies the texture's colors, alpha included.
    virtual void DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) = 0;
    // Triangles (three indices each) over the vertices; texture may be null for flat color.
    virtual void DrawTriangles(const Texture2D* texture, const std::vector<UiVertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // rect is the text's own box (screen pixels); color is the final color, alpha included.
    virtual void DrawText(const TextRun& run, Rect rect, Color color) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;

    // Clipping nests: each pushed rectangle is intersected with the current one. The backend sees
    // the effective rectangle through ApplyClip.
    void PushClip(Rect rect);
    void PopClip();
    bool HasClip() const { return !clipStack.empty(); }
    // The effective clip; meaningful only while HasClip().
    Rect CurrentClip() const { return clipStack.empty() ? Rect{} : clipStack.back(); }
    // Makes clip (nullptr: none) the effective one at once: a recorded frame played back.
    void ReplayClip(const Rect* clip) {
        clipStack.clear();
        if (clip)
            clipStack.push_back(*clip);
        ApplyClip(clip);
    }

    // Nine-slice drawing on top of DrawTexture. border: texture pixels kept unstretched;
    // borderScale: screen pixels per texture pixel of the border. Borders shrink together when
    // dest is too small to hold them.
    // Every edge lands on a whole pixel, so neighbouring slices neither overlap nor leave a seam.
    virtual void DrawSliced(const Texture2D& texture, Rect source, SpriteBorder border, Rect dest, Color tint,
                            float borderScale, bool fillCenter = true);
    // Radial fill of 360 degrees as a triangle fan. origin: 0 bottom, 1 right, 2 top, 3 left;
    // amount 0..1 of the full turn.
    void DrawRadialFilled(const Texture2D* texture, Rect source, Rect dest, Color tint, float amount,
                          int origin, bool clockwise);

protected:
    // One cell of a nine-slice: texture pixels and the screen pixels they cover.
    struct Slice {
        Rect source;
        Rect dest;
    };
    // The cells DrawSliced draws, empty ones left out; returns how many of the nine were filled.
    static int SliceCells(Rect source, SpriteBorder border, Rect dest, float borderScale, bool fillCenter,
                          Slice (&cells)[9]);

    // clip == nullptr: no clipping. Called after every push and pop.
    virtual void ApplyClip(const Rect* clip) = 0;

private:
    std::vector<Rect> clipStack;
};
