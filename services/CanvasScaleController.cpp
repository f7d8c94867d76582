#include "services/CanvasScaleController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "view/Util.h"

void CanvasScaleController::Awake() {
    if (!Util::IsTablet()) {
        return;
    }
    if (CanvasScaler* scaler = gameObject()->GetComponentInParent<CanvasScaler>()) {
        scaler->referenceResolution.x = CanvasScaler::TABLET_REFERENCE_WIDTH;
    }
}
