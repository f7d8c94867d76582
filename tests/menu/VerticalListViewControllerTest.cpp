#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <thread>
#include <unistd.h>

#include "catalog/GlobalData.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/ItemDataSource.h"
#include "menu/VerticalListViewController.h"
#include "services/SettingsController.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "view/GlobalConstant.h"

namespace {

constexpr int MEDIUM = GameData::ITEM_KIND_FREE_MEDIUM;

// A color per picture id, so a shown thumbnail names the picture it belongs to.
Color32 ColorOf(int id) {
    return {static_cast<uint8_t>(40 + id % 200), static_cast<uint8_t>((id * 7) % 256),
            static_cast<uint8_t>(id / 256), 255};
}

class RecordingDelegate : public VerticalListViewDelegate {
public:
    void OnScroll(float delta) override { scrolled += delta; }
    void OnItemSelected(int itemIndex, GameObject* cell) override { selected.push_back({itemIndex, cell}); }
    float scrolled = 0;
    std::vector<std::pair<int, GameObject*>> selected;
};

// The picture list on a full-screen scroll view of a 1080 x 1920 canvas; thumbnails are served
// from a folder over file://, and every request is counted.
class VerticalListTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        Screen::dpi = 420; // a phone: two columns
        folder = std::filesystem::temp_directory_path() / ("menu_list_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "server");
        Application::persistentDataPath = (folder / "data").string();
        pump = engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });

        GameObject* view = AddRect(canvasObject, "Scroll", {0, 0}, {1080, 1920});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject = AddRect(view, "Content", {0, 0}, {0, 0}, {0, 1}, {0.5f, 1});
        content = contentObject->GetComponent<RectTransform>();
        content->anchorMax = {1, 1};
        scroll->content = content;
        list = contentObject->AddComponent<VerticalListViewController>();
        list->scrollRect = scroll;
        list->hideColoredSetting = [this] { return hideColored; };
        list->requestImage = [this](const std::string& url) {
            ++requests[url];
            return WebRequest::Get(url);
        };
        list->verticalListViewDelegate = &recorder;
        engine.RunFrame();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string ServerFile(const std::string& name) const { return (folder / "server" / name).string(); }
    std::string DataFile(const std::string& name) const { return (folder / "data" / name).string(); }
    std::string UrlOf(const std::string& name) const { return WebRequest::FileUrl(ServerFile(name)); }
    void ServeThumb(int id) {
        std::vector<Color32> pixels(16 * 16, ColorOf(id));
        File::WriteAllBytes(ServerFile("t" + std::to_string(id) + ".png"),
                            ImageCodec::EncodePng(pixels.data(), 16, 16).value());
    }

    // Records of the given kind; withThumbs serves a thumbnail for each.
    std::vector<std::shared_ptr<GameData>> Pictures(int count, bool withThumbs, int kind = MEDIUM) {
        std::vector<std::shared_ptr<GameData>> records;
        for (int i = 0; i < count; ++i) {
            auto g = std::make_shared<GameData>();
            g->itemID = 1000 + i;
            g->itemKind = kind;
            if (withThumbs) {
                g->thumbUrl = UrlOf("t" + std::to_string(g->itemID) + ".png");
                ServeThumb(g->itemID);
            }
            records.push_back(g);
        }
        return records;
    }

    // Loads wait for file reads and the decoder thread, so the limit is wall time, generous for a
    // busy machine, not a number of frames.
    bool RunUntilLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame();
            if (list->currentLoadImageTask.empty()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    void ScrollTo(float y) {
        content->anchoredPosition.y = y;
        engine.RunFrame();
    }

    static ItemDataSource* SourceOf(GameObject* cell) {
        return cell ? cell->GetComponent<ItemDataSource>() : nullptr;
    }
    // The color of the thumbnail a cell shows, or transparent when it shows none.
    static Color32 ShownColor(GameObject* cell) {
        ItemDataSource* s = SourceOf(cell);
        if (!s || !s->imgThumb || !s->imgThumb->enabled() || !s->imgThumb->sprite) {
            return {};
        }
        const Texture2D& t = *s->imgThumb->sprite->texture();
        return t.GetPixel32(t.width() / 2, t.height() / 2);
    }

    // Every active cell shows the item of its position, and exactly the items that reach within
    // MARGIN_ACTIVE_ITEM of the viewport have one.
    void ExpectCellsMatchWindow() {
        const float y = content->anchoredPosition.y;
        const float top = std::min(100.0f, std::ceil(100 - y));
        const float bottom = top - 1920 - 200;
        int active = 0;
        for (const auto& child : content->gameObject()->children()) {
            if (!child->activeSelf()) {
                continue;
            }
            ++active;
            ItemDataSource* s = SourceOf(child.get());
            ASSERT_TRUE(s);
            ASSERT_GE(s->itemIndex, 0);
            const ItemPosition& p = list->listItemPositions[s->itemIndex];
            ASSERT_EQ(p.go, child.get());
            ASSERT_EQ(s->gameData, list->listVisibleGameData[s->itemIndex]);
            auto* rt = child->GetComponent<RectTransform>();
            ASSERT_EQ(rt->offsetMin(), p.minOffset) << s->itemIndex;
            ASSERT_EQ(rt->offsetMax(), p.maxOffset) << s->itemIndex;
        }
        int inWindow = 0;
        for (const ItemPosition& p : list->listItemPositions) {
            bool inside = p.bottom() <= top && p.top() >= bottom;
            inWindow += inside;
            ASSERT_EQ(p.go != nullptr, inside) << "item " << p.itemIndex << " at content y " << y;
        }
        ASSERT_EQ(active, inWindow);
        ASSERT_EQ(list->GetActiveCellCount(), active);
    }

    std::filesystem::path folder;
    Engine::HookId pump = 0;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    VerticalListViewController* list = nullptr;
    RecordingDelegate recorder;
    std::map<std::string, int> requests;
    bool hideColored = false;
};

