#include "coloring/scene/GameController.h"

#include <cmath>

#include "catalog/AchievementEvent.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "coloring/FillColorUtil.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ShareSheet.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"
#include "services/DialogManager.h"
#include "services/FadePanel.h"
#include "services/PanelBlockTouchController.h"
#include "services/SoundManager.h"
#include "view/BaseColor.h"
#include "view/ExtendColor.h"
#include "view/FunctionButton.h"
#include "view/GlobalConstant.h"
#include "view/PanelColorController.h"
#include "view/UIZoomImage.h"
#include "view/Util.h"

namespace {

// What the worker thread makes of the picture's files before the scene shows them.
struct LoadedPicture {
    std::shared_ptr<Texture2D> lineArt;
    std::optional<WallSet> walls; // none for a picture without a wall map (version 2)
};

// A downloaded picture file is kept only when it is whole: an HTTP error page, an empty body or
// bytes that are not what the file must hold never land in the cache.
bool IsUsableBody(const WebRequest& request, bool image) {
    if (!request.IsSuccess() || request.GetData().empty())
        return false;
    const auto& body = request.GetData();
    if (image)
        return ImageCodec::IsPng(body.data(), body.size()) || ImageCodec::IsJpeg(body.data(), body.size());
    return body.size() >= 2 && body[0] == 0x1f && body[1] == 0x8b; // gzip
}

float FadeDuration() {
    return PanelBlockTouchController::instance ? PanelBlockTouchController::instance->fadeDuration : 0.3f;
}

void SetActive(GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

std::string GameController::DataPath(const std::string& fileName) {
    return File::Combine(Application::persistentDataPath, fileName);
}

void GameController::Start() {
    requestAnimateFinished = false;
    gamePlaying = false;
    gameChanged = false;
    SetUndoAvailable(false);
    StartRoutine(FinishPanelLayout());

    // Safe-area insets in canvas units. The scene's layout grows the bars by them (on every
    // change of the window), so they are only read here.
    SafeArea::Insets insets = SafeArea::InUnits(canvas ? canvas->scaleFactor() : 1.0f);
    topPaddingSafeArea = insets.top;
    bottomPaddingSafeArea = insets.bottom;
    StartRoutine(AsyncPlay());
}

void GameController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back)) {
        if (DialogManager::HandleBack())
            return;
        if (gamePlaying) {
            OnButtonBackClicked();
        } else if (finishShown && busy == 0) {
            OnButtonNextClicked();
        } else if (!loaded && !leaving) {
            // Still loading, or the picture could not be opened: back to the library, nothing to keep.
            DialogManager::CloseErrorDialog();
            StartRoutine(AsyncLeave(0, false, false));
        }
        return;
    }
    if (Input::GetKeyDown(KeyCode::Z) && Input::IsControlHeld() && gamePlaying && buttonUndo &&
        buttonUndo->interactable) {
        OnButtonUndoClicked();
    }
}

Routine GameController::FinishPanelLayout() {
    co_await WaitFrame();
    if (!anchorObject || !buttonInstagram)
        co_return;
    auto localY = [](Component* c) { return c->GetComponent<RectTransform>()->localPosition().y; };
    int distance = static_cast<int>(anchorObject->localPosition().y - localY(buttonInstagram));
    for (FunctionButton* button : {buttonInstagram, buttonNext, buttonSave, buttonShare, buttonRestart}) {
        if (button)
            button->UpdateDistance(distance);
    }
    if (pnlMessage) {
        auto* rt = pnlMessage->GetComponent<RectTransform>();
        Vector3 at = rt->localPosition();
        rt->SetLocalPosition({at.x, anchorObject->localPosition().y + 220, 0});
    }
}

Routine GameController::AsyncPlay() {
    co_await WaitFrame();
    DialogManager::ShowProgressDialog();
    PanelBlockTouchController::AnimateFadeIn();
    co_await WaitSeconds{FadeDuration()};
    currentGameData = GlobalGameState::pickedItem;
    skipFinished = GlobalGameState::requestReplay;
    startedAsReplay = GlobalGameState::requestReplay;
    if (!currentGameData) {
        OnLoadFailed("no picture was picked");
        co_return;
    }
    co_await AsyncLoadGameData();
}

