/*
 * Builds the My Arts header and its empty state, the news page, the achievement panel and the
 * unlock alert as object trees under the menu object. Each builder stores the parts the controller
 * drives in the controller's fields, and three of them also keep the rects that depend on the
 * canvas in MenuPages. The news and achievement lists start without rows; the controller gets a
 * template for each that builds one row per call. LayoutMenuPages later moves the kept rects to
 * suit a canvas size and its insets, so a page built after that call keeps its built offsets until
 * the next one.
 */
#include "app/MenuPagesBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/EmptyStateSwitch.h"
#include "app/MenuWidgets.h"
#include "app/PlaceholderTint.h"
#include "app/SegmentedSwitch.h"
#include "catalog/GlobalGameState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "services/DialogSprites.h"
#include "services/UiKit.h"
#include "view/Theme.h"

using namespace MenuWidgets;

namespace {

// Taken from the controller so that the panel built here and the code that slides it share one
// design width.
constexpr float WIDTH = MainMenuController::LAYOUT_WIDTH;
constexpr float MYART_HEADER = MainMenuController::TOP_PANEL_MYART_HIDE_HEIGHT;
constexpr float SIDE = Theme::SIDE;
// Inner sizes follow from this height: the picture tile is 300 - 64 = 236 and the text starts at
// 32 + 236 + 36 = 304. The text bands use fixed offsets, so a new height needs those checked too.
constexpr float NEWS_CELL = 300;
constexpr float ACHIEVEMENT_ROW = 232;
constexpr float ALERT_HEIGHT = 180;

// ---- news ----

struct BundledNews {
    // The part the controller receives; its url is also the key that leads a cell back to the icon
    // and tile below.
    NewsItem item;
    // Icon name passed to UiKit::Icon, drawn in white on the tile.
    std::string icon;
    // Tile color behind the icon, used while the cell shows its placeholder.
    Color tile;
};

// The inner braces fill NewsItem by position, so a field inserted in the middle of that struct
// would shift these texts. Keep each url distinct: the panel keys its artwork by url, and of two
// equal ones the later entry's icon and color would serve both cells.
std::vector<BundledNews> NewsEntries() {
    return {
        {{"A new picture every day", "Open the Daily tab for today's picture, with the past days by month.",
          "https://tintara.example/news/daily", "", "Read more"},
         "daily",
         {0.98f, 0.62f, 0.30f, 1}},
        {{"Tap, fill, undo", "Tap an area to fill it, tap it again to clear it, or undo a step.",
          "https://tintara.example/news/tips", "", "Tips"},
         "brush",
         Theme::ACCENT},
        {{"Share what you made", "Save finished pictures to your gallery or share them with friends.",
          "https://tintara.example/news/share", "", "Read more"},
         "share",
         {0.42f, 0.36f, 0.95f, 1}},
    };
}

// Builds one news cell and fills its NewsItemDataSource along the way, so the component has its
// image, labels and button by the time the cell is returned. The artwork comes from the map by url
// and the texts come from the item itself.
GameObject* BuildNewsCell(GameObject& parent, const NewsItem& item,
                          const std::map<std::string, BundledNews>& art) {
    GameObject* cell = parent.CreateChild(NextName(parent, "News"));
    cell->AddComponent<RectTransform>()->sizeDelta = {0, NEWS_CELL};
    // The news column controls the height of its children, so this preferred height is what sizes
    // the cell in the list.
    cell->AddComponent<LayoutElement>()->preferredHeight = NEWS_CELL;
    auto* source = cell->AddComponent<NewsItemDataSource>();
    GameObject* card = UiBuild::StretchedChild(cell, "Card");
    UiKit::Shadow(card, 40, 18, 6, 0.14f);
    UiKit::Card(card, 40, Color::white(), true);

    const float tile = NEWS_CELL - 64;
    GameObject* thumb = card->CreateChild("imgThumb");
    UiBuild::Place(thumb, {{0, 0.5f}, {0, 0.5f}, {32, 0}, {tile, tile}});
    RectOf(thumb)->pivot = {0, 0.5f};
    // An item whose url is not among the bundled entries still gets a cell, with a neutral tile
    // and no icon.
    auto found = art.find(item.url);
    Color tint = found != art.end() ? found->second.tile : Theme::TRACK;
    source->imgThumb = UiKit::Pill(thumb, 32, tint);
    // A downloaded thumbnail replaces the tile and is drawn in its own colors.
    auto* placeholder = thumb->AddComponent<PlaceholderTint>();
    placeholder->image = source->imgThumb;
    // Must follow the Pill call above: it records the rounded tile sprite while that is still the
    // one on the image.
    placeholder->placeholder = source->imgThumb->sprite;
    placeholder->placeholderColor = tint;
    if (found != art.end())
        placeholder->decoration =
            UiKit::Icon(thumb, "Icon", found->second.icon,
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {tile * 0.5f, tile * 0.5f}}, Color::white())
                ->gameObject();

