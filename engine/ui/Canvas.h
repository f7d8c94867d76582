// The root of a widget tree. It sizes its rectangle to the screen through the canvas scaler,
// runs the layout of its subtree and draws it in sibling order: parents before children, later
// siblings on top. An enabled canvas is listed with its engine (CanvasRegistry), which is how the
// frame finds it. A canvas below another is drawn, hit and laid out as part of the outer one.
#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

class Engine;
class UiRenderer;
class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder = 0; // canvases draw in ascending order; equal ones by tree order

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit (from the CanvasScaler on this object, else 1).
    float scaleFactor() const;
    // Sizes the root rectangle to the screen and lays out the subtree (layout groups, fitters).
    void RunLayout();
    // Draws the active subtree: canvas-group alpha applied, masked subtrees clipped.
    void Draw(UiRenderer& renderer);
    // Raycast targets under the point, top-most first; appended to out.
    void Raycast(Vector2 screenPos, std::vector<Graphic*>& out) const;

    // Every active root canvas of the engine, in drawing order: ascending sortingOrder, then tree
    // order (depth first from the roots).
    static std::vector<Canvas*> FindAll(const Engine& engine);
    static void LayoutAll(const Engine& engine);
    static void DrawAll(const Engine& engine, UiRenderer& renderer);
};
