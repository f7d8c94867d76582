// The main menu's slide-up panel for a picture that already has saved work: continue it or start
// it over. A layer behind the panel blocks the screen while a picture is remembered.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"

class GameData;
class GameObject;
class RectTransform;

class PanelContinueController : public Component {
public:
    static inline PanelContinueController* instance = nullptr;

    float animateDuration = 0.25f;         // seconds of the slide
    GameObject* panelBlockTouch = nullptr; // the touch-blocking layer behind the panel
    std::shared_ptr<GameData> selectedItem;
    GameObject* selectedCell = nullptr; // the tapped list item (may be none); kept, never dereferenced
    int moveDistance = 300;             // layout units; the top inset is added when the panel starts
    int totalFrameCount = 0;
    float deltaMoveY = 0; // layout units per frame
    bool requestShowPanel = false;
    bool requestHidePanel = false;
    float startPositionY = 0; // layout units: the hidden position
    float maxLocationY = 0;   // layout units: the shown position

    // Starts the game with the remembered picture; the main menu supplies its AsyncPlayGame here.
    std::function<void()> playGame;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameItemSelected(std::shared_ptr<GameData> gameData, GameObject* cell);
    void OnButtonContinueClicked();
    void OnButtonReplayClicked();
    void OnCancel();
    bool IsPanelContinueVisible() const;
    // The back key: cancels the panel when it is up; true when it did.
    bool HandleBack();

private:
    void Play(bool replay);
    RectTransform* rect = nullptr;
};
