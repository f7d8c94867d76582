#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Texture2D.h"
#include "engine/storage/File.h"
#include "menu/PageCardImage.h"
#include "tests/menu/pager/PagerTestSupport.h"

namespace {

constexpr Color32 RED{220, 30, 40, 255};
constexpr Color32 BLUE{20, 60, 210, 255};

std::vector<uint8_t> Png(int width, int height, Color32 color) {
    std::vector<Color32> pixels(static_cast<size_t>(width) * height, color);
    auto png = ImageCodec::EncodePng(pixels.data(), width, height);
    EXPECT_TRUE(png);
    return png ? *png : std::vector<uint8_t>{};
}

class PageCardPictures : public PagerTest {
protected:
    std::shared_ptr<PageItem> Page(int itemID) {
        auto page = Pages(1)[0];
        page->ItemID = itemID;
        page->ThumbUrl = WebRequest::FileUrl(server.Path("page_" + std::to_string(itemID) + ".png"));
        return page;
    }
    void Serve(int itemID, const std::vector<uint8_t>& bytes) {
        File::WriteAllBytes(server.Path("page_" + std::to_string(itemID) + ".png"), bytes);
    }
    std::string Cached(int itemID) const { return data.Path(GameData::GetThumbUrl(itemID)); }

    // Frames until no card is reading, decoding or downloading; the decoding runs on a worker, so
    // this waits in wall time too.
    bool WaitForPictures() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            engine.RunFrame();
            bool busy = false;
            for (UIPageItem* card : pager->pageItems)
                busy = busy || card->IsLoading();
            if (!busy)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static Color32 Middle(const Texture2D& texture) {
        return texture.GetPixel32(texture.width() / 2, texture.height() / 2);
    }

    TempFolder server;
};

TEST_F(PageCardPictures, DownloadedPictureShowsCutToItsFrameAndIsCachedUnchanged) {
    auto bytes = Png(240, 120, RED);
    Serve(7, bytes);
    pager->PreparePages({Page(7)});
    ASSERT_TRUE(WaitForPictures());
    UIPageItem* card = pager->pageItems[0];
    ASSERT_NE(card->GetThumbTexture(), nullptr);
    const Texture2D& texture = *card->GetThumbTexture();
    EXPECT_EQ(card->imageThumb->sprite->texture().get(), &texture);
    EXPECT_EQ(card->imageThumb->color, Color::white());
    // The frame is square: the middle of the wide picture, not a squeeze of all of it.
    EXPECT_EQ(texture.width(), 120);
    EXPECT_EQ(texture.height(), 120);
    EXPECT_EQ(Middle(texture), RED);
    EXPECT_EQ(texture.GetPixel32(0, 0).a, 0) << "rounded corner";
    EXPECT_EQ(texture.GetPixel32(texture.width() - 1, texture.height() - 1).a, 0);
    EXPECT_EQ(texture.GetPixel32(texture.width() / 2, 0).a, 255) << "edges between the corners stay";
    EXPECT_EQ(File::ReadAllBytes(Cached(7)), bytes);
    EXPECT_EQ(card->lbTitle->text, "Page 0");
}

TEST_F(PageCardPictures, CachedPictureShowsWithoutARequest) {
    Serve(8, Png(64, 64, RED));
    File::WriteAllBytes(Cached(8), Png(64, 64, BLUE));
    pager->PreparePages({Page(8)});
    EXPECT_EQ(WebRequest::GetActiveCount(), 0);
    ASSERT_TRUE(WaitForPictures());
    ASSERT_NE(pager->pageItems[0]->GetThumbTexture(), nullptr);
    EXPECT_EQ(Middle(*pager->pageItems[0]->GetThumbTexture()), BLUE);
}

// A picture that cannot be had leaves the card's own frame showing and nothing cached; a cached
// file that does not decode goes, and the page is fetched again.
TEST_F(PageCardPictures, BadPicturesLeaveTheFrameAndCacheNothing) {
    const std::vector<uint8_t> junk = {'<', 'h', 't', 'm', 'l', '>', 0, 1, 2, 3};
    // A picture with more bytes behind it than any picture may have: refused as it arrives.
    std::vector<uint8_t> oversized = Png(32, 32, RED);
    oversized.resize(File::MAX_PICTURE_BYTES + 1);
    struct Case {
        const char* name;
        bool serve;
        std::vector<uint8_t> served;
        bool cache;
        bool shows;       // the downloaded red picture
        bool cachedAfter; // the served bytes are in the cache
    };
    const Case cases[] = {
        {"nothing at the address", false, {}, false, false, false},
        {"not an image", true, junk, false, false, false},
        {"empty body", true, {}, false, false, false},
        {"over the byte cap of the list's pictures", true, oversized, false, false, false},
        {"broken cache, good page", true, Png(32, 32, RED), true, true, true},
        {"broken cache, nothing at the address", false, {}, true, false, false},
    };
    int itemID = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++itemID;
        if (c.serve)
            Serve(itemID, c.served);
        if (c.cache)
            File::WriteAllBytes(Cached(itemID), junk);
        pager->PreparePages({Page(itemID)});
        ASSERT_TRUE(WaitForPictures());
        UIPageItem* card = pager->pageItems[0];
        if (c.shows) {
            ASSERT_NE(card->GetThumbTexture(), nullptr);
            EXPECT_EQ(Middle(*card->GetThumbTexture()), RED);
        } else {
            EXPECT_EQ(card->GetThumbTexture(), nullptr);
            EXPECT_EQ(card->imageThumb->sprite, nullptr);
            EXPECT_EQ(card->imageThumb->color, Color::clear()) << "the frame behind shows";
        }
        if (c.cachedAfter) {
            EXPECT_EQ(File::ReadAllBytes(Cached(itemID)), c.served);
        } else {
            EXPECT_FALSE(File::Exists(Cached(itemID)));
        }
    }
}

