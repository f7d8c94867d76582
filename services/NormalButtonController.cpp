#include "services/NormalButtonController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"

void NormalButtonController::OnTouchDown() {
    if (Animator* animator = GetComponent<Animator>()) {
        animator->Play(BUTTON_ANIMATION);
    }
}
