// The coloring scene's controller: opens the picked picture, fills the tapped areas with the selected
// color, keeps the work when the user leaves or the app is paused, and runs the finish screen with saving,
// sharing, replay, Next and Restart. It holds the scene's names and state and sequences the steps; the
// work itself is done by PictureLoader (fetch, cache, decode), WorkKeeper (storing the work) and
// PictureExport (the gallery and the share sheet).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "coloring/Point.h"
#include "coloring/WallSet.h"
#include "coloring/scene/ColoringPhase.h"
#include "coloring/scene/DiskFailure.h"
#include "coloring/scene/FinishPanel.h"
#include "coloring/scene/PictureExport.h"
#include "coloring/scene/PlayControls.h"
#include "coloring/scene/RateUsSchedule.h"
#include "coloring/scene/WorkImages.h"
#include "coloring/scene/WorkKeeper.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/routine/BusyCounter.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSlot.h"
#include "engine/routine/Task.h"
#include "view/GlobalConstant.h"
#include "view/IGameController.h"

class Button;
class Canvas;
class FadePanel;
class FunctionButton;
class GameObject;
class Image;
class PanelColorController;
class RectTransform;
class UIZoomImage;
struct PlatformServices;

class GameController : public IGameController {
public:
    static constexpr int DEFAULT_IMAGE_SIZE = WorkImages::DEFAULT_IMAGE_SIZE;
    static constexpr int DEFAULT_HALF_IMAGE_SIZE = WorkImages::DEFAULT_HALF_IMAGE_SIZE;
    static constexpr int THUMB_SIZE = WorkImages::THUMB_SIZE;
    static constexpr float BOTTOM_PANEL_HEIGHT_NO_BANNER = 300;
    static constexpr int DEFAULT_BASE_COLOR_INDEX = 4;
    static constexpr int DEFAULT_EXTEND_COLOR_INDEX = 4;
    static constexpr const char* MESSAGE_SAVE_IMAGE_SUCCESS = GlobalConstant::MESSAGE_SAVE_IMAGE_SUCCESS;
    static constexpr const char* MESSAGE_SAVE_WORK_FAILED =
        "Your work could not be saved.\nPlease free some space";
    static constexpr const char* CURRENT_DELAY_FINISHED = RateUsSchedule::CURRENT_DELAY_FINISHED;
    // The second choice after a failed store on leaving: go anyway, without the work.
    static constexpr const char* LEAVE_WITHOUT_SAVING = "Don't save";
    static constexpr const char* HASHTAG = "#Tintara";
    static constexpr const char* MESSAGE_HASHTAG_COPIED = "#Tintara has copied into your clipboard!";
    // Finished games since the last rate-us prompt, for this process.
    static inline int totalFinishedGame = 0;

    // Scene references, set by the scene builder.
    UIZoomImage* uiZoomImage = nullptr;
    Image* mapLayer = nullptr;
    Image* fillImage = nullptr;
    Image* fillTopImage = nullptr;
    GameObject* sparkleImage1 = nullptr;
    GameObject* sparkleImage2 = nullptr;
    RectTransform* topControlPanel = nullptr;
    RectTransform* colorPanel = nullptr;
    GameObject* baseColorPanel = nullptr;
    GameObject* extendColorPanel = nullptr;
    RectTransform* pnlTouchZone = nullptr;
    Canvas* canvas = nullptr;
    GameObject* confettiEffect = nullptr;
    GameObject* btnZoomIn = nullptr;
    // Templates of the palette buttons: each returns a new button at slot index of the given row,
    // with a BaseColor or ExtendColor component and a Button.
    std::function<GameObject*(GameObject* row, int index, Color color)> baseColorButtonTemplate;
    std::function<GameObject*(GameObject* row, int index)> extendColorButtonTemplate;
    RectTransform* anchorObject = nullptr;
    GameObject* pnlControlFinishedGame = nullptr;
    FadePanel* pnlMessage = nullptr;
    FunctionButton* buttonRestart = nullptr;
    FunctionButton* buttonSave = nullptr;
    FunctionButton* buttonShare = nullptr;
    FunctionButton* buttonInstagram = nullptr;
    FunctionButton* buttonNext = nullptr;
    Button* buttonUndo = nullptr;
    GameObject* panelMoreButton = nullptr;
    GameObject* panelFinishedBlockTouch = nullptr;
    GameObject* buttonBack = nullptr;
    GameObject* buttonDone = nullptr;
    Button* btnPickColor = nullptr;
    GameObject* btnSetting = nullptr;
    PanelColorController* panelColorController = nullptr;
    WorkMaterials materials;
    // The eyedropper's on/off look; when unset, its icon swaps between the two sprites below.
    std::function<void(bool on)> showPickColorState;
    std::shared_ptr<Sprite> pickColorOnSprite;
    std::shared_ptr<Sprite> pickColorOffSprite;
    std::shared_ptr<Sprite> undoEnableSprite;
    std::shared_ptr<Sprite> undoDisabledSprite;
    std::string phoneStorageFolder = "Tintara";
    std::string shareTitle;
    std::string shareContent;
    std::string andStoreUrl;
    std::vector<int> listGameFinishedDelay{2, 5};
    const PlatformServices* platform = nullptr;

