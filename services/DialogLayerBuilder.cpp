#include "services/DialogLayerBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/DialogManager.h"
#include "services/DialogMusicSelectionController.h"
#include "services/DialogRateUseController.h"
#include "services/DialogSprites.h"
#include "services/DialogWidgets.h"
#include "services/ErrorDialogController.h"
#include "services/MusicSelectItem.h"
#include "services/ProgressDialog.h"
#include "services/ToastDialogController.h"
#include "services/UiKit.h"
#include "view/PaletteArt.h"

using namespace DialogWidgets;

namespace {

constexpr const char* RATE_US_TITLE = "Enjoying Tintara?";
constexpr const char* RATE_US_MESSAGE =
    "Love coloring with us? A few stars would mean a lot and help others find us.";
constexpr const char* RATE_US_OPEN = "Rate now";
constexpr const char* RATE_US_CLOSE = "Not now";
constexpr const char* MUSIC_TITLE = "Music";

constexpr float DIALOG_WIDTH = 860;
constexpr float PADDING = 56;
constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr Vector2 TOP{0.5f, 1};
constexpr Vector2 BOTTOM{0.5f, 0};

constexpr int SPINNER_DOTS = 10;
constexpr float SPINNER_RADIUS = 70;
constexpr float SPINNER_DOT = 28;
constexpr float SPINNER_TURN_SECONDS = 0.9f;

// A dialog root centred on the layer with the card look and the show and hide animations.
GameObject* AddDialogCard(GameObject& parent, const std::string& name, Vector2 size) {
    GameObject* dialog = AddRect(parent, name, CENTER, CENTER, {0, 0}, size);
    AddCard(*dialog);
    return dialog;
}

// A label in a box hanging from the top of its parent.
Text* AddTopLabel(GameObject& parent, const std::string& name, float top, Vector2 size,
                  const std::string& text, int fontSize, Color color, bool bold) {
    GameObject* object = AddRect(parent, name, TOP, TOP, {0, -top}, size);
    return UiKit::Label(object, text, {fontSize, color, TextAnchor::MiddleCenter, bold, 1.1f});
}

void BuildProgressDialog(GameObject& layer, DialogManager& manager) {
    GameObject* dialog = AddDialogCard(layer, "ProgressDialog", {300, 300});
    AddDisplayAnimator(*dialog);
    auto* progress = dialog->AddComponent<ProgressDialog>();

    // A ring of dots whose brightness runs round: the look of a turning spinner without rotating
    // anything, so every frame only changes ten colors.
    GameObject* spinner = AddRect(*dialog, "imgProgress", CENTER, CENTER, {0, 0},
                                  {2 * SPINNER_RADIUS + SPINNER_DOT, 2 * SPINNER_RADIUS + SPINNER_DOT});
    progress->imgProgress = spinner->AddComponent<Image>();
    progress->imgProgress->color = Color(1, 1, 1, 0);
    progress->imgProgress->raycastTarget = false;
    std::vector<Image*> dots;
    for (int i = 0; i < SPINNER_DOTS; ++i) {
        // Clockwise from the top.
        float angle = Mathf::PI / 2 - 2 * Mathf::PI * static_cast<float>(i) / SPINNER_DOTS;
        GameObject* dot = AddRect(*spinner, "Dot" + std::to_string(i), CENTER, CENTER,
                                  {SPINNER_RADIUS * std::cos(angle), SPINNER_RADIUS * std::sin(angle)},
                                  {SPINNER_DOT, SPINNER_DOT});
        Image* image = dot->AddComponent<Image>();
        image->sprite = DialogSprites::Circle(ACCENT.ToColor32());
        image->raycastTarget = false;
        dots.push_back(image);
    }
    // Tall enough for its line at the label's spacing: a line that does not fit is not drawn.
    GameObject* progressLine = AddRect(*dialog, "lbProgress", BOTTOM, BOTTOM, {0, 8}, {280, 50});
    progress->lbProgress =
        UiKit::Label(progressLine, "", {30, INK_SOFT, TextAnchor::MiddleCenter, false, 1.1f});
    progressLine->SetActive(false);
    auto* animator = spinner->AddComponent<Animator>();
    animator->AddState("Idle", 0, [dots](float) {
        for (Image* dot : dots)
            dot->color.a = 0.25f;
    });
    animator->AddState(
        "Loading", SPINNER_TURN_SECONDS,
        [dots](float t) {
            for (int i = 0; i < SPINNER_DOTS; ++i) {
                float behind = t * SPINNER_DOTS - static_cast<float>(i); // how far the head is past this dot
                behind -= std::floor(behind / SPINNER_DOTS) * SPINNER_DOTS;
                float fade = 1 - behind / SPINNER_DOTS;
                dots[i]->color.a = 0.2f + 0.8f * fade * fade;
            }
        },
        true);
    animator->SetDefaultState("Idle");
    animator->AddTransition("*", "Loading",
                            [](const Animator& a) { return a.GetBool(ProgressDialog::IS_LOADING); });
    animator->AddTransition("Loading", "Idle",
                            [](const Animator& a) { return !a.GetBool(ProgressDialog::IS_LOADING); });

    auto* display = dialog->GetComponent<Animator>();
    display->AddStateEvent("Show", 0, [progress] { progress->OnBeginDisplay(); });
    display->AddStateEndListener("Hide", [progress] { progress->OnEndClose(); });
    manager.progressDialog = progress;
}

void BuildErrorDialog(GameObject& layer, DialogManager& manager) {
    // Sizes are multiples of 4 units so the centred cards' edges fall on whole pixels.
    constexpr float ICON = 128, MESSAGE_HEIGHT = 252;
    float height = PADDING + ICON + 36 + MESSAGE_HEIGHT + 40 + BUTTON_HEIGHT + PADDING;
    GameObject* dialog = AddDialogCard(layer, "ErrorDialog", {DIALOG_WIDTH, height});
    AddDialogAnimator(*dialog);
    auto* error = dialog->AddComponent<ErrorDialogController>();

    GameObject* icon = AddRect(*dialog, "Icon", TOP, TOP, {0, -PADDING}, {ICON, ICON});
    Image* badge = icon->AddComponent<Image>();
    badge->sprite = DialogSprites::Circle(WARNING.ToColor32());
    badge->raycastTarget = false;
    GameObject* mark = AddStretched(*icon, "Mark");
    UiKit::Label(mark, "!", {80, CARD, TextAnchor::MiddleCenter, true, 1.1f});

    error->lbMessage = AddTopLabel(*dialog, "lbMessage", PADDING + ICON + 36,
                                   {DIALOG_WIDTH - 2 * PADDING, MESSAGE_HEIGHT}, "", 42, INK_SOFT, false);
    error->btnRetry = AddPillButton(*dialog, "btnRetry", "lbAction", "", true, BOTTOM,
                                    {0, PADDING + BUTTON_HEIGHT / 2}, {560, BUTTON_HEIGHT}, &error->lbAction);
    error->btnRetry->onClick.AddListener([&manager] { manager.OnButtonRetryClicked(); });
    error->btnSecond =
        AddPillButton(*dialog, "btnSecond", "lbSecondAction", "", false, BOTTOM,
                      {-190, PADDING + BUTTON_HEIGHT / 2}, {350, BUTTON_HEIGHT}, &error->lbSecondAction);
    error->btnSecond->onClick.AddListener([&manager] { manager.OnButtonSecondClicked(); });
    error->btnSecond->gameObject()->SetActive(false);
    manager.errorDialog = error;
}

} // namespace

