#include "app/MainMenuScene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/DeploymentConfig.h"
#include "app/EmptyStateSwitch.h"
#include "app/PackScreen.h"
#include "app/PlaceholderTint.h"
#include "app/SegmentedSwitch.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/BottomMenuItem.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "menu/SnapPagerBuilder.h"
#include "menu/SnapPagerController.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogSprites.h"
#include "services/DialogWidgets.h"
#include "services/OverlayBuilder.h"
#include "services/SettingsController.h"
#include "services/SettingsPanelBuilder.h"
#include "view/PaletteArt.h"
#include "view/Util.h"

namespace {

// Layout units: the canvas scaler maps 1080 of them to the screen's width.
constexpr float WIDTH = MainMenuController::LAYOUT_WIDTH;
constexpr float CATEGORY_BAR = 132;
// The pager takes what slides away; the category bar stays in view when the panel has slid.
constexpr float TOP_PANEL = MainMenuController::TOP_PANEL_HIDE_HEIGHT + CATEGORY_BAR;
constexpr float TAB_HEIGHT = 84;
constexpr float MYART_HEADER = MainMenuController::TOP_PANEL_MYART_HIDE_HEIGHT;
constexpr float BOTTOM_BAR = 176;
constexpr float BOTTOM_ICON = 64;
constexpr float PAGE_TITLE = 170;
constexpr float SIDE = 48; // page margin
constexpr float NEWS_CELL = 300;
constexpr float ACHIEVEMENT_ROW = 232;
constexpr float ALERT_HEIGHT = 180;

const Color PAPER{0.96f, 0.96f, 0.98f, 1};
const Color INK{0.13f, 0.14f, 0.17f, 1};
const Color SUB_INK{0.45f, 0.47f, 0.53f, 1};
const Color IDLE{0.56f, 0.58f, 0.64f, 1};
const Color ACCENT{0.20f, 0.70f, 0.55f, 1};
const Color ACCENT_SOFT{0.86f, 0.95f, 0.92f, 1};
const Color TRACK{0.90f, 0.91f, 0.94f, 1};
const Color TAB_IDLE{1, 1, 1, 1};
const Color GOLD{1.0f, 0.74f, 0.20f, 1};

RectTransform* RectOf(GameObject* object) {
    return object->GetComponent<RectTransform>();
}

// A child with a rectangle spanning anchorMin..anchorMax, offset by offsetMin / offsetMax.
GameObject* Span(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 offsetMin = {}, Vector2 offsetMax = {}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* object = parent->CreateChild(name);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return object;
}

// A band along the parent's top edge, height units tall.
GameObject* TopBand(GameObject* parent, const std::string& name, float height) {
    GameObject* object = parent->CreateChild(name);
    UiBuild::Place(object, {{0, 1}, {0.5f, 1}, {}, {0, height}});
    RectOf(object)->anchorMax = {1, 1};
    return object;
}

Image* AddFill(GameObject* object, Color color, bool raycast = false) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

// A nine-sliced rounded rectangle with its color baked in (drawn untinted, the cheap way).
Image* AddCard(GameObject* object, int radius, Color color, bool raycast = false) {
    Image* image = DialogWidgets::AddRoundedImage(*object, color, radius);
    image->raycastTarget = raycast;
    return image;
}

// A rounded rectangle of white coverage tinted by color, for shapes whose color animates.
Image* AddTintedPill(GameObject* object, float radius, Color color, std::shared_ptr<Sprite> shape = nullptr) {
    auto* image = object->AddComponent<Image>();
    image->sprite = shape ? std::move(shape) : PaletteArt::RoundedRect(128, 64);
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = 64 / radius;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The soft shadow of a card of the same radius: a sibling drawn just before the card, over the
// card's rectangle grown by blur on every side and dropped by drop.
void AddShadow(GameObject* card, int radius, int blur, float drop, float alpha) {
    GameObject* parent = card->parent();
    RectTransform* from = RectOf(card);
    GameObject* shadow = parent->CreateChild(card->name + "Shadow");
    auto* rt = shadow->AddComponent<RectTransform>();
    rt->anchorMin = from->anchorMin;
    rt->anchorMax = from->anchorMax;
    rt->pivot = from->pivot;
    const float b = static_cast<float>(blur);
    rt->sizeDelta = {from->sizeDelta.x + 2 * b, from->sizeDelta.y + 2 * b};
    rt->anchoredPosition = {from->anchoredPosition.x + (2 * from->pivot.x - 1) * b,
                            from->anchoredPosition.y + (2 * from->pivot.y - 1) * b - drop};
    shadow->SetSiblingIndex(card->GetSiblingIndex());
    auto* image = shadow->AddComponent<Image>();
    image->sprite =
        DialogSprites::Shadow(radius, blur, Color32{26, 20, 41, static_cast<uint8_t>(alpha * 255)});
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
}

Text* AddLabel(GameObject* object, const std::string& text, int size, Color color,
               TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = false) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    label->raycastTarget = false;
    return label;
}

Image* AddIcon(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
               Vector2 position, float size, Color color) {
    GameObject* object = parent->CreateChild(name);
    UiBuild::Place(object, {anchor, {0.5f, 0.5f}, position, {size, size}});
    auto* image = object->AddComponent<Image>();
    image->sprite = PaletteArt::Icon(icon);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// An image nothing is drawn in until a picture comes; the decoration shows until then.
Image* AddPlaceholder(GameObject* object, GameObject* decoration) {
    auto* image = object->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = Color::clear();
    auto* tint = object->AddComponent<PlaceholderTint>();
    tint->image = image;
    tint->placeholderColor = Color::clear();
    tint->decoration = decoration;
    return image;
}

// An icon drawn large (an empty state's picture): the large rendering where the app has it.
Image* AddLargeIcon(GameObject* parent, const std::string& name, const std::string& icon, Vector2 position,
                    float size, Color color) {
    Image* image = AddIcon(parent, name, icon, {0.5f, 0.5f}, position, size, color);
    std::string path =
        File::Combine(File::Combine(Application::streamingAssetsPath, "icons-large"), icon + ".png");
    if (!Application::streamingAssetsPath.empty() && File::Exists(path)) {
        try {
            image->sprite = Util::CreateSprite(Util::LoadLinearTexture(path));
        } catch (const std::exception& e) {
            Log::Error("icon " + icon + ": " + e.what()); // the small rendering stays
        }
    }
    return image;
}

Button* MakeButton(GameObject* object, Graphic* target, std::function<void()> onClick) {
    if (!object->GetComponent<Graphic>())
        AddFill(object, Color::clear(), true);
    auto* button = object->AddComponent<Button>();
    if (target) {
        button->targetGraphic = target;
        button->colorTint = true;
        button->pressedColor = {0.88f, 0.88f, 0.91f, 1};
    }
    button->onClick.AddListener(std::move(onClick));
    return button;
}

CanvasGroup* AddGroup(GameObject* object, bool shown) {
    auto* group = object->AddComponent<CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
    return group;
}

// An "IsSelected" animator that eases paint(s) from where it is to s = 1 (selected) or 0.
Animator* AddSelectionAnimator(GameObject* object, std::function<void(float)> paint) {
    auto* animator = object->AddComponent<Animator>();
    struct Tween {
        float s = 0, from = 0;
    };
    auto tween = std::make_shared<Tween>();
    auto state = [tween, paint](float target) {
        return [tween, paint, target](float t) {
            if (t == 0)
                tween->from = tween->s;
            float e = t * t * (3 - 2 * t);
            tween->s = tween->from + (target - tween->from) * e;
            paint(tween->s);
        };
    };
    animator->AddState("Normal", 0.16f, state(0));
    animator->AddState("Selected", 0.16f, state(1));
    animator->SetDefaultState("Normal");
    animator->AddTransition("", "Selected", [](const Animator& a) { return a.GetBool("IsSelected"); });
    animator->AddTransition("", "Normal", [](const Animator& a) { return !a.GetBool("IsSelected"); });
    paint(0);
    return animator;
}

// The next free number among a parent's children (the ones on their way out do not count).
std::string NextName(GameObject& parent, const std::string& prefix) {
    size_t count = 0;
    for (const auto& child : parent.children())
        if (!child->IsMarkedForDestroy())
            ++count;
    return prefix + std::to_string(count);
}

// The band the status bar or a notch takes at the top, in layout units. The controller grows its
// own panels by it when the scene starts; the pages built here make room for it themselves.
float TopInset() {
    if (Screen::width <= 0 || Screen::height <= 0)
        return 0;
    float inset = static_cast<float>(Screen::height) - Screen::safeArea.yMax();
    return std::max(0.0f, inset) * WIDTH / static_cast<float>(Screen::width);
}

// ---- the top panel: pager and category bar ----

// `shape` is the pill every tab of the bar shares (one texture, however many tabs). Named by place
// without a walk over the bar (the bar takes its old tabs out at once), so a bar builds in linear time.
GameObject* BuildCategoryTab(GameObject& parent, const std::shared_ptr<Sprite>& shape) {
    GameObject* tab = parent.CreateChild("Category" + std::to_string(parent.children().size()));
    auto* rt = tab->AddComponent<RectTransform>();
    rt->sizeDelta = {200, TAB_HEIGHT};
    Image* pill = AddTintedPill(tab, TAB_HEIGHT / 2, TAB_IDLE, shape);
    pill->raycastTarget = true;
    auto* row = tab->AddComponent<HorizontalLayoutGroup>();
    row->padding = {44, 44, 0, 0};
    row->childAlignment = TextAnchor::MiddleCenter;

    GameObject* labelObject = tab->CreateChild("lbTitle");
    labelObject->AddComponent<RectTransform>();
    Text* label = AddLabel(labelObject, "", 38, INK, TextAnchor::MiddleCenter, true);
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;

    auto* item = tab->AddComponent<UICategoryItem>();
    item->lbTitle = label;
    AddSelectionAnimator(tab, [pill, label](float s) {
        pill->color = Color::Lerp(TAB_IDLE, ACCENT, s);
        label->color = Color::Lerp(INK, Color::white(), s);
    });
    auto* button = tab->AddComponent<Button>();
    button->targetGraphic = pill;
    return tab;
}

void BuildTopPanel(GameObject* menu, MainMenuController* controller, UrlOpener* urlOpener) {
    GameObject* top = TopBand(menu, "topPanel", TOP_PANEL);
    AddFill(top, PAPER, true);
    AddGroup(top, true);
    controller->topPanel = RectOf(top);

    SnapPagerValues pagerValues;
    pagerValues.placement = {{0.5f, 0}, {0.5f, 0}, {0, CATEGORY_BAR}, {WIDTH, TOP_PANEL - CATEGORY_BAR}};
    pagerValues.accent = ACCENT;
    SnapPagerController* pager = BuildSnapPager(*top, pagerValues, urlOpener);
    pager->playGame = [controller](const std::shared_ptr<GameData>&) { controller->PlayGame(); };
    controller->snapPagerController = pager;

    // The bar: a strip of pills that scrolls sideways and centers the chosen one.
    GameObject* bar = top->CreateChild("topCategoryList");
    UiBuild::Place(bar, {{0, 0}, {0, 0}, {}, {0, CATEGORY_BAR}});
    RectOf(bar)->anchorMax = {1, 0};
    RectOf(bar)->pivot = {0.5f, 0};
    AddFill(bar, Color::clear(), true);
    bar->AddComponent<RectMask2D>();
    GameObject* content = bar->CreateChild("topCategoryListContent");
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta = {WIDTH, -20};
    contentRect->anchoredPosition = {0, 6};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->padding = {SIDE - 8, SIDE - 8, 0, 0};
    row->spacing = 18;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = bar->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    scroll->viewport = RectOf(bar);
    scroll->content = contentRect;
    scroll->clipViewport = false;
    controller->topCategoryList = RectOf(bar);
    controller->topCategoryListContent = contentRect;
    controller->categoryItemTemplate = [shape = PaletteArt::RoundedRect(128, 64)](GameObject& parent) {
        return BuildCategoryTab(parent, shape);
    };

    // A hairline under the bar, where the list slides beneath it.
    GameObject* line = top->CreateChild("Hairline");
    UiBuild::Place(line, {{0, 0}, {0.5f, 1}, {}, {0, 2}});
    RectOf(line)->anchorMax = {1, 0};
    AddFill(line, Color{0.88f, 0.89f, 0.92f, 1});
}

// ---- the picture list and the My Arts header ----

void BuildPictureList(GameObject* menu, MainMenuController* controller) {
    GameObject* list = UiBuild::StretchedChild(menu, "listGameDataScrollRect");
    AddGroup(list, true);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = UiBuild::StretchedChild(list, "Viewport");
    AddFill(viewport, Color::clear(), true);
    GameObject* contentObject = viewport->CreateChild("Content");
    auto* content = UiBuild::Place(contentObject, {{0, 1}, {0.5f, 1}, {}, {0, 0}});
    content->anchorMax = {1, 1};
    scroll->viewport = RectOf(viewport);
    scroll->content = content;
    auto* view = contentObject->AddComponent<VerticalListViewController>();
    view->scrollRect = scroll;
    view->paddingBottom = static_cast<int>(BOTTOM_BAR) + 60; // the last row clears the bottom bar
    controller->listGameDataScrollRect = RectOf(list);
    controller->verticalListView = view;
}

void BuildEmptyMyArt(GameObject* menu, MainMenuController* controller) {
    GameObject* empty = Span(menu, "emptyMyArt", {0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -MYART_HEADER});
    GameObject* art = empty->CreateChild("Illustration");
    UiBuild::Place(art, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {300, 300}});
    AddCard(art, 150, ACCENT_SOFT);
    AddLargeIcon(art, "Frame", "myarts", {-10, 8}, 170, ACCENT);
    // A small brush leaning on the palette, in the warm color of the achievements.
    GameObject* brushDisc = art->CreateChild("BrushDisc");
    UiBuild::Place(brushDisc, {{1, 0}, {0.5f, 0.5f}, {-58, 62}, {112, 112}});
    AddCard(brushDisc, 56, Color::white());
    AddIcon(brushDisc, "Brush", "brush", {0.5f, 0.5f}, {}, 68, GOLD);

    GameObject* title = empty->CreateChild("Title");
    UiBuild::Place(title, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {900, 80}});
    AddLabel(title, "Nothing here yet", 52, INK, TextAnchor::MiddleCenter, true);
    GameObject* line = empty->CreateChild("Message");
    UiBuild::Place(line, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -164}, {820, 120}});
    AddLabel(line, "Your colored pictures will appear here", 40, SUB_INK, TextAnchor::UpperCenter);
    empty->SetActive(false);
    controller->emptyMyArt = empty;
}

