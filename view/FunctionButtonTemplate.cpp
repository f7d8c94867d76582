#include "view/FunctionButtonTemplate.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "view/FunctionButton.h"
#include "view/PaletteArt.h"

namespace {

constexpr int DISC_PIXELS = 192;
constexpr float SHADOW_DROP = 0.04f;  // of the side, downwards
constexpr float SHADOW_SPREAD = 0.1f; // of the side, all round
constexpr float ICON_SHARE = 0.46f;   // of the side
constexpr float PRESS_SECONDS = 0.2f;
constexpr float PRESS_DEPTH = 0.1f; // the face shrinks by this share at the deepest point

} // namespace

GameObject* BuildFunctionButton(GameObject* parent, const std::string& name, const std::string& iconName,
                                Color face, float side, int distance, float duration) {
    GameObject* button = parent->CreateChild(name);
    auto* rt = button->AddComponent<RectTransform>();
    rt->sizeDelta = {side, side};

    auto disc = PaletteArt::RoundedRect(DISC_PIXELS, DISC_PIXELS / 2.0f);
    // A soft shadow: three widening, fainter discs under the face.
    for (int i = 0; i < 3; ++i) {
        GameObject* shadow = button->CreateChild("Shadow" + std::to_string(i));
        auto* srt = shadow->AddComponent<RectTransform>();
        float grow = side * SHADOW_SPREAD * static_cast<float>(i) / 2;
        srt->sizeDelta = {side + grow, side + grow};
        srt->anchoredPosition = {0, -side * SHADOW_DROP};
        auto* image = shadow->AddComponent<Image>();
        image->sprite = disc;
        image->color = Color(0, 0, 0, 0.10f - 0.03f * static_cast<float>(i));
        image->raycastTarget = false;
    }
    GameObject* faceObject = button->CreateChild("Face");
    auto* faceRect = faceObject->AddComponent<RectTransform>();
    faceRect->StretchToParent();
    auto* faceImage = faceObject->AddComponent<Image>();
    faceImage->sprite = disc;
    faceImage->color = face;
    GameObject* icon = faceObject->CreateChild("Icon");
    auto* iconRect = icon->AddComponent<RectTransform>();
    iconRect->sizeDelta = {side * ICON_SHARE, side * ICON_SHARE};
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->sprite = PaletteArt::Icon(iconName);
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    if (!iconImage->sprite) {
        icon->SetActive(false); // started without the packaged icons: the face alone
    }

    auto* function = button->AddComponent<FunctionButton>();
    function->distance = distance;
    function->duration = duration;
    auto* animator = button->AddComponent<Animator>();
    animator->AddState(FunctionButton::PRESS_STATE, PRESS_SECONDS, [faceRect](float t) {
        float s = 1.0f - PRESS_DEPTH * std::sin(Mathf::PI * t);
        faceRect->localScale = Vector3{s, s, 1};
    });
    auto* clickable = button->AddComponent<Button>();
    clickable->targetGraphic = faceImage;
    clickable->onPointerDown.AddListener([function] { function->OnTouchDown(); });
    return button;
}