DialogManager* BuildDialogLayer(GameObject& canvasObject, DialogLayerSettings settings) {
    GameObject* layer = AddStretched(canvasObject, "DialogManager");
    // The backdrop: it fills the screen, so while the layer blocks, nothing behind gets a touch.
    auto* backdrop = layer->AddComponent<Image>();
    backdrop->color = Color(0.03f, 0.03f, 0.08f, 0);
    layer->AddComponent<CanvasGroup>();
    auto* manager = layer->AddComponent<DialogManager>();
    manager->fadeDuration = settings.fadeDuration;
    manager->maxAlpha = settings.maxAlpha;
    manager->openUrl = std::move(settings.openUrl);
    BuildProgressDialog(*layer, *manager);
    BuildErrorDialog(*layer, *manager);
    manager->toastTemplate = BuildToastDialog;
    manager->rateUsTemplate = BuildRateUsDialog;
    manager->musicSelectionTemplate = BuildMusicSelectionDialog;
    return manager;
}

GameObject* BuildToastDialog(GameObject& parent) {
    // Near the bottom, above where the palette and the bottom menu sit.
    GameObject* toast = AddRect(parent, "ToastDialog", BOTTOM, BOTTOM, {0, 300}, {600, 120});
    AddRoundedImage(*toast, TOAST, 52)->raycastTarget = false;
    auto* group = toast->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false; // a toast never takes a touch
    group->interactable = false;
    auto* controller = toast->AddComponent<ToastDialogController>();
    GameObject* label = AddStretched(*toast, "lbTitle");
    controller->lbTitle = UiKit::Label(label, "", {40, CARD, TextAnchor::MiddleCenter, false, 1.1f});

    auto* animator = toast->AddComponent<Animator>();
    animator->AddState("Hidden", 0, [group](float) { group->alpha = 0; });
    animator->AddState("Show", 0.25f, [group](float t) { group->alpha = 1 - (1 - t) * (1 - t); });
    animator->AddState("Hide", ToastDialogController::HIDE_SECONDS,
                       [group](float t) { group->alpha = 1 - t; });
    animator->SetDefaultState("Hidden");
    animator->AddTransition("*", "Show", [](const Animator& a) {
        return a.GetInteger(DialogManager::DIALOG_STATE) == DialogManager::DIALOG_STATE_SHOW;
    });
    animator->AddTransition("*", "Hide", [](const Animator& a) {
        return a.GetInteger(DialogManager::DIALOG_STATE) == DialogManager::DIALOG_STATE_HIDE;
    });
    return toast;
}