// Under the top panel, over the library's empty list when its category could not be loaded: a quiet
// line and a link that tries again.
void BuildEmptyCategory(GameObject* menu, MainMenuController* controller) {
    GameObject* empty = Span(menu, "emptyCategory", {0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -TOP_PANEL});
    GameObject* line = empty->CreateChild("Message");
    UiBuild::Place(line, {{0.5f, 1}, {0.5f, 1}, {0, -200}, {900, 70}});
    AddLabel(line, "These pictures could not be loaded", 40, SUB_INK, TextAnchor::MiddleCenter);
    GameObject* link = empty->CreateChild("btnRetryCategory");
    UiBuild::Place(link, {{0.5f, 1}, {0.5f, 1}, {0, -290}, {320, 96}});
    GameObject* caption = UiBuild::StretchedChild(link, "lbRetry");
    Text* text = AddLabel(caption, "Retry", 44, ACCENT, TextAnchor::MiddleCenter, true);
    MakeButton(link, text, [controller] { controller->OnRetryCategoryClicked(); });
    empty->SetActive(false);
    controller->emptyCategory = empty;
}

void BuildMyArtTitle(GameObject* menu, MainMenuController* controller) {
    GameObject* header = TopBand(menu, "pnlMyArtTitle", MYART_HEADER);
    AddFill(header, PAPER, true);
    AddGroup(header, false);
    controller->pnlMyArtTitle = RectOf(header);

    // Everything hangs from the header's foot, so the safe area grows it at the top.
    GameObject* title = header->CreateChild("lbTitle");
    UiBuild::Place(title, {{0, 0}, {0, 0}, {SIDE, 0}, {300, MYART_HEADER}});
    AddLabel(title, "My Arts", 56, INK, TextAnchor::MiddleLeft, true);

    const float trackWidth = 500, trackHeight = 88;
    GameObject* track = header->CreateChild("MyArtFilter");
    UiBuild::Place(track,
                   {{1, 0}, {1, 0.5f}, {-SIDE - 96 - 28, MYART_HEADER / 2}, {trackWidth, trackHeight}});
    AddTintedPill(track, trackHeight / 2, TRACK);
    GameObject* thumb = track->CreateChild("Thumb");
    UiBuild::Place(thumb, {{0, 0.5f}, {0, 0.5f}, {}, {trackWidth / 2, trackHeight - 12}});
    RectOf(thumb)->pivot = {0, 0.5f};
    GameObject* face = UiBuild::StretchedChild(thumb, "Face");
    AddCard(face, static_cast<int>((trackHeight - 12) / 2), Color::white());
    AddShadow(face, static_cast<int>((trackHeight - 12) / 2), 8, 2, 0.12f);
    auto segment = [&](const std::string& name, const std::string& text, float anchorX,
                       std::function<void()> onClick) {
        GameObject* object = track->CreateChild(name);
        UiBuild::Place(object, {{anchorX, 0.5f}, {0.5f, 0.5f}, {}, {trackWidth / 2, trackHeight}});
        GameObject* labelObject = UiBuild::StretchedChild(object, "Label");
        Text* label = AddLabel(labelObject, text, 36, INK, TextAnchor::MiddleCenter, true);
        MakeButton(object, nullptr, std::move(onClick));
        return label;
    };
    auto* filter = track->AddComponent<SegmentedSwitch>();
    filter->thumb = RectOf(thumb);
    filter->selectedInk = INK;
    filter->idleInk = IDLE;
    filter->selectedIndex = [] { return GlobalGameState::selectedMyArtIndex; };
    filter->leftLabel = segment("btnMyArtUnfinished", "Unfinished", 0.25f,
                                [controller] { controller->OnButtonLeftClicked(); });
    filter->rightLabel =
        segment("btnMyArtFinished", "Finished", 0.75f, [controller] { controller->OnButtonRightClicked(); });

    GameObject* trophy = header->CreateChild("btnAchievement");
    UiBuild::Place(trophy, {{1, 0}, {1, 0.5f}, {-SIDE + 8, MYART_HEADER / 2}, {96, 96}});
    Image* disc = AddCard(trophy, 48, Color::white(), true);
    AddIcon(trophy, "Icon", "trophy", {0.5f, 0.5f}, {}, 58, GOLD);
    MakeButton(trophy, disc, [controller] { controller->OnButtonAchievementClicked(); });
}

