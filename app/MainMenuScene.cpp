#include "app/MainMenuScene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/DeploymentConfig.h"
#include "app/MenuPagesBuilder.h"
#include "app/MenuWidgets.h"
#include "app/PackScreen.h"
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
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/BottomMenuItem.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "menu/PackController.h"
#include "menu/SnapPagerBuilder.h"
#include "menu/SnapPagerController.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogSprites.h"
#include "services/DialogWidgets.h"
#include "services/OverlayBuilder.h"
#include "services/PanelContinueController.h"
#include "services/SettingsController.h"
#include "services/SettingsPanelBuilder.h"
#include "services/UiKit.h"
#include "view/AdaptiveCanvas.h"
#include "view/PaletteArt.h"
#include "view/Theme.h"
#include "view/Util.h"

using namespace MenuWidgets;

namespace {

// Layout units: upright, the canvas scaler maps 1080 of them (1536 on a tablet) to the window's
// width; in landscape it maps 1500 to the height and the width is what the window gives.
constexpr float WIDTH = MainMenuController::LAYOUT_WIDTH;
constexpr float CATEGORY_BAR = 132;
// The pager takes what slides away; the category bar stays in view when the panel has slid.
constexpr float PAGER = MainMenuController::TOP_PANEL_HIDE_HEIGHT;
constexpr float TOP_PANEL = PAGER + CATEGORY_BAR;
// In landscape the pager is drawn smaller (its cards keep their shape), so the picture grid under
// it gets most of the window's height: the panel takes about a third of it instead of near half.
constexpr float LANDSCAPE_PAGER_SCALE = 0.7f;
constexpr float TAB_HEIGHT = 84;
constexpr float BOTTOM_ICON = 64;
constexpr float SIDE = Theme::SIDE;
// Landscape picture cells: about this many points across (pixels at one pixel per point), within
// the range.
constexpr float CELL_PIXELS = 300;
constexpr float CELL_PIXELS_MIN = 280;
constexpr float CELL_PIXELS_MAX = 360;
constexpr float CELL_GAP = 30; // layout units between cells, as upright
// Landscape bottom bar: its buttons no wider than this, centered.
constexpr float BOTTOM_CELL_MAX = 240;
// Landscape settings: the width of its two columns of cards.
constexpr float SETTINGS_LANDSCAPE_WIDTH = 1800;

// What LayoutLibrary moves.
struct LibraryViews {
    MainMenuController* controller = nullptr;
    RectTransform* topPanel = nullptr;
    RectTransform* emptyCategory = nullptr;
    RectTransform* pager = nullptr;
    VerticalListViewController* list = nullptr;
    std::vector<RectTransform*> bottomButtons;
    RectTransform* settings = nullptr;
    RectTransform* continueSheet = nullptr;
    RectTransform* packColumn = nullptr; // the pack screen's list, header and pictures
};

// Under the top panel, over the library's empty list when its category could not be loaded: a quiet
// line and a link that tries again.
void BuildEmptyCategory(GameObject* menu, MainMenuController* controller, LibraryViews& views) {
    GameObject* empty = UiBuild::SpanChild(
        menu, "emptyCategory", {{0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -TOP_PANEL}, {0.5f, 0.5f}});
    GameObject* line = empty->CreateChild("Message");
    UiBuild::Place(line, {{0.5f, 1}, {0.5f, 1}, {0, -200}, {900, 70}});
    UiKit::Label(line, "These pictures could not be loaded",
                 {40, Theme::INK_SOFT, TextAnchor::MiddleCenter, false});
    GameObject* link = empty->CreateChild("btnRetryCategory");
    UiBuild::Place(link, {{0.5f, 1}, {0.5f, 1}, {0, -290}, {320, 96}});
    AddFill(link, Color::clear(), true);
    Text* caption = UiKit::Label(UiBuild::StretchedChild(link, "lbRetry"), "Retry",
                                 {44, Theme::ACCENT, TextAnchor::MiddleCenter, true});
    auto* button = link->AddComponent<Button>();
    button->targetGraphic = caption;
    UiKit::StyleButton(*button);
    button->onClick.AddListener([controller] { controller->OnRetryCategoryClicked(); });
    empty->SetActive(false);
    controller->emptyCategory = empty;
    views.emptyCategory = RectOf(empty);
}

// ---- the top panel: pager and category bar ----

// `shape` is the pill every tab of the bar shares (one texture, however many tabs). Named by place
// without a walk over the bar (the bar takes its old tabs out at once), so a bar builds in linear time.
GameObject* BuildCategoryTab(GameObject& parent, const std::shared_ptr<Sprite>& shape) {
    GameObject* tab = parent.CreateChild("Category" + std::to_string(parent.children().size()));
    auto* rt = tab->AddComponent<RectTransform>();
    rt->sizeDelta = {200, TAB_HEIGHT};
    auto* pill = tab->AddComponent<Image>(); // UiKit::Pill's look, on the shared shape
    pill->sprite = shape;
    pill->type = Image::Type::Sliced;
    pill->pixelsPerUnitMultiplier = 64 / (TAB_HEIGHT / 2);
    pill->color = Theme::CARD;
    pill->raycastTarget = true;
    auto* row = tab->AddComponent<HorizontalLayoutGroup>();
    row->padding = {44, 44, 0, 0};
    row->childAlignment = TextAnchor::MiddleCenter;

    GameObject* labelObject = tab->CreateChild("lbTitle");
    labelObject->AddComponent<RectTransform>();
    Text* label = UiKit::Label(labelObject, "", {38, Theme::INK, TextAnchor::MiddleCenter, true});
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;

    auto* item = tab->AddComponent<UICategoryItem>();
    item->lbTitle = label;
    // Selection (s, eased) and the mouse over it paint the pill together.
    auto look = std::make_shared<std::pair<float, bool>>(0.0f, false);
    auto paint = [pill, label, look] {
        Color idle = look->second ? Theme::QUIET : Theme::CARD;
        pill->color = Color::Lerp(idle, Theme::ACCENT, look->first);
        label->color = Color::Lerp(Theme::INK, Color::white(), look->first);
    };
    AddSelectionAnimator(tab, [look, paint](float s) {
        look->first = s;
        paint();
    });
    auto* button = tab->AddComponent<Button>();
    button->targetGraphic = pill;
    button->onHover.AddListener([look, paint](bool over) {
        look->second = over;
        paint();
    });
    return tab;
}

void BuildTopPanel(GameObject* menu, MainMenuController* controller, UrlOpener* urlOpener,
                   LibraryViews& views) {
    GameObject* top = UiBuild::SpanChild(menu, "topPanel", UiBuild::TopWide(TOP_PANEL));
    AddFill(top, Theme::PAPER, true);
    AddGroup(top, true);
    controller->topPanel = RectOf(top);
    views.controller = controller;
    views.topPanel = RectOf(top);

    SnapPagerValues pagerValues;
    pagerValues.placement = {{0.5f, 0}, {0.5f, 0}, {0, CATEGORY_BAR}, {WIDTH, TOP_PANEL - CATEGORY_BAR}};
    pagerValues.accent = Theme::ACCENT;
    SnapPagerController* pager = BuildSnapPager(*top, pagerValues, urlOpener);
    pager->playGame = [controller](const std::shared_ptr<GameData>&) { controller->PlayGame(); };
    controller->snapPagerController = pager;
    views.pager = RectOf(pager->gameObject());

    // The bar: a strip of pills that scrolls sideways and centers the chosen one.
    GameObject* bar = UiBuild::SpanChild(top, "topCategoryList", UiBuild::BottomWide(CATEGORY_BAR));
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
    GameObject* line = UiBuild::SpanChild(top, "Hairline", UiBuild::BottomWide(2));
    RectOf(line)->pivot = {0.5f, 1};
    AddFill(line, Theme::HAIRLINE);
}

// ---- the picture list and the My Arts header ----

void BuildPictureList(GameObject* menu, MainMenuController* controller, LibraryViews& views) {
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
    views.list = view;
}

// ---- the bottom bar ----

GameObject* BuildBottomButton(GameObject* bar, const std::string& name, const std::string& icon,
                              const std::string& caption, int index, MainMenuController* controller,
                              void (MainMenuController::*handler)(GameObject*)) {
    const float cell = WIDTH / 5;
    // Placed by LayoutLibrary, around the bar's middle.
    GameObject* object = UiBuild::Child(bar, name, {{0.5f, 1}, {0.5f, 1}, {}, {cell, BOTTOM_BAR}});
    (void)index;
    AddFill(object, Color::clear(), true);

    GameObject* halo = object->CreateChild("Halo");
    UiBuild::Place(halo, {{0.5f, 1}, {0.5f, 0.5f}, {0, -62}, {128, 72}});
    Image* haloImage = UiKit::Pill(halo, 36, Theme::ACCENT_SOFT);
    Image* glyph =
        UiKit::Icon(object, "Icon", icon,
                    {{0.5f, 1}, {0.5f, 0.5f}, {0, -62}, {BOTTOM_ICON - 8, BOTTOM_ICON - 8}}, Theme::IDLE);
    GameObject* captionObject = object->CreateChild("Caption");
    UiBuild::Place(captionObject, {{0.5f, 1}, {0.5f, 0.5f}, {0, -128}, {cell, 44}});
    Text* label = UiKit::Label(captionObject, caption, {28, Theme::IDLE, TextAnchor::MiddleCenter, true});

    auto* item = object->AddComponent<BottomMenuItem>();
    item->idleSprite = glyph->sprite;
    item->selectedSprite = glyph->sprite;
    item->itemImage = glyph;
    // The halo shows the selection and, fainter, the mouse over an unselected item.
    auto look = std::make_shared<std::pair<float, bool>>(0.0f, false);
    auto paint = [haloImage, glyph, label, look] {
        float s = look->first;
        float halo = std::max(s, look->second ? 0.55f : 0.0f);
        haloImage->color = Color{Theme::ACCENT_SOFT.r, Theme::ACCENT_SOFT.g, Theme::ACCENT_SOFT.b, halo};
        RectOf(haloImage->gameObject())->localScale = Vector3{0.6f + 0.4f * halo, 1, 1};
        glyph->color = Color::Lerp(Theme::IDLE, Theme::ACCENT, s);
        label->color = Color::Lerp(Theme::IDLE, Theme::ACCENT_DEEP, s);
    };
    AddSelectionAnimator(object, [look, paint](float s) {
        look->first = s;
        paint();
    });
    auto* button = object->AddComponent<Button>();
    button->onHover.AddListener([look, paint](bool over) {
        look->second = over;
        paint();
    });
    button->onClick.AddListener([controller, handler, object] { (controller->*handler)(object); });
    return object;
}

void BuildBottomBar(GameObject* menu, MainMenuController* controller, LibraryViews& views) {
    GameObject* panel = UiBuild::SpanChild(menu, "pnlBottom", UiBuild::BottomWide(BOTTOM_BAR));
    controller->pnlBottom = RectOf(panel);
    GameObject* shade = UiBuild::SpanChild(panel, "Shade", {{0, 1}, {1, 1}, {0, 0}, {0, 28}, {0.5f, 0}});
    Image* fade = AddFill(shade, Color{0.10f, 0.08f, 0.20f, 0.07f});
    fade->sprite = PaletteArt::FadeUp(32);
    AddFill(UiBuild::StretchedChild(panel, "Background"), Color::white(), true);

    // The buttons hang from the bar's top edge, so the safe area below them is plain bar.
    GameObject* bar = UiBuild::SpanChild(panel, "bottomMenu", UiBuild::TopWide(BOTTOM_BAR));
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
        views.bottomButtons.push_back(RectOf(button));
    }
}

