// The pack screen over the main menu: a header with the pack's banner, thumbnail, title, subtitle
// and description, and under it the pack's pictures in two columns that scroll with the header; a
// compact top bar slides in once the user has scrolled down. Back closes it with an animation after
// which everything it loaded is freed. The picture list is the main menu's virtualized list with
// the pack's own layout and one cell template.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "catalog/GameDataList.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "menu/ItemPosition.h"
#include "menu/VerticalListViewDelegate.h"

class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class SnapPagerController;
class Text;
class VerticalListViewController;

class PackController : public Component, public VerticalListViewDelegate {
public:
    static inline PackController* uniqueInstance = nullptr;

    static constexpr int FIXED_SCREEN_WIDTH = 1080; // content units (no tablet variant)
    static constexpr int PADDING_ITEM_REMOVE_TEXTURE = 10;
    static constexpr const char* PACK_STATE_KEY = "PackState";
    static constexpr int PACK_STATE_IDLE = 0;
    static constexpr int PACK_STATE_SHOW = 1;
    static constexpr int PACK_STATE_HIDE = 2;
    static constexpr int HEIGHT_START_SHOW_TOP_PANEL = 128; // content y from which the bar slides in
    static constexpr int HEIGHT_START_HIDE_TOP_PANEL = 294; // content y up to which it slides out
    static constexpr int MAX_MOVE_DISTANCE = 166;           // how far the bar slides in, content units
    // The header's fixed parts above and below the description, content units.
    static constexpr int HEADER_ABOVE_DESCRIPTION = 638;
    static constexpr int HEADER_BELOW_DESCRIPTION = 64;

    // Scene settings (content units).
    int paddingBottom = 60;
    int verticalSpacing = 30;
    int mediumItemSize = 500;
    int largeItemSize = 1030;
    RectTransform* pnlTopControl = nullptr;
    Text* lbTopTitle = nullptr;
    Text* lbTopSubTitle = nullptr;
    Button* btnTopBack = nullptr;
    RectTransform* pnlPreview = nullptr; // the header, a child of content
    Image* imgBanner = nullptr;
    Image* imgAvatar = nullptr;
    Text* lbTitle = nullptr;
    Text* lbSubTitle = nullptr;
    Text* lbDescription = nullptr;
    Button* btnBack = nullptr;
    ScrollRect* scrollRect = nullptr;
    RectTransform* content = nullptr;
    // The list on content; its cell templates and layout are set by the scene builder.
    VerticalListViewController* packList = nullptr;
    SnapPagerController* snapPagerController = nullptr;
    Animator* animator = nullptr; // "PackState": plays the opening and closing; its end calls OnPackHided

    // State.
    std::shared_ptr<GameData> pickedPack;
    std::shared_ptr<GameDataList> gameDataList;
    int paddingTop = 0;
    Vector3 startPosition;
    Vector3 startTopControlPanelPosition;
    float startTopPanelLocalPositionY = 0;
    // The bar's anchored height at rest, which a change of the window's size leaves as it is (its
    // local position does not): the slide is measured from it.
    float startTopAnchorY = 0;
    bool enableScroll = false;
    float savePrevListPosition = -1;
    float moveDistance = 0;

    // The two-column layout: medium pictures two to a row (the second flush with the right edge of
    // a full-width row), any other record a full-width row largeItemSize high. Returns the content
    // height; paddingTop and paddingBottom come from the settings.
    struct LayoutSettings {
        int paddingTop = 0;
        int paddingBottom = 60;
        int verticalSpacing = 30;
        int mediumItemSize = 500;
        int largeItemSize = 1030;
    };
    static int ComputeLayout(const std::vector<std::shared_ptr<GameData>>& records,
                             const LayoutSettings& settings, std::vector<ItemPosition>& positions);
    static bool IsMediumPicture(int itemKind);

    void Start() override;
    void OnDestroy() override;

    // Called by the main menu once the screen is visible and touchable.
    void OpenNewPack(const std::shared_ptr<GameData>& gameData);
    void OnButtonBackClicked();
    void OnTopButtonBackClicked();
    // Called when the closing animation ends.
    void OnPackHided();
    bool IsPackShow() const;
    // The back key: closes the open pack; false when there is none to close.
    bool HandleBack();
    // Frees the pack's images and cells.
    void Clean();
    void OnItemSelected(GameObject* cell);

    // The list's delegate: taps on cells and scrolling (which slides the top bar).
    void OnScroll(float delta) override;
    void OnItemSelected(int itemIndex, GameObject* cell) override;

    // Slides the top bar for a scroll of delta at content y.
    void SlideTopPanel(float delta, float contentY);
    LayoutSettings GetLayoutSettings() const;

private:
    Routine AsyncOpenPack();
    Routine AsyncLoadPackList();
    void SetState(int state);
    void ShowFile(Image* image, const std::string& fileName);
    float ContentY() const;

    RoutineRunner::Id openRoutine = 0;
};