// ---- news ----

struct BundledNews {
    NewsItem item;
    std::string icon;
    Color tile;
};

std::vector<BundledNews> NewsEntries() {
    return {
        {{"A new picture every day", "Open the Daily tab for today's picture, with the past days by month.",
          "https://tintara.example/news/daily", "", "Read more"},
         "daily",
         {0.98f, 0.62f, 0.30f, 1}},
        {{"Tap, fill, undo", "Tap an area to fill it, tap it again to clear it, or undo a step.",
          "https://tintara.example/news/tips", "", "Tips"},
         "brush",
         ACCENT},
        {{"Share what you made", "Save finished pictures to your gallery or share them with friends.",
          "https://tintara.example/news/share", "", "Read more"},
         "share",
         {0.42f, 0.36f, 0.95f, 1}},
    };
}

GameObject* BuildNewsCell(GameObject& parent, const NewsItem& item,
                          const std::map<std::string, BundledNews>& art) {
    GameObject* cell = parent.CreateChild(NextName(parent, "News"));
    cell->AddComponent<RectTransform>()->sizeDelta = {0, NEWS_CELL};
    cell->AddComponent<LayoutElement>()->preferredHeight = NEWS_CELL;
    auto* source = cell->AddComponent<NewsItemDataSource>();
    GameObject* card = UiBuild::StretchedChild(cell, "Card");
    AddShadow(card, 40, 18, 6, 0.14f);
    AddCard(card, 40, Color::white(), true);

    const float tile = NEWS_CELL - 64;
    GameObject* thumb = card->CreateChild("imgThumb");
    UiBuild::Place(thumb, {{0, 0.5f}, {0, 0.5f}, {32, 0}, {tile, tile}});
    RectOf(thumb)->pivot = {0, 0.5f};
    auto found = art.find(item.url);
    Color tint = found != art.end() ? found->second.tile : TRACK;
    source->imgThumb = AddTintedPill(thumb, 32, tint);
    // A downloaded thumbnail replaces the tile and is drawn in its own colors.
    auto* placeholder = thumb->AddComponent<PlaceholderTint>();
    placeholder->image = source->imgThumb;
    placeholder->placeholder = source->imgThumb->sprite;
    placeholder->placeholderColor = tint;
    if (found != art.end())
        placeholder->decoration =
            AddIcon(thumb, "Icon", found->second.icon, {0.5f, 0.5f}, {}, tile * 0.5f, Color::white())
                ->gameObject();

    const float textLeft = 32 + tile + 36;
    GameObject* title = Span(card, "lbTitle", {0, 1}, {1, 1}, {textLeft, -96}, {-32, -28});
    source->lbTitle = AddLabel(title, item.title, 44, INK, TextAnchor::MiddleLeft, true);
    GameObject* sub = Span(card, "lbSubTitle", {0, 0}, {1, 1}, {textLeft, 100}, {-36, -104});
    source->lbSubTitle = AddLabel(sub, item.subTitle, 32, SUB_INK, TextAnchor::UpperLeft);
    source->lbSubTitle->lineSpacing = 1.1f;

    GameObject* open = card->CreateChild("btnOpen");
    UiBuild::Place(open, {{0, 0}, {0, 0}, {textLeft, 28}, {240, 68}});
    RectOf(open)->pivot = {0, 0};
    Image* pill = AddTintedPill(open, 34, ACCENT_SOFT);
    pill->raycastTarget = true;
    GameObject* caption = UiBuild::StretchedChild(open, "Label");
    AddLabel(caption, item.buttonTitle.empty() ? "Open" : item.buttonTitle, 32, ACCENT,
             TextAnchor::MiddleCenter, true);
    auto* button = open->AddComponent<Button>();
    button->targetGraphic = pill;
    button->colorTint = true;
    source->btnOpen = button;
    return cell;
}

