#include "menu/VerticalListViewController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "catalog/GlobalData.h"
#include "engine/core/Mathf.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/ItemDataSource.h"
#include "menu/PageCardImage.h"
#include "services/SettingsController.h"
#include "view/GlobalConstant.h"
#include "view/Util.h"

namespace {

// The corner a pack's small thumbnail loses, as a fraction of its side.
constexpr float PACK_THUMB_CORNER = 0.15f;

void SetImage(Image* image, const std::shared_ptr<Sprite>& sprite) {
    if (image) {
        image->sprite = sprite;
        image->SetEnabled(sprite != nullptr);
    }
}

// The thumbnail, and the placeholder behind it turned into a plain backing while one shows.
void SetThumb(ItemDataSource* source, const std::shared_ptr<Sprite>& sprite) {
    if (!source)
        return;
    SetImage(source->imgThumb, sprite);
    if (source->imgPlaceholder && source->placeholderSprite && source->backingSprite)
        source->imgPlaceholder->sprite = sprite ? source->backingSprite : source->placeholderSprite;
}

} // namespace

VerticalListViewController::VerticalListViewController()
    : mediumItemTemplate(ListCellTemplates::BuildMediumCell),
      largeItemTemplate(ListCellTemplates::BuildLargeCell),
      monthItemTemplate(ListCellTemplates::BuildMonthCell),
      packItemTemplate(ListCellTemplates::BuildPackCell), hideColoredSetting([] {
          // A scene without the settings screen (a tool, a test scene) reads the stored value.
          if (SettingsController::instance) {
              return SettingsController::instance->hideColored;
          }
          return PlayerPrefs::GetInt(GlobalConstant::SETTING_HIDE_COLORED, 0) == 1;
      }),
      requestImage([](const std::string& url) {
          WebRequestOptions options;
          options.maxBodyBytes = static_cast<int64_t>(File::MAX_PICTURE_BYTES);
          return WebRequest::Get(url, options);
      }),
      decoder(std::make_unique<ThumbnailDecoder>()) {}

VerticalListViewController::~VerticalListViewController() = default;

void VerticalListViewController::Start() {
    ApplyDeviceLayout();
}

void VerticalListViewController::ApplyDeviceLayout() {
    if (deviceLayoutApplied) {
        return;
    }
    deviceLayoutApplied = true;
    if (Util::IsTablet()) {
        FIXED_SCREEN_WIDTH = 1536;
        columns = 3;
    }
}

void VerticalListViewController::SetGeometry(int contentWidth, int columnCount, int mediumSize,
                                             int largeSize) {
    deviceLayoutApplied = true;
    if (contentWidth == FIXED_SCREEN_WIDTH && columnCount == columns && mediumSize == mediumItemSize &&
        largeSize == largeItemSize) {
        return;
    }
    FIXED_SCREEN_WIDTH = contentWidth;
    columns = std::max(1, columnCount);
    mediumItemSize = mediumSize;
    largeItemSize = largeSize;
    Relayout();
}

void VerticalListViewController::SetTopPadding(int topPadding) {
    if (topPadding == paddingTop) {
        return;
    }
    paddingTop = topPadding;
    Relayout();
}

void VerticalListViewController::Relayout() {
    if (listItemPositions.empty()) {
        return;
    }
    // The item at the top edge of the view before, to put back there after.
    const float y = ContentY();
    int anchor = ListLayout::ItemsInWindow(listItemPositions, -y, -y - 1).first;
    anchor = std::clamp(anchor, 0, static_cast<int>(listItemPositions.size()) - 1);
    const float into = -y - listItemPositions[anchor].top();
    for (int i = firstVisibleIndex; i <= lastVisibleIndex; ++i) {
        DeactivateCell(i);
    }
    firstVisibleIndex = 0;
    lastVisibleIndex = -1;
    // The items keep their cells' images; only their rectangles change.
    std::vector<ItemPosition> fresh;
    totalItemHeight = ListLayout::Compute(listVisibleGameData, *this, fresh);
    for (size_t i = 0; i < fresh.size() && i < listItemPositions.size(); ++i) {
        listItemPositions[i].minOffset = fresh[i].minOffset;
        listItemPositions[i].maxOffset = fresh[i].maxOffset;
    }
    if (RectTransform* content = Content()) {
        content->SetSizeWithCurrentAnchors(1, static_cast<float>(totalItemHeight));
    }
    viewPortHeight = ReadViewPortHeight();
    float top = -listItemPositions[anchor].top() - into;
    top = std::clamp(top, 0.0f, std::max(0.0f, static_cast<float>(totalItemHeight - viewPortHeight)));
    if (y <= 0) {
        top = y; // a list at its top (or pulled past it) stays so
    }
    SetContentY(top);
    savePrevListPosition = top;
    ComputeWindow(top);
    SyncActiveRange();
}

