#include "view/GestureCountController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "view/UIZoomImage.h"

namespace {

void Show(Text* text, const std::string& value) {
    if (text && text->text != value)
        text->text = value;
}

std::string Whole(float v) {
    // "-0" would read oddly in a check.
    long rounded = std::lround(v);
    return std::to_string(rounded);
}

} // namespace

void GestureCountController::Start() {
    if (zoomImage)
        zoomImage->ResetPosition();
    ShowCounts();
}

void GestureCountController::Update() {
    if (!zoomImage)
        return;
    Vector3 scale = zoomImage->GetScale();
    Vector3 position = zoomImage->GetPosition();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(scale.x));
    Show(scaleText, buffer);
    Show(positionText, Whole(position.x) + "," + Whole(position.y));
}

void GestureCountController::ShowCounts() {
    Show(clicksText, std::to_string(clicks));
    Show(zoomStartsText, std::to_string(zoomStarts));
    Show(zoomChangesText, std::to_string(zoomChanges));
    Show(dragEndsText, std::to_string(dragEnds));
    Show(recenteredText, std::to_string(recentered));
}

void GestureCountController::OnZoomChanged(float /*scale*/) {
    ++zoomChanges;
    ShowCounts();
}

void GestureCountController::OnClicked(const PointerEventData& eventData) {
    ++clicks;
    ShowCounts();
    if (!tapMark || !tapMark->parent())
        return;
    auto* mark = tapMark->GetComponent<RectTransform>();
    auto* picture = tapMark->parent()->GetComponent<RectTransform>();
    Vector2 local;
    if (mark && picture && picture->ScreenPointToLocal(eventData.position, local)) {
        mark->SetLocalPosition({local.x, local.y, 0});
        tapMark->SetActive(true);
    }
}

void GestureCountController::OnStartZoom() {
    ++zoomStarts;
    ShowCounts();
}

void GestureCountController::OnEndDrag(float /*scale*/) {
    ++dragEnds;
    ShowCounts();
}

void GestureCountController::OnButtonRecenterClicked() {
    if (!zoomImage)
        return;
    zoomImage->RecenterImage([this] {
        ++recentered;
        ShowCounts();
    });
}
