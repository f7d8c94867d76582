// The developer scene that shows the number of every region of a numbered-region picture over the
// picture, read from the built-in resource "test/color_data", and keeps the numbers in place while
// the picture zooms.
#pragma once

#include <functional>
#include <string>

#include "coloring/ColorDataList.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "view/IGameController.h"

class GameObject;
class RectTransform;

class TestController : public IGameController {
public:
    static constexpr const char* COLOR_DATA_RESOURCE = "test/color_data";
    static constexpr float DEFAULT_HALF_IMAGE_SIZE = 1024;
    // Label sizes for numbers of one, two, and three or more characters, layout units.
    static const Vector2 OneCharSize;
    static const Vector2 TwoCharSize;
    static const Vector2 ThreeCharSize;

    // Scene references: makes one number label (a Text on its own object) under the given parent.
    std::function<GameObject*(GameObject* parent)> textTemplate;
    // The labels' container, a child of the zoomed picture at its center. It is scaled against the
    // zoom, so the labels keep their size while their positions follow the picture.
    RectTransform* textLayer = nullptr;

    ColorDataList colorDataList;

    void Start() override;

    void OnZoomChanged(float scale) override;
    void OnClicked(const PointerEventData&) override {}
    void OnStartZoom() override {}
    void OnStartDrag() override {}
    void OnEndDrag(float) override {}

    // A point on the 2048 x 2048 picture (y from the top) relative to its center, y up.
    static Vector2 NormalizePosition(Vector2 point);
    static Vector3 NormalizePosition(Vector3 point);
    static Vector2 LabelSize(const std::string& text);

    // Builds the labels of a parsed list (the scene's start does it with the resource).
    void BuildLabels();
    int GetLabelCount() const { return labelCount; }

private:
    int labelCount = 0;
};
