#include "menu/PackController.h"

#include <cmath>

#include "catalog/GlobalGameState.h"
#include "catalog/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/ItemDataSource.h"
#include "menu/ListLayout.h"
#include "menu/MainMenuController.h"
#include "menu/MenuImageLoader.h"
#include "menu/SnapPagerController.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogManager.h"
#include "services/PanelContinueController.h"

namespace {

std::string DataPath(const std::string& name) {
    return File::Combine(Application::persistentDataPath, name);
}

} // namespace

bool PackController::IsMediumPicture(int itemKind) {
    // Unknown kinds lay out as medium pictures, as in the main list.
    return ListLayout::KindOf(itemKind) == CellKind::Medium;
}

int PackController::ComputeLayout(const std::vector<std::shared_ptr<GameData>>& records,
                                  const LayoutSettings& s, std::vector<ItemPosition>& positions) {
    positions.clear();
    positions.reserve(records.size());
    const int margin = (FIXED_SCREEN_WIDTH - s.largeItemSize) / 2;
    int totalItemHeight = s.paddingTop + s.paddingBottom;
    bool pairOpen = false;
    for (size_t i = 0; i < records.size(); ++i) {
        ItemPosition p;
        p.itemIndex = static_cast<int>(i);
        const int kind = records[i] ? records[i]->itemKind : GameData::ITEM_KIND_FREE_MEDIUM;
        const ItemPosition* previous = positions.empty() ? nullptr : &positions.back();
        const float top = previous ? previous->bottom() - static_cast<float>(s.verticalSpacing)
                                   : -static_cast<float>(s.paddingTop);
        if (IsMediumPicture(kind)) {
            p.kind = CellKind::Medium;
            if (pairOpen && previous) {
                const float right = static_cast<float>(margin + s.largeItemSize);
                p.minOffset = {right - static_cast<float>(s.mediumItemSize), previous->bottom()};
                p.maxOffset = {right, previous->top()};
                pairOpen = false;
            } else {
                p.minOffset = {static_cast<float>(margin), top - static_cast<float>(s.mediumItemSize)};
                p.maxOffset = {static_cast<float>(margin + s.mediumItemSize), top};
                totalItemHeight += s.mediumItemSize + s.verticalSpacing;
                pairOpen = true;
            }
        } else {
            // Month headers load no image; every other full-width record is a picture.
            p.kind = ListLayout::KindOf(kind) == CellKind::Month ? CellKind::Month : CellKind::Large;
            p.minOffset = {static_cast<float>(margin), top - static_cast<float>(s.largeItemSize)};
            p.maxOffset = {static_cast<float>(margin + s.largeItemSize), top};
            totalItemHeight += s.largeItemSize + s.verticalSpacing;
            pairOpen = false;
        }
        positions.push_back(std::move(p));
    }
    return totalItemHeight - s.verticalSpacing;
}

PackController::LayoutSettings PackController::GetLayoutSettings() const {
    return {paddingTop, paddingBottom, verticalSpacing, mediumItemSize, largeItemSize};
}

void PackController::Start() {
    if (RectTransform* rt = GetRectTransform(gameObject())) {
        startPosition = rt->localPosition();
    }
    if (pnlTopControl) {
        startTopControlPanelPosition = pnlTopControl->localPosition();
        startTopPanelLocalPositionY = startTopControlPanelPosition.y;
        startTopAnchorY = pnlTopControl->anchoredPosition.y;
    }
    uniqueInstance = this;
    if (packList) {
        packList->verticalListViewDelegate = this;
        packList->enableHideColored = false;
        packList->layout = [this](const std::vector<std::shared_ptr<GameData>>& records,
                                  const ListLayoutSettings&, std::vector<ItemPosition>& positions) {
            return ComputeLayout(records, GetLayoutSettings(), positions);
        };
    }
}

void PackController::OnDestroy() {
    if (uniqueInstance == this) {
        uniqueInstance = nullptr;
    }
}

float PackController::ContentY() const {
    return content ? content->anchoredPosition.y : 0;
}

void PackController::SetState(int state) {
    if (animator) {
        animator->SetInteger(PACK_STATE_KEY, state);
    }
}

bool PackController::IsPackShow() const {
    return animator && animator->GetInteger(PACK_STATE_KEY) == PACK_STATE_SHOW;
}

void PackController::OpenNewPack(const std::shared_ptr<GameData>& gameData) {
    if (!gameData) {
        return;
    }
    DialogManager::ShowProgressDialog();
    pickedPack = gameData;
    // A new pack replaces one still opening.
    if (openRoutine) {
        StopRoutine(openRoutine);
    }
    openRoutine = StartRoutine(AsyncOpenPack());
}

Routine PackController::AsyncOpenPack() {
    co_await WaitFrame{};
    const GameData& pack = *pickedPack;
    for (Text* text : {lbTopTitle, lbTitle}) {
        if (text) {
            text->text = pack.title;
        }
    }
    for (Text* text : {lbTopSubTitle, lbSubTitle}) {
        if (text) {
            text->text = pack.subTitle;
        }
    }
    if (lbDescription) {
        lbDescription->text = pack.description;
    }
    co_await WaitFrame{};

    // Both were cached when the pack's entry was shown in the list; a missing one stays empty.
    co_await MenuImageLoader::ShowCachedImage(imgBanner, DataPath(pack.GetImageUrl()), "");
    co_await MenuImageLoader::ShowCachedImage(imgAvatar, DataPath(pack.GetThumbUrl()), "");
    for (Image* image : {imgBanner, imgAvatar}) {
        if (image) {
            image->SetEnabled(image->sprite != nullptr);
        }
    }
    co_await WaitFrame{};

    float descriptionHeight = 0;
    if (lbDescription) {
        descriptionHeight = lbDescription->preferredHeight();
        if (RectTransform* rt = GetRectTransform(lbDescription->gameObject())) {
            rt->SetSizeWithCurrentAnchors(1, descriptionHeight);
        }
    }
    const int h = static_cast<int>(descriptionHeight + HEADER_ABOVE_DESCRIPTION + HEADER_BELOW_DESCRIPTION);
    if (pnlPreview) {
        pnlPreview->SetSizeWithCurrentAnchors(1, static_cast<float>(h));
    }
    paddingTop = h + verticalSpacing;
    co_await AsyncLoadPackList();

    co_await WaitFrame{};
    SetState(PACK_STATE_SHOW);
    if (snapPagerController) {
        snapPagerController->SuspendLayout();
    }
    DialogManager::CloseProgressDialog();
    savePrevListPosition = ContentY();
    enableScroll = true;
    openRoutine = 0;
}

