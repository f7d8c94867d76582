/*
 * Attaches UI components to the caller's objects, sets their starting state and returns the
 * component for further wiring. Buttons build on the fill step, since an object without a graphic
 * first gets a clear one. Large icons start as the kit's icon and change sprite only if a bigger
 * file loads. Selection animators keep their progress in state shared by the animator's callbacks.
 */
#include "app/MenuWidgets.h"

#include <exception>
#include <memory>

#include "app/PlaceholderTint.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/UiKit.h"
#include "view/Util.h"

namespace MenuWidgets {

RectTransform* RectOf(GameObject* object) {
    return object->GetComponent<RectTransform>();
}

Image* AddFill(GameObject* object, Color color, bool raycast) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Image* AddPlaceholder(GameObject* object, GameObject* decoration) {
    auto* image = object->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    // Clear here as well as in the tint, so the image starts out invisible before the tint has
    // done anything.
    image->color = Color::clear();
    auto* tint = object->AddComponent<PlaceholderTint>();
    tint->image = image;
    tint->placeholderColor = Color::clear();
    tint->decoration = decoration;
    return image;
}

// An icon drawn large (an empty state's picture): the large rendering where the app has it.
Image* AddLargeIcon(GameObject* parent, const std::string& name, const std::string& icon, Vector2 position,
                    float size, Color color) {
    Image* image =
        UiKit::Icon(parent, name, icon, {{0.5f, 0.5f}, {0.5f, 0.5f}, position, {size, size}}, color);
    std::string path =
        File::Combine(File::Combine(Application::streamingAssetsPath, "icons-large"), icon + ".png");
    // An empty assets path skips the file check, and a missing file or a failed load leaves the
    // sprite that UiKit set.
    if (!Application::streamingAssetsPath.empty() && File::Exists(path)) {
        try {
            image->sprite = Util::CreateSprite(Util::LoadLinearTexture(path));
        } catch (const std::exception& e) {
            Log::Error("icon " + icon + ": " + e.what()); // the small rendering stays
        }
    }
    return image;
}

Button* MakeButton(GameObject* object, Graphic* target, std::function<void()> onClick) {
    // Only an object with no graphic gets the clear fill; an existing one keeps its own color and
    // raycastTarget.
    if (!object->GetComponent<Graphic>())
        AddFill(object, Color::clear(), true);
    auto* button = object->AddComponent<Button>();
    if (target) {
        button->targetGraphic = target;
        UiKit::StyleButton(*button);
    }
    button->onClick.AddListener(std::move(onClick));
    return button;
}

CanvasGroup* AddGroup(GameObject* object, bool shown) {
    auto* group = object->AddComponent<CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
    return group;
}

// An "IsSelected" animator that eases paint(s) from where it is to s = 1 (selected) or 0.
Animator* AddSelectionAnimator(GameObject* object, std::function<void(float)> paint) {
    auto* animator = object->AddComponent<Animator>();
    struct Tween {
        float s = 0, from = 0;
    };
    // Both states share one tween, so a change of direction starts from the value last painted.
    auto tween = std::make_shared<Tween>();
    auto state = [tween, paint](float target) {
        return [tween, paint, target](float t) {
            // Captures the start once per run, at t = 0; if later calls moved it, the easing would
            // compound.
            if (t == 0)
                tween->from = tween->s;
            // Smoothstep, slow at both ends: from 0.4 towards 1, t = 0.5 gives e = 0.5 and s =
            // 0.7.
            float e = t * t * (3 - 2 * t);
            tween->s = tween->from + (target - tween->from) * e;
            paint(tween->s);
        };
    };
    animator->AddState("Normal", 0.16f, state(0));
    animator->AddState("Selected", 0.16f, state(1));
    animator->SetDefaultState("Normal");
    // The two conditions are opposites, so exactly one holds for a given IsSelected.
    animator->AddTransition("", "Selected", [](const Animator& a) { return a.GetBool("IsSelected"); });
    animator->AddTransition("", "Normal", [](const Animator& a) { return !a.GetBool("IsSelected"); });
    // Paints the unselected look at once, without waiting for the animator's first step.
    paint(0);
    return animator;
}

// The next free number among a parent's children (the ones on their way out do not count).
std::string NextName(GameObject& parent, const std::string& prefix) {
    size_t count = 0;
    for (const auto& child : parent.children())
        if (!child->IsMarkedForDestroy())
            ++count;
    return prefix + std::to_string(count);
}

} // namespace MenuWidgets
