#include "services/DialogMusicSelectionController.h"

#include "engine/scene/GameObject.h"
#include "services/DialogManager.h"

void DialogMusicSelectionController::OnDialogHide() {
    GameObject::Destroy(gameObject());
}

void DialogMusicSelectionController::OnDestroy() {
    DialogManager::OnDialogDestroyed(gameObject());
}
