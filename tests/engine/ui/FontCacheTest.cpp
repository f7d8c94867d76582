#include <gtest/gtest.h>

#include "engine/ui/FontCache.h"

namespace {

TEST(FontCache, FacesUnusedSinceAMarkCloseAndTheOthersStay) {
    FontCache::Clear();
    const std::string& font = FontCache::DefaultFont();
    // The sizes a window passed through, then the one it settled at.
    for (int size : {11, 23, 37, 52})
        ASSERT_NE(FontCache::Get(font, size), nullptr) << "no font at " << font;
    ASSERT_EQ(FontCache::OpenCount(), 4u);
    const uint64_t mark = FontCache::UseMark();
    ASSERT_NE(FontCache::Get(font, 37), nullptr); // still drawn at the last size
    ASSERT_NE(FontCache::Get(font, 64), nullptr); // first asked for after the mark
    FontCache::CloseUnusedSince(mark);
    EXPECT_EQ(FontCache::OpenCount(), 2u);
    // A closed size opens again when asked for, and measures as before.
    const float width = FontCache::MeasureWidth(font, 23, "Mandalas");
    EXPECT_EQ(FontCache::OpenCount(), 3u);
    FontCache::Clear();
    EXPECT_EQ(FontCache::MeasureWidth(font, 23, "Mandalas"), width);
    FontCache::Clear();
    EXPECT_EQ(FontCache::OpenCount(), 0u);
}

} // namespace
