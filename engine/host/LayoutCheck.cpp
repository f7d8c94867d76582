#include "engine/host/LayoutCheck.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {
// Half a pixel of rounding either way is not a fault; neither is a shared edge.
constexpr float TOLERANCE = 0.5f;
constexpr float MIN_OVERLAP = 2.0f;

std::string Describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
    return text;
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

// Whether a tap reaches the target at its middle or near one of its corners.
bool ReachedAnywhere(const EventSystem& events, const GameObject* object, const Rect& r) {
    const float dx = r.width * 0.1f, dy = r.height * 0.1f;
    const Vector2 points[] = {r.center(),
                              {r.x + dx, r.y + dy},
                              {r.xMax() - dx, r.y + dy},
                              {r.x + dx, r.yMax() - dy},
                              {r.xMax() - dx, r.yMax() - dy}};
    for (const Vector2& p : points) {
        GameObject* hit = events.RaycastTop(p);
        if (hit && IsWithin(hit, object))
            return true;
    }
    return false;
}

} // namespace

void LayoutCheck::Collect(GameObject* object, Rect clip, bool clipped, bool scrolled,
                          std::vector<Target>& out) {
    if (!object->activeInHierarchy() || object->IsMarkedForDestroy())
        return;
    auto* rect = object->GetComponent<RectTransform>();
    if (rect && object->GetComponent<RectMask2D>()) {
        Rect mask = rect->GetScreenRect();
        clip = clipped ? Rect::Intersect(clip, mask) : mask;
        clipped = true;
    }
    for (const auto& component : object->components()) {
        if (dynamic_cast<IScrollHandler*>(component.get()) || dynamic_cast<IDragHandler*>(component.get()))
            scrolled = true;
    }
    auto* button = object->GetComponent<Button>();
    auto* graphic = object->GetComponent<Graphic>();
    if (rect && button && button->isActiveAndEnabled() && button->IsInteractable() && graphic &&
        graphic->raycastTarget && CanvasGroup::GroupAlpha(object) > 0 && !object->name.empty()) {
        Rect visible = rect->GetScreenRect();
        if (clipped)
            visible = Rect::Intersect(visible, clip);
        if (visible.width >= 1 && visible.height >= 1)
            out.push_back({object, visible, scrolled});
    }
    for (auto& child : object->children())
        Collect(child.get(), clip, clipped, scrolled, out);
}

std::vector<std::string> LayoutCheck::Find(const Engine& engine, const EventSystem& events, int width,
                                           int height) {
    std::vector<Target> targets;
    for (auto& root : engine.roots())
        Collect(root.get(), {}, false, false, targets);
    std::vector<std::string> faults;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Rect window(0, 0, w, h);
    for (const Target& t : targets) {
        const Rect& r = t.visible;
        bool offScreen = r.xMax() <= 0 || r.yMax() <= 0 || r.x >= w || r.y >= h;
        if (t.scrolled || offScreen)
            continue;
        if (r.x < -TOLERANCE || r.y < -TOLERANCE || r.xMax() > w + TOLERANCE || r.yMax() > h + TOLERANCE)
            faults.push_back(t.object->name + " lies partly outside the window " + Describe(r));
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const Target& a = targets[i];
            const Target& b = targets[j];
            if (IsWithin(a.object, b.object) || IsWithin(b.object, a.object))
                continue;
            // Only what the window shows counts: a panel slid out of it hides nothing.
            Rect both = Rect::Intersect(Rect::Intersect(a.visible, b.visible), window);
            if (both.width <= MIN_OVERLAP || both.height <= MIN_OVERLAP)
                continue;
            // Which of the two a tap in the shared part reaches; neither: a layer above takes it.
            GameObject* hit = events.RaycastTop(both.center());
            bool toA = hit && IsWithin(hit, a.object);
            bool toB = hit && IsWithin(hit, b.object);
            if (!toA && !toB)
                continue;
            const Target& under = toA ? b : a;
            const Target& over = toA ? a : b;
            // A button that a page or sheet over it hides everywhere is out of play, not misplaced.
            if (!ReachedAnywhere(events, under.object, Rect::Intersect(under.visible, window)))
                continue;
            faults.push_back(under.object->name + " lies under " + over.object->name + " " + Describe(both));
        }
    }
    return faults;
}

std::vector<Vector2> LayoutCheck::ReachableButtons(const Engine& engine, const EventSystem& events,
                                                   int height) {
    std::vector<Target> targets;
    for (auto& root : engine.roots())
        Collect(root.get(), {}, false, false, targets);
    std::vector<Vector2> points;
    for (const Target& t : targets) {
        Vector2 centre = t.visible.center();
        GameObject* hit = events.RaycastTop(centre);
        if (hit && IsWithin(hit, t.object))
            points.push_back({centre.x, static_cast<float>(height) - centre.y});
    }
    return points;
}
