#include "app/TestGameScene.h"

#include "app/ToolSceneFrame.h"
#include "coloring/UINumberController.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "view/ListColorController.h"
#include "view/PaletteArt.h"
#include "view/TestGameController.h"
#include "view/TestMaskShader.h"

namespace {

constexpr float PICTURE = 1000;   // canvas units on screen
constexpr float PANEL = 360;      // the button row at the bottom
constexpr float BUTTON = 150;     // a button's ring
constexpr float BUTTON_ROW = 250; // ring plus its progress line

UINumberController* MakeColorNumberButton(GameObject* parent) {
    static const auto ring = PaletteArt::RoundedRect(256, 128, 22);
    static const auto disc = PaletteArt::RoundedRect(256, 128);
    GameObject* item = parent->CreateChild("ColorNumber");
    UiBuild::Place(item, {{0, 0.5f}, {0.5f, 0.5f}, {}, {BUTTON, BUTTON_ROW}});
    auto* hit = item->AddComponent<Image>();
    hit->color = Color::clear(); // takes the taps of the whole cell
    item->AddComponent<Button>();
    auto* controller = item->AddComponent<UINumberController>();

    Image* back = UiBuild::AddImage(item, "backgruond", {.position = {0, 40}, .size = {BUTTON, BUTTON}});
    back->sprite = ring;
    back->type = Image::Type::Filled;
    back->fillMethod = Image::FillMethod::Radial360;
    back->fillOrigin = 2; // from the top, clockwise, as a progress ring reads
    back->raycastTarget = false;
    // The whole ring faintly under the part done, so a selected color with nothing done still shows.
    Image* track = UiBuild::AddImage(back->gameObject(), "track", {.position = {}, .size = {BUTTON, BUTTON}},
                                     Color(0.5f, 0.52f, 0.58f, 0.18f));
    track->sprite = ring;
    track->raycastTarget = false;
    Image* front =
        UiBuild::AddImage(item, "foreground", {.position = {0, 40}, .size = {BUTTON - 40, BUTTON - 40}});
    front->sprite = disc;
    front->raycastTarget = false;
    Text* number = UiBuild::AddText(item, "text", {.position = {0, 40}, .size = {BUTTON, BUTTON}}, "", 44);
    number->fontStyle = Text::FontStyle::Bold;
    Text* progress = UiBuild::AddText(item, "progressText", {.position = {0, -85}, .size = {BUTTON + 20, 50}},
                                      "", 28, TextAnchor::MiddleCenter, ToolSceneFrame::MUTED);
    controller->backgruond = back;
    controller->foreground = front;
    controller->text = number;
    controller->progressText = progress;
    return controller;
}

} // namespace

void BuildTestGameScene(Engine& engine, const std::string& pieceUrl, const std::string& mapUrl) {
    ToolSceneFrame frame =
        ToolSceneFrame::Build(engine, "Color highlight", "Tap a number: its regions light up on the picture");

    GameObject* area = frame.body->CreateChild("PictureArea");
    auto* areaRect = area->AddComponent<RectTransform>();
    areaRect->StretchToParent();
    areaRect->SetOffsetMin({0, PANEL});

    GameObject* pictureObject = area->CreateChild("Picture");
    UiBuild::Place(pictureObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {PICTURE, PICTURE}});
    pictureObject->AddComponent<Image>()->color = Color::white();
    // The highlight under the line art, so the lines stay on top of the lit regions.
    Image* hint = UiBuild::AddImage(pictureObject, "hintLayer", {.position = {}, .size = {PICTURE, PICTURE}});
    hint->material = std::make_shared<Material>(TestMaskShader::Get());
    hint->raycastTarget = false;
    Image* lines = UiBuild::AddImage(pictureObject, "LineArt", {.position = {}, .size = {PICTURE, PICTURE}});
    ToolSceneFrame::LoadPicture(lines, File::Combine(Application::streamingAssetsPath, "test/line.png"));
    lines->raycastTarget = false;

    GameObject* panel = frame.body->CreateChild("ColorPanel");
    UiBuild::Place(panel, {{0.5f, 0}, {0.5f, 0}, {}, {1080, PANEL}});
    panel->AddComponent<Image>()->color = Color::white();

    GameObject* scrollObject = panel->CreateChild("listColor");
    auto* scrollRect = scrollObject->AddComponent<RectTransform>();
    scrollRect->StretchToParent();
    GameObject* content = scrollObject->CreateChild("scrollColorList");
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta = {1080, 0};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->padding = {40, 40, 0, 0};
    row->spacing = 36;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = scrollObject->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    scroll->viewport = scrollRect;
    scroll->content = contentRect;
    auto* list = scrollObject->AddComponent<ListColorController>();

    auto* controller = frame.root->AddComponent<TestGameController>();
    controller->PieceUrl =
        pieceUrl.empty() ? File::Combine(Application::streamingAssetsPath, "test/pieces.json.gz") : pieceUrl;
    controller->MapUrl =
        mapUrl.empty() ? File::Combine(Application::streamingAssetsPath, "test/map.png") : mapUrl;
    controller->hintLayer = hint;
    controller->scrollColorList = content;
    controller->listColorController = list;
    controller->buttonTemplate = [](GameObject* parent) {
        UINumberController* button = MakeColorNumberButton(parent);
        return button;
    };
}
