#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRenderer.h"

namespace {

bool Visible(const GameObject* o) {
    return o->activeSelf() && !o->IsMarkedForDestroy();
}

// Sibling indices from the root down to the canvas's object, then the canvas's place among the
// object's components: comparing two of these compares tree order.
std::vector<int> TreeOrderKey(const Canvas* canvas) {
    std::vector<int> key;
    const GameObject* object = canvas->gameObject();
    const auto& components = object->components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == canvas)
            key.push_back(static_cast<int>(i));
    }
    for (const GameObject* o = object; o; o = o->parent())
        key.push_back(o->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// Whether the object hangs from one of the engine's roots, shown: a template's subtree built
// aside (its canvas enabled all the same) is not on the screen until it is attached.
bool InVisibleRoot(const Engine& engine, const GameObject* o) {
    while (o->parent())
        o = o->parent();
    if (!Visible(o))
        return false;
    for (const auto& root : engine.roots()) {
        if (root.get() == o)
            return true;
    }
    return false;
}

bool IsRootCanvas(const Canvas* canvas) {
    GameObject* p = canvas->gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// An object's transform to the screen and its rectangle in its own local units.
struct Placement {
    UiAffine affine;
    Rect local;
};

// Objects without a RectTransform take their parent's placement.
Placement PlaceInParent(const GameObject& object, const Placement& parent) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        return {parent.affine.Then(rt->LocalToParent(parent.local)), rt->RectIn(parent.local)};
    }
    return parent;
}

// Where a canvas's own object is placed from: its parent rectangle on the screen, or the origin.
Placement CanvasParentPlacement(const Canvas& canvas) {
    RectTransform* rt = canvas.GetComponent<RectTransform>();
    RectTransform* p = rt ? rt->parentRect() : nullptr;
    return p ? Placement{p->LocalToScreen(), p->rect()} : Placement{};
}

struct DrawState {
    UiRenderer& renderer;
    float canvasScale;
};

void DrawNode(GameObject* object, const Placement& parent, float alpha, DrawState& state) {
    if (!Visible(object)) {
        return;
    }
    Placement place = PlaceInParent(*object, parent);
    if (CanvasGroup* g = object->GetComponent<CanvasGroup>(); g && g->enabled()) {
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    if (alpha <= 0) {
        return; // nothing below can show
    }
    Rect screenRect = place.affine.Apply(place.local);
    RectMask2D* mask = object->GetComponent<RectMask2D>();
    bool clipping = mask && mask->enabled();
    if (clipping) {
        state.renderer.PushClip(screenRect);
    }
    bool culled = state.renderer.HasClip() && !state.renderer.CurrentClip().Overlaps(screenRect);
    if (!culled) {
        for (auto& c : object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled()) {
                UiDrawContext context{screenRect, alpha, place.affine.scale.x, state.canvasScale};
                g->Draw(state.renderer, context);
            }
        }
    }
    // Children of an empty clip cannot show either.
    if (!(clipping &&
          (state.renderer.CurrentClip().width <= 0 || state.renderer.CurrentClip().height <= 0))) {
        for (size_t i = 0; i < object->children().size(); ++i) {
            DrawNode(object->children()[i].get(), place, alpha, state);
        }
    }
    if (clipping) {
        state.renderer.PopClip();
    }
}

struct RaycastState {
    Vector2 point;
    std::vector<Graphic*>& hits;
};

void RaycastNode(GameObject* object, const Placement& parent, bool blocked, bool clipped,
                 RaycastState& state) {
    if (!Visible(object)) {
        return;
    }
    Placement place = PlaceInParent(*object, parent);
    if (CanvasGroup* g = object->GetComponent<CanvasGroup>(); g && g->enabled()) {
        blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
    }
    Rect screenRect = place.affine.Apply(place.local);
    auto inside = [&](const Rect& r) {
        return state.point.x >= r.x && state.point.x <= r.xMax() && state.point.y >= r.y &&
               state.point.y <= r.yMax();
    };
    if (RectMask2D* mask = object->GetComponent<RectMask2D>();
        mask && mask->enabled() && !inside(screenRect)) {
        clipped = true;
    }
    if (!blocked && !clipped && inside(screenRect)) {
        for (auto& c : object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled() && g->raycastTarget && g->IsRaycastLocationValid(state.point)) {
                state.hits.push_back(g);
            }
        }
    }
    if (clipped) {
        return; // a point outside a mask reaches nothing below it
    }
    for (size_t i = 0; i < object->children().size(); ++i) {
        RaycastNode(object->children()[i].get(), place, blocked, clipped, state);
    }
}

} // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    engine().GetExtension<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
    // Also sent on destruction, so a destroyed canvas is never listed.
    if (CanvasRegistry* registry = engine().FindExtension<CanvasRegistry>())
        registry->Remove(this);
}

float Canvas::scaleFactor() const {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::RunLayout() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    if (IsRootCanvas(this)) {
        float s = scaleFactor();
        if (s <= 0)
            s = 1;
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
        rt->localScale = {s, s, 1};
    }
    LayoutRebuilder::Rebuild(*gameObject());
}

void Canvas::Draw(UiRenderer& renderer) {
    DrawState state{renderer, scaleFactor()};
    GameObject* root = gameObject();
    DrawNode(root, CanvasParentPlacement(*this), CanvasGroup::GroupAlpha(root->parent()), state);
}

void Canvas::Raycast(Vector2 screenPos, std::vector<Graphic*>& out) const {
    std::vector<Graphic*> hits;
    RaycastState state{screenPos, hits};
    GameObject* root = gameObject();
    bool blocked = root->parent() && !CanvasGroup::GroupsAllowRaycast(root->parent());
    RaycastNode(root, CanvasParentPlacement(*this), blocked, false, state);
    out.insert(out.end(), hits.rbegin(), hits.rend());
}

std::vector<Canvas*> Canvas::FindAll(const Engine& engine) {
    std::vector<Canvas*> all;
    const CanvasRegistry* registry = engine.FindExtension<CanvasRegistry>();
    if (!registry)
        return all;
    for (Canvas* c : registry->GetEnabled()) {
        if (c->isActiveAndEnabled() && IsRootCanvas(c) && !c->gameObject()->IsMarkedForDestroy() &&
            InVisibleRoot(engine, c->gameObject())) {
            all.push_back(c);
        }
    }
    if (all.size() < 2)
        return all;
    // Sorting orders and the tree change without notice, so the order is worked out each time;
    // there are only ever a few root canvases.
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    keyed.reserve(all.size());
    for (Canvas* c : all)
        keyed.emplace_back(c, TreeOrderKey(c));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        all[i] = keyed[i].first;
    return all;
}

void Canvas::LayoutAll(const Engine& engine) {
    for (Canvas* c : FindAll(engine))
        c->RunLayout();
}

void Canvas::DrawAll(const Engine& engine, UiRenderer& renderer) {
    for (Canvas* c : FindAll(engine))
        c->Draw(renderer);
}