// The list's geometry for a window: upright the fixed two columns (three on a tablet); in
// landscape as many columns as cells of about CELL_PIXELS fit across the window.
struct ListGeometry {
    int width, columns, medium, large;
};

ListGeometry GeometryFor(const LayoutFrame& frame) {
    if (frame.windowClass == WindowClass::PortraitPhone)
        return {1080, 2, 500, 1030};
    // Three cells of 500 with their gaps are wider than the tablet's 1536 units: the cells are
    // sized to fit between the page margins instead.
    if (frame.windowClass == WindowClass::PortraitTablet) {
        constexpr int TABLET_CELL = (1536 - 2 * static_cast<int>(SIDE) - 2 * static_cast<int>(CELL_GAP)) / 3;
        return {1536, 3, TABLET_CELL, 3 * TABLET_CELL + 2 * static_cast<int>(CELL_GAP)};
    }
    const float width = frame.canvasSize.x;
    const float room = width - 2 * SIDE + CELL_GAP;
    int columns = std::max(1, static_cast<int>(room / (frame.UnitsForPoints(CELL_PIXELS) + CELL_GAP)));
    float cell = room / static_cast<float>(columns) - CELL_GAP;
    // Rounding down the count can leave cells too large; one more column brings them back.
    if (frame.PointsFor(cell) > CELL_PIXELS_MAX &&
        frame.PointsFor(room / static_cast<float>(columns + 1) - CELL_GAP) >= CELL_PIXELS_MIN * 0.9f) {
        ++columns;
        cell = room / static_cast<float>(columns) - CELL_GAP;
    }
    const int medium = std::max(1, static_cast<int>(cell));
    // A large picture takes two cells and the gap between them, centered in its row; in a grid of
    // many columns (landscape) it takes one cell like the others, so no row stands half empty.
    const int large = columns >= 2 && columns < 4 ? 2 * medium + static_cast<int>(CELL_GAP) : medium;
    return {static_cast<int>(width), columns, medium, large};
}