GameObject* BuildRateUsDialog(GameObject& parent) {
    constexpr float STAR = 84, STAR_GAP = 18, TITLE = 70, MESSAGE = 170;
    float height = PADDING + STAR + 40 + TITLE + 16 + MESSAGE + 36 + 2 * BUTTON_HEIGHT + 20 + PADDING;
    GameObject* dialog = AddDialogCard(parent, "DialogRateUs", {DIALOG_WIDTH, height});
    AddDialogAnimator(*dialog);
    auto* controller = dialog->AddComponent<DialogRateUseController>();
    dialog->GetComponent<Animator>()->AddStateEndListener("Hide",
                                                          [controller] { controller->OnDialogHide(); });

    GameObject* stars = AddRect(*dialog, "Stars", TOP, TOP, {0, -PADDING}, {5 * STAR + 4 * STAR_GAP, STAR});
    for (int i = 0; i < 5; ++i) {
        GameObject* star = AddRect(*stars, "Star" + std::to_string(i), {0, 0.5f}, {0, 0.5f},
                                   {static_cast<float>(i) * (STAR + STAR_GAP), 0}, {STAR, STAR});
        Image* image = star->AddComponent<Image>();
        image->sprite = DialogSprites::Star(GOLD.ToColor32());
        image->raycastTarget = false;
    }
    float top = PADDING + STAR + 40;
    AddTopLabel(*dialog, "lbTitle", top, {DIALOG_WIDTH - 2 * PADDING, TITLE}, RATE_US_TITLE, 54, INK, true);
    top += TITLE + 16;
    Text* message = AddTopLabel(*dialog, "lbMessage", top, {DIALOG_WIDTH - 2 * PADDING, MESSAGE},
                                RATE_US_MESSAGE, 40, INK_SOFT, false);
    message->alignment = TextAnchor::UpperCenter;
    float buttonWidth = DIALOG_WIDTH - 2 * PADDING;
    controller->btnClose = AddPillButton(*dialog, "btnClose", "lbClose", RATE_US_CLOSE, false, BOTTOM,
                                         {0, PADDING + BUTTON_HEIGHT / 2}, {buttonWidth, BUTTON_HEIGHT});
    controller->btnOpenUrl =
        AddPillButton(*dialog, "btnOpenUrl", "lbOpenUrl", RATE_US_OPEN, true, BOTTOM,
                      {0, PADDING + BUTTON_HEIGHT + 20 + BUTTON_HEIGHT / 2}, {buttonWidth, BUTTON_HEIGHT});
    return dialog;
}