TEST_F(VerticalListTest, TenThousandItemsKeepOnlyTheWindowsCellsWhileScrollingAndJumping) {
    list->PrepareListGameData(Pictures(10'000, false), 50);
    list->EnableScrollHanlder();
    ASSERT_EQ(list->listItemPositions.size(), 10'000u);
    EXPECT_EQ(content->sizeDelta.y, list->totalItemHeight);
    ExpectCellsMatchWindow();

    // Rows of 500 + 30: the window of 1920 + 200 units holds at most five rows of two.
    const int bound = 2 * (static_cast<int>((1920 + 200) / 530) + 2);
    const float end = static_cast<float>(list->totalItemHeight - 1920);
    int peak = 0;
    for (float y = 0; y < 200'000; y += 173) {
        ScrollTo(y);
        peak = std::max(peak, list->GetCellCount());
        if (static_cast<int>(y) % 7 == 0) {
            ExpectCellsMatchWindow();
        }
    }
    ExpectCellsMatchWindow();
    // Jumps far down and back, with no motion between: recycled cells show their new items.
    for (float y : {end, 1'234'567.0f, 5.0f, end / 2, 0.0f, end}) {
        ScrollTo(y);
        ExpectCellsMatchWindow();
        peak = std::max(peak, list->GetCellCount());
    }
    EXPECT_LE(peak, bound);
    EXPECT_EQ(static_cast<int>(content->gameObject()->children().size()), list->GetCellCount());
    EXPECT_EQ(list->lastVisibleIndex, 9'999);
}

TEST_F(VerticalListTest, CellsDestroyedBehindTheListsBackAreReplacedNotReached) {
    list->PrepareListGameData(Pictures(400, false), 50);
    list->EnableScrollHanlder();
    ScrollTo(3000); // some cells wait in the pools, the others show items
    ScrollTo(0);
    ASSERT_GT(list->GetCellCount(), list->GetActiveCellCount());
    for (const auto& child : content->gameObject()->children()) {
        GameObject::Destroy(child.get());
    }
    engine.RunFrame(); // they go at the end of this frame
    EXPECT_EQ(list->GetCellCount(), 0) << "the list and its pools forget the gone cells";
    engine.RunFrame();
    ExpectCellsMatchWindow();
    for (float y : {1500.0f, 6000.0f, 0.0f}) {
        ScrollTo(y);
        ExpectCellsMatchWindow();
    }
    EXPECT_EQ(static_cast<int>(content->gameObject()->children().size()), list->GetCellCount());
}

// A wheel turned by 1e30 once turned a float beyond the int range into the list's window.
TEST_F(VerticalListTest, AHugeOrBrokenWheelTurnKeepsTheListUsable) {
    list->PrepareListGameData(Pictures(500, false), 50);
    list->EnableScrollHanlder();
    for (float delta : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::nanf(""), -3e38f}) {
        PointerEventData wheel;
        wheel.scrollDelta = {0, delta};
        scroll->OnScroll(wheel);
        engine.RunFrame();
        ASSERT_TRUE(std::isfinite(content->anchoredPosition.y)) << delta;
        ExpectCellsMatchWindow();
    }
    ScrollTo(0);
    ExpectCellsMatchWindow();
}

TEST_F(VerticalListTest, AFlingThroughTheScrollViewBringsCellsInAsItMoves) {
    list->PrepareListGameData(Pictures(400, false), 50);
    list->EnableScrollHanlder();
    engine.RunFrame();
    recorder.scrolled = 0; // the first report starts from the -1 the list is made with
    Vector2 p{540, 400};
    events.InjectPointerDown(0, p);
    engine.RunFrame();
    for (int i = 0; i < 12; ++i) {
        p.y += 90; // screen y grows downward: the content moves toward the end
        events.InjectPointerMove(0, p);
        engine.RunFrame();
        ExpectCellsMatchWindow();
    }
    events.InjectPointerUp(0, p);
    for (int i = 0; i < 120; ++i) {
        engine.RunFrame();
        ExpectCellsMatchWindow();
    }
    EXPECT_GT(content->anchoredPosition.y, 1000);
    EXPECT_GT(list->firstVisibleIndex, 2);
    EXPECT_NEAR(recorder.scrolled, content->anchoredPosition.y, 0.5f);
}

TEST_F(VerticalListTest, OpeningAtAnItemPutsItsRowAtTheTop) {
    auto records = Pictures(10'000, false);
    struct Case {
        int visibleIndex;
        float expectedY; // < 0: the end of the list
    } cases[] = {
        {0, 0},      {5'001, 2'500 * 530.0f}, // row 2500; its partner 5000 shares the row
        {9'999, -1},                          // the last row cannot come to the top
        {-1, 0},                              // not an index of the list: its top
        {10'000, 0},
    };
    for (const Case& c : cases) {
        list->Clean();
        list->PrepareListGameData(records, 50, c.visibleIndex);
        engine.RunFrame();

        float expected = c.expectedY < 0 ? static_cast<float>(list->totalItemHeight - 1920) : c.expectedY;
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, expected) << c.visibleIndex;
        EXPECT_TRUE(list->enableScroll);
        ExpectCellsMatchWindow();
        if (c.visibleIndex >= 0 && c.visibleIndex < 10'000) {
            ItemDataSource* s = SourceOf(list->GetCell(c.visibleIndex));
            ASSERT_TRUE(s) << c.visibleIndex;
            EXPECT_EQ(s->gameData->itemID, 1000 + c.visibleIndex);
            EXPECT_EQ(SourceOf(list->GetCell(c.visibleIndex & ~1))->itemIndex, c.visibleIndex & ~1);
        }
    }
    // A list shorter than its screen opens at its top, wherever the item is.
    list->Clean();
    list->PrepareListGameData(Pictures(4, false), 50, 3);
    EXPECT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(VerticalListTest, ThumbnailsAreFetchedOnceCachedAndReleasedWhenFarOutside) {
    auto records = Pictures(80, true);
    list->PrepareListGameData(records, 50);
    list->EnableScrollHanlder();
    ASSERT_TRUE(RunUntilLoaded());
    engine.RunFrame();
    const int firstScreen = list->lastVisibleIndex + 1;
    ASSERT_GE(firstScreen, 8);
    for (int i = 0; i < firstScreen; ++i) {
        EXPECT_EQ(ShownColor(list->GetCell(i)), ColorOf(1000 + i)) << i;
        EXPECT_EQ(requests[records[i]->thumbUrl], 1) << i;
        EXPECT_EQ(File::ReadAllBytes(DataFile("thumb_" + std::to_string(1000 + i))),
                  File::ReadAllBytes(ServerFile("t" + std::to_string(1000 + i) + ".png")));
    }
    EXPECT_EQ(static_cast<int>(requests.size()), firstScreen) << "items outside the window were fetched";
    std::weak_ptr<Texture2D> firstTexture = list->listItemPositions[0].thumbSprite->texture();

    // Far down: the first items' textures are let go, by the items and by the recycled cells.
    ScrollTo(static_cast<float>(list->totalItemHeight - 1920));
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(firstTexture.expired());
    for (const ItemPosition& p : list->listItemPositions) {
        bool nearActive =
            p.itemIndex >=
                list->firstVisibleIndex - VerticalListViewController::PADDING_ITEM_REMOVE_TEXTURE &&
            p.itemIndex <= list->lastVisibleIndex + VerticalListViewController::PADDING_ITEM_REMOVE_TEXTURE;
        if (!nearActive) {
            EXPECT_FALSE(p.thumbSprite || p.already) << p.itemIndex;
        }
    }
    EXPECT_LE(list->GetLoadedImageCount(), list->lastVisibleIndex - list->firstVisibleIndex + 1 +
                                               2 * VerticalListViewController::PADDING_ITEM_REMOVE_TEXTURE);

    // Back at the top the thumbnails come from the cache files, shown on whichever cells return.
    ScrollTo(0);
    ASSERT_TRUE(RunUntilLoaded());
    engine.RunFrame();
    for (int i = 0; i < firstScreen; ++i) {
        EXPECT_EQ(ShownColor(list->GetCell(i)), ColorOf(1000 + i)) << i;
    }
    for (const auto& [url, count] : requests) {
        EXPECT_EQ(count, 1) << url;
    }
}

TEST_F(VerticalListTest, AThumbnailThatFailsShowsThePlaceholderAndIsNotCached) {
    auto records = Pictures(3, true);
    File::WriteAllText(ServerFile("t1001.png"), "<html>busy</html>"); // not an image
    std::filesystem::remove(ServerFile("t1002.png"));                 // missing
    File::WriteAllText(DataFile("thumb_1000"), "damaged");            // a damaged cache file
    list->PrepareListGameData(records, 50);
    ASSERT_TRUE(RunUntilLoaded());
    engine.RunFrame();
    EXPECT_EQ(ShownColor(list->GetCell(0)), ColorOf(1000)) << "a damaged cache file is fetched again";
    EXPECT_EQ(File::ReadAllBytes(DataFile("thumb_1000")), File::ReadAllBytes(ServerFile("t1000.png")));
    for (int i : {1, 2}) {
        EXPECT_EQ(ShownColor(list->GetCell(i)), Color32{}) << i;
        EXPECT_FALSE(File::Exists(DataFile("thumb_" + std::to_string(1000 + i)))) << i;
        EXPECT_FALSE(list->listItemPositions[i].already) << i;
    }
}

TEST_F(VerticalListTest, ARefillWhileThumbnailsLoadStillShowsThemWithOneRequestEach) {
    auto records = Pictures(6, true);
    list->PrepareListGameData(records, 50);
    list->PrepareListGameData(records, 50); // the loads of the first fill are still in flight
    ASSERT_TRUE(RunUntilLoaded());
    engine.RunFrame();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ShownColor(list->GetCell(i)), ColorOf(1000 + i)) << i;
        EXPECT_EQ(requests[records[i]->thumbUrl], 1) << i;
    }
}

TEST_F(VerticalListTest, HideColoredLeavesFinishedPicturesOutOnlyWhenBothAreOn) {
    auto records = Pictures(10, false);
    for (int i : {0, 3, 4, 9}) {
        records[i]->isFinished = true;
    }
    struct Case {
        bool setting, enable;
        size_t shown;
    } cases[] = {{true, true, 6}, {true, false, 10}, {false, true, 10}};
    for (const Case& c : cases) {
        hideColored = c.setting;
        list->EnableHideColored(c.enable);
        list->PrepareListGameData(records, 50);
        EXPECT_EQ(list->listGameData.size(), 10u);
        ASSERT_EQ(list->listVisibleGameData.size(), c.shown);
        ASSERT_EQ(list->listItemPositions.size(), c.shown);
        ExpectCellsMatchWindow();
        for (size_t i = 0; i <= static_cast<size_t>(list->lastVisibleIndex); ++i) {
            ItemDataSource* s = SourceOf(list->GetCell(static_cast<int>(i)));
            ASSERT_TRUE(s);
            EXPECT_EQ(s->imgFinished->gameObject()->activeSelf(), s->gameData->isFinished);
            if (c.shown == 6) {
                EXPECT_FALSE(s->gameData->isFinished);
            }
        }
    }
    // The finished set of the stores marks a picture too.
    hideColored = false;
    records[5]->isFinished = false;
    GlobalData::CacheNewGame(*records[5]);
    list->PrepareListGameData(records, 50);
    EXPECT_TRUE(SourceOf(list->GetCell(5))->imgFinished->gameObject()->activeSelf());
}

TEST_F(VerticalListTest, TheHideColoredSettingIsTheSettingsScreensOrElseTheStoredValue) {
    auto records = Pictures(4, false);
    records[1]->isFinished = true;
    GameObject* other = AddRect(canvasObject, "Other", {0, 0}, {1080, 1920});
    auto* plain = other->AddComponent<VerticalListViewController>(); // the setting as it comes
    PlayerPrefs::SetInt(GlobalConstant::SETTING_HIDE_COLORED, 1);
    plain->PrepareListGameData(records, 0);
    EXPECT_EQ(plain->listVisibleGameData.size(), 3u) << "the stored value, with no settings screen";

    auto* settings = other->AddComponent<SettingsController>();
    engine.RunFrame(); // it takes its values from the store as it starts
    ASSERT_EQ(SettingsController::instance, settings);
    settings->hideColored = false;
    plain->PrepareListGameData(records, 0);
    EXPECT_EQ(plain->listVisibleGameData.size(), 4u) << "the settings screen's value";
    PlayerPrefs::DeleteKey(GlobalConstant::SETTING_HIDE_COLORED);
}

TEST_F(VerticalListTest, MonthHeadersAndPacksGetTheirOwnCellsAndImages) {
    auto month = std::make_shared<GameData>();
    month->itemID = 1;
    month->itemKind = GameData::ITEM_KIND_MONTH;
    month->title = "March 2020";
    month->thumbUrl = UrlOf("nothing.png");
    auto pack = std::make_shared<GameData>();
    pack->itemID = 2;
    pack->itemKind = GameData::ITEM_KIND_PACK;
    pack->title = "Ocean";
    pack->subTitle = "12 pictures";
    pack->thumbUrl = UrlOf("t2.png");
    pack->imageUrl = UrlOf("t3.png");
    ServeThumb(2);
    ServeThumb(3);
    auto day = Pictures(1, true)[0];
    day->day = 15;
    auto fresh = Pictures(2, false, GameData::ITEM_KIND_NEW_ART_MEDIUM)[1];
    auto large = Pictures(1, false, GameData::ITEM_KIND_FREE_LARGE)[0];
    large->itemID = 7;
    list->PrepareListGameData({month, day, fresh, pack, large}, 50);
    ASSERT_TRUE(RunUntilLoaded());
    engine.RunFrame();

    // A bound cell is named for its item; the template it came from shows in its parts: a month
    // row has no card, a pack a banner, and a large picture's marks are drawn larger.
    auto templateOf = [](GameObject* cell) -> std::string {
        if (!cell->Find("Card"))
            return "MonthItem";
        if (cell->Find("imgBanner"))
            return "PackItem";
        GameObject* mark = cell->Find("imgFinished");
        return mark && mark->GetComponent<RectTransform>()->sizeDelta.x > 64 ? "LargeItem" : "MediumItem";
    };
    const char* names[] = {"MonthItem", "MediumItem", "MediumItem", "PackItem", "LargeItem"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(list->GetCell(i)) << i;
        EXPECT_EQ(list->GetCell(i)->name, "Item" + std::to_string(i));
        EXPECT_EQ(templateOf(list->GetCell(i)), names[i]) << i;
    }
    EXPECT_EQ(SourceOf(list->GetCell(0))->text->text, "March 2020");
    EXPECT_EQ(requests.count(month->thumbUrl), 0u) << "a month header loads no image";

    ItemDataSource* d = SourceOf(list->GetCell(1));
    EXPECT_EQ(d->text->text, "15");
    EXPECT_TRUE(d->rectDay->gameObject()->activeSelf());
    EXPECT_FALSE(d->imgNew->gameObject()->activeSelf());
    ItemDataSource* n = SourceOf(list->GetCell(2));
    EXPECT_FALSE(n->rectDay->gameObject()->activeSelf());
    EXPECT_TRUE(n->imgNew->gameObject()->activeSelf());

    ItemDataSource* p = SourceOf(list->GetCell(3));
    EXPECT_EQ(p->text->text, "Ocean");
    EXPECT_EQ(p->lbSubTitle->text, "12 pictures");
    EXPECT_EQ(ShownColor(list->GetCell(3)), ColorOf(2));
    ASSERT_TRUE(p->imgBanner->sprite);
    EXPECT_EQ(p->imgBanner->sprite->texture()->GetPixel32(8, 8), ColorOf(3));
    EXPECT_TRUE(File::Exists(DataFile("thumb_2")));
    EXPECT_TRUE(File::Exists(DataFile("image_2")));
    EXPECT_TRUE(list->listItemPositions[3].alreadyLoadThumb && list->listItemPositions[3].alreadyLoadBanner);
}

TEST_F(VerticalListTest, ATabletLaysOutThreeColumnsOnAWiderRow) {
    Screen::dpi = 160; // 1080 x 1920 at 160 dpi is a 13.8 inch screen
    GameObject* other = AddRect(canvasObject, "Other", {0, 0}, {1080, 1920});
    auto* tabletList = other->AddComponent<VerticalListViewController>();
    // Filled before its first frame, as a scene that fills its list while starting does.
    tabletList->PrepareListGameData(Pictures(3, false), 50);
    EXPECT_EQ(tabletList->columns, 3);
    EXPECT_EQ(tabletList->FIXED_SCREEN_WIDTH, 1536);
    EXPECT_EQ(tabletList->listItemPositions[2].top(), tabletList->listItemPositions[0].top())
        << "one row of three";
    engine.RunFrame();
    EXPECT_EQ(tabletList->columns, 3);
    EXPECT_EQ(list->columns, 2);
}

TEST_F(VerticalListTest, ATapReportsTheCellsItemAndScrollingReportsTheMove) {
    list->PrepareListGameData(Pictures(40, false), 50);
    list->EnableScrollHanlder();
    engine.RunFrame();
    recorder.scrolled = 0;
    ScrollTo(1060); // two rows down
    GameObject* cell = list->GetCell(7);
    ASSERT_TRUE(cell);
    Rect r = cell->GetComponent<RectTransform>()->GetScreenRect();
    Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    events.InjectPointerDown(0, centre);
    engine.RunFrame();
    events.InjectPointerUp(0, centre);
    engine.RunFrame();
    ASSERT_EQ(recorder.selected.size(), 1u);
    EXPECT_EQ(recorder.selected[0].first, 7);
    EXPECT_EQ(recorder.selected[0].second, cell);
    EXPECT_FLOAT_EQ(recorder.scrolled, 1060);

    // Without per-frame work the list neither follows the content nor reports it.
    list->DisableScrollHanlder();
    ScrollTo(5000);
    EXPECT_FLOAT_EQ(recorder.scrolled, 1060);
    EXPECT_TRUE(list->GetCell(7));
}

} // namespace
