// The coloring scene's controller: opens the picked picture (downloading and caching its files),
// fills the tapped areas with the selected color, keeps the work when the user leaves or the app is
// paused, and runs the finish screen with saving, sharing, replay, Next and Restart.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "coloring/Point.h"
#include "coloring/WallSet.h"
#include "coloring/scene/RateUsSchedule.h"
#include "coloring/scene/WorkImages.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/routine/Routine.h"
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
    // The loading failed and the error dialog offers a retry; this runs the download again.
    void ShowErrorNetworkOnLoadGame();

    // Canvas pixel under a screen point (halves to the even neighbor), possibly outside the canvas.
    Point ScreenToCanvasPixel(Vector2 screenPos) const;

    // Keeping progress.
    void SaveFinishedWork();
    void DrawWorkImediately();
    Routine DrawWork();
    // Whether the loading reached the picture, and whether it failed (the error dialog is up).
    bool IsLoaded() const { return loaded; }
    bool IsLoadFailed() const { return loadFailed; }
    // Set while a store step, save or share routine works; the automation waits on it.
    bool IsBusy() const { return busy > 0; }
    // The finish panel is up (after Done).
    bool IsFinishShown() const { return finishShown; }

private:
    Routine FinishPanelLayout();
    Routine AsyncPlay();
    Routine AsyncLoadGameData();
    Routine LoadGame();
    // Shows the line art and takes the wall set (none for a version 2 picture, whose taps fill nothing).
    void LoadMap(std::shared_ptr<Texture2D> lineArt, std::optional<WallSet> walls);
    void InitColorPanel();
    Routine InitHintFillTexture();
    Routine StoreWork();
    Routine OnGameEnd();
    Routine AsyncShowFinishedPanel();
    void OnRecenterImageFinished();
    void OnButtonStopClicked();
    Routine AsyncShowFunctionButtons();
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
    void OnLoadFailed(const std::string& why);
    // A copy of the canvas for a worker to read while the scene goes on.
    std::shared_ptr<const Texture2D> SnapshotCanvas() const;
    // Writes the work on a worker; on failure tells the user (the old file stays) and saved is false.
    Routine AsyncSaveFinishedWork(bool& saved);
    static std::string DataPath(const std::string& fileName);

    bool loaded = false;
    bool loadFailed = false;
    bool leaving = false;
    bool finishShown = false;
    bool ending = false;
    bool startedAsReplay = false;    // opened with requestReplay: the finish counts as a replay
    bool achievementCounted = false; // this opening's finish has been counted once
    int regionsColored = 0;          // fills of this opening, for the color-area achievements
    bool bottomLayoutDone = false;   // the touch zone made room for the bottom inset
    bool paletteBuilt = false;
    bool savedWorkUnreadable = false; // set aside; this load starts from the line art // Done was pressed and
                                      // the game-end routine has not yet stopped the game
    int busy = 0;
};