    const float textLeft = 32 + tile + 36;
    // The three text bands share the 300 units of height: the title takes 28 to 96 from the top,
    // the subtitle 104 to 200, and the button 28 to 96 from the bottom, which leaves 4 units below
    // the subtitle.
    GameObject* title =
        UiBuild::SpanChild(card, "lbTitle", {{0, 1}, {1, 1}, {textLeft, -96}, {-32, -28}, {0.5f, 0.5f}});
    source->lbTitle = UiKit::Label(title, item.title, {44, Theme::INK, TextAnchor::MiddleLeft, true});
    GameObject* sub =
        UiBuild::SpanChild(card, "lbSubTitle", {{0, 0}, {1, 1}, {textLeft, 100}, {-36, -104}, {0.5f, 0.5f}});
    source->lbSubTitle =
        UiKit::Label(sub, item.subTitle, {32, Theme::INK_SOFT, TextAnchor::UpperLeft, false});
    source->lbSubTitle->lineSpacing = 1.1f;

    GameObject* open = card->CreateChild("btnOpen");
    UiBuild::Place(open, {{0, 0}, {0, 0}, {textLeft, 28}, {240, 68}});
    RectOf(open)->pivot = {0, 0};
    Image* pill = UiKit::Pill(open, 34, Theme::ACCENT_SOFT);
    pill->raycastTarget = true;
    GameObject* caption = UiBuild::StretchedChild(open, "Label");
    // An item without a button title still needs a readable button, hence the fallback word.
    UiKit::Label(caption, item.buttonTitle.empty() ? "Open" : item.buttonTitle,
                 {32, Theme::ACCENT, TextAnchor::MiddleCenter, true});
    auto* button = open->AddComponent<Button>();
    button->targetGraphic = pill;
    button->colorTint = true;
    // No click action is attached here; the button is only handed over through the data source.
    source->btnOpen = button;
    return cell;
}

// ---- achievements ----

