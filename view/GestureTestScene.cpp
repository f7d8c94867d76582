#include "view/GestureTestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "view/GestureCountController.h"
#include "view/Theme.h"
#include "view/UIZoomImage.h"

namespace {

// Canvas units (the scaler maps 1080 of them to the window's width).
constexpr float TOP_BAR = 200;
constexpr float PANEL = 480;
constexpr float PICTURE_SIDE = 2048;

constexpr Color INK = Theme::INK;
constexpr Color MUTED = Theme::INK_SOFT;

// One cell of the top bar: a small caption over a value Text that scripts read by name.
Text* AddCount(GameObject* bar, int column, int columns, const std::string& caption,
               const std::string& name) {
    float width = 1080.0f / static_cast<float>(columns);
    float x = width * (static_cast<float>(column) + 0.5f) - 540.0f;
    UiBuild::AddText(bar, name + "Caption", {.position = {x, 44}, .size = {width, 50}}, caption, 28,
                     TextAnchor::MiddleCenter, MUTED);
    Text* value = UiBuild::AddText(bar, name, {.position = {x, -22}, .size = {width, 70}}, "0", 44,
                                   TextAnchor::MiddleCenter, INK);
    value->fontStyle = Text::FontStyle::Bold;
    return value;
}

Color32 Mix(Color base, Color ink, float amount) {
    auto channel = [amount](float b, float i) {
        float v = b + (i - b) * amount;
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {channel(base.r, ink.r), channel(base.g, ink.g), channel(base.b, ink.b), 255};
}

} // namespace

std::shared_ptr<Texture2D> MakeGestureTestPicture(int side) {
    auto texture = std::make_shared<Texture2D>(side, side);
    texture->name = "gesture_picture";
    texture->wrapMode = TextureWrapMode::Clamp;
    const int tile = std::max(side / 16, 8);
    const Color pastels[] = {
        {0.99f, 0.85f, 0.80f, 1}, {0.85f, 0.93f, 0.84f, 1}, {0.82f, 0.89f, 0.98f, 1},
        {0.99f, 0.95f, 0.78f, 1}, {0.91f, 0.85f, 0.97f, 1}, {0.80f, 0.94f, 0.94f, 1},
    };
    // How much ink each pixel of a tile has: a ring soft at its edges, and the tile's grid lines.
    std::vector<float> ink(static_cast<size_t>(tile) * tile);
    const float ring = static_cast<float>(tile) * 0.34f;
    const float half = static_cast<float>(tile) * 0.5f;
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            float fx = static_cast<float>(x) + 0.5f - half;
            float fy = static_cast<float>(y) + 0.5f - half;
            float d = std::fabs(std::sqrt(fx * fx + fy * fy) - ring);
            float amount = std::clamp(1.0f - (d - 2.0f) / 1.5f, 0.0f, 1.0f) * 0.85f;
            ink[static_cast<size_t>(y) * tile + x] = x == 0 || y == 0 ? std::max(amount, 0.35f) : amount;
        }
    }
    // Each of the six pastels with every ink amount that occurs, so the big loop only copies.
    std::vector<std::vector<Color32>> shaded(6, std::vector<Color32>(ink.size()));
    for (int p = 0; p < 6; ++p) {
        for (size_t i = 0; i < ink.size(); ++i)
            shaded[p][i] = Mix(pastels[p], INK, ink[i]);
    }
    const Color32 frame = Mix(INK, INK, 1);
    for (int y = 0; y < side; ++y) {
        Color32* row = texture->Row(y);
        int ty = y / tile;
        const size_t inTile = static_cast<size_t>(y % tile) * tile;
        for (int x = 0; x < side; ++x) {
            row[x] = shaded[(x / tile * 5 + ty * 3) % 6][inTile + x % tile];
        }
        // A dark frame round the picture.
        if (y < 12 || y >= side - 12) {
            std::fill(row, row + side, frame);
        } else {
            std::fill(row, row + std::min(12, side), frame);
            std::fill(row + std::max(0, side - 12), row + side, frame);
        }
    }
    texture->Apply();
    return texture;
}