TEST_F(PageCardPictures, CleanFreesThePicturesAndStopsDownloadsUnderWay) {
    Serve(31, Png(64, 64, RED));
    Serve(32, Png(64, 64, BLUE));
    pager->PreparePages({Page(31), Page(32)});
    ASSERT_TRUE(WaitForPictures());
    std::weak_ptr<Texture2D> first = pager->pageItems[0]->GetThumbTexture();
    std::weak_ptr<Texture2D> second = pager->pageItems[1]->GetThumbTexture();
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    pager->Clean();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    engine.RunFrame();
    EXPECT_TRUE(pager->m_Content->gameObject()->children().empty());

    // Cleaned before its download ends: nothing lands in the cache afterwards.
    Serve(33, Png(64, 64, RED));
    pager->PreparePages({Page(33)});
    pager->Clean();
    engine.RunFrames(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine.RunFrames(10);
    EXPECT_FALSE(File::Exists(Cached(33)));
}

TEST_F(PageCardPictures, SearchUpdateUIShowsTheNewlyCachedPicture) {
    Serve(41, Png(64, 64, RED));
    pager->PreparePages({Page(40), Page(41)});
    ASSERT_TRUE(WaitForPictures());
    ASSERT_NE(pager->pageItems[1]->GetThumbTexture(), nullptr);
    File::WriteAllBytes(Cached(41), Png(64, 64, BLUE)); // the user's new work of that picture
    pager->SearchUpdateUI(999);
    pager->SearchUpdateUI(41);
    ASSERT_TRUE(WaitForPictures());
    EXPECT_EQ(Middle(*pager->pageItems[1]->GetThumbTexture()), BLUE);
    EXPECT_EQ(pager->pageItems[0]->GetThumbTexture(), nullptr) << "the other card is untouched";
}

TEST(PageCardImage, CutKeepsTheMiddleAndRoundsOnlyTheCorners) {
    struct Case {
        int width, height;
        float aspect;
        int cutWidth, cutHeight;
    };
    const Case cases[] = {{200, 100, 1, 100, 100},
                          {100, 300, 1, 100, 100},
                          {300, 100, 2, 200, 100},
                          {90, 90, 1, 90, 90},
                          {1, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        DecodedImage image{c.width, c.height, std::vector<Color32>(static_cast<size_t>(c.width) * c.height)};
        // Columns numbered, so the cut shows which part it kept.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                image.pixels[static_cast<size_t>(y) * c.width + x] = {static_cast<uint8_t>(x), 0, 0, 255};
        PageCardImage::CutToShape(image, {c.aspect, 0.25f});
        ASSERT_EQ(image.width, c.cutWidth);
        ASSERT_EQ(image.height, c.cutHeight);
        ASSERT_EQ(image.pixels.size(), static_cast<size_t>(c.cutWidth) * c.cutHeight);
        int firstColumn = (c.width - c.cutWidth) / 2;
        EXPECT_EQ(image.pixels[static_cast<size_t>(c.cutHeight / 2) * c.cutWidth].r, firstColumn);
        if (c.cutWidth > 4) {
            EXPECT_EQ(image.pixels[0].a, 0);
            EXPECT_EQ(image.pixels[static_cast<size_t>(c.cutHeight / 2) * c.cutWidth].a, 255);
            EXPECT_EQ(image.pixels[static_cast<size_t>(c.cutWidth / 2)].a, 255);
        }
    }
}

} // namespace