void LayoutLibrary(LibraryViews& views, const LayoutFrame& frame) {
    // The pager spans the window, so landscape shows several cards beside the centered one; there
    // it is scaled down, and as wide in its own units as the window then holds.
    const float pagerScale = frame.IsLandscape() ? LANDSCAPE_PAGER_SCALE : 1;
    const float pagerHeight = PAGER * pagerScale;
    UiBuild::Place(views.pager->gameObject(),
                   {{0.5f, 0}, {0.5f, 0}, {0, CATEGORY_BAR}, {frame.canvasSize.x / pagerScale, PAGER}});
    views.pager->localScale = {pagerScale, pagerScale, 1};
    // The panel keeps the safe area's band it was given at the top; the slide follows the pager.
    const float topInset = views.controller->topPaddingSafeArea;
    const float panelHeight = pagerHeight + CATEGORY_BAR + topInset;
    if (views.topPanel->rect().height != panelHeight)
        views.topPanel->SetSizeWithCurrentAnchors(1, panelHeight);
    if (views.emptyCategory)
        views.emptyCategory->SetOffsetMax({-SIDE, -(pagerHeight + CATEGORY_BAR)});
    ListGeometry g = GeometryFor(frame);
    views.list->SetGeometry(g.width, g.columns, g.medium, g.large);
    // After the columns: the list then moves once more for the panel's height, in its new shape.
    views.controller->LayoutTopPanel(pagerHeight);
    // The settings page: upright across the window; in landscape its two cards side by side, at
    // a width that reads, centered.
    if (views.settings) {
        const float half = frame.IsLandscape() ? std::min(frame.canvasSize.x, SETTINGS_LANDSCAPE_WIDTH) / 2
                                               : frame.canvasSize.x / 2;
        GameObject* page = views.settings->gameObject();
        UiBuild::PlaceSpan(page, frame.IsLandscape()
                                     ? UiBuild::Between({0.5f, 0}, {0.5f, 1}, {-half, 0}, {half, 0})
                                     : UiBuild::FullRect());
        // Every row above the bottom bar, with a little air.
        const float bottom = frame.canvasSize.y - BOTTOM_BAR - frame.insets.bottom - SIDE;
        LayoutSettingsPanel(*page, frame.IsLandscape() ? SettingsColumns::Two : SettingsColumns::One,
                            2 * half, bottom);
    }
    // The pack screen's pictures: across a phone held upright; on a wider canvas (a tablet, a
    // landscape window) the column they are laid out for, centered, over the screen's own paper.
    if (views.packColumn) {
        const float half = MainMenuController::LAYOUT_WIDTH / 2;
        UiBuild::PlaceSpan(views.packColumn->gameObject(),
                           frame.canvasSize.x > 2 * half + 1
                               ? UiBuild::Between({0.5f, 0}, {0.5f, 1}, {-half, 0}, {half, 0})
                               : UiBuild::FullRect());
    }
    // The continue sheet rises from the bottom edge: across an upright window, a readable width
    // in landscape (its slide only moves it up and down).
    if (RectTransform* sheet = views.continueSheet) {
        if (frame.IsLandscape()) {
            sheet->anchorMin = {0.5f, 0};
            sheet->anchorMax = {0.5f, 0};
            sheet->sizeDelta.x = std::min(frame.canvasSize.x, Theme::READABLE_WIDTH);
        } else {
            sheet->anchorMin = {0, 0};
            sheet->anchorMax = {1, 0};
            sheet->sizeDelta.x = 0;
        }
    }
    const float cell = std::min(frame.canvasSize.x / 5, frame.IsLandscape() ? BOTTOM_CELL_MAX : WIDTH / 5);
    for (size_t i = 0; i < views.bottomButtons.size(); ++i) {
        RectTransform* rt = views.bottomButtons[i];
        rt->anchoredPosition = {cell * (static_cast<float>(i) - 2), 0};
        rt->sizeDelta.x = cell;
    }
}

} // namespace

