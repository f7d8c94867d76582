// A TrueType label: size, color, alignment, wrapping at the rectangle's width, and the sizes it
// needs, which layout groups and fitters ask for.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    std::string text;
    std::string font = FontCache::DefaultFont(); // a TrueType file; Bold picks the bold face of the default
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 40; // canvas units
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Width of the longest line without wrapping, in canvas units.
    float preferredWidth() const;
    // Height of all lines after wrapping at the current rectangle width.
    float preferredHeight() const;
    float GetPreferredHeight(float width) const;
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }

    // Lines as drawn at the given width.
    const TextLayout& GetLayout(float width) const;
    std::string FontPath() const;

    void Draw(UiRenderer& renderer, const UiDrawContext& context) override;

private:
    // A layout and what it was made from. Layout and drawing ask every frame, so a hit compares
    // in place and only a miss copies the text.
    struct LayoutCache {
        std::string text, font;
        int size = 0;
        float spacing = 0, width = 0;
        bool wrap = false;
        bool valid = false;
        TextLayout layout;
    };
    const TextLayout& Cached(LayoutCache& cache, bool wrap, float width) const;
    std::string_view FontPathView() const;

    mutable LayoutCache drawn;     // at the width last drawn or asked for
    mutable LayoutCache unwrapped; // for the preferred width
};
