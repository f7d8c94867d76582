#include "coloring/SpanPainter.h"

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One span per row of a 64 x 4096 texture: enough pieces that the helper is busy when the
// filling thread gives up.
std::vector<ScanLineParam> RowSpans(int rows) {
    std::vector<ScanLineParam> spans(rows);
    for (int row = 0; row < rows; ++row) {
        spans[row].row = row;
        spans[row].minColumn = 1;
        spans[row].maxColumn = 62;
    }
    return spans;
}

TEST(SpanPainter, AfterAbandonNothingWritesTheTextureAnyMore) {
    constexpr int ROWS = 4096;
    std::vector<ScanLineParam> spans = RowSpans(ROWS);
    Texture2D texture(64, ROWS);
    SpanPainter& painter = SpanPainter::Get();
    painter.Begin(texture, Color32(255, 0, 0, 255), 1);
    painter.Published(spans.data(), ROWS); // wakes the helper, if there is one
    painter.Abandon();
    std::vector<Color32> after = texture.GetPixels32();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(texture.GetPixels32() == after);

    // The painter is usable again and paints everything of the next job.
    painter.Begin(texture, Color32(0, 0, 255, 255), 0);
    ScanLineResult result;
    result.Reset(ROWS);
    for (const ScanLineParam& span : spans) {
        result.AddSpan(span);
    }
    painter.Finish(result);
    for (int row = 0; row < ROWS; ++row) {
        ASSERT_EQ(texture.Row(row)[1], Color32(0, 0, 255, 255)) << row;
        ASSERT_EQ(texture.Row(row)[62], Color32(0, 0, 255, 255)) << row;
    }
}

} // namespace