GameObject* BuildAchievementRow(GameObject& parent, const AchievementItem&,
                                const AchievementBinding& binding) {
    // Everything the row shows comes from the binding; the achievement item itself is not read.
    // Whether the bar, the claim mark and the gold colors appear is decided once here, so a
    // changed binding needs a new row or direct edits to its children.
    GameObject* row = parent.CreateChild(NextName(parent, "Achievement"));
    row->AddComponent<RectTransform>()->sizeDelta = {0, ACHIEVEMENT_ROW};
    row->AddComponent<LayoutElement>()->preferredHeight = ACHIEVEMENT_ROW;
    GameObject* card = UiBuild::StretchedChild(row, "Card");
    UiKit::Shadow(card, 40, 18, 6, 0.12f);
    UiKit::Card(card, 40, Color::white());

    const float image = ACHIEVEMENT_ROW - 64;
    GameObject* badge = card->CreateChild("Badge");
    UiBuild::Place(badge, {{0, 0.5f}, {0, 0.5f}, {32, 0}, {image, image}});
    RectOf(badge)->pivot = {0, 0.5f};
    // The binding's background color is optional; without one the badge takes the soft gold.
    Color back = binding.backgroundColor.value_or(Theme::GOLD_SOFT);
    // A radius of half the side turns the square into a disc: 232 - 64 = 168 wide, radius 84.
    UiKit::Pill(badge, image / 2, back);
    Image* trophy =
        UiKit::Icon(badge, "Trophy", "trophy", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {image * 0.5f, image * 0.5f}},
                    binding.levelFinished ? Theme::GOLD : Theme::IDLE);
    // The achievement's own picture, which the controller loads from the cache or the server.
    GameObject* picture = row->CreateChild("imgThumb");
    // Centered on the badge although it hangs from the row: the badge's middle is at 32 + 84 =
    // 116, and this picture, 144 wide from 44, has its middle at 44 + 72 = 116.
    UiBuild::Place(picture, {{0, 0.5f}, {0, 0.5f}, {44, 0}, {image - 24, image - 24}});
    RectOf(picture)->pivot = {0, 0.5f};
    AddPlaceholder(picture, trophy->gameObject());

    const float left = 32 + image + 32;
    // The claim disc reaches 112 units in from the card's right edge (72 plus half of 80), so 120
    // keeps the texts 8 units clear of it. Without the disc they may run to 36.
    const float right = binding.claimVisible ? 120 : 36;
    GameObject* title =
        UiBuild::SpanChild(card, "lbTitle", {{0, 1}, {1, 1}, {left, -88}, {-right, -24}, {0.5f, 0.5f}});
    UiKit::Label(title, binding.title, {42, Theme::INK, TextAnchor::MiddleLeft, true});
    GameObject* sub =
        UiBuild::SpanChild(card, "lbSubTitle", {{0, 1}, {1, 1}, {left, -136}, {-right, -88}, {0.5f, 0.5f}});
    UiKit::Label(sub, binding.subTitle, {32, Theme::INK_SOFT, TextAnchor::MiddleLeft, false});

    GameObject* slider =
        UiBuild::SpanChild(card, "slider", {{0, 0}, {1, 0}, {left, 40}, {-200, 62}, {0.5f, 0.5f}});
    UiKit::Pill(slider, 11, Theme::TRACK);
    GameObject* fill = UiBuild::StretchedChild(slider, "Fill");
    Image* fillImage = UiKit::Pill(fill, 11, binding.levelFinished ? Theme::GOLD : Theme::ACCENT);
    // The bar shows progress within the current range, not from zero: with minimum 10, maximum 50
    // and value 20 it fills (20 - 10) / 40 = 0.25. An empty or reversed range would divide by zero
    // or turn the sign, so it counts as full.
    int span = binding.sliderMaxValue - binding.sliderMinValue;
    float fraction =
        span > 0 ? static_cast<float>(binding.sliderValue - binding.sliderMinValue) / span : 1.0f;
    // A value below the minimum or above the maximum would otherwise put the fill's edge outside
    // the track.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    auto* fillRect = RectOf(fill);
    // The fill is stretched over the track, so its right anchor alone sets its length, and it
    // keeps its share when the card changes width.
    fillRect->anchorMax = {fraction, 1};
    // At two percent or less the fill is switched off, as it would be only a sliver, too narrow
    // for its round ends.
    fillImage->SetEnabled(fraction > 0.02f);
    slider->SetActive(binding.sliderVisible);
    GameObject* progress =
        UiBuild::SpanChild(card, "lbProgress", {{1, 0}, {1, 0}, {-190, 22}, {-32, 80}, {0.5f, 0.5f}});
    UiKit::Label(progress, binding.progressText, {30, Theme::INK_SOFT, TextAnchor::MiddleRight, true});
    if (!binding.sliderVisible) {
        // A claimed achievement: the text alone, where the bar was.
        RectOf(progress)->SetAnchors({0, 0}, {1, 0});
        RectOf(progress)->SetOffsetMin({left, 22});
        RectOf(progress)->SetOffsetMax({-32, 80});
        progress->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
        progress->GetComponent<Text>()->color = Theme::ACCENT;
    }

    GameObject* claim = card->CreateChild("imgClaim");
    UiBuild::Place(claim, {{1, 1}, {0.5f, 0.5f}, {-72, -72}, {80, 80}});
    auto* disc = claim->AddComponent<Image>();
    disc->sprite = DialogSprites::Circle(Theme::GOLD.ToColor32());
    disc->raycastTarget = false;
    UiKit::Icon(claim, "Icon", "done", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {48, 48}}, Color::white());
    // The disc is built for every row and merely hidden, so it can be found and shown later
    // without building anything.
    claim->SetActive(binding.claimVisible);
    return row;
}

} // namespace

