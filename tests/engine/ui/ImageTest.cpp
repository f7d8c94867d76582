#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiTestSupport.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// Draws into a frame of pixels, rows from the bottom, sampling textures at the nearest pixel and
// writing opaque colors: enough to see what an image shows.
class PixelRenderer : public UiRenderer {
public:
    PixelRenderer(int width, int height) : w(width), h(height), frame(static_cast<size_t>(width) * height) {}
    Color32 At(int x, int y) const { return frame[static_cast<size_t>(y) * w + x]; }

    void DrawTexture(const Texture2D& texture, Rect source, Rect dest, Color tint) override {
        Cover(dest, [&](float fx, float fy) {
            int tx = static_cast<int>(source.x + fx * source.width);
            int ty = static_cast<int>(source.y + fy * source.height);
            return Color32(texture.GetPixel(tx, ty) * tint);
        });
    }
    void DrawTriangles(const Texture2D*, const std::vector<UiVertex>&, const std::vector<int>&) override {}
    void DrawText(const TextRun&, Rect, Color) override {}
    void FillRect(Rect rect, Color color) override {
        Cover(rect, [&](float, float) { return Color32(color); });
    }

protected:
    void ApplyClip(const Rect*) override {}

private:
    // shade(fx, fy) gets the pixel centre's place in dest, 0..1 on each axis.
    template <typename F> void Cover(Rect dest, F shade) {
        for (int y = std::max(0, static_cast<int>(dest.y)); y < std::min(h, static_cast<int>(dest.yMax()));
             ++y) {
            for (int x = std::max(0, static_cast<int>(dest.x));
                 x < std::min(w, static_cast<int>(dest.xMax())); ++x) {
                frame[static_cast<size_t>(y) * w + x] =
                    shade((x + 0.5f - dest.x) / dest.width, (y + 0.5f - dest.y) / dest.height);
            }
        }
    }
    int w, h;
    std::vector<Color32> frame;
};

class ImageTest : public UiSceneTest {
protected:
    Image* AddImage(Vector2 size, std::shared_ptr<Sprite> sprite) {
        GameObject* o = AddRect(canvasObject, "Image", {0, 0}, size);
        auto* image = o->AddComponent<Image>();
        image->sprite = std::move(sprite);
        return image;
    }
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(64, 32);
};

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
    auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 50.0f);
    Image* image = AddImage({10, 10}, sprite);
    image->SetNativeSize(); // 50 pixels per unit: each pixel is two canvas units
    EXPECT_EQ(image->rectTransform()->size(), (Vector2{128, 64}));

    image->rectTransform()->sizeDelta = {400, 400};
    image->preserveAspect = true;
    Rect box = image->rectTransform()->GetScreenRect();
    EXPECT_EQ(image->DrawRect(box), (Rect{box.x, box.y + 100, 400, 200}));
}

TEST_F(ImageTest, SlicedKeepsBordersAndSqueezesThemWhenTooSmall) {
    auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect,
                                 SpriteBorder{8, 4, 8, 4});
    Image* image = AddImage({300, 100}, sprite);
    image->type = Image::Type::Sliced;
    image->color = Color{1, 1, 1, 0.5f};
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RecordingRenderer renderer;
    canvas->Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 9u);
    Rect box = image->rectTransform()->GetScreenRect();
    EXPECT_EQ(renderer.calls[0].dest, (Rect{box.x, box.y, 8, 4}));            // lower-left corner
    EXPECT_EQ(renderer.calls[4].dest, (Rect{box.x + 8, box.y + 4, 284, 92})); // centre
    for (auto& call : renderer.calls)
        EXPECT_FLOAT_EQ(call.color.a, 0.25f);

    image->rectTransform()->sizeDelta = {8, 100}; // narrower than both side borders
    image->fillCenter = false;
    renderer.calls.clear();
    canvas->Draw(renderer);
    float widest = 0;
    for (auto& call : renderer.calls)
        widest = std::max(widest, call.dest.width);
    EXPECT_FLOAT_EQ(widest, 4);
    EXPECT_EQ(renderer.calls.size(), 6u); // no centre column, no centre cell
}

TEST_F(ImageTest, SlicedCellsLandOnWholePixelsAndTileTheImage) {
    // A fractional size and border scale would leave fractional edges: blended twice where two
    // cells meet, or a hairline gap.
    auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f, 0, SpriteMeshType::FullRect,
                                 SpriteBorder{8, 4, 8, 4});
    Image* image = AddImage({301.3f, 99.7f}, sprite);
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = 0.7f;
    RecordingRenderer renderer;
    canvas->Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 9u);
    Rect box = image->rectTransform()->GetScreenRect();
    float area = 0, left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (auto& call : renderer.calls) {
        const Rect& d = call.dest;
        for (float edge : {d.x, d.y, d.xMax(), d.yMax()})
            EXPECT_EQ(edge, std::round(edge))
                << "cell " << d.x << "," << d.y << " " << d.width << "x" << d.height;
        area += d.width * d.height;
        left = std::min(left, d.x);
        bottom = std::min(bottom, d.y);
        right = std::max(right, d.xMax());
        top = std::max(top, d.yMax());
    }
    EXPECT_FLOAT_EQ(area, (right - left) * (top - bottom)); // no overlap, no gap
    EXPECT_EQ(left, std::round(box.x));
    EXPECT_EQ(right, std::round(box.xMax()));
    EXPECT_EQ(bottom, std::round(box.y));
    EXPECT_EQ(top, std::round(box.yMax()));
}

