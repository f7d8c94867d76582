#include "app/FinishPanelBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "coloring/scene/GameController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "services/FadePanel.h"
#include "services/UiKit.h"
#include "view/FunctionButton.h"
#include "view/PaletteArt.h"
#include "view/Theme.h"

namespace {

// Canvas units.
constexpr float FUNCTION_BUTTON = 150;
constexpr float FINISH_PANEL_HEIGHT = 700;
constexpr float FUNCTION_ROW_Y = 180; // where the finish buttons come to rest, from the bottom; their
                                      // captions hang below, clear of the edge

// A finish-screen button: a colored disc with an icon and a caption under it, sliding up by itself.
FunctionButton* BuildFunctionButton(GameObject* parent, const std::string& name, const std::string& icon,
                                    const std::string& caption, float x, Color color,
                                    const std::shared_ptr<Sprite>& disc, std::function<void()> onClick) {
    GameObject* object = parent->CreateChild(name);
    UiBuild::Place(object,
                   {{0.5f, 0}, {0.5f, 0.5f}, {x, -FUNCTION_BUTTON}, {FUNCTION_BUTTON, FUNCTION_BUTTON}});
    auto* background = object->AddComponent<Image>();
    background->sprite = disc;
    background->color = color;
    GameObject* glyph = object->CreateChild("Icon");
    UiBuild::Place(glyph, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72, 72}});
    auto* image = glyph->AddComponent<Image>();
    image->sprite = PaletteArt::Icon(icon);
    image->color = Color::white();
    image->raycastTarget = false;
    GameObject* captionObject = object->CreateChild("Caption");
    UiBuild::Place(captionObject, {{0.5f, 0}, {0.5f, 1}, {0, -12}, {220, 56}});
    UiKit::Label(captionObject, caption, Theme::CAPTION);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = background;
    UiKit::StyleButton(*button);
    button->onClick.AddListener(std::move(onClick));
    auto* slide = object->AddComponent<FunctionButton>();
    slide->duration = 0.35f;
    return slide;
}

} // namespace

FinishPanelViews BuildFinishPanel(GameObject* root, GameController* controller) {
    FinishPanelViews views;
    auto disc = PaletteArt::RoundedRect(128, 64);
    // The finish panel: a message and the five sliding buttons; hidden until Done.
    GameObject* finished = root->CreateChild("pnlControlFinishedGame");
    finished->AddComponent<RectTransform>()->StretchToParent();
    auto* finishedGroup = finished->AddComponent<CanvasGroup>();
    finishedGroup->alpha = 0;
    finishedGroup->blocksRaycasts = false;
    finishedGroup->interactable = false;
    controller->pnlControlFinishedGame = finished;
    GameObject* blocker = finished->CreateChild("panelFinishedBlockTouch");
    blocker->AddComponent<RectTransform>()->StretchToParent();
    blocker->AddComponent<Image>()->color = Color::clear();
    controller->panelFinishedBlockTouch = blocker;

    // The message and the buttons sit in two bottom panels of one size, so their local positions
    // compare (the slide length is measured between them) whatever the screen's height.
    auto bottomPanel = [&](const std::string& name) {
        GameObject* panel = finished->CreateChild(name);
        UiBuild::Place(panel, {{0.5f, 0}, {0.5f, 0}, {}, {FinishPanelViews::WIDTH, FINISH_PANEL_HEIGHT}});
        return panel;
    };
    GameObject* content = bottomPanel("pnlFinishedContent");
    GameObject* anchor = content->CreateChild("anchorObject");
    controller->anchorObject =
        UiBuild::Place(anchor, {{0.5f, 0}, {0.5f, 0.5f}, {0, FUNCTION_ROW_Y}, {10, 10}});

    GameObject* message = content->CreateChild("pnlMessage");
    UiBuild::Place(message, {{0.5f, 0}, {0.5f, 0.5f}, {0, FUNCTION_ROW_Y + 220}, {860, 120}});
    message->AddComponent<CanvasGroup>()->alpha = 0;
    auto* messageCard = message->AddComponent<Image>();
    messageCard->sprite = PaletteArt::RoundedRect(128, 44);
    messageCard->type = Image::Type::Sliced;
    messageCard->color = Color::white();
    UiKit::AddLabel(message, "Title", UiBuild::FullRect(), "Well done!",
                    Theme::CAPTION.Sized(Theme::TYPE_DISPLAY - 8));
    auto* fade = message->AddComponent<FadePanel>();
    controller->pnlMessage = fade;

    GameObject* more = bottomPanel("panelMoreButton");
    views.content = GetRectTransform(content);
    views.buttons = GetRectTransform(more);
    controller->panelMoreButton = more;
    more->SetActive(false); // the finish panel shows it
    const float step = 200;
    controller->buttonInstagram = BuildFunctionButton(
        more, "buttonInstagram", "replay", "Replay", -2 * step, Color(0.55f, 0.36f, 0.96f, 1), disc,
        [controller] { controller->OnButtonShareInstagramClicked(); });
    controller->buttonShare =
        BuildFunctionButton(more, "buttonShare", "share", "Share", -step, Color(0.24f, 0.48f, 1.0f, 1), disc,
                            [controller] { controller->OnButtonShareClicked(); });
    controller->buttonSave =
        BuildFunctionButton(more, "buttonSave", "save", "Save", 0, Color(0.18f, 0.72f, 0.44f, 1), disc,
                            [controller] { controller->OnButtonSaveClicked(); });
    controller->buttonRestart =
        BuildFunctionButton(more, "buttonRestart", "restart", "Restart", step, Color(1.0f, 0.58f, 0.2f, 1),
                            disc, [controller] { controller->OnButtonRestartClicked(); });
    controller->buttonNext =
        BuildFunctionButton(more, "buttonNext", "next", "Next", 2 * step, Color(0.93f, 0.3f, 0.45f, 1), disc,
                            [controller] { controller->OnButtonNextClicked(); });
    // The hashtag button shows the sign itself; a share glyph here would read as a second Share.
    auto* hashtag =
        UiKit::IconButton(message, "btnHashtag", "share", {{1, 0.5f}, {0.5f, 0.5f}, {-80, 0}, {}}, {});
    hashtag->onClick.AddListener([controller] { controller->OnButtonCopyHashtagClicked(); });
    hashtag->gameObject()->Find("Icon")->SetActive(false);
    UiKit::AddLabel(hashtag->gameObject(), "Sign", UiBuild::FullRect(), "#",
                    Theme::CAPTION.Sized(Theme::TYPE_TITLE));

    return views;
}