void BuildNewsPanel(GameObject* menu, MainMenuController* controller) {
    GameObject* page = UiBuild::StretchedChild(menu, "pnlNews");
    AddFill(page, PAPER, true);
    AddGroup(page, false);
    controller->pnlNews = RectOf(page);
    const float top = TopInset() + PAGE_TITLE;
    GameObject* title = TopBand(page, "Title", top);
    GameObject* text = Span(title, "Text", {0, 0}, {1, 0}, {SIDE + 44, 0}, {-SIDE, PAGE_TITLE});
    AddLabel(text, "News", 72, INK, TextAnchor::MiddleLeft, true);

    GameObject* list = Span(page, "scrollListNews", {0, 1}, {1, 1}, {SIDE, -top}, {-SIDE, -top}, {0.5f, 1});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 36;
    column->padding = {0, 0, 8, 0};
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    controller->scrollListNews = RectOf(list);

    // What shows when there is nothing to read (a build without bundled entries).
    GameObject* empty = Span(page, "emptyNews", {0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -top});
    AddLargeIcon(empty, "Icon", "news", {0, 80}, 150, IDLE);
    GameObject* message = empty->CreateChild("Message");
    UiBuild::Place(message, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {860, 100}});
    AddLabel(message, "No news for now", 44, SUB_INK, TextAnchor::MiddleCenter);

    auto entries = NewsEntries();
    auto art = std::make_shared<std::map<std::string, BundledNews>>();
    for (const auto& entry : entries) {
        controller->newsItems.push_back(entry.item);
        (*art)[entry.item.url] = entry;
    }
    auto* emptySwitch = page->AddComponent<EmptyStateSwitch>();
    emptySwitch->list = RectOf(list);
    emptySwitch->emptyState = empty;
    controller->newsItemTemplate = [art](GameObject& parent, const NewsItem& item) {
        return BuildNewsCell(parent, item, *art);
    };
}

