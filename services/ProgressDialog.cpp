#include "services/ProgressDialog.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

void ProgressDialog::OnBeginDisplay() {
    SetLoading(true);
}

void ProgressDialog::OnEndClose() {
    SetLoading(false);
}

bool ProgressDialog::IsLoading() const {
    Animator* spinner = imgProgress ? imgProgress->GetComponent<Animator>() : nullptr;
    return spinner && spinner->GetBool(IS_LOADING);
}

void ProgressDialog::SetLoading(bool loading) {
    if (Animator* spinner = imgProgress ? imgProgress->GetComponent<Animator>() : nullptr) {
        spinner->SetBool(IS_LOADING, loading);
    }
}