// Fills the space between the My Arts header and the bottom bar with an illustration and two lines
// of text. It starts hidden, and the controller keeps the object to show it when needed.
void BuildEmptyMyArt(GameObject* menu, MainMenuController* controller) {
    GameObject* empty = UiBuild::SpanChild(
        menu, "emptyMyArt", {{0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -MYART_HEADER}, {0.5f, 0.5f}});
    GameObject* art = empty->CreateChild("Illustration");
    UiBuild::Place(art, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {300, 300}});
    // Radius 150 on a 300 square gives a full circle; the brush disc below does the same with 56
    // on 112.
    UiKit::Card(art, 150, Theme::ACCENT_SOFT);
    AddLargeIcon(art, "Frame", "myarts", {-10, 8}, 170, Theme::ACCENT);
    // A small brush leaning on the palette, in the warm color of the achievements.
    GameObject* brushDisc = art->CreateChild("BrushDisc");
    UiBuild::Place(brushDisc, {{1, 0}, {0.5f, 0.5f}, {-58, 62}, {112, 112}});
    UiKit::Card(brushDisc, 56, Color::white());
    UiKit::Icon(brushDisc, "Brush", "brush", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {68, 68}}, Theme::GOLD);

    GameObject* title = empty->CreateChild("Title");
    UiBuild::Place(title, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {900, 80}});
    UiKit::Label(title, "Nothing here yet", {52, Theme::INK, TextAnchor::MiddleCenter, true});
    GameObject* line = empty->CreateChild("Message");
    UiBuild::Place(line, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -164}, {820, 120}});
    UiKit::Label(line, "Your colored pictures will appear here",
                 {40, Theme::INK_SOFT, TextAnchor::UpperCenter, false});
    empty->SetActive(false);
    controller->emptyMyArt = empty;
}

