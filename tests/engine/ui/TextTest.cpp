#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"

namespace {

class TextTest : public UiSceneTest {
protected:
    Text* AddText(const std::string& content, float width, float height = 1000) {
        GameObject* o = AddRect(canvasObject, "Label", {0, 0}, {width, height});
        auto* t = o->AddComponent<Text>();
        t->text = content;
        t->fontSize = 40;
        return t;
    }
    // Measured with the face a Text uses unless told otherwise.
    float Width(const std::string& s) { return FontCache::MeasureWidth(FontCache::DefaultFont(), 40, s); }
    float Line() { return FontCache::LineHeight(FontCache::DefaultFont(), 40); }
};

TEST_F(TextTest, FontIsMeasuredNotEstimated) {
    ASSERT_NE(FontCache::Get(FontCache::DEFAULT_FONT, 40), nullptr) << "fonts-dejavu-core missing";
    // Proportional glyphs: a row of 'i' is much narrower than a row of 'W'.
    EXPECT_LT(Width("iiiiiiiiii") * 2, Width("WWWWWWWWWW"));
    EXPECT_GT(Line(), 40);
    EXPECT_LT(Line(), 60);
}

TEST_F(TextTest, DefaultFaceOpensAndBoldPicksItsPartner) {
    ASSERT_NE(FontCache::Get(FontCache::DefaultFont(), 40), nullptr);
    Text* text = AddText("Aa", 400);
    EXPECT_EQ(text->FontPath(), FontCache::DefaultFont());
    text->fontStyle = Text::FontStyle::Bold;
    EXPECT_EQ(text->FontPath(), FontCache::DefaultBoldFont());
    EXPECT_NE(FontCache::Get(FontCache::DefaultBoldFont(), 40), nullptr);
    text->font = FontCache::DEFAULT_FONT; // DejaVu asked for by name keeps its own bold face
    EXPECT_EQ(text->FontPath(), FontCache::DEFAULT_BOLD_FONT);
}

TEST_F(TextTest, HeightGrowsWithWrappedLines) {
    const std::string words = "Pick a color and tap an area to fill it";
    Text* text = AddText(words, 4000);
    EXPECT_FLOAT_EQ(text->preferredHeight(), Line());
    EXPECT_FLOAT_EQ(text->preferredWidth(), Width(words));

    // Just wide enough for "Pick a color and": the rest goes to the following lines.
    float width = Width("Pick a color and") + 1;
    const TextLayout& layout = text->GetLayout(width);
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, "Pick a color and");
    for (auto& line : layout.lines)
        EXPECT_LE(line.width, width);
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(width), Line() * layout.lines.size());

    // Line breaks always break; overflow mode breaks nowhere else.
    text->text = "one\ntwo\n\nfour";
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(4000), 4 * Line());
    text->text = words;
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(width), Line());
}

TEST_F(TextTest, WordLongerThanTheLineIsCut) {
    Text* text = AddText("", 100);
    text->text = "Supercalifragilistic";
    const TextLayout& layout = text->GetLayout(100);
    ASSERT_GT(layout.lines.size(), 1u);
    std::string joined;
    for (auto& line : layout.lines) {
        EXPECT_LE(line.width, 100);
        EXPECT_FALSE(line.text.empty());
        joined += line.text;
    }
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, FitterTakesTheWrappedHeight) {
    Text* text = AddText("Pick a color and tap an area to fill it", 300, 10);
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    engine.RunFrame();
    auto* rt = text->rectTransform();
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
    EXPECT_FLOAT_EQ(rt->rect().height, text->GetPreferredHeight(300));
    EXPECT_GT(rt->rect().height, 2 * Line());
}

TEST_F(TextTest, DrawPlacesAlignedLinesAndTruncatesToWholeLines) {
    Text* text = AddText("one\ntwo\nthree", 400, Line() * 2.5f);
    text->alignment = TextAnchor::UpperRight;
    text->color = Color{1, 0, 0, 0.5f};
    RecordingRenderer renderer;
    canvas->Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(call.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(call.run.pixelSize, 40);
    ASSERT_EQ(call.run.lines.size(), 2u); // the third line does not fit whole
    Rect box = text->rectTransform()->GetScreenRect();
    EXPECT_EQ(call.dest, box);
    EXPECT_FLOAT_EQ(call.run.lines[0].rect.xMax(), box.xMax());
    EXPECT_FLOAT_EQ(call.run.lines[0].rect.yMax(), box.yMax());
    EXPECT_FLOAT_EQ(call.run.lines[1].rect.yMax(), box.yMax() - Line());

    text->alignment = TextAnchor::LowerCenter;
    text->verticalOverflow = Text::VerticalWrapMode::Overflow;
    renderer.calls.clear();
    canvas->Draw(renderer);
    ASSERT_EQ(renderer.calls[0].run.lines.size(), 3u);
    EXPECT_NEAR(renderer.calls[0].run.lines[2].rect.y, box.y, 1e-3f);
    EXPECT_NEAR(renderer.calls[0].run.lines[1].rect.center().x, box.center().x, 1e-3f);
}

} // namespace
