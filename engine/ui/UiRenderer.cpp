#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

void UiRenderer::PushClip(Rect rect) {
    if (!clipStack.empty()) {
        rect = Rect::Intersect(clipStack.back(), rect);
    }
    clipStack.push_back(rect);
    ApplyClip(&clipStack.back());
}

void UiRenderer::PopClip() {
    if (clipStack.empty()) {
        return;
    }
    clipStack.pop_back();
    ApplyClip(clipStack.empty() ? nullptr : &clipStack.back());
}

int UiRenderer::SliceCells(Rect source, SpriteBorder border, Rect dest, float borderScale, bool fillCenter,
                           Slice (&cells)[9]) {
    float left = border.left * borderScale, right = border.right * borderScale;
    float bottom = border.bottom * borderScale, top = border.top * borderScale;
    // A destination narrower than both borders squeezes them in proportion, as nine-slice does.
    if (left + right > dest.width && left + right > 0) {
        float f = dest.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > dest.height && bottom + top > 0) {
        float f = dest.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    // Edges on whole pixels: fractional ones blend a hairline seam where two slices meet.
    auto snap = [](float v) { return std::round(v); };
    float dx[4] = {snap(dest.x), snap(dest.x + left), snap(dest.xMax() - right), snap(dest.xMax())};
    float dy[4] = {snap(dest.y), snap(dest.y + bottom), snap(dest.yMax() - top), snap(dest.yMax())};
    for (int i = 1; i < 4; ++i) {
        dx[i] = std::max(dx[i], dx[i - 1]);
        dy[i] = std::max(dy[i], dy[i - 1]);
    }
    const float sx[4] = {source.x, source.x + border.left, source.xMax() - border.right, source.xMax()};
    const float sy[4] = {source.y, source.y + border.bottom, source.yMax() - border.top, source.yMax()};
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) {
                continue;
            }
            Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.width <= 0 || s.height <= 0 || d.width <= 0 || d.height <= 0) {
                continue;
            }
            cells[count++] = {s, d};
        }
    }
    return count;
}

void UiRenderer::DrawSliced(const Texture2D& texture, Rect source, SpriteBorder border, Rect dest, Color tint,
                            float borderScale, bool fillCenter) {
    Slice cells[9];
    int count = SliceCells(source, border, dest, borderScale, fillCenter, cells);
    for (int i = 0; i < count; ++i) {
        DrawTexture(texture, cells[i].source, cells[i].dest, tint);
    }
}

namespace {

// A point on the unit square's boundary in the direction of the angle.
Vector2 SquarePoint(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

} // namespace

void UiRenderer::DrawRadialFilled(const Texture2D* texture, Rect source, Rect dest, Color tint, float amount,
                                  int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || dest.width <= 0 || dest.height <= 0) {
        return;
    }
    const float quarter = Mathf::PI / 2;
    const float starts[4] = {-quarter, 0, quarter, Mathf::PI}; // bottom, right, top, left
    float start = starts[((origin % 4) + 4) % 4];
    float dir = clockwise ? -1.0f : 1.0f;
    float end = start + dir * amount * 2 * Mathf::PI;

    std::vector<float> angles{start};
    // Corners of the square lie at 45 + 90k degrees; the fan must pass through each one it sweeps.
    if (!clockwise) {
        for (float k = std::floor((start - quarter / 2) / quarter) + 1;; k += 1) {
            float corner = quarter / 2 + k * quarter;
            if (corner >= end)
                break;
            if (corner > start)
                angles.push_back(corner);
        }
    } else {
        for (float k = std::ceil((start - quarter / 2) / quarter) - 1;; k -= 1) {
            float corner = quarter / 2 + k * quarter;
            if (corner <= end)
                break;
            if (corner < start)
                angles.push_back(corner);
        }
    }
    angles.push_back(end);

    float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
    float th = texture ? static_cast<float>(texture->height()) : 1.0f;
    auto vertex = [&](Vector2 unit) {
        float fx = (unit.x + 1) / 2, fy = (unit.y + 1) / 2;
        UiVertex v;
        v.position = {dest.x + fx * dest.width, dest.y + fy * dest.height};
        v.uv = texture ? Vector2{(source.x + fx * source.width) / tw, (source.y + fy * source.height) / th}
                       : Vector2{fx, fy};
        v.color = tint;
        return v;
    };
    std::vector<UiVertex> vertices{vertex({0, 0})};
    for (float a : angles)
        vertices.push_back(vertex(SquarePoint(a)));
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    DrawTriangles(texture, vertices, indices);
}
