// The controller of the gesture test scene: counts what the zoom view reports and shows every count
// in its own Text ("Clicks", "ZoomStarts", "ZoomChanges", "DragEnds", "Recentered") together with
// the view's "Scale" and "Position", so scripts can check each gesture's outcome by name.
#pragma once

#include "view/IGameController.h"

class GameObject;
class Text;
class UIZoomImage;

class GestureCountController : public IGameController {
public:
    UIZoomImage* zoomImage = nullptr;
    Text* clicksText = nullptr;
    Text* zoomStartsText = nullptr;
    Text* zoomChangesText = nullptr;
    Text* dragEndsText = nullptr;
    Text* recenteredText = nullptr;
    Text* scaleText = nullptr;     // two decimals
    Text* positionText = nullptr;  // "x,y" in whole parent units
    GameObject* tapMark = nullptr; // moved inside the picture to the last tap

    int clicks = 0;
    int zoomStarts = 0;
    int zoomChanges = 0;
    int dragEnds = 0;
    int recentered = 0;

    void Start() override;
    void Update() override;

    void OnZoomChanged(float scale) override;
    void OnClicked(const PointerEventData& eventData) override;
    void OnStartZoom() override;
    void OnStartDrag() override {}
    void OnEndDrag(float scale) override;

    void OnButtonRecenterClicked();

private:
    void ShowCounts();
};