void BuildGestureTestScene(Engine& engine) {
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();

    // The area that accepts fingers; it clips the zoomed picture so the bars stay readable.
    GameObject* zoneObject = root->CreateChild("pnlTouchZone");
    auto* zone = zoneObject->AddComponent<RectTransform>();
    zone->StretchToParent();
    zone->SetOffsetMin({0, PANEL});
    zone->SetOffsetMax({0, -TOP_BAR});
    zoneObject->AddComponent<RectMask2D>();
    // The backdrop only where the bars leave the screen uncovered: every full-screen fill costs.
    auto* backdrop = zoneObject->AddComponent<Image>();
    backdrop->color = Color(0.95f, 0.95f, 0.97f, 1);
    backdrop->raycastTarget = false;

    GameObject* zoomObject = zoneObject->CreateChild("uiZoomImage");
    UiBuild::Place(zoomObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {PICTURE_SIDE, PICTURE_SIDE}});
    auto* zoom = zoomObject->AddComponent<UIZoomImage>();
    zoom->touchZone = zone;
    zoom->initialScale = Vector3::one();
    zoom->recenterDuration = 0.3f;
    zoom->zoomDuration = 0.3f;

    GameObject* pictureObject = zoomObject->CreateChild("Picture");
    pictureObject->AddComponent<RectTransform>()->StretchToParent();
    auto texture = MakeGestureTestPicture();
    auto* picture = pictureObject->AddComponent<Image>();
    picture->sprite = Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});

    GameObject* mark = pictureObject->CreateChild("TapMark");
    UiBuild::Place(mark, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {36, 36}});
    auto* markImage = mark->AddComponent<Image>();
    markImage->color = Color(0.91f, 0.26f, 0.21f, 1);
    markImage->raycastTarget = false;
    mark->SetActive(false);

    GameObject* bar = root->CreateChild("TopBar");
    UiBuild::Place(bar, {{0.5f, 1}, {0.5f, 1}, {}, {1080, TOP_BAR}});
    auto* barImage = bar->AddComponent<Image>();
    barImage->color = Color::white();

    GameObject* panel = root->CreateChild("Panel");
    UiBuild::Place(panel, {{0.5f, 0}, {0.5f, 0}, {}, {1080, PANEL}});
    panel->AddComponent<Image>()->color = Color::white();
    // Swatch-like circles: the panel is where a palm or a stray finger lands.
    const Color swatches[] = {{0.91f, 0.26f, 0.21f, 1}, {1.0f, 0.6f, 0.0f, 1},    {0.99f, 0.85f, 0.2f, 1},
                              {0.3f, 0.69f, 0.31f, 1},  {0.13f, 0.59f, 0.95f, 1}, {0.61f, 0.15f, 0.69f, 1}};
    for (int i = 0; i < 6; ++i) {
        GameObject* swatch = panel->CreateChild("Swatch" + std::to_string(i));
        UiBuild::Place(swatch,
                       {{0.5f, 1}, {0.5f, 0.5f}, {(static_cast<float>(i) - 2.5f) * 160, -110}, {120, 120}});
        auto* image = swatch->AddComponent<Image>();
        image->color = swatches[i];
        image->raycastTarget = false;
    }

    auto* controller = root->AddComponent<GestureCountController>();
    controller->zoomImage = zoom;
    controller->tapMark = mark;
    zoom->gameController = controller;
    const int columns = 7;
    controller->clicksText = AddCount(bar, 0, columns, "taps", "Clicks");
    controller->zoomStartsText = AddCount(bar, 1, columns, "pinches", "ZoomStarts");
    controller->zoomChangesText = AddCount(bar, 2, columns, "zooms", "ZoomChanges");
    controller->dragEndsText = AddCount(bar, 3, columns, "drags", "DragEnds");
    controller->recenteredText = AddCount(bar, 4, columns, "recenters", "Recentered");
    controller->scaleText = AddCount(bar, 5, columns, "scale", "Scale");
    controller->positionText = AddCount(bar, 6, columns, "position", "Position");

    GameObject* button = panel->CreateChild("btnRecenter");
    UiBuild::Place(button, {{0.5f, 0}, {0.5f, 0}, {0, 70}, {420, 130}});
    button->AddComponent<Image>()->color = Color(0.25f, 0.45f, 0.85f, 1);
    button->AddComponent<Button>()->onClick.AddListener(
        [controller] { controller->OnButtonRecenterClicked(); });
    Text* label = UiBuild::AddText(button, "Label", {.position = {}, .size = {420, 130}}, "Recenter", 44,
                                   TextAnchor::MiddleCenter, Color::white());
    label->fontStyle = Text::FontStyle::Bold;
}
