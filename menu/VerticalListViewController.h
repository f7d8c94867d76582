// The scrolling grid of picture thumbnails of the main menu: pictures in rows, month headers and pack
// entries. Every position is laid out once per fill; cells exist only for the items within
// MARGIN_ACTIVE_ITEM of the viewport and are recycled as the list scrolls. Thumbnails come from the
// "thumb_{0}" files of the data folder or the content server, are decoded on a worker thread and
// are released once their item is PADDING_ITEM_REMOVE_TEXTURE items outside the active range.
// Sits on the scroll view's content object; the cells are its children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/GameData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "menu/ItemPosition.h"
#include "menu/ListCellTemplates.h"
#include "menu/ListLayout.h"
#include "menu/LoadImageTask.h"
#include "menu/ThumbnailDecoder.h"
#include "menu/VerticalListViewDelegate.h"

class ItemDataSource;
class RectTransform;
class ScrollRect;
class WebRequest;

class VerticalListViewController : public Component, public ListLayoutSettings {
public:
    static constexpr int MARGIN_ACTIVE_ITEM = 100;         // content units above and below the viewport
    static constexpr int PADDING_ITEM_REMOVE_TEXTURE = 10; // items either side whose images stay loaded

    VerticalListViewController();
    ~VerticalListViewController() override;

    // Scene values. The templates default to ListCellTemplates.
    CellTemplate mediumItemTemplate;
    CellTemplate largeItemTemplate;
    CellTemplate monthItemTemplate;
    CellTemplate packItemTemplate;
    VerticalListViewDelegate* verticalListViewDelegate = nullptr;
    ScrollRect* scrollRect = nullptr;
    // The user's hide-colored setting: by default SettingsController::instance->hideColored, or the
    // stored value where the scene has no settings screen.
    std::function<bool()> hideColoredSetting;
    // Starts the download of a thumbnail or banner; by default WebRequest::Get with a picture-sized cap.
    std::function<std::shared_ptr<WebRequest>(const std::string& url)> requestImage;
    // Lays the shown records out; by default ListLayout::Compute (the pack screen has its own).
    std::function<int(const std::vector<std::shared_ptr<GameData>>& records,
                      const ListLayoutSettings& settings, std::vector<ItemPosition>& positions)>
        layout;
    // Cells are named prefix + item index, so scripts address them ("click Item0").
    std::string cellNamePrefix = "Item";

    // State, readable by the owner and tests.
    std::vector<std::shared_ptr<GameData>> listGameData;
    std::vector<std::shared_ptr<GameData>> listVisibleGameData;
    std::vector<ItemPosition> listItemPositions;
    int firstVisibleIndex = 0;
    int lastVisibleIndex = -1; // below firstVisibleIndex while no cell is active
    int totalItemHeight = 0;
    int maxVisibleY = 0;
    int minVisibleY = 0;
    int viewPortHeight = 0;
    float savePrevListPosition = -1;
    bool enableHideColored = true;
    bool enableScroll = false;
    std::unordered_map<int, std::shared_ptr<LoadImageTask>> currentLoadImageTask; // by picture id

    // Empties the list, lays out the records under topPadding and opens the list at its top.
    void PrepareListGameData(const std::vector<std::shared_ptr<GameData>>& gameDatas, int topPadding);
    // Adds the records to an empty list and opens it with item visibleIndex (of the shown records)
    // at the top, then turns per-frame work on. An index outside the shown records opens the top.
    void PrepareListGameData(const std::vector<std::shared_ptr<GameData>>& gameDatas, int topPadding,
                             int visibleIndex);
    // The layout step alone: positions of the shown records, content height, content at the top.
    void PrepareListGameData(const std::vector<std::shared_ptr<GameData>>& records);
    // Removes every cell, record and position; loads in flight show nothing.
    void Clean();
    // The list's width, columns and cell sizes for the window (the scene sets them on every
    // change of size); the shown items move to their new places and the item at the top of the
    // view stays there. Takes the place of the tablet rule once called.
    void SetGeometry(int contentWidth, int columnCount, int mediumSize, int largeSize);
    // The space above the first row (the panel over the list changed height); the items move the
    // same way.
    void SetTopPadding(int topPadding);
    void DisableScrollHanlder();
    void EnableScrollHanlder() { enableScroll = true; }
    void EnableHideColored(bool enable) { enableHideColored = enable; }
    void OnItemSelected(GameObject* cell);

    void Start() override;
    // After the scroll view's own LateUpdate has moved the content this frame (it is created
    // first, on the viewport), so the cells match the position drawn.
    void LateUpdate() override;

    // The cell that shows the item now, or nullptr.
    GameObject* GetCell(int itemIndex) const;
    // Cells that exist: the active ones and those waiting for reuse.
    int GetCellCount() const;
    int GetActiveCellCount() const;
    // Items that hold a thumbnail or banner.
    int GetLoadedImageCount() const { return static_cast<int>(itemsWithImages.size()); }

private:
    // Lays the shown items out again in place, keeping the item at the top of the view.
    void Relayout();
    enum class ImageSlot { Thumb, Banner };

    // The tablet's width and columns, once: at Start, or at a fill that comes before it (a scene
    // that fills its list while starting), so that no fill is laid out for the wrong device.
    void ApplyDeviceLayout();
    RectTransform* Content() const;
    float ContentY() const;
    void SetContentY(float y);
    void AppendRecords(const std::vector<std::shared_ptr<GameData>>& gameDatas);
    int ReadViewPortHeight() const;
    void ComputeWindow(float contentY);
    // Retires the cells outside the window and prepares the items inside it.
    void SyncActiveRange();
    void PrepareCell(int index);
    void DeactivateCell(int index);
    void CleanTexture();
    GameObject* TakeCell(CellKind kind);
    void BindCell(ItemDataSource& source, ItemPosition& position, const std::shared_ptr<GameData>& data);
    void QueueLoadImage(int index);
    Routine AsyncLoadImage(std::shared_ptr<LoadImageTask> task);
    Routine AsyncLoadOne(std::shared_ptr<LoadImageTask> task, ImageSlot slot);
    // The position of the task's item when it still shows a cell, else nullptr.
    ItemPosition* FindShownItem(const LoadImageTask& task);
    ItemPosition* FindItem(const LoadImageTask& task);
    void ShowImage(ItemPosition& position, ImageSlot slot, ThumbnailJob& job);
    float CornerFractionFor(const ItemPosition& position, ImageSlot slot) const;

    // Handles: the cells are children of the content object, and whoever empties that object
    // (a scene change, a rebuild) takes them with it; a gone cell is skipped, never reached.
    std::vector<GameObjectHandle> allCells;
    std::vector<GameObjectHandle> pools[CELL_KIND_COUNT];
    std::vector<int> itemsWithImages;
    std::unordered_map<int, int> indexOfPicture; // picture id -> shown index, for loads that outlive a fill
    unsigned generation = 0;
    bool deviceLayoutApplied = false;
    float windowContentY = 0; // the content y the window was computed for
    std::unique_ptr<ThumbnailDecoder> decoder;
};