// ---- the bottom bar ----

GameObject* BuildBottomButton(GameObject* bar, const std::string& name, const std::string& icon,
                              const std::string& caption, int index, MainMenuController* controller,
                              void (MainMenuController::*handler)(GameObject*)) {
    const float cell = WIDTH / 5;
    GameObject* object = bar->CreateChild(name);
    UiBuild::Place(object, {{0, 1}, {0, 1}, {cell * static_cast<float>(index), 0}, {cell, BOTTOM_BAR}});
    RectOf(object)->pivot = {0, 1};
    AddFill(object, Color::clear(), true);

    GameObject* halo = object->CreateChild("Halo");
    UiBuild::Place(halo, {{0.5f, 1}, {0.5f, 0.5f}, {0, -62}, {128, 72}});
    Image* haloImage = AddTintedPill(halo, 36, ACCENT_SOFT);
    Image* glyph = AddIcon(object, "Icon", icon, {0.5f, 1}, {0, -62}, BOTTOM_ICON - 8, IDLE);
    GameObject* captionObject = object->CreateChild("Caption");
    UiBuild::Place(captionObject, {{0.5f, 1}, {0.5f, 0.5f}, {0, -128}, {cell, 44}});
    Text* label = AddLabel(captionObject, caption, 28, IDLE, TextAnchor::MiddleCenter, true);

    auto* item = object->AddComponent<BottomMenuItem>();
    item->idleSprite = glyph->sprite;
    item->selectedSprite = glyph->sprite;
    item->itemImage = glyph;
    AddSelectionAnimator(object, [haloImage, glyph, label](float s) {
        haloImage->color = Color{ACCENT_SOFT.r, ACCENT_SOFT.g, ACCENT_SOFT.b, s};
        RectOf(haloImage->gameObject())->localScale = Vector3{0.6f + 0.4f * s, 1, 1};
        glyph->color = Color::Lerp(IDLE, ACCENT, s);
        label->color = Color::Lerp(IDLE, Color{0.12f, 0.52f, 0.40f, 1}, s);
    });
    auto* button = object->AddComponent<Button>();
    button->onClick.AddListener([controller, handler, object] { (controller->*handler)(object); });
    return object;
}