Routine GameController::AsyncLoadGameData() {
    loadFailed = false;
    DialogManager::ShowProgressDialog();
    PanelBlockTouchController::AnimateFadeIn();
    co_await WaitSeconds{0.5f};

    struct Needed {
        std::string path;
        std::string url;
        bool image;
    };
    const Needed files[] = {
        {DataPath(currentGameData->GetMapUrl()), currentGameData->mapUrl, false},
        {DataPath(currentGameData->GetImageUrl()), currentGameData->imageUrl, true},
    };
    for (const Needed& file : files) {
        if (File::Exists(file.path)) {
            co_await WaitFrame();
            continue;
        }
        // A picture without a wall map has nothing to download for it.
        if (!file.image && currentGameData->version == 2 && file.url.empty())
            continue;
        auto request = co_await WebRequest::Get(file.url);
        if (!IsUsableBody(*request, file.image)) {
            OnLoadFailed(file.url + ": " +
                         (request->GetError().empty() ? "empty or unusable body" : request->GetError()));
            co_return;
        }
        try {
            File::WriteAllBytes(file.path, request->GetData());
        } catch (const IOException& e) {
            OnLoadFailed(e.what());
            co_return;
        }
        co_await WaitFrame();
    }
    co_await LoadGame();
    if (loadFailed)
        co_return;
    co_await WaitFrame();
    PanelBlockTouchController::AnimateFadeOut();
}

void GameController::OnLoadFailed(const std::string& why) {
    Log::Error("the picture did not load: " + why);
    loadFailed = true;
    DialogManager::CloseProgressDialog();
    // The curtain goes so the Back button stays reachable behind the error dialog's choice.
    PanelBlockTouchController::AnimateFadeOut();
    ShowErrorNetworkOnLoadGame();
}

void GameController::ShowErrorNetworkOnLoadGame() {
    DialogManager::ShowErrorDialog(GlobalConstant::ERROR_LOAD_GAME_DATA, "Retry", [this] {
        if (currentGameData) {
            StartRoutine(AsyncLoadGameData());
        } else {
            OnButtonBackClicked();
        }
    });
}

Routine GameController::LoadGame() {
    co_await WaitFrame();
    bottomLayoutDone = true;
    co_await WaitFrame();

    // Decoding the line art and parsing the wall map take tens of milliseconds: a worker does it.
    std::string imagePath = DataPath(currentGameData->GetImageUrl());
    std::string mapPath = DataPath(currentGameData->GetMapUrl());
    bool withWalls = currentGameData->version != 2;
    auto task = BackgroundTask<Result<LoadedPicture>>::Run(
        [imagePath, mapPath, withWalls]() -> Result<LoadedPicture> {
            try {
                LoadedPicture picture;
                picture.lineArt = Util::LoadLinearTexture(imagePath);
                if (picture.lineArt->width() != DEFAULT_IMAGE_SIZE ||
                    picture.lineArt->height() != DEFAULT_IMAGE_SIZE)
                    return Error{imagePath + ": not a " + std::to_string(DEFAULT_IMAGE_SIZE) + " px picture"};
                if (withWalls) {
                    auto walls = WallSet::LoadWallMap(mapPath, WallRows::AddMissing);
                    if (!walls)
                        return Error{mapPath + ": " + walls.error()};
                    picture.walls = std::move(*walls);
                }
                return picture;
            } catch (const std::exception& e) {
                return Error{e.what()};
            }
        });
    co_await task;
    auto picture = task->Take();
    if (!picture) {
        // A broken cached file would fail the same way every time: it goes, so Retry downloads it again.
        File::Delete(imagePath);
        File::Delete(mapPath);
        OnLoadFailed(picture.error());
        co_return;
    }
    LoadMap(std::move(picture->lineArt), std::move(picture->walls));
    co_await WaitFrame();

    if (uiZoomImage)
        uiZoomImage->ResetToInitialScale();
    InitColorPanel();
    co_await WaitFrame();

    co_await InitHintFillTexture();
    if (loadFailed)
        co_return;

    gamePlaying = true;
    gameChanged = false;
    loaded = true;
    if (fillImage)
        fillImage->color = Color::white();
    if (fillTopImage)
        fillTopImage->color = Color::clear();
    if (uiZoomImage) {
        uiZoomImage->EnableTouchListener();
        uiZoomImage->gameObject()->SetActive(true);
        uiZoomImage->ResetPosition();
    }
    DialogManager::CloseProgressDialog();
}