// Builds the header with its title, the Unfinished/Finished switch and the trophy button. The
// title, switch and trophy rects go to MenuPages, because LayoutMenuPages shifts them sideways;
// the horizontal offsets used here appear there again and must be changed together.
void BuildMyArtTitle(GameObject* menu, MainMenuController* controller, MenuPages& views) {
    GameObject* header = UiBuild::SpanChild(menu, "pnlMyArtTitle", UiBuild::TopWide(MYART_HEADER));
    AddFill(header, Theme::PAPER, true);
    AddGroup(header, false);
    controller->pnlMyArtTitle = RectOf(header);

    // Everything hangs from the header's foot, so the safe area grows it at the top.
    GameObject* title = header->CreateChild("lbTitle");
    UiBuild::Place(title, {{0, 0}, {0, 0}, {SIDE, 0}, {300, MYART_HEADER}});
    UiKit::Label(title, "My Arts", Theme::TITLE);
    views.myArtTitle = RectOf(title);

    const float trackWidth = 500, trackHeight = 88;
    GameObject* track = header->CreateChild("MyArtFilter");
    // Measured from the right edge inward: the side margin, the 96 wide trophy button and a gap of
    // 28. As the trophy itself sits 8 units further right, the visible gap is 36.
    UiBuild::Place(track,
                   {{1, 0}, {1, 0.5f}, {-SIDE - 96 - 28, MYART_HEADER / 2}, {trackWidth, trackHeight}});
    UiKit::Pill(track, trackHeight / 2, Theme::TRACK);
    views.myArtFilter = RectOf(track);
    GameObject* thumb = track->CreateChild("Thumb");
    // Half the track wide and 12 lower, so 250 by 76 in a track of 500 by 88, which leaves 6 units
    // of track above and below. With its pivot on the left edge, x = 0 covers the left half and x
    // = 250 the right.
    UiBuild::Place(thumb, {{0, 0.5f}, {0, 0.5f}, {}, {trackWidth / 2, trackHeight - 12}});
    RectOf(thumb)->pivot = {0, 0.5f};
    GameObject* face = UiBuild::StretchedChild(thumb, "Face");
    UiKit::Card(face, static_cast<int>((trackHeight - 12) / 2), Color::white());
    UiKit::Shadow(face, static_cast<int>((trackHeight - 12) / 2), 8, 2, 0.12f);
    // Makes one half of the switch and returns its label so the switch can recolor it. Anchors
    // 0.25 and 0.75 put the centers of the 250 wide halves at 125 and 375. The lambda captures
    // locals by reference and so must not outlive this function; the click handlers passed to it
    // copy the controller pointer and may.
    auto segment = [&](const std::string& name, const std::string& text, float anchorX,
                       std::function<void()> onClick) {
        GameObject* object = track->CreateChild(name);
        UiBuild::Place(object, {{anchorX, 0.5f}, {0.5f, 0.5f}, {}, {trackWidth / 2, trackHeight}});
        GameObject* labelObject = UiBuild::StretchedChild(object, "Label");
        Text* label = UiKit::Label(labelObject, text, {36, Theme::INK, TextAnchor::MiddleCenter, true});
        MakeButton(object, nullptr, std::move(onClick));
        return label;
    };
    auto* filter = track->AddComponent<SegmentedSwitch>();
    filter->thumb = RectOf(thumb);
    filter->selectedInk = Theme::INK;
    filter->idleInk = Theme::IDLE;
    // The switch gets a function rather than a number, so it can read the current choice from
    // GlobalGameState whenever it needs it and no second copy has to be kept in step.
    filter->selectedIndex = [] { return GlobalGameState::selectedMyArtIndex; };
    filter->leftLabel = segment("btnMyArtUnfinished", "Unfinished", 0.25f,
                                [controller] { controller->OnButtonLeftClicked(); });
    filter->rightLabel =
        segment("btnMyArtFinished", "Finished", 0.75f, [controller] { controller->OnButtonRightClicked(); });

    GameObject* trophy = header->CreateChild("btnAchievement");
    UiBuild::Place(trophy, {{1, 0}, {1, 0.5f}, {-SIDE + 8, MYART_HEADER / 2}, {96, 96}});
    Image* disc = UiKit::Card(trophy, 48, Color::white(), true);
    UiKit::Icon(trophy, "Icon", "trophy", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {58, 58}}, Theme::GOLD);
    MakeButton(trophy, disc, [controller] { controller->OnButtonAchievementClicked(); });
    views.myArtTrophy = RectOf(trophy);
}

