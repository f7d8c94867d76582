#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace {

Vector2 NativeSize(const Sprite& sprite) {
    float f = Image::REFERENCE_PIXELS_PER_UNIT / sprite.pixelsPerUnit();
    return {sprite.rect().width * f, sprite.rect().height * f};
}

// The part of r that a horizontal or vertical fill of amount f (0..1) shows; fromEnd fills from
// the right or the top.
Rect LinearFillPart(const Rect& r, Image::FillMethod method, bool fromEnd, float f) {
    if (method == Image::FillMethod::Horizontal) {
        return {fromEnd ? r.xMax() - r.width * f : r.x, r.y, r.width * f, r.height};
    }
    return {r.x, fromEnd ? r.yMax() - r.height * f : r.y, r.width, r.height * f};
}

} // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) {
        return;
    }
    Vector2 size = NativeSize(*sprite);
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

float Image::PreferredSize(int axis) const {
    if (!sprite) {
        return 0;
    }
    Vector2 size = NativeSize(*sprite);
    return axis == 0 ? size.x : size.y;
}

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect().width <= 0 || sprite->rect().height <= 0 ||
        r.width <= 0 || r.height <= 0) {
        return r;
    }
    float spriteRatio = sprite->rect().width / sprite->rect().height;
    float rectRatio = r.width / r.height;
    Rect out = r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y = r.y + (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x = r.x + (r.width - out.width) * pivot.x;
    }
    return out;
}

const Texture2D* Image::MaterialOutput(int width, int height) {
    std::shared_ptr<Texture2D> mainTexture = sprite ? sprite->texture() : nullptr;
    current.material = material;
    current.materialVersion = material->version();
    current.textures.clear();
    if (mainTexture)
        current.textures.emplace_back(mainTexture->instanceId(), mainTexture->version());
    material->ForEachTexture([this](const std::string&, const Texture2D& texture) {
        current.textures.emplace_back(texture.instanceId(), texture.version());
    });
    current.width = width;
    current.height = height;
    if (materialOutput && current == drawnFrom) {
        return materialOutput.get();
    }
    // A copy takes the sprite as its main texture, so one material can serve several images.
    Material pass = *material;
    if (mainTexture)
        pass.SetTexture("_MainTex", mainTexture);
    RenderTexture target(width, height);
    Graphics::Blit(target, pass);
    if (materialOutput && materialOutput->width() == width && materialOutput->height() == height) {
        // The same texture again, so the backend sends only the rows and keeps its copy.
        target.ReadPixels(*materialOutput, 0, 0, width, height, 0, 0);
    } else {
        materialOutput = target.ReadBackAndRelease();
        materialOutput->filterMode = mainTexture ? mainTexture->filterMode : FilterMode::Bilinear;
        materialOutput->wrapMode = TextureWrapMode::Clamp;
    }
    materialOutput->Apply();
    std::swap(drawnFrom, current);
    return materialOutput.get();
}

void Image::DropMaterialOutput() {
    materialOutput.reset();
    drawnFrom = {};
    current = {};
}

void Image::Draw(UiRenderer& renderer, const UiDrawContext& context) {
    Color tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0) {
        return;
    }
    const Texture2D* texture = sprite ? sprite->texture().get() : nullptr;
    Rect dest = DrawRect(context.screenRect);
    if (dest.width <= 0 || dest.height <= 0) {
        return;
    }
    Rect source = sprite ? sprite->rect() : Rect{};
    if (material) {
        int width = texture ? texture->width() : std::max(1, static_cast<int>(std::lround(dest.width)));
        int height = texture ? texture->height() : std::max(1, static_cast<int>(std::lround(dest.height)));
        if (!texture)
            source = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        texture = MaterialOutput(width, height);
    } else if (materialOutput) {
        DropMaterialOutput();
    }
    if (!texture) {
        if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
            renderer.DrawRadialFilled(nullptr, {}, dest, tint, fillAmount, fillOrigin, fillClockwise);
            return;
        }
        if (type == Type::Filled) {
            dest = LinearFillPart(dest, fillMethod, fillOrigin == 1, Mathf::Clamp01(fillAmount));
        }
        if (dest.width > 0 && dest.height > 0)
            renderer.FillRect(dest, tint);
        return;
    }
    switch (type) {
    case Type::Simple:
        renderer.DrawTexture(*texture, source, dest, tint);
        break;
    case Type::Sliced: {
        if (!sprite || !sprite->HasBorder()) {
            renderer.DrawTexture(*texture, source, dest, tint);
            break;
        }
        // Border pixels keep their native size in canvas units, scaled to the screen.
        float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        float borderScale =
            context.scale * REFERENCE_PIXELS_PER_UNIT / (sprite->pixelsPerUnit() * multiplier);
        renderer.DrawSliced(*texture, source, sprite->border(), dest, tint, borderScale, fillCenter);
        break;
    }
    case Type::Filled: {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0)
            break;
        if (fillMethod == FillMethod::Radial360) {
            renderer.DrawRadialFilled(texture, source, dest, tint, f, fillOrigin, fillClockwise);
        } else {
            bool fromEnd = fillOrigin == 1;
            renderer.DrawTexture(*texture, LinearFillPart(source, fillMethod, fromEnd, f),
                                 LinearFillPart(dest, fillMethod, fromEnd, f), tint);
        }
        break;
    }
    }
}