void BuildBottomBar(GameObject* menu, MainMenuController* controller) {
    GameObject* panel = menu->CreateChild("pnlBottom");
    UiBuild::Place(panel, {{0, 0}, {0.5f, 0}, {}, {0, BOTTOM_BAR}});
    RectOf(panel)->anchorMax = {1, 0};
    controller->pnlBottom = RectOf(panel);
    GameObject* shade = panel->CreateChild("Shade");
    UiBuild::Place(shade, {{0, 1}, {0.5f, 0}, {}, {0, 28}});
    RectOf(shade)->anchorMax = {1, 1};
    Image* fade = AddFill(shade, Color{0.10f, 0.08f, 0.20f, 0.07f});
    fade->sprite = PaletteArt::FadeUp(32);
    AddFill(UiBuild::StretchedChild(panel, "Background"), Color::white(), true);

    // The buttons hang from the bar's top edge, so the safe area below them is plain bar.
    GameObject* bar = TopBand(panel, "bottomMenu", BOTTOM_BAR);
    controller->bottomMenu = RectOf(bar);
    struct Entry {
        const char* name;
        const char* icon;
        const char* caption;
        void (MainMenuController::*handler)(GameObject*);
    };
    const Entry entries[] = {
        {"btnLibrary", "library", "Library", &MainMenuController::OnLibraryMenuClicked},
        {"btnDaily", "daily", "Daily", &MainMenuController::OnDailyMenuClicked},
        {"btnMyArts", "myarts", "My Arts", &MainMenuController::OnMyArtsMenuClicked},
        {"btnNews", "news", "News", &MainMenuController::OnNewsMenuClicked},
        {"btnSettings", "settings", "Settings", &MainMenuController::OnSettingsMenuClicked},
    };
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        GameObject* button = BuildBottomButton(bar, e.name, e.icon, e.caption, i, controller, e.handler);
        if (i == 0)
            controller->selectedBottomItem = button;
    }
}

// ---- achievements ----