// Builds the page, adds the bundled entries to the controller's items and installs the template
// that makes their cells. No cell is created here. Entries are appended, so building the page
// twice on one controller would list each of them twice.
void BuildNewsPanel(GameObject* menu, MainMenuController* controller, MenuPages& views) {
    GameObject* page = UiBuild::StretchedChild(menu, "pnlNews");
    AddFill(page, Theme::PAPER, true);
    AddGroup(page, false);
    controller->pnlNews = RectOf(page);
    const float top = PAGE_TITLE;
    GameObject* title = UiBuild::SpanChild(page, "Title", UiBuild::TopWide(top));
    // The text hangs from the foot of the title band, so when LayoutMenuPages makes the band
    // taller for the status bar the title moves down with its lower edge.
    GameObject* text = UiBuild::SpanChild(
        title, "Text", {{0, 0}, {1, 0}, {SIDE + 44, 0}, {-SIDE, PAGE_TITLE}, {0.5f, 0.5f}});
    UiKit::Label(text, "News", Theme::DISPLAY);
    views.newsTitleBand = RectOf(title);
    views.newsTitle = RectOf(text);

    // Starts with no height, its top edge at the foot of the title band. The pivot at the top
    // makes it grow downward as the size fitter below adds the height of the cells.
    GameObject* list =
        UiBuild::SpanChild(page, "scrollListNews", {{0, 1}, {1, 1}, {SIDE, -top}, {-SIDE, -top}, {0.5f, 1}});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 36;
    column->padding = {0, 0, 8, 0};
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    controller->scrollListNews = RectOf(list);
    views.newsList = RectOf(list);

    // What shows when there is nothing to read (a build without bundled entries).
    GameObject* empty = UiBuild::SpanChild(page, "emptyNews",
                                           {{0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -top}, {0.5f, 0.5f}});
    AddLargeIcon(empty, "Icon", "news", {0, 80}, 150, Theme::IDLE);
    GameObject* message = empty->CreateChild("Message");
    UiBuild::Place(message, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {860, 100}});
    UiKit::Label(message, "No news for now", {44, Theme::INK_SOFT, TextAnchor::MiddleCenter, false});

    auto entries = NewsEntries();
    // Shared ownership, because the template below is called after this function has returned. The
    // lambda's copy of the pointer keeps the map alive as long as the controller holds the
    // template.
    auto art = std::make_shared<std::map<std::string, BundledNews>>();
    for (const auto& entry : entries) {
        controller->newsItems.push_back(entry.item);
        (*art)[entry.item.url] = entry;
    }
    // Pairs the list with the message that stands in for it; the achievement panel has the same
    // arrangement.
    auto* emptySwitch = page->AddComponent<EmptyStateSwitch>();
    emptySwitch->list = RectOf(list);
    emptySwitch->emptyState = empty;
    controller->newsItemTemplate = [art](GameObject& parent, const NewsItem& item) {
        return BuildNewsCell(parent, item, *art);
    };
}