void GameController::LoadMap(std::shared_ptr<Texture2D> lineArt, std::optional<WallSet> walls) {
    lineArtTexture = std::move(lineArt);
    if (mapLayer) {
        mapLayer->sprite = Util::CreateSprite(lineArtTexture);
        mapLayer->SetNativeSize();
    }
    scanLineWallPixels = walls ? std::move(*walls) : WallSet();
}

void GameController::InitColorPanel() {
    // A retry after a failed load comes here again; the buttons are made once.
    if (paletteBuilt) {
        if (panelColorController)
            _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, _extenColorIndex);
        return;
    }
    paletteBuilt = true;
    if (baseColorPanel && baseColorButtonTemplate) {
        for (size_t i = 0; i < GlobalConstant::BaseColors.size(); ++i) {
            int index = static_cast<int>(i);
            GameObject* button =
                baseColorButtonTemplate(baseColorPanel, index, GlobalConstant::BaseColors[i]);
            button->GetComponent<BaseColor>()->Index = index;
            button->GetComponent<Button>()->onClick.AddListener(
                [this, button] { OnBaseColorSelected(button); });
        }
    }
    if (extendColorPanel && extendColorButtonTemplate) {
        // White until the palette panel shows the selected base color's shades on them.
        for (int i = 0; i < 10; ++i) {
            GameObject* button = extendColorButtonTemplate(extendColorPanel, i);
            button->GetComponent<ExtendColor>()->Index = i;
            button->GetComponent<Button>()->onClick.AddListener(
                [this, button] { OnExtendColorSelected(button); });
        }
    }
    if (panelColorController)
        _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, _extenColorIndex);
}

Routine GameController::InitHintFillTexture() {
    if (fillImage)
        fillImage->material = nullptr;
    co_await WaitFrame();
    std::string finished = DataPath(currentGameData->GetFinishedWork());
    std::string source = !skipFinished && !savedWorkUnreadable && File::Exists(finished)
                             ? finished
                             : DataPath(currentGameData->GetImageUrl());
    if (File::Exists(source)) {
        if (fillImage)
            fillImage->material = nullptr;
        auto task = BackgroundTask<std::shared_ptr<Texture2D>>::Run([source]() -> std::shared_ptr<Texture2D> {
            auto bytes = File::ReadAllBytes(source, File::MAX_PICTURE_BYTES);
            // The decoded image sets the size: a small start saves a picture's worth of fresh memory.
            auto texture = std::make_shared<Texture2D>(2, 2);
            if (!texture->LoadImage(bytes))
                return nullptr;
            return texture;
        });
        co_await task;
        std::shared_ptr<Texture2D> canvasTexture;
        try {
            canvasTexture = task->Take();
        } catch (const std::exception& e) {
            Log::Error(std::string("the saved work did not load: ") + e.what());
        }
        if (!canvasTexture || canvasTexture->width() != DEFAULT_IMAGE_SIZE ||
            canvasTexture->height() != DEFAULT_IMAGE_SIZE) {
            if (source == finished) {
                // An unreadable saved work is set aside, never overwritten, and the line art stands in.
                File::SetAside(finished, "load");
                savedWorkUnreadable = true;
                co_await InitHintFillTexture();
                co_return;
            }
            OnLoadFailed(source + ": the picture does not decode");
            co_return;
        }
        originMaskTexture = std::move(canvasTexture);
        originMaskTexture->wrapMode = TextureWrapMode::Clamp;
        originMaskTexture->filterMode = FilterMode::Point;
        originMaskTexture->Apply();
    }
    if (fillImage && originMaskTexture) {
        fillImage->sprite = Util::CreateSprite(originMaskTexture);
        fillImage->SetNativeSize();
    }
}

