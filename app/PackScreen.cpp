/*
 * Builds the pack page hidden and fills the PackController's fields with the parts it drives. The
 * page holds a scroll list whose content carries the header and picture cells, plus a top bar
 * outside the scroll. Opening runs from the menu controller's openPack callback into OpenNewPack;
 * the back buttons call the pack's own handlers. The animator follows the integer under
 * PACK_STATE_KEY, changes the canvas group and the page's offset, and reports the end of Hide to
 * the pack. The canvas group is shared by the animator states and the openPack callback.
 */
#include "app/PackScreen.h"

#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "menu/ItemDataSource.h"
#include "menu/ListCellTemplates.h"
#include "menu/MainMenuController.h"
#include "menu/PackController.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogSprites.h"
#include "services/DialogWidgets.h"
#include "view/PaletteArt.h"

namespace {

constexpr float WIDTH = PackController::FIXED_SCREEN_WIDTH;
constexpr float SIDE = 48;
constexpr float BANNER = 460;
constexpr float AVATAR = 210;
constexpr float BAR = PackController::MAX_MOVE_DISTANCE;
constexpr float SLIDE = 160; // how far the page travels while it opens or closes, units
constexpr float SHOW_SECONDS = 0.32f;
constexpr float HIDE_SECONDS = 0.26f;

const Color PAPER{0.96f, 0.96f, 0.98f, 1};
const Color INK{0.13f, 0.14f, 0.17f, 1};
const Color SUB_INK{0.45f, 0.47f, 0.53f, 1};
const Color ACCENT{0.20f, 0.70f, 0.55f, 1};
const Color ACCENT_SOFT{0.86f, 0.95f, 0.92f, 1};

RectTransform* RectOf(GameObject* object) {
    return object->GetComponent<RectTransform>();
}

// A child spanning the parent's width at a fixed distance from its top, height units tall.
GameObject* Row(GameObject* parent, const std::string& name, float top, float height, float left = 0,
                float right = 0) {
    GameObject* object = parent->CreateChild(name);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1};
    // Offsets are measured from the parent's top edge with y pointing up, so both are negated: top
    // 24 and height 412 give -436 for the lower edge and -24 for the upper.
    rt->SetOffsetMin({left, -top - height});
    rt->SetOffsetMax({-right, -top});
    return object;
}

Text* Label(GameObject* object, int size, Color color, TextAnchor anchor, bool bold) {
    auto* text = object->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = anchor;
    text->fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    text->raycastTarget = false;
    return text;
}

// A round white button with the back arrow.
Button* BackButton(GameObject* parent, const std::string& name, Vector2 position, float size, bool shadow) {
    GameObject* object = UiBuild::Child(parent, name, {{0, 1}, {0, 1}, position, {size, size}});
    auto* face = object->AddComponent<Image>();
    // The shadow flag only picks the face: slightly see-through white, or solid light gray where
    // the bar behind is white already.
    face->sprite = DialogSprites::Circle(shadow ? Color32{255, 255, 255, 235} : Color32{240, 241, 245, 255});
    face->raycastTarget = true;
    GameObject* icon =
        UiBuild::Child(object, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size * 0.5f, size * 0.5f}});
    auto* image = icon->AddComponent<Image>();
    image->sprite = PaletteArt::Icon("back");
    image->color = INK;
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = face;
    button->colorTint = true;
    button->pressedColor = {0.88f, 0.88f, 0.91f, 1};
    return button;
}

// The picture cells of the main list without the day pill: a pack shows no days.
CellTemplate WithoutDay(CellTemplate make) {
    return [make](Engine& engine) {
        std::unique_ptr<GameObject> cell = make(engine);
        // A null cell, a cell without a data source or one without a day pill passes through
        // unchanged.
        if (auto* source = cell ? cell->GetComponent<ItemDataSource>() : nullptr; source && source->rectDay) {
            GameObject::Destroy(source->rectDay->gameObject());
            // Cleared along with the pill, so the source keeps no pointer to a destroyed object.
            source->rectDay = nullptr;
        }
        return cell;
    };
}