// Builds the panel as a scroll area over its full size, with a title band across the top and a
// message for the empty state. The panel is left inactive and off to the right. The controller
// gets the content rect and the row template, while MenuPages keeps the parts whose margins change
// with the canvas.
void BuildAchievementPanel(GameObject* menu, MainMenuController* controller, MenuPages& views) {
    GameObject* panel = menu->CreateChild("panelAchievement");
    // Waits one panel width (plus a gap) to the right; the controller slides it in.
    UiBuild::Place(panel, UiBuild::Center({WIDTH, 1920}, {WIDTH + 10, 0}));
    AddFill(panel, Theme::PAPER, true);
    controller->panelAchievement = RectOf(panel);
    views.achievementPanel = RectOf(panel);

    GameObject* list = UiBuild::StretchedChild(panel, "AchievementScroll");
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = UiBuild::StretchedChild(list, "Viewport");
    AddFill(viewport, Color::clear(), true);
    GameObject* contentObject = viewport->CreateChild("listAchievementContent");
    auto* content = UiBuild::Place(contentObject, {{0, 1}, {0.5f, 1}, {}, {0, 0}});
    // Place sets a single anchor point; moving the maximum to the right edge makes the content
    // span the viewport, and the zero width from Place then means no extra width.
    content->anchorMax = {1, 1};
    auto* column = contentObject->AddComponent<VerticalLayoutGroup>();
    // In order left, right, top, bottom. The scroll area runs under the title band, so the top
    // padding is the band's height plus 8; otherwise the first row would start beneath the title.
    column->padding = {SIDE, SIDE, static_cast<int>(PAGE_TITLE) + 8.0f, 60};
    column->spacing = 32;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    contentObject->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    views.achievementColumn = column;
    scroll->viewport = RectOf(viewport);
    scroll->content = content;
    controller->listAchievementContent = content;
    // Captures nothing, since a row depends only on what it is given, unlike the news template,
    // which needs its artwork map.
    controller->achievementItemTemplate = [](GameObject& parent, const AchievementItem& item,
                                             const AchievementBinding& binding) {
        return BuildAchievementRow(parent, item, binding);
    };

    GameObject* title = UiBuild::SpanChild(panel, "panelAchievementTitle", UiBuild::TopWide(PAGE_TITLE));
    AddFill(title, Theme::PAPER, true);
    controller->panelAchievementTitle = RectOf(title);
    GameObject* back = title->CreateChild("btnBackAchievement");
    // The 104 wide button is placed by its center, 48 in from the margin, so it starts 4 units
    // left of SIDE and ends at SIDE + 100. The title beside it begins at SIDE + 128.
    // LayoutMenuPages repeats both numbers.
    UiBuild::Place(back, {{0, 0}, {0.5f, 0.5f}, {SIDE + 48, PAGE_TITLE / 2}, {104, 104}});
    Image* disc = UiKit::Card(back, 52, Color::white(), true);
    UiKit::Icon(back, "Icon", "back", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56, 56}}, Theme::INK);
    MakeButton(back, disc, [controller] { controller->OnButtonBackAchievementClicked(); });
    views.achievementBack = RectOf(back);
    GameObject* text = title->CreateChild("Text");
    UiBuild::Place(text, {{0, 0}, {0, 0.5f}, {SIDE + 128, PAGE_TITLE / 2}, {700, PAGE_TITLE}});
    UiKit::Label(text, "Achievements", Theme::DISPLAY.Sized(64));
    views.achievementTitle = RectOf(text);

    GameObject* empty = UiBuild::SpanChild(
        panel, "emptyAchievement", {{0, 0}, {1, 1}, {SIDE, BOTTOM_BAR}, {-SIDE, -PAGE_TITLE}, {0.5f, 0.5f}});
    GameObject* art = empty->CreateChild("Illustration");
    UiBuild::Place(art, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {260, 260}});
    UiKit::Card(art, 130, Theme::GOLD_SOFT);
    AddLargeIcon(art, "Icon", "trophy", {}, 150, Theme::GOLD);
    GameObject* message = empty->CreateChild("Message");
    UiBuild::Place(message, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {880, 140}});
    UiKit::Label(message, "Color pictures to earn trophies",
                 {44, Theme::INK_SOFT, TextAnchor::UpperCenter, false});
    auto* emptySwitch = panel->AddComponent<EmptyStateSwitch>();
    emptySwitch->list = content;
    emptySwitch->emptyState = empty;
    // Hidden only after the tree is complete. LayoutMenuPages relies on the active flag to tell a
    // parked panel from one in use.
    panel->SetActive(false);
}

// Builds the banner for an unlocked achievement, tappable over its whole area, with the picture
// and name left for the controller to fill. Nothing goes into MenuPages, so LayoutMenuPages does
// not touch it and the banner keeps its built width at every canvas size.
void BuildAlert(GameObject* menu, MainMenuController* controller, MenuPages&) {
    GameObject* alert = menu->CreateChild("panelAlertAchievement");
    // Rests just above the top edge; showing it moves it down by its height and a margin.
    UiBuild::Place(alert, {{0.5f, 1}, {0.5f, 1}, {0, ALERT_HEIGHT + 40}, {WIDTH - 2 * SIDE, ALERT_HEIGHT}});
    GameObject* card = UiBuild::StretchedChild(alert, "Card");
    UiKit::Shadow(card, 44, 24, 8, 0.22f);
    Image* face = UiKit::Card(card, 44, Color::white(), true);
    MakeButton(alert, face, [controller] { controller->OnAlertAchievementClicked(); });

    const float image = ALERT_HEIGHT - 48;
    GameObject* badge = card->CreateChild("Badge");
    UiBuild::Place(badge, {{0, 0.5f}, {0, 0.5f}, {24, 0}, {image, image}});
    RectOf(badge)->pivot = {0, 0.5f};
    UiKit::Pill(badge, image / 2, Theme::GOLD_SOFT);
    Image* trophy = UiKit::Icon(badge, "Trophy", "trophy",
                                {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {image * 0.6f, image * 0.6f}}, Theme::GOLD);
    GameObject* picture = badge->CreateChild("imgAchievementUnlocked");
    UiBuild::Place(picture, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {image - 20, image - 20}});
    Image* pictureImage = AddPlaceholder(picture, trophy->gameObject());
    controller->imgAchievementUnlocked = pictureImage;

    // Text starts after the badge: 180 - 48 = 132 wide, so 24 + 132 + 28 = 184. The caption takes
    // the upper half of the card and the name the lower half.
    const float left = 24 + image + 28;
    GameObject* caption =
        UiBuild::SpanChild(card, "Caption", {{0, 0.5f}, {1, 1}, {left, 0}, {-32, -22}, {0.5f, 0.5f}});
    UiKit::Label(caption, "Achievement unlocked",
                 {32, {0.80f, 0.55f, 0.05f, 1}, TextAnchor::LowerLeft, true});
    GameObject* text = UiBuild::SpanChild(card, "lbAchievementUnlocked",
                                          {{0, 0}, {1, 0.5f}, {left, 22}, {-32, -6}, {0.5f, 0.5f}});
    // Empty until the controller sets the name of the unlocked achievement.
    controller->lbAchievementUnlocked = UiKit::Label(text, "", {44, Theme::INK, TextAnchor::UpperLeft, true});
    alert->SetActive(false);
    controller->panelAlertAchievement = RectOf(alert);
}

