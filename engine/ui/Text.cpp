#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

std::string_view Text::FontPathView() const {
    if (fontStyle == FontStyle::Bold && font == FontCache::DefaultFont()) {
        return FontCache::DefaultBoldFont();
    }
    if (fontStyle == FontStyle::Bold && font == FontCache::DEFAULT_FONT) {
        return FontCache::DEFAULT_BOLD_FONT;
    }
    return font;
}

std::string Text::FontPath() const {
    return std::string(FontPathView());
}

const TextLayout& Text::Cached(LayoutCache& cache, bool wrap, float width) const {
    std::string_view path = FontPathView();
    if (!cache.valid || cache.text != text || cache.font != path || cache.size != fontSize ||
        cache.spacing != lineSpacing || cache.width != width || cache.wrap != wrap) {
        cache.valid = false;
        cache.text = text;
        cache.font = path;
        cache.size = fontSize;
        cache.spacing = lineSpacing;
        cache.width = width;
        cache.wrap = wrap;
        cache.layout = TextGenerator::Layout(text, cache.font, fontSize, lineSpacing, wrap, width);
        cache.valid = true;
    }
    return cache.layout;
}

const TextLayout& Text::GetLayout(float width) const {
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Without wrapping the width changes nothing, so it is not part of the key.
    return Cached(drawn, wrap, wrap ? width : 0);
}

float Text::preferredWidth() const {
    return Cached(unwrapped, false, 0).width;
}

float Text::GetPreferredHeight(float width) const {
    return GetLayout(width).height();
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    return GetPreferredHeight(rt ? rt->rect().width : 0);
}

void Text::Draw(UiRenderer& renderer, const UiDrawContext& context) {
    Color tint = color;
    tint.a *= context.alpha;
    if (text.empty() || tint.a <= 0 || context.scale <= 0) {
        return;
    }
    const float scale = context.scale;
    const Rect& box = context.screenRect;
    float localWidth = box.width / scale, localHeight = box.height / scale;
    const TextLayout& layout = GetLayout(localWidth);
    size_t count = layout.lines.size();
    if (verticalOverflow == VerticalWrapMode::Truncate && layout.lineHeight > 0) {
        // Only whole lines that fit are shown.
        size_t fit = static_cast<size_t>(std::floor(localHeight / layout.lineHeight + 1e-4f));
        count = std::min(count, fit);
    }
    if (count == 0) {
        return;
    }
    float textHeight = layout.lineHeight * static_cast<float>(count);
    float top = box.yMax() - (box.height - textHeight * scale) * VerticalFractionFromTop(alignment);
    TextRun run;
    run.fontPath = FontPath();
    run.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    float hFraction = HorizontalFraction(alignment);
    for (size_t i = 0; i < count; ++i) {
        const auto& line = layout.lines[i];
        float w = line.width * scale;
        float h = layout.lineHeight * scale;
        float x = box.x + (box.width - w) * hFraction;
        float y = top - h * static_cast<float>(i + 1);
        run.lines.push_back({line.text, Rect{x, y, w, h}});
    }
    renderer.DrawText(run, box, tint);
}