Routine PackController::AsyncLoadPackList() {
    co_await WaitFrame{};
    const std::string url = pickedPack ? pickedPack->childUrl : "";
    WebRequestOptions options;
    options.maxBodyBytes = static_cast<int64_t>(File::MAX_JSON_BYTES);
    auto request = co_await WebRequest::Get(url, options);
    Result<GameDataList> parsed = Error{"not loaded"};
    if (request->IsSuccess()) {
        parsed = JsonRecord::Parse<GameDataList>(request->GetText());
    } else {
        parsed = Error{request->GetError()};
    }
    request.reset();
    if (!parsed) {
        Log::Error("pack " + std::to_string(pickedPack ? pickedPack->itemID : 0) +
                   " list: " + parsed.error());
        gameDataList.reset();
        if (packList) {
            packList->Clean();
        }
        // Only the header shows.
        if (content && pnlPreview) {
            content->SetSizeWithCurrentAnchors(1, pnlPreview->rect().height);
            content->anchoredPosition.y = 0;
        }
        co_return;
    }
    gameDataList = std::make_shared<GameDataList>(std::move(parsed.value()));
    gameDataList->NormalizeItemKinds();
    if (packList) {
        packList->PrepareListGameData(gameDataList->dataList, paddingTop, -1);
    }
}

void PackController::OnScroll(float delta) {
    if (!enableScroll) {
        return;
    }
    SlideTopPanel(delta, ContentY());
    savePrevListPosition = ContentY();
}

void PackController::SlideTopPanel(float delta, float y) {
    const float before = moveDistance;
    if (delta > 0) {
        if (y < HEIGHT_START_SHOW_TOP_PANEL || std::abs(moveDistance - MAX_MOVE_DISTANCE) < 0.1f) {
            return;
        }
        moveDistance = std::min(moveDistance + delta, static_cast<float>(MAX_MOVE_DISTANCE));
    } else if (delta < 0) {
        if (y > HEIGHT_START_HIDE_TOP_PANEL || std::abs(moveDistance) < 0.1f) {
            return;
        }
        moveDistance = std::max(moveDistance + delta, 0.0f);
    }
    if (moveDistance != before && pnlTopControl) {
        pnlTopControl->anchoredPosition.y = startTopAnchorY - moveDistance;
    }
}

void PackController::OnButtonBackClicked() {
    enableScroll = false;
    SetState(PACK_STATE_HIDE);
}

void PackController::OnTopButtonBackClicked() {
    if (pnlTopControl) {
        pnlTopControl->anchoredPosition.y = startTopAnchorY;
    }
    moveDistance = 0;
    OnButtonBackClicked();
}

bool PackController::HandleBack() {
    if (!IsPackShow()) {
        return false;
    }
    OnTopButtonBackClicked();
    return true;
}

void PackController::OnPackHided() {
    if (snapPagerController) {
        snapPagerController->ResumeLayout();
    }
    SetState(PACK_STATE_IDLE);
    if (RectTransform* rt = GetRectTransform(gameObject())) {
        rt->SetLocalPosition(startPosition);
    }
    if (pnlTopControl) {
        pnlTopControl->anchoredPosition.y = startTopAnchorY;
    }
    moveDistance = 0;
    Clean();
}

void PackController::Clean() {
    for (Image* image : {imgBanner, imgAvatar}) {
        if (image) {
            image->sprite.reset();
            image->SetEnabled(false);
        }
    }
    if (packList) {
        packList->Clean();
    }
    gameDataList.reset();
    if (content) {
        content->anchoredPosition.y = 0;
    }
}

void PackController::OnItemSelected(int /*itemIndex*/, GameObject* cell) {
    OnItemSelected(cell);
}

void PackController::OnItemSelected(GameObject* cell) {
    // Closing or not open: the list is on its way out.
    if (!cell || !IsPackShow()) {
        return;
    }
    auto* source = cell->GetComponent<ItemDataSource>();
    std::shared_ptr<GameData> gameData = source ? source->gameData : nullptr;
    if (!gameData || gameData->itemKind == GameData::ITEM_KIND_MONTH) {
        return;
    }
    GlobalGameState::pickedItem = gameData;
    GlobalGameState::selectedGameItemIndex = 0;
    // The colored-region record, or the saved canvas every picture keeps: either is progress.
    const bool hasProgress = File::Exists(DataPath(gameData->GetFinishedPieceUrl())) ||
                             File::Exists(DataPath(gameData->GetFinishedWork()));
    if (hasProgress && PanelContinueController::instance) {
        PanelContinueController::instance->OnGameItemSelected(gameData, cell);
    } else if (MainMenuController::instance) {
        GlobalGameState::requestReplay = false;
        MainMenuController::instance->PlayGame();
    }
}