// Can be called again for every new frame size, since each value is computed from the frame and
// not from the previous result. A page whose leading rect is null is skipped whole; the other
// rects of that page are then used unchecked, so a builder has to set all of them together.
void LayoutMenuPages(MenuPages& views, const LayoutFrame& frame) {
    // Upright the pages keep their margins; in landscape their column is a readable width, centered.
    const float side = std::max(SIDE, (frame.canvasSize.x - Theme::READABLE_WIDTH) / 2);
    if (views.myArtTitle) {
        views.myArtTitle->anchoredPosition.x = side;
        views.myArtFilter->anchoredPosition.x = -side - 96 - 28;
        views.myArtTrophy->anchoredPosition.x = -side + 8;
    }
    if (views.newsList) {
        // Only x changes here and in the three calls below; y is read back so that the title's
        // height and the height the fitter gave the list survive.
        views.newsTitle->SetOffsetMin({side + 44, views.newsTitle->offsetMin().y});
        views.newsTitle->SetOffsetMax({-side, views.newsTitle->offsetMax().y});
        views.newsList->SetOffsetMin({side, views.newsList->offsetMin().y});
        views.newsList->SetOffsetMax({-side, views.newsList->offsetMax().y});
        // The page's title clears the status bar.
        float band = PAGE_TITLE + frame.insets.top;
        // The band hangs from the top edge, so lowering its bottom makes it taller: an inset of 60
        // adds 60. The list below moves by the same amount to stay directly under it.
        views.newsTitleBand->SetOffsetMin({0, -band});
        views.newsList->anchoredPosition.y = -band;
    }
    if (RectTransform* panel = views.achievementPanel) {
        // The panel covers the menu when open and waits one width (plus a gap) to the right when
        // closed; the controller slides it between the two by its own width.
        const bool open = panel->gameObject()->activeSelf() && std::abs(panel->anchoredPosition.x) < 1;
        panel->sizeDelta = frame.canvasSize;
        // Only an inactive panel is parked again, since a wider canvas would otherwise leave it
        // partly in view when it is next shown. An active one keeps its x, so a resize does not
        // make an open or sliding panel jump.
        if (!open && !panel->gameObject()->activeSelf())
            panel->anchoredPosition.x = frame.canvasSize.x + 10;
        // The rows take their margins from the column's padding, so this narrows them while the
        // scroll area still covers the full width.
        views.achievementColumn->padding.left = side;
        views.achievementColumn->padding.right = side;
        views.achievementBack->anchoredPosition.x = side + 48;
        views.achievementTitle->anchoredPosition.x = side + 128;
    }
}