    // State.
    std::shared_ptr<GameData> currentGameData;
    std::shared_ptr<Texture2D> originMaskTexture;
    std::shared_ptr<Texture2D> lineArtTexture; // shown on mapLayer
    std::shared_ptr<BackgroundTask<bool>> sparklesPrepared;
    WallSet scanLineWallPixels;
    int _baseColorIndex = DEFAULT_BASE_COLOR_INDEX;
    int _extenColorIndex = DEFAULT_EXTEND_COLOR_INDEX;
    Color _mSelectedColor = Color::clear();
    Color lastColored = Color::clear();
    std::optional<Point> lastColoredPoint;
    bool gamePlaying = false;
    bool gameChanged = false;
    bool skipFinished = false;
    bool requestPickColor = false;
    bool requestAnimateFinished = false;
    bool requestSave = false;
    bool requestShowRateUs = false;
    float topPaddingSafeArea = 0;
    float bottomPaddingSafeArea = 0;

    void Start() override;
    // The keyboard: Ctrl+Z undoes; Escape (the phone's back key) closes the top dialog, else leaves.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // A desktop window losing the focus keeps the work as a pause does, and stops nothing.
    void OnApplicationFocus(bool focused) override {
        if (!focused)
            OnApplicationPause(true);
    }

    // IGameController.
    void OnZoomChanged(float scale) override;
    void OnClicked(const PointerEventData& eventData) override;
    void OnStartZoom() override {}
    void OnStartDrag() override {}
    void OnEndDrag(float /*scale*/) override {}

    // Buttons.
    void OnButtonUndoClicked();
    void OnButtonPickClicked();
    void OnButtonZoomOutClicked();
    void OnButtonSettingClicked();
    void OnBaseColorSelected(GameObject* button);
    void OnExtendColorSelected(GameObject* button);
    void OnSelectMusicDialogClosed();
    void OnButtonDoneClicked();
    void OnButtonBackClicked();
    void OnButtonNextClicked();
    void OnButtonRestartClicked();
    void OnButtonSaveClicked();
    void OnButtonShareClicked();
    void OnButtonShareInstagramClicked();
    void OnButtonCopyHashtagClicked();
    // The loading failed: the error dialog offers Retry (the download again) and Back. A disk that
    // could not keep the picture is told as such, not as a network failure.
    void ShowErrorNetworkOnLoadGame(DiskFailure disk = DiskFailure::None);

    // Canvas pixel under a screen point (halves to the even neighbor), possibly outside the canvas.
    Point ScreenToCanvasPixel(Vector2 screenPos) const;

    // Keeping progress.
    void SaveFinishedWork();
    void DrawWorkImediately();
    Routine DrawWork();
    // Whether the loading reached the picture, and whether it failed (the error dialog is up).
    bool IsLoaded() const { return phase != ColoringPhase::Loading && phase != ColoringPhase::LoadFailed; }
    bool IsLoadFailed() const { return phase == ColoringPhase::LoadFailed; }
    // Set while a store step, save or share routine works; the automation waits on it.
    bool IsBusy() const { return busy.IsBusy(); }
    // The finish panel is up (after Done).
    bool IsFinishShown() const { return phase == ColoringPhase::FinishShown; }
    ColoringPhase GetPhase() const { return phase; }
    // How the last store ended: None once the work is kept (or there was nothing to keep).
    DiskFailure GetStoreFailure() const { return storeFailure; }

private:
    Routine FinishPanelLayout();
    Routine AsyncPlay();
    Routine AsyncLoadGameData();
    // Raises what stopped it; the download routine turns that into the error dialog.
    Task<> LoadGame();
    // Shows the line art and takes the wall set (none for a version 2 picture, whose taps fill nothing).
    void LoadMap(std::shared_ptr<Texture2D> lineArt, std::optional<WallSet> walls);
    void InitColorPanel();
    // Shows the decoded canvas on the fill image.
    void InitHintFillTexture();
    Routine StoreWork();
    Routine OnGameEnd();
    Routine AsyncShowFinishedPanel();
    void OnRecenterImageFinished();
    void OnButtonStopClicked();
    void RequestShowRateUs();
    Routine AsyncReplay();
    Routine AsyncLeave(int scene, bool store, bool replay);
    void OnButtonSaveImageClicked();
    Routine AsyncSavePicture();
    Routine AsyncSharePicture();
    Routine AsyncReenableTouch();
    void CleanAll();
    void EndPickColor();
    void SetUndoAvailable(bool available);
    void OnLoadFailed(const std::string& why, DiskFailure disk = DiskFailure::None);
    // The work as it stands, with a copy of the canvas for a worker to read while the scene goes on.
    WorkKeeper::Work SnapshotWork() const;
    WorkKeeper::Work CurrentWork() const;
    // The finish screen's objects, as the builder set them.
    FinishPanel Finish() const;
    PlayControls Controls() const;
    PictureExport::Job ExportJob() const;

    ColoringPhase phase = ColoringPhase::Loading;
    DiskFailure storeFailure = DiskFailure::None;
    bool startedAsReplay = false;     // opened with requestReplay: the finish counts as a replay
    bool achievementCounted = false;  // this opening's finish has been counted once
    int regionsColored = 0;           // fills of this opening, for the color-area achievements
    bool bottomLayoutDone = false;    // the touch zone made room for the bottom inset
    bool paletteBuilt = false;        // the palette buttons exist (a retry after a failure reuses them)
    bool savedWorkUnreadable = false; // set aside; this load starts from the line art
    std::chrono::steady_clock::time_point sceneStartedAt; // for the log line of how quickly it opened
    BusyCounter busy;                                     // the store step, a save or a share at work
    RoutineSlot loading{GetRoutines()}; // one opening at a time: Retry replaces a load that still runs
    RoutineSlot leaving{GetRoutines()}; // one scene change at a time
    RoutineSlot storing{GetRoutines()}; // the store on leaving, while the curtain comes down
};