RectTransform* VerticalListViewController::Content() const {
    return GetRectTransform(gameObject());
}

float VerticalListViewController::ContentY() const {
    RectTransform* content = Content();
    return content ? content->anchoredPosition.y : 0;
}

void VerticalListViewController::SetContentY(float y) {
    if (RectTransform* content = Content()) {
        content->anchoredPosition.y = y;
    }
}

int VerticalListViewController::ReadViewPortHeight() const {
    RectTransform* view = scrollRect ? scrollRect->viewRect() : nullptr;
    return view ? static_cast<int>(std::ceil(view->rect().height)) : 0;
}

void VerticalListViewController::AppendRecords(const std::vector<std::shared_ptr<GameData>>& gameDatas) {
    const bool hide = enableHideColored && hideColoredSetting && hideColoredSetting();
    for (const auto& gameData : gameDatas) {
        listGameData.push_back(gameData);
        if (gameData && !(hide && gameData->isFinished)) {
            listVisibleGameData.push_back(gameData);
        }
    }
}

void VerticalListViewController::PrepareListGameData(const std::vector<std::shared_ptr<GameData>>& records) {
    totalItemHeight = layout ? layout(records, *this, listItemPositions)
                             : ListLayout::Compute(records, *this, listItemPositions);
    indexOfPicture.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]) {
            indexOfPicture.try_emplace(records[i]->itemID, static_cast<int>(i));
        }
    }
    if (RectTransform* content = Content()) {
        content->SetSizeWithCurrentAnchors(1, static_cast<float>(totalItemHeight));
    }
    SetContentY(0);
}

void VerticalListViewController::PrepareListGameData(const std::vector<std::shared_ptr<GameData>>& gameDatas,
                                                     int topPadding) {
    ApplyDeviceLayout();
    Clean();
    paddingTop = topPadding;
    AppendRecords(gameDatas);
    PrepareListGameData(listVisibleGameData);
    viewPortHeight = ReadViewPortHeight();
    ComputeWindow(0);
    SyncActiveRange();
}

void VerticalListViewController::PrepareListGameData(const std::vector<std::shared_ptr<GameData>>& gameDatas,
                                                     int topPadding, int visibleIndex) {
    ApplyDeviceLayout();
    // Meant for an empty list; cells of an earlier fill would otherwise be left showing old items.
    if (!allCells.empty() || !listGameData.empty()) {
        Clean();
    }
    paddingTop = topPadding;
    AppendRecords(gameDatas);
    PrepareListGameData(listVisibleGameData);
    viewPortHeight = ReadViewPortHeight();
    float y = 0;
    if (visibleIndex >= 0 && visibleIndex < static_cast<int>(listItemPositions.size())) {
        y = std::min(-listItemPositions[visibleIndex].top() - static_cast<float>(topPadding),
                     static_cast<float>(totalItemHeight - viewPortHeight));
        // A list shorter than its viewport stays at its top instead of hanging below it.
        y = std::max(0.0f, y);
    }
    SetContentY(y);
    ComputeWindow(y);
    SyncActiveRange();
    savePrevListPosition = y;
    enableScroll = true;
}

void VerticalListViewController::Clean() {
    ++generation;
    for (const GameObjectHandle& handle : allCells) {
        GameObject* cell = handle.Get();
        if (!cell) {
            continue;
        }
        if (auto* source = cell->GetComponent<ItemDataSource>()) {
            SetThumb(source, nullptr);
            SetImage(source->imgBanner, nullptr);
        }
        cell->SetActive(false); // gone from this frame's drawing; destroyed at its end
        GameObject::Destroy(cell);
    }
    allCells.clear();
    for (auto& pool : pools) {
        pool.clear();
    }
    listItemPositions.clear();
    listGameData.clear();
    listVisibleGameData.clear();
    itemsWithImages.clear();
    indexOfPicture.clear();
    firstVisibleIndex = 0;
    lastVisibleIndex = -1;
}

void VerticalListViewController::DisableScrollHanlder() {
    if (scrollRect) {
        scrollRect->StopMovement();
    }
    enableScroll = false;
}

void VerticalListViewController::ComputeWindow(float contentY) {
    maxVisibleY =
        std::min(MARGIN_ACTIVE_ITEM, Mathf::CeilToInt(static_cast<float>(MARGIN_ACTIVE_ITEM) - contentY));
    // Far off (a wheel turned by 1e30) the window stays in the int range.
    maxVisibleY = std::max(maxVisibleY, INT_MIN / 2);
    minVisibleY = maxVisibleY - viewPortHeight - 2 * MARGIN_ACTIVE_ITEM;
    windowContentY = contentY;
}

