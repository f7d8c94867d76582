#include "menu/PageCardImage.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Texture2D.h"
#include "view/Util.h"

Result<DecodedImage> PageCardImage::Prepare(const std::vector<uint8_t>& bytes, Shape shape) {
    auto decoded = ImageCodec::Decode(bytes.data(), bytes.size(), MAX_DIMENSION);
    if (!decoded) {
        return Error{decoded.error()};
    }
    CutToShape(*decoded, shape);
    return std::move(decoded).value();
}

void PageCardImage::CutToShape(DecodedImage& image, Shape shape) {
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    // Centre crop to the frame's aspect, so the picture fills its frame without stretching.
    if (shape.aspect > 0) {
        int width = image.width;
        int height = image.height;
        if (static_cast<float>(width) / static_cast<float>(height) > shape.aspect) {
            width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * shape.aspect)));
        } else {
            height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / shape.aspect)));
        }
        if (width != image.width || height != image.height) {
            int x0 = (image.width - width) / 2;
            int y0 = (image.height - height) / 2;
            std::vector<Color32> cut(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (int y = 0; y < height; ++y) {
                const Color32* from = image.pixels.data() + static_cast<size_t>(y + y0) * image.width + x0;
                std::copy(from, from + width, cut.begin() + static_cast<ptrdiff_t>(y) * width);
            }
            image.pixels = std::move(cut);
            image.width = width;
            image.height = height;
        }
    }

    float radius = std::clamp(shape.cornerFraction, 0.0f, 0.5f) *
                   static_cast<float>(std::min(image.width, image.height));
    if (radius <= 0) {
        return;
    }
    const int reach = static_cast<int>(std::ceil(radius));
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    // Only the four corner squares change; every pixel there is scaled by its coverage.
    for (int y = 0; y < image.height; ++y) {
        bool nearRow = y < reach || y >= image.height - reach;
        if (!nearRow) {
            continue;
        }
        float py = static_cast<float>(y) + 0.5f;
        float cy = py < radius ? radius : (py > h - radius ? h - radius : py);
        Color32* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            if (x >= reach && x < image.width - reach) {
                x = image.width - reach - 1;
                continue;
            }
            float px = static_cast<float>(x) + 0.5f;
            float cx = px < radius ? radius : (px > w - radius ? w - radius : px);
            float dx = px - cx;
            float dy = py - cy;
            float outside = std::sqrt(dx * dx + dy * dy) - radius;
            float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            if (coverage < 1) {
                row[x].a = static_cast<uint8_t>(std::lround(static_cast<float>(row[x].a) * coverage));
            }
        }
    }
}

std::shared_ptr<Sprite> PageCardImage::MakeSprite(DecodedImage image) {
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    texture->SetPixels32(image.pixels);
    texture->filterMode = FilterMode::Bilinear;
    texture->Apply();
    return Util::CreateSprite(std::move(texture));
}