GameObject* BuildAchievementRow(GameObject& parent, const AchievementItem&,
                                const AchievementBinding& binding) {
    GameObject* row = parent.CreateChild(NextName(parent, "Achievement"));
    row->AddComponent<RectTransform>()->sizeDelta = {0, ACHIEVEMENT_ROW};
    row->AddComponent<LayoutElement>()->preferredHeight = ACHIEVEMENT_ROW;
    GameObject* card = UiBuild::StretchedChild(row, "Card");
    AddShadow(card, 40, 18, 6, 0.12f);
    AddCard(card, 40, Color::white());

    const float image = ACHIEVEMENT_ROW - 64;
    GameObject* badge = card->CreateChild("Badge");
    UiBuild::Place(badge, {{0, 0.5f}, {0, 0.5f}, {32, 0}, {image, image}});
    RectOf(badge)->pivot = {0, 0.5f};
    Color back = binding.backgroundColor.value_or(Color{1.0f, 0.95f, 0.82f, 1});
    AddTintedPill(badge, image / 2, back);
    Image* trophy = AddIcon(badge, "Trophy", "trophy", {0.5f, 0.5f}, {}, image * 0.5f,
                            binding.levelFinished ? GOLD : IDLE);
    // The achievement's own picture, which the controller loads from the cache or the server.
    GameObject* picture = row->CreateChild("imgThumb");
    UiBuild::Place(picture, {{0, 0.5f}, {0, 0.5f}, {44, 0}, {image - 24, image - 24}});
    RectOf(picture)->pivot = {0, 0.5f};
    AddPlaceholder(picture, trophy->gameObject());

    const float left = 32 + image + 32;
    const float right = binding.claimVisible ? 120 : 36;
    GameObject* title = Span(card, "lbTitle", {0, 1}, {1, 1}, {left, -88}, {-right, -24});
    AddLabel(title, binding.title, 42, INK, TextAnchor::MiddleLeft, true);
    GameObject* sub = Span(card, "lbSubTitle", {0, 1}, {1, 1}, {left, -136}, {-right, -88});
    AddLabel(sub, binding.subTitle, 32, SUB_INK, TextAnchor::MiddleLeft);

    GameObject* slider = Span(card, "slider", {0, 0}, {1, 0}, {left, 40}, {-200, 62});
    AddTintedPill(slider, 11, TRACK);
    GameObject* fill = UiBuild::StretchedChild(slider, "Fill");
    Image* fillImage = AddTintedPill(fill, 11, binding.levelFinished ? GOLD : ACCENT);
    int span = binding.sliderMaxValue - binding.sliderMinValue;
    float fraction =
        span > 0 ? static_cast<float>(binding.sliderValue - binding.sliderMinValue) / span : 1.0f;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    auto* fillRect = RectOf(fill);
    fillRect->anchorMax = {fraction, 1};
    fillImage->SetEnabled(fraction > 0.02f);
    slider->SetActive(binding.sliderVisible);
    GameObject* progress = Span(card, "lbProgress", {1, 0}, {1, 0}, {-190, 22}, {-32, 80});
    AddLabel(progress, binding.progressText, 30, SUB_INK, TextAnchor::MiddleRight, true);
    if (!binding.sliderVisible) {
        // A claimed achievement: the text alone, where the bar was.
        RectOf(progress)->SetAnchors({0, 0}, {1, 0});
        RectOf(progress)->SetOffsetMin({left, 22});
        RectOf(progress)->SetOffsetMax({-32, 80});
        progress->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
        progress->GetComponent<Text>()->color = ACCENT;
    }

    GameObject* claim = card->CreateChild("imgClaim");
    UiBuild::Place(claim, {{1, 1}, {0.5f, 0.5f}, {-72, -72}, {80, 80}});
    auto* disc = claim->AddComponent<Image>();
    disc->sprite = DialogSprites::Circle(GOLD.ToColor32());
    disc->raycastTarget = false;
    AddIcon(claim, "Icon", "done", {0.5f, 0.5f}, {}, 48, Color::white());
    claim->SetActive(binding.claimVisible);
    return row;
}

void BuildAchievementPanel(GameObject* menu, MainMenuController* controller) {
    GameObject* panel = menu->CreateChild("panelAchievement");
    // Waits one panel width (plus a gap) to the right; the controller slides it in.
    UiBuild::Place(panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {WIDTH + 10, 0}, {WIDTH, 1920}});
    AddFill(panel, PAPER, true);
    controller->panelAchievement = RectOf(panel);

    GameObject* list = UiBuild::StretchedChild(panel, "AchievementScroll");
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = UiBuild::StretchedChild(list, "Viewport");
    AddFill(viewport, Color::clear(), true);
    GameObject* contentObject = viewport->CreateChild("listAchievementContent");
    auto* content = UiBuild::Place(contentObject, {{0, 1}, {0.5f, 1}, {}, {0, 0}});
    content->anchorMax = {1, 1};
    auto* column = contentObject->AddComponent<VerticalLayoutGroup>();
    column->padding = {SIDE, SIDE, static_cast<int>(PAGE_TITLE) + 8.0f, 60};
    column->spacing = 32;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    contentObject->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = RectOf(viewport);
    scroll->content = content;
    controller->listAchievementContent = content;
    controller->achievementItemTemplate = [](GameObject& parent, const AchievementItem& item,
                                             const AchievementBinding& binding) {
        return BuildAchievementRow(parent, item, binding);
    };

    GameObject* title = TopBand(panel, "panelAchievementTitle", PAGE_TITLE);
    AddFill(title, PAPER, true);
    controller->panelAchievementTitle = RectOf(title);
    GameObject* back = title->CreateChild("btnBackAchievement");
    UiBuild::Place(back, {{0, 0}, {0.5f, 0.5f}, {SIDE + 48, PAGE_TITLE / 2}, {104, 104}});
    Image* disc = AddCard(back, 52, Color::white(), true);
    AddIcon(back, "Icon", "back", {0.5f, 0.5f}, {}, 56, INK);
    MakeButton(back, disc, [controller] { controller->OnButtonBackAchievementClicked(); });
    GameObject* text = title->CreateChild("Text");
    UiBuild::Place(text, {{0, 0}, {0, 0.5f}, {SIDE + 128, PAGE_TITLE / 2}, {700, PAGE_TITLE}});
    AddLabel(text, "Achievements", 64, INK, TextAnchor::MiddleLeft, true);

    GameObject* empty =
        Span(panel, "emptyAchievement", {0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -PAGE_TITLE});
    GameObject* art = empty->CreateChild("Illustration");
    UiBuild::Place(art, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {260, 260}});
    AddCard(art, 130, Color{1.0f, 0.95f, 0.82f, 1});
    AddLargeIcon(art, "Icon", "trophy", {}, 150, GOLD);
    GameObject* message = empty->CreateChild("Message");
    UiBuild::Place(message, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {880, 140}});
    AddLabel(message, "Color pictures to earn trophies", 44, SUB_INK, TextAnchor::UpperCenter);
    auto* emptySwitch = panel->AddComponent<EmptyStateSwitch>();
    emptySwitch->list = content;
    emptySwitch->emptyState = empty;
    panel->SetActive(false);
}