void BuildHeader(GameObject* content, PackController* pack) {
    GameObject* header = Row(content, "pnlPreview", 0, PackController::HEADER_ABOVE_DESCRIPTION);
    pack->pnlPreview = RectOf(header);

    GameObject* band = Row(header, "BannerBack", 0, BANNER);
    band->AddComponent<Image>()->color = ACCENT_SOFT;
    GameObject* banner = Row(header, "imgBanner", 24, BANNER - 48);
    pack->imgBanner = banner->AddComponent<Image>();
    pack->imgBanner->preserveAspect = true;
    pack->imgBanner->raycastTarget = false;
    // No sprite yet, so the image stays off and draws no blank rectangle; the avatar below starts
    // the same way.
    pack->imgBanner->SetEnabled(false);

    // The avatar sits on the banner's lower edge in a white frame.
    const float avatarTop = BANNER - AVATAR / 2 - 20;
    // avatarTop is 460 - 105 - 20 = 335 and the frame is 226 tall, so it spans 335 to 561 and
    // crosses the banner's edge at 460.
    GameObject* frame = UiBuild::Child(header, "AvatarFrame",
                                       {{0, 1}, {0, 1}, {SIDE, -avatarTop}, {AVATAR + 16, AVATAR + 16}});
    RectOf(frame)->pivot = {0, 1};
    DialogWidgets::AddRoundedImage(*frame, Color::white(), 36)->raycastTarget = false;
    GameObject* avatar =
        UiBuild::Child(frame, "imgAvatar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {AVATAR, AVATAR}});
    pack->imgAvatar = avatar->AddComponent<Image>();
    pack->imgAvatar->preserveAspect = true;
    pack->imgAvatar->raycastTarget = false;
    pack->imgAvatar->SetEnabled(false);

    // 48 + 210 + 16 + 32 = 306: the texts begin 32 units right of the frame, which ends at 274.
    const float textLeft = SIDE + AVATAR + 16 + 32;
    pack->lbTitle =
        Label(Row(header, "lbTitle", BANNER + 16, 72, textLeft, SIDE), 52, INK, TextAnchor::MiddleLeft, true);
    pack->lbSubTitle = Label(Row(header, "lbSubTitle", BANNER + 92, 56, textLeft, SIDE), 36, ACCENT,
                             TextAnchor::MiddleLeft, false);
    // Starts with zero height exactly where the header's fixed part ends; the same constant sized
    // the header above.
    GameObject* description =
        Row(header, "lbDescription", PackController::HEADER_ABOVE_DESCRIPTION, 0, SIDE, SIDE);
    pack->lbDescription = Label(description, 38, SUB_INK, TextAnchor::UpperLeft, false);

    pack->btnBack = BackButton(header, "btnBack", {SIDE + 48, -SIDE - 48}, 96, true);
    pack->btnBack->onClick.AddListener([pack] { pack->OnButtonBackClicked(); });
}

void BuildTopBar(GameObject* screen, PackController* pack) {
    // Rests just above the top edge; scrolling down slides it in by its height.
    GameObject* bar = screen->CreateChild("pnlTopControl");
    auto* rt = bar->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    // The pivot on the bottom edge makes position 0 the resting place, just out of view; a move
    // down by BAR shows all of it.
    rt->pivot = {0.5f, 0};
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, BAR});
    bar->AddComponent<Image>()->color = Color::white();
    GameObject* line = bar->CreateChild("Hairline");
    UiBuild::Place(line, {{0.5f, 0}, {0.5f, 0}, {}, {WIDTH, 2}});
    RectOf(line)->SetAnchors({0, 0}, {1, 0});
    line->AddComponent<Image>()->color = Color{0.88f, 0.89f, 0.92f, 1};
    pack->pnlTopControl = rt;
    pack->btnTopBack = BackButton(bar, "btnTopBack", {SIDE + 40, -BAR / 2}, 80, false);
    pack->btnTopBack->onClick.AddListener([pack] { pack->OnTopButtonBackClicked(); });
    // Equal insets of 160 on both sides keep the titles centered on the bar although only the left
    // has a button.
    pack->lbTopTitle =
        Label(Row(bar, "lbTopTitle", 28, 64, 160, 160), 44, INK, TextAnchor::MiddleCenter, true);
    pack->lbTopSubTitle =
        Label(Row(bar, "lbTopSubTitle", 94, 44, 160, 160), 30, SUB_INK, TextAnchor::MiddleCenter, false);
}

