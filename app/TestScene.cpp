#include "app/TestScene.h"

#include <string>

#include "app/ToolSceneFrame.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "view/TestController.h"
#include "view/UIZoomImage.h"

namespace {

constexpr float PICTURE_SIDE = 2048;
constexpr float START_SCALE = 0.5f; // the controller's first OnZoomChanged

GameObject* MakeNumberLabel(GameObject* parent) {
    Text* label = UiBuild::AddText(parent, "Number", {.position = {}, .size = TestController::OneCharSize},
                                   "", 30, TextAnchor::MiddleCenter, ToolSceneFrame::INK);
    label->fontStyle = Text::FontStyle::Bold;
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    label->verticalOverflow = Text::VerticalWrapMode::Overflow;
    return label->gameObject();
}

} // namespace

void BuildTestScene(Engine& engine) {
    ToolSceneFrame frame = ToolSceneFrame::Build(engine, "Region numbers",
                                                 "Pinch, wheel or drag: the numbers stay on their regions");

    GameObject* zoneObject = UiBuild::StretchedChild(frame.body, "pnlTouchZone");
    zoneObject->AddComponent<RectMask2D>();
    auto* zone = zoneObject->GetComponent<RectTransform>();

    GameObject* zoomObject = zoneObject->CreateChild("uiZoomImage");
    UiBuild::Place(zoomObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {PICTURE_SIDE, PICTURE_SIDE}});
    auto* zoom = zoomObject->AddComponent<UIZoomImage>();
    zoom->touchZone = zone;
    // The resting scale, where the controller's first OnZoomChanged(0.5) expects the picture.
    zoomObject->GetComponent<RectTransform>()->localScale = Vector3(START_SCALE, START_SCALE, 1);
    auto* paper = zoomObject->AddComponent<Image>();
    paper->color = Color::white();

    Image* picture = UiBuild::AddImage(UiBuild::StretchedChild(zoomObject, "PictureFrame"), "Picture",
                                       {.position = {}, .size = {PICTURE_SIDE, PICTURE_SIDE}});
    picture->raycastTarget = false;
    ToolSceneFrame::LoadPicture(picture, File::Combine(Application::streamingAssetsPath, "test/line.png"));
    // The numbers read best over a faded picture.
    picture->color = Color(1, 1, 1, 0.55f);

    GameObject* layer = zoomObject->CreateChild("textLayer");
    auto* layerRect = UiBuild::Place(layer, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0}});

    auto* controller = frame.root->AddComponent<TestController>();
    controller->textLayer = layerRect;
    controller->textTemplate = MakeNumberLabel;
    zoom->gameController = controller;
}