void BuildAlert(GameObject* menu, MainMenuController* controller) {
    GameObject* alert = menu->CreateChild("panelAlertAchievement");
    // Rests just above the top edge; showing it moves it down by its height and a margin.
    UiBuild::Place(alert, {{0.5f, 1}, {0.5f, 1}, {0, ALERT_HEIGHT + 40}, {WIDTH - 2 * SIDE, ALERT_HEIGHT}});
    GameObject* card = UiBuild::StretchedChild(alert, "Card");
    AddShadow(card, 44, 24, 8, 0.22f);
    Image* face = AddCard(card, 44, Color::white(), true);
    MakeButton(alert, face, [controller] { controller->OnAlertAchievementClicked(); });

    const float image = ALERT_HEIGHT - 48;
    GameObject* badge = card->CreateChild("Badge");
    UiBuild::Place(badge, {{0, 0.5f}, {0, 0.5f}, {24, 0}, {image, image}});
    RectOf(badge)->pivot = {0, 0.5f};
    AddTintedPill(badge, image / 2, Color{1.0f, 0.95f, 0.82f, 1});
    Image* trophy = AddIcon(badge, "Trophy", "trophy", {0.5f, 0.5f}, {}, image * 0.6f, GOLD);
    GameObject* picture = badge->CreateChild("imgAchievementUnlocked");
    UiBuild::Place(picture, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {image - 20, image - 20}});
    Image* pictureImage = AddPlaceholder(picture, trophy->gameObject());
    controller->imgAchievementUnlocked = pictureImage;

    const float left = 24 + image + 28;
    GameObject* caption = Span(card, "Caption", {0, 0.5f}, {1, 1}, {left, 0}, {-32, -22});
    AddLabel(caption, "Achievement unlocked", 32, {0.80f, 0.55f, 0.05f, 1}, TextAnchor::LowerLeft, true);
    GameObject* text = Span(card, "lbAchievementUnlocked", {0, 0}, {1, 0.5f}, {left, 22}, {-32, -6});
    controller->lbAchievementUnlocked = AddLabel(text, "", 44, INK, TextAnchor::UpperLeft, true);
    alert->SetActive(false);
    controller->panelAlertAchievement = RectOf(alert);
}

} // namespace

void BuildMainMenuScene(Engine& engine, const DeploymentConfig& config, const PlatformServices* platform) {
    UrlOpener* urlOpener = platform ? platform->urlOpener : nullptr;
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    AddFill(UiBuild::StretchedChild(root, "Background"), PAPER);

    GameObject* menu = UiBuild::StretchedChild(root, "MainMenu");
    auto* controller = menu->AddComponent<MainMenuController>();
    config.ApplyTo(*controller);
    controller->urlOpener = urlOpener;

    // Back to front: the list scrolls under the panels that sit over it.
    BuildPictureList(menu, controller);
    BuildEmptyMyArt(menu, controller);
    BuildEmptyCategory(menu, controller);
    BuildTopPanel(menu, controller, urlOpener);
    BuildMyArtTitle(menu, controller);
    BuildNewsPanel(menu, controller);

    SettingsPanelValues settingsValues;
    settingsValues.accent = ACCENT;
    settingsValues.contactUsUrl = "https://tintara.example/contact";
    settingsValues.topPadding = TopInset();
    SettingsController* settings = BuildSettingsPanel(*menu, settingsValues);
    settings->urlOpener = urlOpener;
    GameObject* settingsPage = settings->gameObject();
    AddGroup(settingsPage, false);
    controller->pnlSettings = RectOf(settingsPage);

    BuildBottomBar(menu, controller);
    BuildAchievementPanel(menu, controller);
    BuildAlert(menu, controller);
    BuildPackScreen(*root, controller);

    BuildPanelContinue(*root, [controller] { controller->PlayGame(); });
    BuildPanelBlockTouch(*root, CurtainStart::Shown);
    DialogLayerSettings dialogs;
    if (urlOpener)
        dialogs.openUrl = [urlOpener](const std::string& url) { urlOpener->OpenUrl(url); };
    BuildDialogLayer(*root, dialogs);
    // Laid out once now: the controller's first routines measure the panels (the top panel's
    // resting place) before the frame's own layout pass has run.
    canvas->RunLayout();
}
