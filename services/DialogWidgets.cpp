#include "services/DialogWidgets.h"
#include "services/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "services/DialogManager.h"
#include "services/DialogSprites.h"
#include "services/NormalButtonController.h"
#include "services/UiKit.h"

namespace DialogWidgets {

namespace {

float EaseOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

enum class Trigger { DialogState, IsDisplay };

void AddAnimator(GameObject& dialog, Trigger trigger) {
    auto* group = dialog.GetComponent<CanvasGroup>();
    if (!group) {
        group = dialog.AddComponent<CanvasGroup>();
    }
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* animator = dialog.AddComponent<Animator>();
    animator->AddState("Hidden", 0, [group](float) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    });
    // Opacity only: moving or scaling a sliced card puts its slices on fractional pixels, where
    // the renderer leaves hairlines between them.
    animator->AddState("Show", SHOW_SECONDS, [group](float t) {
        group->alpha = EaseOutCubic(t);
        group->blocksRaycasts = true;
        group->interactable = true;
    });
    animator->AddState("Hide", HIDE_SECONDS, [group](float t) {
        group->alpha = 1 - EaseOutCubic(t);
        group->blocksRaycasts = false;
        group->interactable = false;
    });
    animator->SetDefaultState("Hidden");
    if (trigger == Trigger::DialogState) {
        animator->AddTransition("*", "Show", [](const Animator& a) {
            return a.GetInteger(DialogManager::DIALOG_STATE) == DialogManager::DIALOG_STATE_SHOW;
        });
        animator->AddTransition("Show", "Hide", [](const Animator& a) {
            return a.GetInteger(DialogManager::DIALOG_STATE) == DialogManager::DIALOG_STATE_HIDE;
        });
    } else {
        animator->AddTransition("*", "Show",
                                [](const Animator& a) { return a.GetBool(DialogManager::IS_DISPLAY); });
        animator->AddTransition("Show", "Hide",
                                [](const Animator& a) { return !a.GetBool(DialogManager::IS_DISPLAY); });
    }
}

} // namespace

GameObject* AddRect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                    Vector2 position, Vector2 size) {
    return UiBuild::Child(&parent, name, {anchor, pivot, position, size});
}

GameObject* AddStretched(GameObject& parent, const std::string& name) {
    return UiBuild::StretchedChild(&parent, name);
}

Image* AddRoundedImage(GameObject& object, Color color, int radius) {
    auto* image = object.AddComponent<Image>();
    image->sprite = DialogSprites::RoundedRect(radius, color.ToColor32());
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = DialogSprites::DETAIL;
    return image;
}

void AddCard(GameObject& object, int radius) {
    GameObject* shadow = AddStretched(object, "Shadow");
    auto* shadowRect = GetRectTransform(shadow);
    float blur = static_cast<float>(SHADOW_BLUR);
    shadowRect->SetOffsetMin({-blur, -blur - SHADOW_DROP});
    shadowRect->SetOffsetMax({blur, blur - SHADOW_DROP});
    auto* shadowImage = shadow->AddComponent<Image>();
    shadowImage->sprite = DialogSprites::Shadow(radius, SHADOW_BLUR, SHADOW.ToColor32());
    shadowImage->type = Image::Type::Sliced;
    shadowImage->raycastTarget = false;
    GameObject* background = AddStretched(object, "Background");
    AddRoundedImage(*background, CARD, radius);
}

Button* AddPillButton(GameObject& parent, const std::string& name, const std::string& labelName,
                      const std::string& caption, bool primary, Vector2 anchor, Vector2 position,
                      Vector2 size, Text** label) {
    GameObject* object = AddRect(parent, name, anchor, {0.5f, 0.5f}, position, size);
    int radius = static_cast<int>(std::min(size.x, size.y) / 2);
    AddRoundedImage(*object, primary ? ACCENT : QUIET, radius);
    auto* button = object->AddComponent<Button>();
    GameObject* text = AddStretched(*object, labelName);
    Text* caption_ =
        UiKit::Label(text, caption, {44, primary ? ACCENT_TEXT : INK, TextAnchor::MiddleCenter, true, 1.1f});
    if (label) {
        *label = caption_;
    }
    AddPressEffect(*object);
    return button;
}

void AddPressEffect(GameObject& buttonObject) {
    // A quick darkening and back; the button keeps its place and size (see the dialogs' fade).
    Image* image = buttonObject.GetComponent<Image>();
    Color base = image ? image->color : Color::white();
    auto* animator = buttonObject.AddComponent<Animator>();
    animator->AddState(NormalButtonController::BUTTON_ANIMATION, 0.2f, [image, base](float t) {
        if (image) {
            float shade = t >= 1 ? 1 : 1 - 0.14f * std::sin(Mathf::PI * t);
            image->color = Color(base.r * shade, base.g * shade, base.b * shade, base.a);
        }
    });
    auto* controller = buttonObject.AddComponent<NormalButtonController>();
    if (auto* button = buttonObject.GetComponent<Button>()) {
        button->onPointerDown.AddListener([controller] { controller->OnTouchDown(); });
        // Under the mouse the button takes the theme's hover tint; the press effect ends on its own color.
        button->onHover.AddListener([image, base](bool over) {
            if (image)
                image->color = over ? base * Theme::HOVER : base;
        });
    }
}

void AddDialogAnimator(GameObject& dialog) {
    AddAnimator(dialog, Trigger::DialogState);
}

void AddDisplayAnimator(GameObject& dialog) {
    AddAnimator(dialog, Trigger::IsDisplay);
}

} // namespace DialogWidgets