GameObject* BuildMusicSelectionDialog(GameObject& parent) {
    constexpr float WIDTH = 920, TALLEST = 1320, HEADER = 150, CLOSE = 96;
    // Its list scrolls, so on a short window it is shorter, clear of the screen's bars.
    constexpr float SHORTEST = 700, CLEARANCE = 200;
    float height = TALLEST;
    if (auto* area = GetRectTransform(&parent); area && area->rect().height > 0)
        height = std::clamp(area->rect().height - 2 * CLEARANCE, SHORTEST, TALLEST);
    GameObject* dialog = AddDialogCard(parent, "DialogMusicSelection", {WIDTH, height});
    AddDialogAnimator(*dialog);
    auto* controller = dialog->AddComponent<DialogMusicSelectionController>();
    dialog->GetComponent<Animator>()->AddStateEndListener("Hide",
                                                          [controller] { controller->OnDialogHide(); });

    GameObject* title =
        AddRect(*dialog, "lbTitle", {0, 1}, {0, 1}, {PADDING, 0}, {WIDTH - 2 * PADDING, HEADER});
    UiKit::Label(title, MUSIC_TITLE, {56, INK, TextAnchor::MiddleLeft, true, 1.1f});

    GameObject* close = AddRect(*dialog, "btnClose", {1, 1}, {0.5f, 0.5f},
                                {-PADDING + 8 - CLOSE / 2, -HEADER / 2}, {CLOSE, CLOSE});
    Image* closeBack = close->AddComponent<Image>();
    closeBack->sprite = DialogSprites::Circle(QUIET.ToColor32());
    controller->btnClose = close->AddComponent<Button>();
    GameObject* cross = AddStretched(*close, "Icon");
    Image* crossImage = cross->AddComponent<Image>();
    crossImage->sprite = DialogSprites::Cross(INK.ToColor32());
    crossImage->raycastTarget = false;
    AddPressEffect(*close);

    GameObject* divider = AddRect(*dialog, "Divider", TOP, TOP, {0, -HEADER}, {WIDTH, 2});
    divider->AddComponent<Image>()->color = QUIET;

    // The list area: rows of ITEM_HEIGHT go into the content, which scrolls vertically.
    GameObject* list =
        AddRect(*dialog, "scrollRect", TOP, TOP, {0, -HEADER - 26}, {WIDTH, height - HEADER - 26 - 40});
    Image* listBack = list->AddComponent<Image>();
    listBack->color = Color(1, 1, 1, 0); // catches drags over the empty part of the list
    controller->scrollRect = list->AddComponent<ScrollRect>();
    GameObject* content = AddRect(*list, "content", TOP, TOP, {0, 0}, {WIDTH, 0});
    controller->contentTransform = GetRectTransform(content);
    controller->scrollRect->content = controller->contentTransform;
    controller->scrollRect->horizontal = false;
    controller->itemTemplate = BuildMusicSelectItem;
    return dialog;
}

namespace {

constexpr float ROW_WIDTH = 920 - 2 * 40;
constexpr float ROW_INSET = 28;   // from the row's edges to its icon and buttons
constexpr float ROW_ICON = 124;   // the song disc on the left
constexpr float ROW_ACTION = 116; // play, stop and download share one place
constexpr float ROW_RADIO = 84;
constexpr Color ROW_BACK{0.965f, 0.965f, 0.985f, 1};
constexpr Color ROW_DISC{0.90f, 0.89f, 0.99f, 1}; // the accent, faint
constexpr Color RADIO_OFF{0.62f, 0.63f, 0.70f, 1};
constexpr Color RADIO_UNAVAILABLE{0.85f, 0.85f, 0.89f, 1};

// A round button of the action place with a glyph in the middle.
Button* AddRoundButton(GameObject& row, const std::string& name, Vector2 position, float size, Color back,
                       const std::shared_ptr<Sprite>& glyph) {
    GameObject* object = AddRect(row, name, {1, 0.5f}, CENTER, position, {size, size});
    object->AddComponent<Image>()->sprite = DialogSprites::Circle(back.ToColor32());
    auto* button = object->AddComponent<Button>();
    GameObject* icon = AddStretched(*object, "Icon");
    Image* image = icon->AddComponent<Image>();
    image->sprite = glyph;
    image->raycastTarget = false;
    AddPressEffect(*object);
    return button;
}

} // namespace