Point GameController::ScreenToCanvasPixel(Vector2 screenPos) const {
    Vector2 local{};
    if (mapLayer)
        mapLayer->GetComponent<RectTransform>()->ScreenPointToLocal(screenPos, local);
    // nearbyint rounds halves to the even neighbor in the default rounding mode.
    auto toPixel = [](float v) {
        double p = std::nearbyint(static_cast<double>(v) + DEFAULT_HALF_IMAGE_SIZE);
        return std::isfinite(p) && std::fabs(p) < 1e9 ? static_cast<int>(p) : -1;
    };
    return Point{toPixel(local.x), toPixel(local.y)};
}

void GameController::OnClicked(const PointerEventData& eventData) {
    if (!gamePlaying || !originMaskTexture)
        return;
    Point p = ScreenToCanvasPixel(eventData.position);
    if (requestPickColor) {
        Color c = originMaskTexture->GetPixel(std::clamp(p.x, 0, DEFAULT_IMAGE_SIZE - 1),
                                              std::clamp(p.y, 0, DEFAULT_IMAGE_SIZE - 1));
        if (c == Color::clear())
            c = Color::white();
        if (panelColorController) {
            Color picked = panelColorController->pickColor(c);
            if (picked != Color::clear()) {
                _baseColorIndex = panelColorController->GetPickedBaseColorIndex();
                _extenColorIndex = panelColorController->GetPickedExtendColorIndex();
                _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, _extenColorIndex);
                SoundManager::PlayMusicHint();
            }
        }
        EndPickColor();
        return;
    }
    if (_mSelectedColor == Color::clear()) {
        Log::Error("OnClicked Color Null 2");
        return;
    }
    if (p.x < 0 || p.x >= DEFAULT_IMAGE_SIZE || p.y < 0 || p.y >= DEFAULT_IMAGE_SIZE)
        return;
    Color pixel = originMaskTexture->GetPixel(p.x, p.y);
    if (Util::ColorApproximatly(pixel, _mSelectedColor)) {
        int n =
            FillColorUtil::FillColorExpandWidth(scanLineWallPixels, *originMaskTexture, Color::clear(), p);
        if (n < 2)
            return;
        lastColored = _mSelectedColor;
    } else {
        int n =
            FillColorUtil::FillColorExpandWidth(scanLineWallPixels, *originMaskTexture, _mSelectedColor, p);
        if (n < 2)
            return;
        lastColored = pixel;
        SoundManager::PlayColorFinished();
    }
    lastColoredPoint = p;
    SetUndoAvailable(true);
    gameChanged = true;
    ++regionsColored;
}

void GameController::SetUndoAvailable(bool available) {
    if (!buttonUndo)
        return;
    buttonUndo->interactable = available;
    // Without sprites of its own the glyph fades, so an unavailable undo reads as such.
    if (GameObject* glyph = buttonUndo->gameObject()->Find("Icon")) {
        if (auto* image = glyph->GetComponent<Image>())
            image->color.a = available ? 1.0f : 0.3f;
    }
    if (auto* icon = buttonUndo->GetComponent<Image>()) {
        const auto& sprite = available ? undoEnableSprite : undoDisabledSprite;
        if (sprite)
            icon->sprite = sprite;
    }
}

void GameController::OnButtonUndoClicked() {
    SoundManager::PlayButtonClicked();
    SetUndoAvailable(false);
    if (lastColoredPoint && originMaskTexture)
        FillColorUtil::FillColorExpandWidth(scanLineWallPixels, *originMaskTexture, lastColored,
                                            *lastColoredPoint);
    lastColored = Color::clear();
    lastColoredPoint.reset();
}

void GameController::OnBaseColorSelected(GameObject* button) {
    _baseColorIndex = button->GetComponent<BaseColor>()->Index;
    _extenColorIndex = DEFAULT_EXTEND_COLOR_INDEX;
    if (panelColorController)
        _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, DEFAULT_EXTEND_COLOR_INDEX);
}

void GameController::OnExtendColorSelected(GameObject* button) {
    int i = button->GetComponent<ExtendColor>()->Index;
    if (i == _extenColorIndex)
        return;
    _extenColorIndex = i;
    if (panelColorController)
        _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, i);
}