TEST_F(ImageTest, LinearFillShowsThePartNearItsOrigin) {
    // A 200 x 100 image in the middle of the screen, a quarter filled.
    const Rect box{440, 910, 200, 100};
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect dest, source;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, {440, 910, 50, 100}, {0, 0, 16, 32}},
        {Image::FillMethod::Horizontal, 1, {590, 910, 50, 100}, {48, 0, 16, 32}},
        {Image::FillMethod::Vertical, 0, {440, 910, 200, 25}, {0, 0, 64, 8}},
        {Image::FillMethod::Vertical, 1, {440, 985, 200, 25}, {0, 24, 64, 8}},
    };
    auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f);
    for (bool textured : {true, false}) {
        Image* image = AddImage(box.size(), textured ? sprite : nullptr);
        image->type = Image::Type::Filled;
        ASSERT_EQ(image->rectTransform()->GetScreenRect(), box);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "textured " << textured << " method "
                                            << static_cast<int>(c.method) << " origin " << c.origin);
            image->fillMethod = c.method;
            image->fillOrigin = c.origin;
            image->fillAmount = 0.25f;
            RecordingRenderer renderer;
            canvas->Draw(renderer);
            ASSERT_EQ(renderer.calls.size(), 1u);
            EXPECT_EQ(renderer.calls[0].kind, textured ? "texture" : "fill");
            EXPECT_EQ(renderer.calls[0].dest, c.dest);
            if (textured) {
                EXPECT_EQ(renderer.calls[0].source, c.source);
            }
            image->fillAmount = 0;
            renderer.calls.clear();
            canvas->Draw(renderer);
            EXPECT_TRUE(renderer.calls.empty());
        }
        image->gameObject()->SetActive(false);
    }
}

TEST_F(ImageTest, RadialFillSweepsFromItsOrigin) {
    Image* image = AddImage({200, 200}, nullptr);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = 2; // top
    image->fillClockwise = true;
    image->fillAmount = 0.25f;
    RecordingRenderer renderer;
    canvas->Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& fan = renderer.calls[0];
    ASSERT_EQ(fan.vertices.size(), 4u); // centre, top middle, top-right corner, right middle
    Rect box = image->rectTransform()->GetScreenRect();
    auto near = [](Vector2 a, Vector2 b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
    };
    EXPECT_TRUE(near(fan.vertices[0].position, box.center()));
    EXPECT_TRUE(near(fan.vertices[1].position, {box.center().x, box.yMax()}));
    EXPECT_TRUE(near(fan.vertices[2].position, {box.xMax(), box.yMax()}));
    EXPECT_TRUE(near(fan.vertices[3].position, {box.xMax(), box.center().y}));
    EXPECT_EQ(fan.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    image->fillAmount = 1;
    renderer.calls.clear();
    canvas->Draw(renderer);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 7u); // start, four corners, end (= start)
    image->fillAmount = 0;
    renderer.calls.clear();
    canvas->Draw(renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(ImageTest, MaterialOutputIsShownAndDrawnAgainOnlyWhenItsInputsChange) {
    // A highlight: with the keyword on, each pixel moves towards the highlight color by the strength.
    int passes = 0;
    auto shader = std::make_shared<Shader>(
        "Test/Highlight",
        std::vector<Shader::Pass>{[&passes](const Material& m, RenderTexture& target, int begin, int end) {
            passes += begin == 0;
            const Texture2D* main = m.GetTexture("_MainTex");
            Color highlight = m.GetColor("_HighlightColor");
            float strength = m.IsKeywordEnabled("HIGHLIGHT_ON") ? m.GetFloat("_Strength") : 0;
            for (int y = begin; y < end; ++y) {
                for (int x = 0; x < target.width(); ++x)
                    target.Row(y)[x] = Color32(Color::Lerp(main->GetPixel(x, y), highlight, strength));
            }
        }});
    texture->Fill(Color32{0, 0, 255, 255});
    texture->SetPixel32(0, 0, Color32{255, 0, 0, 255}); // a marker in the lower-left corner
    texture->Apply();
    Image* image = AddImage({64, 32}, Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f));
    Rect box = image->rectTransform()->GetScreenRect();
    auto draw = [&] {
        PixelRenderer renderer(Screen::width, Screen::height);
        canvas->Draw(renderer);
        return std::pair{renderer.At(static_cast<int>(box.x), static_cast<int>(box.y)),
                         renderer.At(static_cast<int>(box.center().x), static_cast<int>(box.center().y))};
    };
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    auto plain = draw();
    ASSERT_EQ(plain, std::pair(red, blue));

    auto highlight = std::make_shared<Material>(shader);
    highlight->SetColor("_HighlightColor", Color::white());
    highlight->SetFloat("_Strength", 1);
    image->material = highlight;
    EXPECT_EQ(draw(), plain); // keyword off: the shader passes the sprite through
    highlight->EnableKeyword("HIGHLIGHT_ON");
    EXPECT_EQ(draw(), std::pair(white, white));
    draw();
    EXPECT_EQ(passes, 2); // nothing changed between the last two frames
    highlight->SetFloat("_Strength", 0.5f);
    auto half = draw().second;
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.b, 255);
    // New sprite pixels show once applied.
    texture->SetPixel32(0, 0, Color32{0, 255, 0, 255});
    draw();
    EXPECT_EQ(passes, 3);
    texture->Apply();
    EXPECT_NEAR(draw().first.g, 255, 1);
    EXPECT_EQ(passes, 4);

    image->material = nullptr;
    EXPECT_EQ(draw(), std::pair(Color32{0, 255, 0, 255}, blue));
    EXPECT_EQ(passes, 4);
}

} // namespace