MusicSelectItem* BuildMusicSelectItem(GameObject& parent) {
    GameObject* row = AddRect(parent, "MusicSelectItem", TOP, TOP, {0, 0},
                              {ROW_WIDTH, DialogMusicSelectionController::ITEM_HEIGHT});
    AddRoundedImage(*row, ROW_BACK, 36);
    auto* item = row->AddComponent<MusicSelectItem>();

    GameObject* disc =
        AddRect(*row, "Disc", {0, 0.5f}, CENTER, {ROW_INSET + ROW_ICON / 2, 0}, {ROW_ICON, ROW_ICON});
    Image* discImage = disc->AddComponent<Image>();
    discImage->sprite = DialogSprites::Circle(ROW_DISC.ToColor32());
    discImage->raycastTarget = false;
    if (auto note = PaletteArt::Icon("music")) {
        GameObject* icon = AddRect(*disc, "Icon", CENTER, CENTER, {0, 0}, {68, 68});
        Image* iconImage = icon->AddComponent<Image>();
        iconImage->sprite = note;
        iconImage->color = ACCENT;
        iconImage->preserveAspect = true;
        iconImage->raycastTarget = false;
    }

    float radioX = -ROW_INSET - ROW_RADIO / 2;
    float actionX = radioX - ROW_RADIO / 2 - 24 - ROW_ACTION / 2;
    float nameLeft = ROW_INSET + ROW_ICON + 32;
    float nameWidth = ROW_WIDTH + actionX - ROW_ACTION / 2 - 16 - nameLeft;
    GameObject* name = AddRect(*row, "lblName", {0, 0.5f}, {0, 0.5f}, {nameLeft, 0}, {nameWidth, 150});
    item->lblName = UiKit::Label(name, "", {44, INK, TextAnchor::MiddleLeft, true, 1.1f});

    item->buttonPlay = AddRoundButton(*row, "buttonPlay", {actionX, 0}, ROW_ACTION, ACCENT,
                                      DialogSprites::Play(CARD.ToColor32()));
    item->buttonStop = AddRoundButton(*row, "buttonStop", {actionX, 0}, ROW_ACTION, ACCENT,
                                      DialogSprites::Stop(CARD.ToColor32()));
    item->buttonDownload = AddRoundButton(*row, "buttonDownload", {actionX, 0}, ROW_ACTION, QUIET,
                                          DialogSprites::Download(ACCENT.ToColor32()));
    item->buttonStop->gameObject()->SetActive(false);

    GameObject* info = AddRect(*row, "txtInfo", {1, 0.5f}, CENTER, {actionX, 0}, {ROW_ACTION + 60, 120});
    item->txtInfo = UiKit::Label(info, "", {30, INK_SOFT, TextAnchor::MiddleCenter, true, 1.1f});
    item->txtInfo->raycastTarget = false;
    info->SetActive(false);

    item->radioSpriteList = {DialogSprites::Radio(RADIO_OFF.ToColor32(), {0, 0, 0, 0}),
                             DialogSprites::Radio(ACCENT.ToColor32(), ACCENT.ToColor32()),
                             DialogSprites::Radio(RADIO_UNAVAILABLE.ToColor32(), {0, 0, 0, 0})};
    GameObject* radio = AddRect(*row, "buttonApply", {1, 0.5f}, CENTER, {radioX, 0}, {ROW_RADIO, ROW_RADIO});
    radio->AddComponent<Image>()->sprite = item->radioSpriteList[MusicSelectItem::RADIO_UNAVAILABLE];
    item->buttonApply = radio->AddComponent<Button>();
    return item;
}