void VerticalListViewController::LateUpdate() {
    if (!enableScroll) {
        return;
    }
    if (!listItemPositions.empty()) {
        const float y = ContentY();
        const float v = scrollRect ? scrollRect->velocity.y : 0;
        // A jump without velocity (the wheel, a position set by code) moves the window too.
        if (std::abs(v) >= 0.1f || y != windowContentY) {
            viewPortHeight = ReadViewPortHeight();
            ComputeWindow(y);
        }
        SyncActiveRange();
    }
    if (verticalListViewDelegate) {
        const float y = ContentY();
        const float delta = y - savePrevListPosition;
        if (std::abs(delta) >= 0.1f) {
            verticalListViewDelegate->OnScroll(delta);
        }
        savePrevListPosition = y;
    }
}

void VerticalListViewController::SyncActiveRange() {
    const ListLayout::Range want = ListLayout::ItemsInWindow(
        listItemPositions, static_cast<float>(maxVisibleY), static_cast<float>(minVisibleY));
    const ListLayout::Range have{firstVisibleIndex, lastVisibleIndex};
    // A cell destroyed behind the list's back (its object emptied by someone else) reads as none
    // and is replaced, never reached.
    bool lost = false;
    const int count = static_cast<int>(listItemPositions.size());
    for (int i = std::max(0, have.first); i <= have.last && i < count && !lost; ++i) {
        lost = !listItemPositions[i].go;
    }
    if (want.first == have.first && want.last == have.last && !lost) {
        return;
    }
    // Retire first, so the cells that leave are the ones the arriving items reuse.
    bool retired = false;
    for (int i = have.first; i <= have.last; ++i) {
        if (!want.Contains(i)) {
            DeactivateCell(i);
            retired = true;
        }
    }
    firstVisibleIndex = want.first;
    lastVisibleIndex = want.last;
    for (int i = want.first; i <= want.last; ++i) {
        if (!have.Contains(i) || !listItemPositions[i].go) {
            PrepareCell(i);
        }
    }
    if (retired) {
        CleanTexture();
    }
}

GameObject* VerticalListViewController::TakeCell(CellKind kind) {
    auto& pool = pools[static_cast<int>(kind)];
    while (!pool.empty()) {
        GameObject* cell = pool.back().Get();
        pool.pop_back();
        if (cell) {
            cell->SetActive(true);
            return cell;
        }
    }
    const CellTemplate& make = kind == CellKind::Large   ? largeItemTemplate
                               : kind == CellKind::Month ? monthItemTemplate
                               : kind == CellKind::Pack  ? packItemTemplate
                                                         : mediumItemTemplate;
    std::unique_ptr<GameObject> made = make ? make(engine()) : nullptr;
    if (!made) {
        return nullptr;
    }
    GameObject* cell = gameObject()->AddChild(std::move(made));
    std::erase_if(allCells, [](const GameObjectHandle& c) { return !c; });
    allCells.push_back(cell);
    if (auto* source = cell->GetComponent<ItemDataSource>(); source && source->button) {
        source->button->onClick.AddListener([this, cell] { OnItemSelected(cell); });
    }
    return cell;
}

void VerticalListViewController::PrepareCell(int index) {
    // A layout of some other list than the shown records may have more positions than records.
    if (index < 0 ||
        index >= static_cast<int>(std::min(listItemPositions.size(), listVisibleGameData.size()))) {
        return;
    }
    ItemPosition& position = listItemPositions[index];
    if (!position.go) {
        // A large picture given a medium cell's size (a landscape grid) takes a medium cell, its
        // marks drawn at that size.
        position.goKind = position.kind == CellKind::Large && largeItemSize <= mediumItemSize
                              ? CellKind::Medium
                              : position.kind;
        GameObject* cell = TakeCell(position.goKind);
        if (!cell) {
            return;
        }
        position.go = cell;
        if (RectTransform* rt = GetRectTransform(cell)) {
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetOffsetMin(position.minOffset);
            rt->SetOffsetMax(position.maxOffset);
        }
        if (auto* source = cell->GetComponent<ItemDataSource>()) {
            BindCell(*source, position, listVisibleGameData[index]);
        }
    }
    switch (position.kind) {
    case CellKind::Month:
        break;
    case CellKind::Pack:
        if (!position.alreadyLoadThumb || !position.alreadyLoadBanner) {
            QueueLoadImage(index);
        }
        break;
    default:
        if (!position.already) {
            QueueLoadImage(index);
        }
        break;
    }
}