void GameController::OnButtonPickClicked() {
    SoundManager::PlayButtonClicked();
    if (requestPickColor) {
        EndPickColor();
        return;
    }
    requestPickColor = true;
    if (showPickColorState) {
        showPickColorState(true);
    } else if (btnPickColor && pickColorOnSprite) {
        if (auto* icon = btnPickColor->GetComponent<Image>())
            icon->sprite = pickColorOnSprite;
    }
}

void GameController::EndPickColor() {
    requestPickColor = false;
    if (showPickColorState) {
        showPickColorState(false);
    } else if (btnPickColor && pickColorOffSprite) {
        if (auto* icon = btnPickColor->GetComponent<Image>())
            icon->sprite = pickColorOffSprite;
    }
}

void GameController::OnZoomChanged(float scale) {
    if (!gamePlaying || !uiZoomImage)
        return;
    SetActive(btnZoomIn, scale > uiZoomImage->defaultInitScale + 0.2f);
}

void GameController::OnButtonZoomOutClicked() {
    if (uiZoomImage)
        uiZoomImage->RecenterImage([this] { SetActive(btnZoomIn, false); });
}

void GameController::OnButtonSettingClicked() {
    SoundManager::PlayButtonClicked();
    if (uiZoomImage)
        uiZoomImage->DisableTouchListener();
    DialogManager::ShowMusicSelectionDialog(true);
}

void GameController::OnSelectMusicDialogClosed() {
    StartRoutine(AsyncReenableTouch());
}

Routine GameController::AsyncReenableTouch() {
    co_await WaitSeconds{0.35f};
    if (uiZoomImage && gamePlaying)
        uiZoomImage->EnableTouchListener();
}

// ---- Keeping progress ----

void GameController::SaveFinishedWork() {
    if (!originMaskTexture || !currentGameData)
        return;
    WorkImages::WritePng(*originMaskTexture, DataPath(currentGameData->GetFinishedWork()));
}

std::shared_ptr<const Texture2D> GameController::SnapshotCanvas() const {
    auto copy = std::make_shared<Texture2D>(originMaskTexture->width(), originMaskTexture->height());
    copy->SetPixels32(originMaskTexture->GetPixels32());
    return copy;
}

Routine GameController::AsyncSaveFinishedWork(bool& saved) {
    saved = false;
    if (!originMaskTexture || !currentGameData)
        co_return;
    // Encoding 2048 x 2048 takes longer than a frame: a worker writes a copy, so nothing painted
    // meanwhile can tear the file.
    auto canvasTexture = SnapshotCanvas();
    std::string path = DataPath(currentGameData->GetFinishedWork());
    auto task = BackgroundTask<bool>::Run([canvasTexture, path] {
        WorkImages::WritePng(*canvasTexture, path);
        return true;
    });
    co_await task;
    try {
        saved = task->Take();
    } catch (const std::exception& e) {
        Log::Error(std::string("the work was not saved: ") + e.what());
        DialogManager::ShowToast(MESSAGE_SAVE_WORK_FAILED, 2);
    }
}

void GameController::DrawWorkImediately() {
    if (!originMaskTexture || !lineArtTexture || !currentGameData)
        return;
    auto thumb = WorkImages::Thumbnail(materials, originMaskTexture, lineArtTexture);
    WorkImages::WritePng(*thumb, DataPath(currentGameData->GetThumbUrl()));
}

Routine GameController::DrawWork() {
    if (!currentGameData || currentGameData->version == 2 || !originMaskTexture || !lineArtTexture)
        co_return;
    auto canvasTexture = SnapshotCanvas();
    auto lineArt = lineArtTexture;
    auto mats = materials;
    std::string thumbPath = DataPath(currentGameData->GetThumbUrl());
    auto task = BackgroundTask<bool>::Run([canvasTexture, lineArt, mats, thumbPath] {
        auto background = WorkImages::ColorsWithSparkle(mats, canvasTexture);
        auto thumb = WorkImages::Thumbnail(mats, background, lineArt);
        WorkImages::WritePng(*thumb, thumbPath);
        return true;
    });
    co_await task;
    try {
        task->Take();
    } catch (const std::exception& e) {
        Log::Error(std::string("the thumbnail was not written: ") + e.what());
    }
}

