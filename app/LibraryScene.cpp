#include "app/LibraryScene.h"

#include <algorithm>

#include "app/DemoScene.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/SoundManager.h"
#include "view/PaletteArt.h"
#include "view/Util.h"

namespace {

// Canvas units.
constexpr float TITLE_BAR = 180;
constexpr float CARD = 480;
constexpr float GAP = 40;
constexpr int COLUMNS = 2;

const Color PAPER{0.95f, 0.95f, 0.97f, 1};
const Color INK{0.17f, 0.17f, 0.2f, 1};
const Color ACCENT{0.24f, 0.48f, 1.0f, 1};

} // namespace

void LibraryController::Start() {
    // The user's stores load once per run, at the first start of the library.
    if (GlobalGameState::firstTimeLoadData) {
        GlobalData::InitGlobalData();
        GlobalGameState::firstTimeLoadData = false;
    }
    cardShape = PaletteArt::RoundedRect(128, 40);
    StartRoutine(AsyncLoad());
}

void LibraryController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back))
        DialogManager::HandleBack();
}

Routine LibraryController::AsyncLoad() {
    loading = true;
    if (status)
        status->text = "Loading the library…";
    co_await catalog.Load(configPath);
    loading = false;
    if (!catalog.error.empty()) {
        if (status)
            status->text = "The library could not be loaded";
        co_return;
    }
    if (status)
        status->text = catalog.pictures.empty() ? "The library has no pictures" : "";
    BuildCards();
}

void LibraryController::BuildCards() {
    if (!content)
        return;
    int rows = (static_cast<int>(catalog.pictures.size()) + COLUMNS - 1) / COLUMNS;
    content->sizeDelta = {0, GAP + static_cast<float>(rows) * (CARD + GAP)};
    for (size_t i = 0; i < catalog.pictures.size(); ++i) {
        const auto& item = catalog.pictures[i];
        int column = static_cast<int>(i) % COLUMNS;
        int row = static_cast<int>(i) / COLUMNS;
        float x = (static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * (CARD + GAP);
        float y = -GAP - static_cast<float>(row) * (CARD + GAP);
        GameObject* card = content->gameObject()->CreateChild("Picture" + std::to_string(i));
        UiBuild::Place(card, {{0.5f, 1}, {0.5f, 1}, {x, y}, {CARD, CARD}});
        auto* face = card->AddComponent<Image>();
        face->sprite = cardShape;
        face->type = Image::Type::Sliced;
        face->color = Color::white();
        GameObject* thumb = card->CreateChild("Thumb");
        UiBuild::Place(thumb, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {CARD - 40, CARD - 40}});
        auto* thumbImage = thumb->AddComponent<Image>();
        thumbImage->color = Color::clear();
        thumbImage->preserveAspect = true;
        thumbImage->raycastTarget = false;
        if (GlobalData::IsGameFinished(item->itemID)) {
            GameObject* mark = card->CreateChild("Finished");
            UiBuild::Place(mark, {{1, 1}, {0.5f, 0.5f}, {-44, -44}, {56, 56}});
            auto* disc = mark->AddComponent<Image>();
            disc->sprite = PaletteArt::RoundedRect(64, 32);
            disc->color = ACCENT;
            disc->raycastTarget = false;
            GameObject* tick = mark->CreateChild("Icon");
            UiBuild::Place(tick, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {36, 36}});
            auto* icon = tick->AddComponent<Image>();
            icon->sprite = PaletteArt::Icon("done");
            icon->raycastTarget = false;
        }
        card->AddComponent<Button>()->onClick.AddListener([this, item] { OnPictureClicked(item); });
        thumbnails.push_back({item, thumb->GetComponent<Image>()});
    }
    StartRoutine(AsyncLoadThumbnails());
}