void VerticalListViewController::BindCell(ItemDataSource& source, ItemPosition& position,
                                          const std::shared_ptr<GameData>& data) {
    source.itemIndex = position.itemIndex;
    source.gameData = data;
    // Scripts and tests address a cell by the item it shows ("click Item0").
    source.gameObject()->name = cellNamePrefix + std::to_string(position.itemIndex);
    const bool finished = data->isFinished || GlobalData::IsGameFinished(data->itemID);
    // A recycled cell may come from any item of its kind: every part is set, none left as it was.
    if (source.imgNew) {
        source.imgNew->gameObject()->SetActive(!finished && ListLayout::IsNewArt(data->itemKind));
    }
    if (source.imgFinished) {
        source.imgFinished->gameObject()->SetActive(finished);
    }
    if (source.lbSubTitle) {
        source.lbSubTitle->text = position.kind == CellKind::Pack ? data->subTitle : "";
    }
    if (position.kind == CellKind::Month || position.kind == CellKind::Pack) {
        if (source.text) {
            source.text->text = data->title;
        }
    } else {
        const bool showDay = data->day > 0;
        if (source.text) {
            source.text->text = showDay ? std::to_string(data->day) : "";
        }
        if (source.rectDay) {
            source.rectDay->gameObject()->SetActive(showDay);
        }
    }
    SetThumb(&source, position.thumbSprite);
    SetImage(source.imgBanner, position.bannerSprite);
}

void VerticalListViewController::DeactivateCell(int index) {
    if (index < 0 || index >= static_cast<int>(listItemPositions.size())) {
        return;
    }
    ItemPosition& position = listItemPositions[index];
    GameObject* cell = position.go.Get();
    if (!cell) {
        position.go = nullptr;
        return;
    }
    // The waiting cell lets go of the images; the item keeps them until the release pass.
    if (auto* source = cell->GetComponent<ItemDataSource>()) {
        SetThumb(source, nullptr);
        SetImage(source->imgBanner, nullptr);
        source->itemIndex = -1;
        source->gameData.reset();
    }
    cell->SetActive(false);
    pools[static_cast<int>(position.goKind)].push_back(cell);
    position.go = nullptr;
}

void VerticalListViewController::CleanTexture() {
    const int low = firstVisibleIndex - PADDING_ITEM_REMOVE_TEXTURE;
    const int high = lastVisibleIndex + PADDING_ITEM_REMOVE_TEXTURE;
    std::erase_if(itemsWithImages, [&](int index) {
        if (index >= low && index <= high) {
            return false;
        }
        ItemPosition& position = listItemPositions[index];
        if (position.go) {
            if (auto* source = position.go->GetComponent<ItemDataSource>()) {
                SetThumb(source, nullptr);
                SetImage(source->imgBanner, nullptr);
            }
        }
        position.thumbSprite.reset();
        position.bannerSprite.reset();
        position.already = position.alreadyLoadThumb = position.alreadyLoadBanner = false;
        return true;
    });
}

void VerticalListViewController::QueueLoadImage(int index) {
    const auto& gameData = listVisibleGameData[index];
    if (currentLoadImageTask.contains(gameData->itemID)) {
        return;
    }
    auto task = std::make_shared<LoadImageTask>();
    task->itemIndex = index;
    task->gameData = gameData;
    task->generation = generation;
    currentLoadImageTask[gameData->itemID] = task;
    StartRoutine(AsyncLoadImage(task));
}

ItemPosition* VerticalListViewController::FindItem(const LoadImageTask& task) {
    int index = task.itemIndex;
    if (task.generation != generation) {
        auto it = indexOfPicture.find(task.gameData->itemID);
        if (it == indexOfPicture.end()) {
            return nullptr;
        }
        index = it->second;
    }
    if (index < 0 ||
        index >= static_cast<int>(std::min(listItemPositions.size(), listVisibleGameData.size())) ||
        listVisibleGameData[index]->itemID != task.gameData->itemID) {
        return nullptr;
    }
    return &listItemPositions[index];
}

ItemPosition* VerticalListViewController::FindShownItem(const LoadImageTask& task) {
    ItemPosition* position = FindItem(task);
    return position && position->go && position->go->activeSelf() ? position : nullptr;
}

