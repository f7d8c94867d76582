#include "services/DialogRateUseController.h"

#include "engine/scene/GameObject.h"
#include "services/DialogManager.h"

void DialogRateUseController::OnDialogHide() {
    GameObject::Destroy(gameObject());
}

void DialogRateUseController::OnDestroy() {
    DialogManager::OnDialogDestroyed(gameObject());
}
