#include "coloring/scene/GameController.h"

#include <cmath>

#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "coloring/scene/CanvasPainter.h"
#include "coloring/scene/PictureExport.h"
#include "coloring/scene/PictureLoader.h"
#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"
#include "services/DialogManager.h"
#include "services/PanelBlockTouchController.h"
#include "services/SoundManager.h"
#include "view/BaseColor.h"
#include "view/ExtendColor.h"
#include "view/GlobalConstant.h"
#include "view/PanelColorController.h"
#include "view/UIZoomImage.h"
#include "view/Util.h"

namespace {

void SetActive(GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

void GameController::Start() {
    sceneStartedAt = std::chrono::steady_clock::now();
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
    loading.Start(AsyncPlay());
}

void GameController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back)) {
        if (DialogManager::HandleBack())
            return;
        if (gamePlaying) {
            OnButtonBackClicked();
        } else if (phase == ColoringPhase::FinishShown && !busy.IsBusy()) {
            OnButtonNextClicked();
        } else if (phase == ColoringPhase::Loading || phase == ColoringPhase::LoadFailed) {
            // Still loading, or the picture could not be opened: back to the library, nothing to keep.
            DialogManager::CloseErrorDialog();
            loading.Stop();
            leaving.Start(AsyncLeave(0, false, false));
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
    Finish().Layout();
}

Routine GameController::AsyncPlay() {
    // The curtain is opaque from the scene's first frame, so loading starts at once, under it.
    currentGameData = GlobalGameState::pickedItem;
    skipFinished = GlobalGameState::requestReplay;
    startedAsReplay = GlobalGameState::requestReplay;
    if (!currentGameData) {
        co_await WaitFrame();
        OnLoadFailed("no picture was picked");
        co_return;
    }
    co_await AsyncLoadGameData();
}

Routine GameController::AsyncLoadGameData() {
    phase = ColoringPhase::Loading;
    PanelBlockTouchController::AnimateFadeIn(); // a retry comes here with the curtain gone
    PictureLoader loader(currentGameData);
    if (auto failure = co_await PictureLoader::AsyncFetch(loader)) {
        OnLoadFailed(failure->why, failure->disk);
        co_return;
    }
    try {
        co_await LoadGame();
    } catch (const std::exception& e) {
        // Whatever stopped the build (a cached file that cannot go, say), the user gets the choice.
        OnLoadFailed(e.what());
        co_return;
    }
    if (phase != ColoringPhase::Playing)
        co_return;
    auto shown = std::chrono::steady_clock::now() - sceneStartedAt;
    PanelBlockTouchController::AnimateFadeOut();
    co_await WaitUntil{[] {
        return !PanelBlockTouchController::instance || !PanelBlockTouchController::instance->IsBlocking();
    }};
    auto ms = std::chrono::steady_clock::now() - sceneStartedAt;
    Log::Info("the picture takes taps " + std::to_string(ms / std::chrono::milliseconds(1)) +
              " ms after the scene started (shown under the curtain after " +
              std::to_string(shown / std::chrono::milliseconds(1)) + " ms)");
    // The decodes' scratch memory (the wall map's text, the files read) goes back to the system, and
    // the sparkle a store needs is made now rather than beside the canvas copy a store writes.
    Heap::AskRelease();
    sparklesPrepared = BackgroundTask<bool>::Run([] {
        try {
            WorkImages::PrepareSparkles();
        } catch (const std::exception&) {
            // said by the store that goes without it
        }
        return true;
    });
}

void GameController::OnLoadFailed(const std::string& why, DiskFailure disk) {
    Log::Error("the picture did not load: " + why);
    phase = ColoringPhase::LoadFailed;
    DialogManager::CloseProgressDialog();
    DialogManager::SetProgressText("");
    // The curtain goes so the scene stays reachable behind the error dialog's choice.
    PanelBlockTouchController::AnimateFadeOut();
    ShowErrorNetworkOnLoadGame(disk);
}

void GameController::ShowErrorNetworkOnLoadGame(DiskFailure disk) {
    // A disk that cannot take the picture is no network problem; either way Back stands beside Retry.
    const char* message =
        disk == DiskFailure::None ? GlobalConstant::ERROR_LOAD_GAME_DATA : DiskFailures::PictureMessage(disk);
    auto leave = [this] {
        loading.Stop();
        leaving.Start(AsyncLeave(0, false, false));
    };
    DialogManager::ShowErrorDialog(
        message, "Retry", [this, leave] { currentGameData ? loading.Start(AsyncLoadGameData()) : leave(); },
        "Back", leave);
}

Task<> GameController::LoadGame() {
    // Both decodes start at once, on two workers, while the scene lays itself out under the curtain.
    PictureLoader loader(currentGameData);
    auto decoding = loader.StartDecoding(skipFinished, savedWorkUnreadable);
    // A picture decoded ahead (the menu began it at the tap) is in at once: the zoom view starts with
    // the next frame, and the picture is placed and shown a frame sooner than after its own start.
    const bool zoomEarly = uiZoomImage && decoding.prefetched && decoding.picture->IsDone() &&
                           decoding.canvas->IsDone() && !uiZoomImage->gameObject()->activeSelf();
    if (zoomEarly)
        uiZoomImage->gameObject()->SetActive(true);
    bottomLayoutDone = true;
    co_await WaitFrame();
    InitColorPanel();

    auto opened = co_await PictureLoader::AsyncOpen(loader, std::move(decoding), savedWorkUnreadable);
    if (!opened) {
        if (zoomEarly)
            uiZoomImage->gameObject()->SetActive(false);
        OnLoadFailed(opened.error());
        co_return;
    }
    LoadMap(std::move(opened->lineArt), std::move(opened->walls));
    originMaskTexture = std::move(opened->canvas);
    InitHintFillTexture();
    if (uiZoomImage) {
        // The zoom view works out its resting place when it starts: it is placed only after that,
        // so the first opening of a run rests where every later recentering puts it.
        if (!zoomEarly) {
            uiZoomImage->gameObject()->SetActive(true);
            co_await WaitFrame();
        }
        uiZoomImage->ResetToInitialScale();
    }

    phase = ColoringPhase::Playing;
    gamePlaying = true;
    gameChanged = false;
    if (fillImage)
        fillImage->color = Color::white();
    if (fillTopImage)
        fillTopImage->color = Color::clear();
    if (uiZoomImage) {
        uiZoomImage->EnableTouchListener();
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
    PlayControls::BuildPalette(
        {baseColorPanel, baseColorButtonTemplate, [this](GameObject* b) { OnBaseColorSelected(b); }},
        {extendColorPanel, extendColorButtonTemplate, [this](GameObject* b) { OnExtendColorSelected(b); }});
    if (panelColorController)
        _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, _extenColorIndex);
}

void GameController::InitHintFillTexture() {
    originMaskTexture->Apply();
    if (fillImage) {
        fillImage->material = nullptr;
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
        Color picked = panelColorController
                           ? panelColorController->pickColor(CanvasPainter::PickAt(*originMaskTexture, p))
                           : Color::clear();
        if (picked != Color::clear()) {
            _baseColorIndex = panelColorController->GetPickedBaseColorIndex();
            _extenColorIndex = panelColorController->GetPickedExtendColorIndex();
            _mSelectedColor = panelColorController->SelectColor(_baseColorIndex, _extenColorIndex);
            SoundManager::PlayMusicHint();
        }
        EndPickColor();
        return;
    }
    if (_mSelectedColor == Color::clear()) {
        Log::Error("OnClicked Color Null 2");
        return;
    }
    auto stroke = CanvasPainter::Tap(*originMaskTexture, scanLineWallPixels, _mSelectedColor, p);
    if (!stroke)
        return;
    if (!stroke->cleared)
        SoundManager::PlayColorFinished();
    lastColored = stroke->undoColor;
    lastColoredPoint = p;
    SetUndoAvailable(true);
    gameChanged = true;
    ++regionsColored;
}

void GameController::SetUndoAvailable(bool available) {
    Controls().SetUndoAvailable(available);
}

PlayControls GameController::Controls() const {
    return PlayControls({topControlPanel,
                         {buttonBack, buttonDone, btnZoomIn, btnSetting},
                         buttonUndo,
                         btnPickColor,
                         panelColorController ? panelColorController->gameObject() : nullptr,
                         showPickColorState,
                         pickColorOnSprite,
                         pickColorOffSprite,
                         undoEnableSprite,
                         undoDisabledSprite});
}

void GameController::OnButtonUndoClicked() {
    SoundManager::PlayButtonClicked();
    SetUndoAvailable(false);
    if (lastColoredPoint && originMaskTexture)
        CanvasPainter::Undo(*originMaskTexture, scanLineWallPixels, {lastColored, *lastColoredPoint});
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
    Controls().ShowPickColor(true);
}

void GameController::EndPickColor() {
    requestPickColor = false;
    Controls().ShowPickColor(false);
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

WorkKeeper::Work GameController::CurrentWork() const {
    return {currentGameData, originMaskTexture, lineArtTexture, materials};
}

WorkKeeper::Work GameController::SnapshotWork() const {
    return {currentGameData, WorkKeeper::Snapshot(*originMaskTexture), lineArtTexture, materials};
}

void GameController::SaveFinishedWork() {
    if (originMaskTexture && currentGameData)
        WorkKeeper::WriteCanvas(*originMaskTexture, *currentGameData);
}

void GameController::DrawWorkImediately() {
    if (originMaskTexture && lineArtTexture && currentGameData)
        WorkKeeper::WritePlainThumbnail(CurrentWork());
}

Routine GameController::DrawWork() {
    if (currentGameData && originMaskTexture && lineArtTexture)
        co_await WorkKeeper::AsyncDrawThumbnail(SnapshotWork());
}

Routine GameController::StoreWork() {
    auto working = busy.Hold();
    storeFailure = DiskFailure::None;
    if (!currentGameData || !originMaskTexture || (!gameChanged && !skipFinished))
        co_return;
    auto kind = gameChanged ? WorkKeeper::Kind::Changed : WorkKeeper::Kind::StartedOver;
    storeFailure = co_await WorkKeeper::AsyncStore(SnapshotWork(), kind);
    if (storeFailure == DiskFailure::None && kind == WorkKeeper::Kind::Changed)
        gameChanged = false;
}

void GameController::OnApplicationPause(bool /*paused*/) {
    // Still downloading: there is no canvas to keep.
    if (!currentGameData || !originMaskTexture || (!gameChanged && !skipFinished))
        return;
    auto kind = gameChanged ? WorkKeeper::Kind::Changed : WorkKeeper::Kind::StartedOver;
    WorkKeeper::KeepNow(CurrentWork(), kind);
}

void GameController::OnButtonDoneClicked() {
    // A second press before the game-end routine took input away must not run it twice.
    if (phase != ColoringPhase::Playing || !gamePlaying)
        return;
    phase = ColoringPhase::Ending;
    SoundManager::PlayButtonClicked();
    StartRoutine(OnGameEnd());
}

Routine GameController::OnGameEnd() {
    phase = ColoringPhase::Ending;
    co_await WaitFrame();
    gamePlaying = false;
    if (uiZoomImage)
        uiZoomImage->DisableTouchListener();
    Controls().HideForFinish();
    EndPickColor();
    co_await WaitFrame();
    bool changed = gameChanged;
    co_await StoreWork();
    if (changed && !gameChanged)
        requestShowRateUs = true;
    // Told now; Next tries again and, failing, offers to leave without the work.
    if (storeFailure != DiskFailure::None)
        DialogManager::ShowToast(DiskFailures::WorkMessage(storeFailure), 2);
    // Achievements count a finish once per opening, however often Done is pressed.
    if (currentGameData && !achievementCounted) {
        achievementCounted = true;
        WorkKeeper::CountFinish(*currentGameData, startedAsReplay, regionsColored);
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
    if (phase == ColoringPhase::Ending)
        phase = ColoringPhase::FinishShown;
    FinishPanel finish = Finish();
    finish.Show();
    StartRoutine(FinishPanel::AnimateButtons(finish.GetParts()));
    if (requestShowRateUs) {
        Log::Info("REQUEST SHOW RATE US!!!");
        requestShowRateUs = false;
        RequestShowRateUs();
    }
}

FinishPanel GameController::Finish() const {
    return FinishPanel({pnlControlFinishedGame, pnlMessage, panelMoreButton, panelFinishedBlockTouch,
                        anchorObject, confettiEffect, buttonInstagram, buttonShare, buttonNext, buttonSave,
                        buttonRestart});
}

void GameController::RequestShowRateUs() {
    if (RateUsSchedule::Advance(totalFinishedGame, listGameFinishedDelay))
        DialogManager::ShowRateUsDialog(andStoreUrl);
}

void GameController::OnButtonShareInstagramClicked() {
    StartRoutine(AsyncReplay());
}

Routine GameController::AsyncReplay() {
    phase = ColoringPhase::Ending;
    co_await WaitFrame();
    Finish().Hide();
    co_await WaitSeconds{0.5f};
    co_await OnGameEnd();
}

void GameController::OnButtonNextClicked() {
    if (phase == ColoringPhase::Leaving)
        return;
    SoundManager::PlayButtonClicked();
    // Work that Done could not write is tried once more before the scene goes.
    leaving.Start(AsyncLeave(0, gameChanged, false));
}

void GameController::OnButtonRestartClicked() {
    if (phase == ColoringPhase::Leaving)
        return;
    SoundManager::PlayButtonClicked();
    leaving.Start(AsyncLeave(1, false, true));
}

void GameController::OnButtonBackClicked() {
    // Done has begun the finish (the bar goes a frame later): Back no longer applies.
    if (phase == ColoringPhase::Leaving || phase == ColoringPhase::Ending || busy.IsBusy())
        return;
    SoundManager::PlayButtonClicked();
    leaving.Start(AsyncLeave(0, true, false));
}

Routine GameController::AsyncLeave(int scene, bool store, bool replay) {
    ColoringPhase from = phase;
    phase = ColoringPhase::Leaving;
    co_await WaitFrame();
    PanelBlockTouchController::AnimateFadeIn();
    // The work is written while the curtain comes down (its images are encoded on a worker), so the
    // scene goes as soon as both are done rather than one after the other.
    const bool wasPlaying = gamePlaying;
    const bool wanted = gameChanged;
    if (store) {
        gamePlaying = false;
        if (uiZoomImage)
            uiZoomImage->DisableTouchListener();
        storing.Start(StoreWork());
    }
    // The curtain's whole fade, as its frames go (its last step is drawn with this scene's last frame).
    co_await WaitUntil{[] { return PanelBlockTouchController::FadesInThisFrame(); }};
    if (store) {
        if (storing.IsRunning())
            co_await WaitUntil{[this] { return !storing.IsRunning(); }};
        if (wanted && gameChanged) {
            // The work could not be written: stay, with the canvas as it is, and let the user try
            // again or leave without it.
            PanelBlockTouchController::AnimateFadeOut();
            phase = from;
            gamePlaying = wasPlaying;
            if (uiZoomImage && wasPlaying)
                uiZoomImage->EnableTouchListener();
            DialogManager::ShowErrorDialog(
                DiskFailures::WorkMessage(storeFailure), "Try again",
                [this, scene] { leaving.Start(AsyncLeave(scene, true, false)); }, LEAVE_WITHOUT_SAVING,
                [this, scene] { leaving.Start(AsyncLeave(scene, false, false)); });
            co_return;
        }
    }
    GlobalGameState::requestReplay = replay;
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

void GameController::OnButtonSaveClicked() {
    SoundManager::PlayButtonClicked();
    if (!PictureExport::CanSave(platform ? platform->gallery : nullptr))
        return;
    requestSave = true;
    OnButtonSaveImageClicked();
}

void GameController::OnButtonShareClicked() {
    SoundManager::PlayButtonClicked();
    requestSave = false;
    OnButtonSaveImageClicked();
}

void GameController::OnButtonSaveImageClicked() {
    Finish().ShowControls(false);
    SoundManager::PlayButtonClicked();
    DialogManager::ShowProgressDialog();
    StartRoutine(requestSave ? AsyncSavePicture() : AsyncSharePicture());
}

Routine GameController::AsyncSavePicture() {
    auto working = busy.Hold();
    co_await PictureExport::AsyncSave(ExportJob(), platform ? platform->gallery : nullptr,
                                      phoneStorageFolder);
    Finish().ShowControls(true);
}

Routine GameController::AsyncSharePicture() {
    auto working = busy.Hold();
    co_await PictureExport::AsyncShare(ExportJob(), platform ? platform->shareSheet : nullptr, shareTitle,
                                       shareContent);
    Finish().ShowControls(true);
}

PictureExport::Job GameController::ExportJob() const {
    return {materials, WorkKeeper::Snapshot(*originMaskTexture), lineArtTexture,
            currentGameData ? currentGameData->itemID : 0};
}

void GameController::OnButtonCopyHashtagClicked() {
    if (platform && platform->clipboard)
        platform->clipboard->SetText(HASHTAG);
    DialogManager::ShowToast(MESSAGE_HASHTAG_COPIED, 1.5f);
}
