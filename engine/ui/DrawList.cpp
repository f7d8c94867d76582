#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
// The whole pixels around r, one more on every side: what rounding and filtering can reach.
Rect Outward(Rect r) {
    float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
    float x1 = std::ceil(r.xMax()) + 1, y1 = std::ceil(r.yMax()) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

bool DrawList::Command::operator==(const Command& o) const {
    // The pointer is left out: a texture is known by its instance id, which is never reused. So is
    // where the command's vertices or text stand: lists compared whole agree on that when they
    // agree on the commands before, and a command compared alone is compared with its own.
    return kind == o.kind && textureId == o.textureId && textureVersion == o.textureVersion &&
           source == o.source && dest == o.dest && color == o.color && border == o.border &&
           borderScale == o.borderScale && fillCenter == o.fillCenter && vertexCount == o.vertexCount &&
           indexCount == o.indexCount;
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

bool DrawList::SameCommand(size_t i, size_t firstIndex, const DrawList& other, size_t j,
                           size_t otherFirstIndex) const {
    const Command& c = commands[i];
    const Command& o = other.commands[j];
    if (!(c == o))
        return false;
    if (c.kind == Kind::Text)
        return SameText(texts[c.first], other.texts[o.first]);
    if (c.kind != Kind::Triangles)
        return true;
    for (uint32_t k = 0; k < c.vertexCount; ++k) {
        if (!SameVertex(vertices[c.first + k], other.vertices[o.first + k]))
            return false;
    }
    return std::equal(indices.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                      indices.begin() + static_cast<std::ptrdiff_t>(firstIndex + c.indexCount),
                      other.indices.begin() + static_cast<std::ptrdiff_t>(otherFirstIndex));
}

std::vector<size_t> DrawList::IndexStarts() const {
    std::vector<size_t> starts(commands.size());
    size_t next = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        starts[i] = next;
        if (commands[i].kind == Kind::Triangles)
            next += commands[i].indexCount;
    }
    return starts;
}

Rect DrawList::Bounds(const Command& c) const {
    switch (c.kind) {
    case Kind::Triangles: {
        if (c.vertexCount == 0)
            return {};
        Vector2 low = vertices[c.first].position, high = low;
        for (uint32_t k = 1; k < c.vertexCount; ++k) {
            const Vector2& p = vertices[c.first + k].position;
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    case Kind::Text: {
        // A rendered line can stand out of its measured box (its own height, overhanging
        // glyphs): a font size around it is room enough.
        const TextRun& run = texts[c.first];
        float x0 = c.dest.x, y0 = c.dest.y, x1 = c.dest.xMax(), y1 = c.dest.yMax();
        for (const TextLine& line : run.lines) {
            x0 = std::min(x0, line.rect.x);
            y0 = std::min(y0, line.rect.y);
            x1 = std::max(x1, line.rect.xMax());
            y1 = std::max(y1, line.rect.yMax());
        }
        auto pad = static_cast<float>(std::max(run.pixelSize, 0));
        return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    }
    default:
        return c.dest;
    }
}

DrawList::Change DrawList::ChangeFrom(const DrawList& before) const {
    Change change;
    bool started = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](Rect r, const std::optional<Rect>& clip) {
        if (clip)
            r = Rect::Intersect(r, *clip);
        if (!(r.width > 0 && r.height > 0))
            return; // nothing drawn, or not a number
        r = Outward(r);
        if (!started) {
            x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
            started = true;
        } else {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
        }
    };
    auto isClip = [](Kind k) { return k == Kind::Clip || k == Kind::NoClip; };
    auto clipOf = [](const Command& c) {
        return c.kind == Kind::Clip ? std::optional<Rect>(c.dest) : std::nullopt;
    };
    const std::vector<size_t> starts = IndexStarts(), startsBefore = before.IndexStarts();
    const size_t n = commands.size(), m = before.commands.size();
    // The same commands at the start and at the end; what lies between changed, or came, or went
    // (a widget scrolled into view).
    size_t head = 0;
    while (head < std::min(n, m) && SameCommand(head, starts[head], before, head, startsBefore[head]))
        ++head;
    size_t tail = 0;
    while (tail < std::min(n, m) - head &&
           SameCommand(n - 1 - tail, starts[n - 1 - tail], before, m - 1 - tail, startsBefore[m - 1 - tail]))
        ++tail;
    change.any = head < n || head < m;
    std::optional<Rect> clip; // in force at head, for both lists
    for (size_t i = 0; i < head; ++i) {
        if (isClip(commands[i].kind))
            clip = clipOf(commands[i]);
    }
    std::optional<Rect> clipBefore = clip;
    if (n == m) {
        // Command for command: a clip that moved bounds what it holds by its old and new place.
        for (size_t i = head; i < n - tail; ++i) {
            const Command& c = commands[i];
            const Command& b = before.commands[i];
            bool same = SameCommand(i, starts[i], before, i, startsBefore[i]);
            if (isClip(c.kind) || isClip(b.kind)) {
                // A clip that came or went lets what follows draw anywhere.
                if (!same && (c.kind != Kind::Clip || b.kind != Kind::Clip))
                    return change;
                if (!same) {
                    add(c.dest, std::nullopt);
                    add(b.dest, std::nullopt);
                }
                clip = clipOf(c);
                clipBefore = clipOf(b);
            } else if (!same) {
                add(Bounds(c), clip);
                add(before.Bounds(b), clipBefore);
            }
        }
    } else {
        // Commands came or went: each between the same ends counts, drawn under the clip at the
        // head; a clip among them could hold anything after it.
        for (size_t i = head; i < n - tail; ++i) {
            if (isClip(commands[i].kind))
                return change;
            add(Bounds(commands[i]), clip);
        }
        for (size_t i = head; i < m - tail; ++i) {
            if (isClip(before.commands[i].kind))
                return change;
            add(before.Bounds(before.commands[i]), clip);
        }
    }
    change.bounded = true;
    if (started)
        change.area = Rect(x0, y0, x1 - x0, y1 - y0);
    return change;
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
    Play(target, nullptr);
}

void DrawList::ReplayPart(UiRenderer& target, Rect area) const {
    Play(target, &area);
}

size_t DrawList::CoveredBefore(Rect area) const {
    auto contains = [](const Rect& outer, const Rect& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() &&
               outer.yMax() >= inner.yMax();
    };
    size_t covered = 0;
    bool clipped = false;
    Rect clip;
    for (size_t k = 0; k < commands.size(); ++k) {
        const Command& c = commands[k];
        if (c.kind == Kind::Clip || c.kind == Kind::NoClip) {
            clipped = c.kind == Kind::Clip;
            clip = c.dest;
        } else if (c.kind == Kind::Fill && c.color.ToColor32().a == 255 && contains(c.dest, area) &&
                   (!clipped || contains(clip, area)))
            covered = k; // an opaque fill over all of it (drawn on whole pixels, which cover area's)
    }
    return covered;
}

void DrawList::Play(UiRenderer& target, const Rect* area) const {
    // Drawing only a part: what an opaque fill over the whole part covers cannot show, nor can
    // what lies outside it.
    const size_t from = area ? CoveredBefore(*area) : 0;
    size_t nextIndex = 0;
    std::vector<UiVertex> v;
    std::vector<int> i;
    for (size_t k = 0; k < commands.size(); ++k) {
        const Command& c = commands[k];
        const size_t firstIndex = nextIndex;
        if (c.kind == Kind::Triangles)
            nextIndex += c.indexCount;
        bool clipping = c.kind == Kind::Clip || c.kind == Kind::NoClip;
        if (area && !clipping && (k < from || !Bounds(c).Overlaps(*area)))
            continue;
        switch (c.kind) {
        case Kind::Texture:
            target.DrawTexture(*c.texture, c.source, c.dest, c.color);
            break;
        case Kind::Triangles:
            v.assign(vertices.begin() + c.first, vertices.begin() + c.first + c.vertexCount);
            i.assign(indices.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                     indices.begin() + static_cast<std::ptrdiff_t>(firstIndex + c.indexCount));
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
