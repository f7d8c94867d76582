#include "app/DemoGameController.h"

#include "app/DemoPicture.h"
#include "view/UIZoomImage.h"

void DemoGameController::Start() {
    if (zoomImage)
        zoomImage->ResetPosition();
}

void DemoGameController::OnClicked(const PointerEventData& eventData) {
    if (picture)
        picture->FillAt(eventData.position);
}