Routine GameController::StoreWork() {
    ++busy;
    bool saved = false;
    if (gameChanged) {
        co_await AsyncSaveFinishedWork(saved);
        if (saved) {
            co_await DrawWork();
            currentGameData->isFinished = true;
            try {
                GlobalData::CacheNewGame(*currentGameData);
                GlobalData::CacheNewMyArt(currentGameData);
                gameChanged = false;
            } catch (const std::exception& e) {
                Log::Error(std::string("the list of works was not saved: ") + e.what());
                DialogManager::ShowToast(MESSAGE_SAVE_WORK_FAILED, 2);
            }
        }
    } else if (skipFinished && currentGameData && originMaskTexture) {
        currentGameData->isFinished = false;
        try {
            GlobalData::RemoveFromFinished(*currentGameData);
            GlobalData::RemoveFromMyArt(*currentGameData);
        } catch (const std::exception& e) {
            Log::Error(std::string("the list of works was not saved: ") + e.what());
        }
        co_await AsyncSaveFinishedWork(saved);
        if (saved)
            co_await DrawWork();
    }
    --busy;
}

void GameController::OnApplicationPause(bool /*paused*/) {
    // Still downloading: there is no canvas to keep.
    if (!currentGameData || !originMaskTexture)
        return;
    try {
        if (gameChanged) {
            SaveFinishedWork();
            DrawWorkImediately();
            PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, currentGameData->itemID);
            PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, currentGameData->version);
            currentGameData->isFinished = true;
            GlobalData::CacheNewGame(*currentGameData);
            GlobalData::CacheNewMyArt(currentGameData);
        } else if (skipFinished) {
            currentGameData->isFinished = false;
            GlobalData::RemoveFromFinished(*currentGameData);
            GlobalData::RemoveFromMyArt(*currentGameData);
            SaveFinishedWork();
            DrawWorkImediately();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the work was not kept on pause: ") + e.what());
    }
}

// ---- Finishing ----

void GameController::OnButtonDoneClicked() {
    // A second press before the game-end routine took input away must not run it twice.
    if (!gamePlaying || leaving || ending)
        return;
    ending = true;
    SoundManager::PlayButtonClicked();
    StartRoutine(OnGameEnd());
}

Routine GameController::OnGameEnd() {
    co_await WaitFrame();
    gamePlaying = false;
    ending = false;
    if (uiZoomImage)
        uiZoomImage->DisableTouchListener();
    for (GameObject* o : {buttonBack, buttonDone, btnZoomIn, btnSetting})
        SetActive(o, false);
    if (btnPickColor)
        btnPickColor->gameObject()->SetActive(false);
    if (buttonUndo)
        buttonUndo->gameObject()->SetActive(false);
    if (panelColorController)
        panelColorController->gameObject()->SetActive(false);
    EndPickColor();
    co_await WaitFrame();
    bool changed = gameChanged;
    co_await StoreWork();
    if (changed && !gameChanged)
        requestShowRateUs = true;
    // Achievements count a finish once per opening, however often Done is pressed.
    if (currentGameData && !achievementCounted) {
        achievementCounted = true;
        GlobalData::ProcessItem(
            *currentGameData, AchievementEvent{.daily = currentGameData->year > 0 && currentGameData->day > 0,
                                               .finished = true,
                                               .replay = startedAsReplay,
                                               .totalRegion = regionsColored});
    }
    if (uiZoomImage) {
        uiZoomImage->RecenterImage([this] { OnRecenterImageFinished(); });
    } else {
        OnRecenterImageFinished();
    }
}

void GameController::OnRecenterImageFinished() {
    requestAnimateFinished = true;
    StartRoutine(AsyncShowFinishedPanel());
}

Routine GameController::AsyncShowFinishedPanel() {
    co_await WaitFrame();
    co_await WaitFrame();
    OnButtonStopClicked();
}

void GameController::OnButtonStopClicked() {
    SoundManager::PlayButtonClicked();
    requestAnimateFinished = false;
    finishShown = true;
    if (pnlControlFinishedGame) {
        pnlControlFinishedGame->SetActive(true);
        if (auto* group = pnlControlFinishedGame->GetComponent<CanvasGroup>()) {
            group->alpha = 1;
            group->blocksRaycasts = true;
            group->interactable = true;
        }
    }
    SetActive(panelFinishedBlockTouch, true);
    SetActive(panelMoreButton, true);
    if (pnlMessage) {
        pnlMessage->requestFadeIn = true;
        pnlMessage->requestFadeOut = false;
    }
    StartRoutine(AsyncShowFunctionButtons());
    SetActive(confettiEffect, true);
    if (requestShowRateUs) {
        Log::Info("REQUEST SHOW RATE US!!!");
        requestShowRateUs = false;
        RequestShowRateUs();
    }
}