// Closed: transparent and letting taps through to the library. Opening: in from the right and
// faded up; closing: the reverse, and its end frees the pack.
void BuildAnimations(GameObject* screen, PackController* pack, CanvasGroup* group) {
    auto* animator = screen->AddComponent<Animator>();
    RectTransform* rt = RectOf(screen);
    auto place = [pack, rt](float offset) {
        // Read on each call, not captured, so the slide follows startPosition if it changes after
        // this setup.
        Vector3 start = pack->startPosition;
        rt->SetLocalPosition({start.x + offset, start.y, start.z});
    };
    // Cubic ease-out, fast at first: t = 0.5 gives 0.875, so Show is then at alpha 0.875 with 20
    // units left to travel, and Hide at alpha 0.125 and 140 units out.
    auto ease = [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); };
    animator->AddState("Idle", 0, [group](float) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    });
    animator->AddState("Show", SHOW_SECONDS, [group, place, ease](float t) {
        const float e = ease(t);
        group->alpha = e;
        group->blocksRaycasts = true;
        group->interactable = true;
        place((1 - e) * SLIDE);
    });
    animator->AddState("Hide", HIDE_SECONDS, [group, place, ease](float t) {
        const float e = ease(t);
        group->alpha = 1 - e;
        // Buttons stop responding at once, but blocksRaycasts is not touched, so the fading page
        // still shields the library until Idle releases it.
        group->interactable = false;
        place(e * SLIDE);
    });
    animator->SetDefaultState("Idle");
    for (auto [state, value] : {std::pair{"Idle", PackController::PACK_STATE_IDLE},
                                std::pair{"Show", PackController::PACK_STATE_SHOW},
                                std::pair{"Hide", PackController::PACK_STATE_HIDE}}) {
        // A copy per iteration, captured by value, because the transition test outlives the loop.
        const int wanted = value;
        animator->AddTransition("*", state, [wanted](const Animator& a) {
            return a.GetInteger(PackController::PACK_STATE_KEY) == wanted;
        });
    }
    animator->AddStateEndListener("Hide", [pack] { pack->OnPackHided(); });
    pack->animator = animator;
}

} // namespace

PackController* BuildPackScreen(GameObject& root, MainMenuController* controller) {
    GameObject* screen = UiBuild::StretchedChild(&root, "PackScreen");
    auto* background = screen->AddComponent<Image>();
    background->color = PAPER;
    // Takes the taps that miss the page's own controls, so they do not reach the library below.
    background->raycastTarget = true;
    auto* group = screen->AddComponent<CanvasGroup>();
    // Same values as the Idle state, so the page is hidden even before the animator first runs.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* pack = screen->AddComponent<PackController>();
    // Two medium cells and one spacing add up to a large cell, 500 + 30 + 500 = 1030, so these
    // three numbers should change together.
    pack->verticalSpacing = 30;
    pack->mediumItemSize = 500;
    pack->largeItemSize = 1030;
    pack->paddingBottom = 80;

    GameObject* list = UiBuild::StretchedChild(screen, "packScrollRect");
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = UiBuild::StretchedChild(list, "Viewport");
    viewport->AddComponent<Image>()->color = Color::clear();
    GameObject* contentObject = viewport->CreateChild("packContent");
    auto* content = UiBuild::Place(contentObject, {{0, 1}, {0.5f, 1}, {}, {0, 0}});
    content->anchorMax = {1, 1};
    scroll->viewport = RectOf(viewport);
    scroll->content = content;
    auto* view = contentObject->AddComponent<VerticalListViewController>();
    view->scrollRect = scroll;
    view->cellNamePrefix = "PackItem";
    view->mediumItemTemplate = WithoutDay(ListCellTemplates::BuildMediumCell);
    view->largeItemTemplate = WithoutDay(ListCellTemplates::BuildLargeCell);
    view->monthItemTemplate = ListCellTemplates::BuildMonthCell;
    view->packItemTemplate = WithoutDay(ListCellTemplates::BuildMediumCell);
    pack->scrollRect = scroll;
    pack->content = content;
    pack->packList = view;
    // Without a controller the page is still built, but it has no pager and nothing is hooked to
    // openPack.
    pack->snapPagerController = controller ? controller->snapPagerController : nullptr;

    BuildHeader(contentObject, pack);
    // The bar goes on the screen after the list, outside the scrolled content, so it does not move
    // along with the pictures.
    BuildTopBar(screen, pack);
    BuildAnimations(screen, pack, group);

    if (controller) {
        // The callback keeps bare pointers to the pack and its group, so it must not be called
        // once the screen is destroyed.
        controller->openPack = [pack, group](const std::shared_ptr<GameData>& gameData) {
            // Visible to taps at once, so nothing under it is tapped while it opens.
            group->blocksRaycasts = true;
            pack->OpenNewPack(gameData);
        };
    }
    return pack;
}