Routine VerticalListViewController::AsyncLoadImage(std::shared_ptr<LoadImageTask> task) {
    co_await WaitFrame();
    if (ListLayout::KindOf(task->gameData->itemKind) == CellKind::Pack) {
        // A failed thumbnail does not keep the banner from loading.
        ItemPosition* position = FindItem(*task);
        if (!position || !position->alreadyLoadThumb) {
            co_await AsyncLoadOne(task, ImageSlot::Thumb);
        }
        position = FindItem(*task);
        if (!position || !position->alreadyLoadBanner) {
            co_await AsyncLoadOne(task, ImageSlot::Banner);
        }
    } else {
        co_await AsyncLoadOne(task, ImageSlot::Thumb);
    }
    co_await WaitFrame();
    auto it = currentLoadImageTask.find(task->gameData->itemID);
    if (it != currentLoadImageTask.end() && it->second == task) {
        currentLoadImageTask.erase(it);
    }
}

float VerticalListViewController::CornerFractionFor(const ItemPosition& position, ImageSlot slot) const {
    if (position.kind == CellKind::Pack && slot == ImageSlot::Thumb) {
        return PACK_THUMB_CORNER;
    }
    float side =
        std::min(position.maxOffset.x - position.minOffset.x, position.maxOffset.y - position.minOffset.y);
    return ListCellTemplates::ThumbCornerFraction(side);
}

Routine VerticalListViewController::AsyncLoadOne(std::shared_ptr<LoadImageTask> task, ImageSlot slot) {
    const GameData& gameData = *task->gameData;
    const std::string path =
        File::Combine(Application::persistentDataPath,
                      slot == ImageSlot::Thumb ? gameData.GetThumbUrl() : gameData.GetImageUrl());
    const std::string url = slot == ImageSlot::Thumb ? gameData.thumbUrl : gameData.imageUrl;
    float corner = 0;
    if (ItemPosition* position = FindItem(*task)) {
        corner = CornerFractionFor(*position, slot);
    }
    if (File::Exists(path)) {
        auto job = std::make_shared<ThumbnailJob>();
        job->readPath = path;
        job->cornerRadius = corner;
        decoder->Submit(job);
        co_await job;
        if (job->ok) {
            if (ItemPosition* position = FindShownItem(*task)) {
                ShowImage(*position, slot, *job);
            }
            co_return;
        }
        // The damaged file is gone; fetch the picture again.
    }
    if (url.empty() || !requestImage) {
        co_return;
    }
    std::shared_ptr<WebRequest> request = requestImage(url);
    if (!request) {
        co_return;
    }
    co_await request;
    // Network and HTTP errors are dropped silently; a later preparation of the cell tries again.
    if (!request->IsSuccess()) {
        co_return;
    }
    auto job = std::make_shared<ThumbnailJob>();
    job->bytes = request->GetData();
    job->cachePath = path; // written only once the bytes decode
    job->cornerRadius = corner;
    request.reset();
    decoder->Submit(job);
    co_await job;
    if (job->ok) {
        if (ItemPosition* position = FindShownItem(*task)) {
            ShowImage(*position, slot, *job);
        }
    }
}

void VerticalListViewController::ShowImage(ItemPosition& position, ImageSlot slot, ThumbnailJob& job) {
    std::shared_ptr<Sprite> sprite = PageCardImage::MakeSprite(std::move(job.image));
    job.image = {};
    const bool held = position.HoldsImages();
    ItemDataSource* source = position.go ? position.go->GetComponent<ItemDataSource>() : nullptr;
    if (slot == ImageSlot::Thumb) {
        position.thumbSprite = sprite;
        (position.kind == CellKind::Pack ? position.alreadyLoadThumb : position.already) = true;
        SetThumb(source, sprite);
    } else {
        position.bannerSprite = sprite;
        position.alreadyLoadBanner = true;
        SetImage(source ? source->imgBanner : nullptr, sprite);
    }
    if (!held) {
        itemsWithImages.push_back(position.itemIndex);
    }
}

void VerticalListViewController::OnItemSelected(GameObject* cell) {
    if (!verticalListViewDelegate || !cell) {
        return;
    }
    if (auto* source = cell->GetComponent<ItemDataSource>()) {
        verticalListViewDelegate->OnItemSelected(source->itemIndex, cell);
    }
}

GameObject* VerticalListViewController::GetCell(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(listItemPositions.size())) {
        return nullptr;
    }
    return listItemPositions[itemIndex].go.Get();
}

int VerticalListViewController::GetActiveCellCount() const {
    return static_cast<int>(std::count_if(allCells.begin(), allCells.end(), [](const GameObjectHandle& cell) {
        return cell && cell->activeSelf();
    }));
}

int VerticalListViewController::GetCellCount() const {
    return static_cast<int>(
        std::count_if(allCells.begin(), allCells.end(), [](const GameObjectHandle& cell) { return !!cell; }));
}
