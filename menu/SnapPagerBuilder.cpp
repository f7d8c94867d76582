#include "menu/SnapPagerBuilder.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/SnapPagerController.h"
#include "menu/UIPageItem.h"
#include "services/UiKit.h"
#include "view/PaletteArt.h"

namespace {

// Pager units.
constexpr float CARD_HEIGHT = 420;
constexpr float CARD_RADIUS = 36;
constexpr float CARD_TOP = 24; // free above the cards, for their shadow
constexpr float INSET = 32;
constexpr float PICTURE_SIDE = CARD_HEIGHT - 2 * INSET;
constexpr float PICTURE_RADIUS = 26;
constexpr float TEXT_LEFT = INSET + PICTURE_SIDE + 36;
constexpr float TEXT_WIDTH = SnapPagerController::CARD_WIDTH - TEXT_LEFT - INSET;
constexpr float PILL_HEIGHT = 84;
constexpr float PILL_WIDTH = 236;
constexpr float DOT = 18;
constexpr float DOT_SPACING = 16;

// The shapes every card shares, made once per pager.
struct PagerArt {
    std::shared_ptr<Sprite> card = PaletteArt::RoundedRect(96, CARD_RADIUS);
    std::shared_ptr<Sprite> shadow = PaletteArt::RoundedRect(128, CARD_RADIUS + 14);
    std::shared_ptr<Sprite> frame = PaletteArt::RoundedRect(64, PICTURE_RADIUS);
    std::shared_ptr<Sprite> frameRing = PaletteArt::RoundedRect(64, PICTURE_RADIUS, 2);
    std::shared_ptr<Sprite> pill = PaletteArt::RoundedRect(96, PILL_HEIGHT / 2);
    std::shared_ptr<Sprite> dot = PaletteArt::RoundedRect(36, 18);
};

Image* Shape(GameObject* parent, const std::string& name, const UiBuild::Placement& placement,
             std::shared_ptr<Sprite> sprite, Color color) {
    Image* image = UiBuild::AddImage(parent, name, placement, color);
    image->sprite = std::move(sprite);
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

UIPageItem* BuildCard(GameObject& parent, const SnapPagerValues& values, const PagerArt& art) {
    const float width = SnapPagerController::CARD_WIDTH;
    GameObject* root =
        UiBuild::Child(&parent, "PageItem", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, CARD_HEIGHT}});
    auto* card = root->AddComponent<UIPageItem>();

    // Two faint layers read as one soft shadow under the card.
    Shape(root, "Shadow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -12}, {width + 20, CARD_HEIGHT + 16}}, art.shadow,
          {0, 0, 0, 0.03f});
    Shape(root, "ShadowNear", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -5}, {width + 4, CARD_HEIGHT + 4}}, art.card,
          {0, 0, 0, 0.05f});
    // The whole card is the button: a tap anywhere on it opens the page.
    card->btnOpen = UiBuild::AddButton(
        root, "btnOpen", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, CARD_HEIGHT}}, values.card);
    GameObject* face = card->btnOpen->gameObject();
    if (auto* back = face->GetComponent<Image>()) {
        back->sprite = art.card;
        back->type = Image::Type::Sliced;
    }
    card->btnOpen->colorTint = true;
    card->btnOpen->normalColor = values.card;
    card->btnOpen->pressedColor = {0.94f, 0.95f, 0.97f, 1};

    const UiBuild::Placement picture{{0, 0.5f}, {0, 0.5f}, {INSET, 0}, {PICTURE_SIDE, PICTURE_SIDE}};
    Shape(face, "PictureFrame", picture, art.frame, values.pictureFrame);
    card->imageThumb = UiBuild::AddImage(face, "imageThumb", picture, Color::clear());
    card->imageThumb->raycastTarget = false;
    Shape(face, "PictureRing", picture, art.frameRing, {0, 0, 0, 0.06f});
    card->thumbShape = {1.0f, PICTURE_RADIUS / PICTURE_SIDE};

    card->lbTitle =
        UiKit::Label(UiBuild::Child(face, "lbTitle", {{0, 1}, {0, 1}, {TEXT_LEFT, -44}, {TEXT_WIDTH, 116}}),
                     "", {46, values.ink, TextAnchor::UpperLeft, true});
    card->lbSubTitle = UiKit::Label(
        UiBuild::Child(face, "lbSubTitle", {{0, 1}, {0, 1}, {TEXT_LEFT, -168}, {TEXT_WIDTH, 90}}), "",
        {34, values.subInk, TextAnchor::UpperLeft, false});
    Image* pill = Shape(face, "Action", {{0, 0}, {0, 0}, {TEXT_LEFT, INSET + 4}, {PILL_WIDTH, PILL_HEIGHT}},
                        art.pill, values.accent);
    card->lbAction =
        UiKit::Label(UiBuild::Child(pill->gameObject(), "lbAction",
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PILL_WIDTH, PILL_HEIGHT}}),
                     "", {34, Color::white(), TextAnchor::MiddleCenter, true});
    return card;
}

} // namespace

SnapPagerController* BuildSnapPager(GameObject& parent, const SnapPagerValues& values, UrlOpener* urlOpener) {
    GameObject* root = UiBuild::Child(&parent, "snapPagerController", values.placement);
    // A clear surface, so a drag that starts between the cards still reaches the pager.
    root->AddComponent<Image>()->color = Color::clear();
    // The cards beside the centered one peek in from the edges: what lies past them is cut off,
    // and a half-shown card takes taps only on its shown part.
    root->AddComponent<RectMask2D>();
    auto* pager = root->AddComponent<SnapPagerController>();

    GameObject* content = UiBuild::Child(
        root, "m_Content",
        {{0.5f, 1}, {0.5f, 0.5f}, {0, -(CARD_TOP + CARD_HEIGHT / 2 + SnapPagerController::CARD_Y)}, {0, 0}});
    GameObject* indicator = UiBuild::Child(root, "m_Indicator", {{0.5f, 0}, {0.5f, 0}, {0, 28}, {800, DOT}});
    auto* row = indicator->AddComponent<HorizontalLayoutGroup>();
    row->spacing = DOT_SPACING;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;

    pager->m_Content = GetRectTransform(content);
    pager->m_Indicator = GetRectTransform(indicator);
    pager->activeColor = values.accent;
    pager->inActiveColor = values.dot;
    pager->centerDuration = values.centerDuration;
    pager->timeDelayAfterCenter = values.timeDelayAfterCenter;
    pager->urlOpener = urlOpener;

    auto art = std::make_shared<PagerArt>();
    pager->pagerItem = [values, art](GameObject& strip) { return BuildCard(strip, values, *art); };
    pager->pageIndicatorItem = [art](GameObject& dots) {
        Image* dot = UiBuild::AddImage(&dots, "Dot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {DOT, DOT}});
        dot->sprite = art->dot;
        dot->raycastTarget = false;
        return dot;
    };
    return pager;
}
