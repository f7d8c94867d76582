#include "engine/ui/DrawList.h"

namespace {
bool SameVertex(const UiVertex& a, const UiVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}
bool SameText(const TextRun& a, const TextRun& b) {
    if (a.fontPath != b.fontPath || a.pixelSize != b.pixelSize || a.lines.size() != b.lines.size())
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        if (a.lines[i].text != b.lines[i].text || !(a.lines[i].rect == b.lines[i].rect))
            return false;
    }
    return true;
}
} // namespace

bool DrawList::Command::operator==(const Command& o) const {
    // The pointer is left out: a texture is known by its instance id, which is never reused.
    return kind == o.kind && textureId == o.textureId && textureVersion == o.textureVersion &&
           source == o.source && dest == o.dest && color == o.color && border == o.border &&
           borderScale == o.borderScale && fillCenter == o.fillCenter && first == o.first &&
           vertexCount == o.vertexCount && indexCount == o.indexCount;
}

void DrawList::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    texts.clear();
}

bool DrawList::SameAs(const DrawList& other) const {
    if (commands != other.commands || indices != other.indices || vertices.size() != other.vertices.size() ||
        texts.size() != other.texts.size())
        return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!SameVertex(vertices[i], other.vertices[i]))
            return false;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!SameText(texts[i], other.texts[i]))
            return false;
    }
    return true;
}

DrawList::Command& DrawList::Add(Kind kind, const Texture2D* texture) {
    Command& c = commands.emplace_back();
    c.kind = kind;
    c.texture = texture;
    if (texture) {
        c.textureId = texture->instanceId();
        c.textureVersion = texture->version();
    }
    return c;
}

void DrawList::DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) {
    Command& c = Add(Kind::Texture, &texture);
    c.source = source;
    c.dest = dest;
    c.color = tint;
}

void DrawList::DrawTriangles(const Texture2D* texture, const std::vector<UiVertex>& v,
                             const std::vector<int>& i) {
    Command& c = Add(Kind::Triangles, texture);
    c.first = static_cast<uint32_t>(vertices.size());
    c.vertexCount = static_cast<uint32_t>(v.size());
    c.indexCount = static_cast<uint32_t>(i.size());
    // Indices are kept relative to the command's own vertices, so equal draws compare equal.
    vertices.insert(vertices.end(), v.begin(), v.end());
    indices.insert(indices.end(), i.begin(), i.end());
}

void DrawList::DrawText(const TextRun& run, Rect rect, Color color) {
    Command& c = Add(Kind::Text, nullptr);
    c.first = static_cast<uint32_t>(texts.size());
    c.dest = rect;
    c.color = color;
    texts.push_back(run);
}

void DrawList::FillRect(Rect rect, Color color) {
    Command& c = Add(Kind::Fill, nullptr);
    c.dest = rect;
    c.color = color;
}

void DrawList::DrawSliced(const Texture2D& texture, Rect source, SpriteBorder border, Rect dest, Color tint,
                          float borderScale, bool fillCenter) {
    Command& c = Add(Kind::Sliced, &texture);
    c.source = source;
    c.dest = dest;
    c.color = tint;
    c.border = border;
    c.borderScale = borderScale;
    c.fillCenter = fillCenter;
}

void DrawList::ApplyClip(const Rect* clip) {
    Command& c = Add(clip ? Kind::Clip : Kind::NoClip, nullptr);
    if (clip)
        c.dest = *clip;
}

void DrawList::Replay(UiRenderer& target) const {
    size_t nextIndex = 0;
    std::vector<UiVertex> v;
    std::vector<int> i;
    for (const Command& c : commands) {
        switch (c.kind) {
        case Kind::Texture:
            target.DrawTexture(*c.texture, c.source, c.dest, c.color);
            break;
        case Kind::Triangles:
            v.assign(vertices.begin() + c.first, vertices.begin() + c.first + c.vertexCount);
            i.assign(indices.begin() + static_cast<std::ptrdiff_t>(nextIndex),
                     indices.begin() + static_cast<std::ptrdiff_t>(nextIndex + c.indexCount));
            nextIndex += c.indexCount;
            target.DrawTriangles(c.texture, v, i);
            break;
        case Kind::Text:
            target.DrawText(texts[c.first], c.dest, c.color);
            break;
        case Kind::Fill:
            target.FillRect(c.dest, c.color);
            break;
        case Kind::Sliced:
            target.DrawSliced(*c.texture, c.source, c.border, c.dest, c.color, c.borderScale, c.fillCenter);
            break;
        case Kind::Clip:
            target.ReplayClip(&c.dest);
            break;
        case Kind::NoClip:
            target.ReplayClip(nullptr);
            break;
        }
    }
}