Routine GameController::AsyncShowFunctionButtons() {
    if (buttonInstagram)
        buttonInstagram->startAnimateDisplay = true;
    co_await WaitSeconds{0.1f};
    for (FunctionButton* b : {buttonShare, buttonNext})
        if (b)
            b->startAnimateDisplay = true;
    co_await WaitSeconds{0.1f};
    for (FunctionButton* b : {buttonSave, buttonRestart})
        if (b)
            b->startAnimateDisplay = true;
}

void GameController::RequestShowRateUs() {
    if (RateUsSchedule::Advance(totalFinishedGame, listGameFinishedDelay))
        DialogManager::ShowRateUsDialog(andStoreUrl);
}

void GameController::OnButtonShareInstagramClicked() {
    StartRoutine(AsyncReplay());
}

Routine GameController::AsyncReplay() {
    finishShown = false;
    co_await WaitFrame();
    for (FunctionButton* b : {buttonInstagram, buttonShare, buttonNext, buttonSave, buttonRestart})
        if (b)
            b->HideButton();
    if (pnlMessage)
        pnlMessage->HidePanel();
    co_await WaitSeconds{0.5f};
    co_await OnGameEnd();
}

void GameController::OnButtonNextClicked() {
    if (leaving)
        return;
    SoundManager::PlayButtonClicked();
    // Work that Done could not write is tried once more before the scene goes.
    StartRoutine(AsyncLeave(0, gameChanged, false));
}

void GameController::OnButtonRestartClicked() {
    if (leaving)
        return;
    SoundManager::PlayButtonClicked();
    StartRoutine(AsyncLeave(1, false, true));
}

void GameController::OnButtonBackClicked() {
    if (leaving || busy > 0)
        return;
    SoundManager::PlayButtonClicked();
    StartRoutine(AsyncLeave(0, true, false));
}

Routine GameController::AsyncLeave(int scene, bool store, bool replay) {
    leaving = true;
    co_await WaitFrame();
    PanelBlockTouchController::AnimateFadeIn();
    co_await WaitSeconds{0.5f};
    if (store) {
        gamePlaying = false;
        if (uiZoomImage)
            uiZoomImage->DisableTouchListener();
        bool wanted = gameChanged;
        co_await StoreWork();
        if (wanted && gameChanged) {
            // The work could not be written: stay, with the canvas as it is, and let the user try again.
            PanelBlockTouchController::AnimateFadeOut();
            gamePlaying = true;
            if (uiZoomImage)
                uiZoomImage->EnableTouchListener();
            leaving = false;
            co_return;
        }
        co_await WaitFrame();
    }
    if (replay)
        GlobalGameState::requestReplay = true;
    else
        GlobalGameState::requestReplay = false;
    CleanAll();
    engine().sceneManager.LoadScene(scene);
}

void GameController::CleanAll() {
    SetActive(sparkleImage1, false);
    SetActive(sparkleImage2, false);
    if (fillTopImage)
        fillTopImage->sprite = nullptr;
    if (fillImage) {
        fillImage->sprite = nullptr;
        fillImage->material = nullptr;
    }
    originMaskTexture.reset();
    if (mapLayer)
        mapLayer->sprite = nullptr;
    lineArtTexture.reset();
    scanLineWallPixels = WallSet();
    if (panelColorController)
        panelColorController->Clean();
    SetActive(confettiEffect, false);
}

// ---- Save and share ----

void GameController::OnButtonSaveClicked() {
    SoundManager::PlayButtonClicked();
    GallerySaver* gallery = platform ? platform->gallery : nullptr;
    if (!gallery) {
        DialogManager::ShowToast("Saving to the gallery is not available here", 2);
        return;
    }
    if (!gallery->HasPermission()) {
        gallery->RequestPermission([](bool) {});
        return;
    }
    requestSave = true;
    OnButtonSaveImageClicked();
}

