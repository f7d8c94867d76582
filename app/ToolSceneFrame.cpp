#include "app/ToolSceneFrame.h"

#include "app/PackagedPictureLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

ToolSceneFrame ToolSceneFrame::Build(Engine& engine, const std::string& title, const std::string& help) {
    ToolSceneFrame frame;
    frame.root = engine.CreateRoot("Canvas");
    frame.root->AddComponent<RectTransform>();
    frame.root->AddComponent<Canvas>();
    frame.root->AddComponent<CanvasScaler>();

    frame.body = frame.root->CreateChild("Body");
    auto* body = frame.body->AddComponent<RectTransform>();
    body->StretchToParent();
    body->SetOffsetMax({0, -TITLE_BAR});
    auto* backdrop = frame.body->AddComponent<Image>();
    backdrop->color = BACKDROP;
    backdrop->raycastTarget = false;

    GameObject* bar = frame.root->CreateChild("TitleBar");
    UiBuild::Place(bar, {{0.5f, 1}, {0.5f, 1}, {}, {1080, TITLE_BAR}});
    bar->AddComponent<Image>()->color = Color::white();
    Text* caption = UiBuild::AddText(bar, "Title", {.position = {0, 30}, .size = {1000, 70}}, title, 48,
                                     TextAnchor::MiddleLeft, INK);
    caption->fontStyle = Text::FontStyle::Bold;
    UiBuild::AddText(bar, "Help", {.position = {0, -40}, .size = {1000, 60}}, help, 30,
                     TextAnchor::MiddleLeft, MUTED);
    GameObject* line = bar->CreateChild("Hairline");
    UiBuild::Place(line, {{0.5f, 0}, {0.5f, 0}, {}, {1080, 3}});
    line->AddComponent<Image>()->color = Color{0.86f, 0.87f, 0.9f, 1};
    return frame;
}

void ToolSceneFrame::LoadPicture(Image* image, const std::string& path, FilterMode filter) {
    // The image waits inactive (scripts can wait for it); the loader sits on its parent, which runs.
    image->gameObject()->SetActive(false);
    auto* loader = image->gameObject()->parent()->AddComponent<PackagedPictureLoader>();
    loader->path = path;
    loader->target = image;
    loader->filterMode = filter;
}