Routine LibraryController::AsyncLoadThumbnails() {
    // One at a time, decoded on a worker: a frame never waits for a stack of images.
    for (const auto& [item, image] : thumbnails) {
        // The user's own work shows as they left it; otherwise the catalog's thumbnail.
        std::string local = File::Combine(Application::persistentDataPath, item->GetThumbUrl());
        std::string url = File::Exists(local) ? WebRequest::FileUrl(local) : item->thumbUrl;
        if (url.empty())
            continue;
        auto request = co_await WebRequest::Get(url);
        if (!request->IsSuccess()) {
            Log::Error("thumbnail of picture " + std::to_string(item->itemID) + ": " + request->GetError());
            continue;
        }
        auto bytes = std::make_shared<std::vector<uint8_t>>(request->GetData());
        auto task = BackgroundTask<Result<DecodedImage>>::Run(
            [bytes] { return ImageCodec::Decode(bytes->data(), bytes->size()); });
        co_await task;
        auto decoded = task->Take();
        if (!decoded) {
            Log::Error("thumbnail of picture " + std::to_string(item->itemID) + ": " + decoded.error());
            continue;
        }
        auto texture = std::make_shared<Texture2D>(decoded->width, decoded->height);
        texture->SetPixels32(decoded->pixels);
        texture->filterMode = FilterMode::Bilinear;
        texture->Apply();
        image->sprite = Util::CreateSprite(texture);
        image->color = Color::white();
    }
}

void LibraryController::OnPictureClicked(const std::shared_ptr<GameData>& item) {
    if (opening)
        return;
    opening = true;
    SoundManager::PlayMusicOpenImage();
    GlobalGameState::pickedItem = item;
    GlobalGameState::requestReplay = false;
    engine().sceneManager.LoadScene(1);
}

void BuildLibraryScene(Engine& engine, const std::string& configPath) {
    if (configPath.empty()) {
        BuildDemoScene(engine);
        return;
    }
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();

    GameObject* background = root->CreateChild("Background");
    background->AddComponent<RectTransform>()->StretchToParent();
    auto* paper = background->AddComponent<Image>();
    paper->color = PAPER;
    paper->raycastTarget = false;

    GameObject* list = root->CreateChild("Library");
    auto* listRect = list->AddComponent<RectTransform>();
    listRect->StretchToParent();
    listRect->SetOffsetMax({0, -TITLE_BAR});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = list->CreateChild("Viewport");
    auto* viewRect = viewport->AddComponent<RectTransform>();
    viewRect->StretchToParent();
    auto* viewHit = viewport->AddComponent<Image>();
    viewHit->color = Color::clear();
    GameObject* contentObject = viewport->CreateChild("Content");
    auto* content = UiBuild::Place(contentObject, {{0, 1}, {0.5f, 1}, {}, {0, 0}});
    content->anchorMax = {1, 1};
    scroll->viewport = viewRect;
    scroll->content = content;

    GameObject* title = root->CreateChild("Title");
    auto* titleRect = UiBuild::Place(title, {{0, 1}, {0.5f, 1}, {}, {0, TITLE_BAR}});
    titleRect->anchorMax = {1, 1};
    title->AddComponent<Image>()->color = Color::white();
    GameObject* titleText = title->CreateChild("Text");
    titleText->AddComponent<RectTransform>()->StretchToParent();
    auto* label = titleText->AddComponent<Text>();
    label->text = "Tintara";
    label->fontSize = 64;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = INK;
    label->raycastTarget = false;

    GameObject* statusObject = root->CreateChild("Status");
    UiBuild::Place(statusObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 120}});
    auto* status = statusObject->AddComponent<Text>();
    status->fontSize = 44;
    status->alignment = TextAnchor::MiddleCenter;
    status->color = INK;
    status->raycastTarget = false;

    auto* controller = root->AddComponent<LibraryController>();
    controller->configPath = configPath;
    controller->content = content;
    controller->status = status;

    // Both scenes carry the dialog layer, over everything else.
    BuildDialogLayer(*root);
}