void BuildMainMenuScene(Engine& engine, const DeploymentConfig& config, const PlatformServices* platform) {
    UrlOpener* urlOpener = platform ? platform->urlOpener : nullptr;
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* adaptive = root->AddComponent<AdaptiveCanvas>();
    AddFill(UiBuild::StretchedChild(root, "Background"), Theme::PAPER);

    GameObject* menu = UiBuild::StretchedChild(root, "MainMenu");
    auto* controller = menu->AddComponent<MainMenuController>();
    config.ApplyTo(*controller);
    controller->urlOpener = urlOpener;

    // Back to front: the list scrolls under the panels that sit over it.
    auto library = std::make_shared<LibraryViews>();
    auto pages = std::make_shared<MenuPages>();
    BuildPictureList(menu, controller, *library);
    BuildEmptyMyArt(menu, controller);
    BuildEmptyCategory(menu, controller, *library);
    BuildTopPanel(menu, controller, urlOpener, *library);
    BuildMyArtTitle(menu, controller, *pages);
    BuildNewsPanel(menu, controller, *pages);

    SettingsPanelValues settingsValues;
    settingsValues.accent = Theme::ACCENT;
    settingsValues.contactUsUrl = "https://tintara.example/contact";
    settingsValues.topPadding = SafeArea::InUnits(canvas->scaleFactor()).top;
    SettingsController* settings = BuildSettingsPanel(*menu, settingsValues);
    settings->urlOpener = urlOpener;
    GameObject* settingsPage = settings->gameObject();
    AddGroup(settingsPage, false);
    controller->pnlSettings = RectOf(settingsPage);
    library->settings = RectOf(settingsPage);

    BuildBottomBar(menu, controller, *library);
    BuildAchievementPanel(menu, controller, *pages);
    BuildAlert(menu, controller, *pages);
    // The highlight chooser is modal: over the whole menu, the bottom bar too, not only the page.
    if (settings->panelBlockTouch)
        settings->panelBlockTouch->SetParent(menu);
    PackController* pack = BuildPackScreen(*root, controller);
    library->packColumn = pack->scrollRect ? RectOf(pack->scrollRect->gameObject()) : nullptr;

    PanelContinueController* continuePanel =
        BuildPanelContinue(*root, [controller] { controller->PlayGame(); });
    library->continueSheet = RectOf(continuePanel->gameObject());
    BuildPanelBlockTouch(*root, CurtainStart::Shown);
    DialogLayerSettings dialogs;
    if (urlOpener)
        dialogs.openUrl = [urlOpener](const std::string& url) { urlOpener->OpenUrl(url); };
    BuildDialogLayer(*root, dialogs);

    adaptive->onLayout.push_back([library](const LayoutFrame& frame) { LayoutLibrary(*library, frame); });
    adaptive->onLayout.push_back([pages](const LayoutFrame& frame) { LayoutMenuPages(*pages, frame); });
    adaptive->Apply();
    // Laid out once now: the controller's first routines measure the panels (the top panel's
    // resting place) before the frame's own layout pass has run.
    canvas->RunLayout();
}