void GameController::OnButtonShareClicked() {
    SoundManager::PlayButtonClicked();
    requestSave = false;
    OnButtonSaveImageClicked();
}

void GameController::OnButtonSaveImageClicked() {
    SetActive(panelFinishedBlockTouch, false);
    SetActive(panelMoreButton, false);
    SoundManager::PlayButtonClicked();
    DialogManager::ShowProgressDialog();
    StartRoutine(requestSave ? AsyncSavePicture() : AsyncSharePicture());
}

namespace {

// The final image as PNG bytes, made on a worker from the canvas and the line art.
std::shared_ptr<BackgroundTask<std::vector<uint8_t>>>
EncodeFinalImage(const WorkMaterials& materials, std::shared_ptr<const Texture2D> canvas,
                 std::shared_ptr<const Texture2D> lineArt) {
    return BackgroundTask<std::vector<uint8_t>>::Run([materials, canvas, lineArt] {
        auto colors = WorkImages::ColorsWithSparkle(materials, canvas);
        auto image = WorkImages::FinalImage(materials, colors, lineArt);
        auto png = ImageCodec::EncodePng(image->Data(), image->width(), image->height());
        if (!png)
            throw IOException(png.error());
        return std::move(*png);
    });
}

} // namespace

Routine GameController::AsyncSavePicture() {
    ++busy;
    co_await WaitFrame();
    GallerySaver* gallery = platform ? platform->gallery : nullptr;
    if (!gallery || !gallery->HasPermission()) {
        DialogManager::CloseProgressDialog();
        if (gallery)
            gallery->RequestPermission([](bool) {});
        SetActive(panelFinishedBlockTouch, true);
        SetActive(panelMoreButton, true);
        --busy;
        co_return;
    }
    co_await WaitSeconds{0.3f};
    auto task = EncodeFinalImage(materials, SnapshotCanvas(), lineArtTexture);
    co_await task;
    std::string message = MESSAGE_SAVE_IMAGE_SUCCESS;
    try {
        auto png = task->Take();
        std::string name = "image_" + std::to_string(currentGameData ? currentGameData->itemID : 0) + ".png";
        auto saved = gallery->SaveImage(png, phoneStorageFolder, name);
        if (!saved) {
            Log::Error("the picture was not saved: " + saved.error());
            message = "The picture could not be saved";
        } else {
            Log::Info("saved the picture to " + *saved);
            GlobalData::HandleSaveImage();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the picture was not made: ") + e.what());
        message = "The picture could not be saved";
    }
    co_await WaitFrame();
    DialogManager::CloseProgressDialog();
    SetActive(panelFinishedBlockTouch, true);
    SetActive(panelMoreButton, true);
    co_await WaitFrame();
    DialogManager::ShowToast(message, 2);
    --busy;
}

Routine GameController::AsyncSharePicture() {
    ++busy;
    co_await WaitFrame();
    co_await WaitSeconds{0.3f};
    auto task = EncodeFinalImage(materials, SnapshotCanvas(), lineArtTexture);
    co_await task;
    try {
        auto png = task->Take();
        std::string path = DataPath(GlobalConstant::SHARE_IMAGE);
        File::WriteAllBytes(path, png);
        ShareSheet* share = platform ? platform->shareSheet : nullptr;
        Status shared = share ? share->ShareImage(path, shareTitle, shareContent)
                              : Status(Error{"no share sheet on this platform"});
        if (!shared) {
            Log::Error("the picture was not shared: " + shared.error());
            DialogManager::ShowToast("The picture could not be shared", 2);
        } else {
            GlobalData::HandleShareImage();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the picture was not shared: ") + e.what());
        DialogManager::ShowToast("The picture could not be shared", 2);
    }
    DialogManager::CloseProgressDialog();
    SetActive(panelFinishedBlockTouch, true);
    SetActive(panelMoreButton, true);
    --busy;
}

void GameController::OnButtonCopyHashtagClicked() {
    if (platform && platform->clipboard)
        platform->clipboard->SetText(HASHTAG);
    DialogManager::ShowToast(MESSAGE_HASHTAG_COPIED, 1.5f);
}
