// A canvas with the built top pager over a fresh data folder, downloads pumped each frame, a URL
// opener that records, and drags and taps in screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "catalog/PageItem.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "menu/SnapPagerBuilder.h"
#include "menu/SnapPagerController.h"
#include "menu/UIPageItem.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/engine/ui/UiTestSupport.h"

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class PagerTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        Application::persistentDataPath = data.path;
        WebRequest::SetUrlPolicy(UrlPolicy::Local());
        engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        // The construction defaults: a snap of 6 frames, an advance after 1 s idle.
        values.centerDuration = 0.1f;
        values.timeDelayAfterCenter = 1;
        pager = BuildSnapPager(*canvasObject, values, &opener);
        pager->playGame = [this](const std::shared_ptr<GameData>& gameData) { played.push_back(gameData); };
        engine.RunFrame();
    }
    void TearDown() override { WebRequest::SetUrlPolicy(UrlPolicy::Local()); }

    static std::vector<std::shared_ptr<PageItem>> Pages(int count,
                                                        int kind = PageItem::PAGE_ITEM_KIND_GAME_DATA) {
        std::vector<std::shared_ptr<PageItem>> pages;
        for (int i = 0; i < count; ++i) {
            auto page = std::make_shared<PageItem>();
            page->ItemID = 100 + i;
            page->ItemKind = kind;
            page->Title = "Page " + std::to_string(i);
            pages.push_back(page);
        }
        return pages;
    }

    float CardX(int index) const {
        return GetRectTransform(pager->pageItems[index]->gameObject())->localPosition().x;
    }
    // The card whose middle is at the pager's middle, or -1.
    int CardInView() const {
        for (size_t i = 0; i < pager->pageItems.size(); ++i) {
            if (CardX(static_cast<int>(i)) + pager->GetContentX() == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    Vector2 PagerMiddle() const { return UiFind::ScreenRect(*pager->gameObject())->center(); }

    // A finger down at the pager's middle, moved by dx screen pixels, then lifted. The drag begins
    // DRAG_START pixels in (past the event system's threshold); the strip follows from there, so it
    // moves dx minus that.
    static constexpr float DRAG_START = 12;
    void Drag(float dx, bool lift = true) {
        Vector2 at = PagerMiddle();
        float start = dx < 0 ? -DRAG_START : DRAG_START;
        events.InjectPointerDown(0, at);
        engine.RunFrame();
        events.InjectPointerMove(0, {at.x + start, at.y});
        engine.RunFrame();
        for (int i = 1; i <= 4; ++i) {
            events.InjectPointerMove(0, {at.x + start + (dx - start) * static_cast<float>(i) / 4, at.y});
            engine.RunFrame();
        }
        if (lift) {
            events.InjectPointerUp(0, {at.x + dx, at.y});
            engine.RunFrame();
        }
    }
    // Runs frames until no motion runs; false if one was still running after maxFrames.
    bool Settle(int maxFrames = 120) {
        return engine.RunUntil([this] { return !pager->m_CenterProgress; }, maxFrames);
    }
    void Tap(const std::string& path) {
        GameObject* object = UiFind::FindObject(engine, path);
        ASSERT_NE(object, nullptr) << path;
        Vector2 at = UiFind::ScreenRect(*object)->center();
        events.InjectPointerDown(0, at);
        engine.RunFrame();
        events.InjectPointerUp(0, at);
        engine.RunFrame();
    }
    int ActiveDot() const {
        int found = -1;
        for (size_t i = 0; i < pager->pageIndicators.size(); ++i) {
            if (pager->pageIndicators[i]->color == pager->activeColor) {
                EXPECT_EQ(found, -1) << "two dots lit";
                found = static_cast<int>(i);
            }
        }
        return found;
    }

    TempFolder data;
    RecordingOpener opener;
    SnapPagerValues values;
    SnapPagerController* pager = nullptr;
    std::vector<std::shared_ptr<GameData>> played;
};
