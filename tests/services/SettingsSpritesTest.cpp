#include <gtest/gtest.h>

#include "services/SettingsSprites.h"

namespace {

constexpr Color ACCENT{0.20f, 0.70f, 0.55f, 1};

Color32 At(const Sprite& sprite, float u, float v) {
    const Texture2D& t = *sprite.texture();
    return t.GetPixel32(static_cast<int>(u * static_cast<float>(t.width() - 1)),
                        static_cast<int>(v * static_cast<float>(t.height() - 1)));
}

bool HasSoftEdge(const Sprite& sprite) {
    for (Color32 p : sprite.texture()->GetPixels32()) {
        if (p.a > 16 && p.a < 240) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(SettingsSprites, TheSwitchShowsWhereItsKnobIsWithSmoothEdges) {
    SettingsSprites sprites = SettingsSprites::Create(ACCENT);
    const Color32 white{255, 255, 255, 255};
    const Color32 accent = ACCENT.ToColor32();
    // On: the knob sits at the right, the accent track shows at the left; off is the mirror in grey.
    EXPECT_EQ(At(*sprites.toggleOn, 0.75f, 0.5f), white);
    EXPECT_EQ(At(*sprites.toggleOn, 0.2f, 0.5f), accent);
    EXPECT_EQ(At(*sprites.toggleOff, 0.25f, 0.5f), white);
    Color32 offTrack = At(*sprites.toggleOff, 0.8f, 0.5f);
    EXPECT_NE(offTrack, white);
    EXPECT_NE(offTrack, accent);
    // The corners outside the pill are see-through.
    EXPECT_EQ(At(*sprites.toggleOn, 0, 0).a, 0);
    EXPECT_EQ(At(*sprites.toggleOff, 1, 1).a, 0);
    for (const auto& sprite : {sprites.toggleOn, sprites.toggleOff, sprites.circle, sprites.pattern,
                               sprites.check, sprites.card, sprites.chevron}) {
        EXPECT_TRUE(HasSoftEdge(*sprite));
    }
}

TEST(SettingsSprites, ThePlainSwatchTakesItsTintAndThePatternedOneKeepsItsStripes) {
    SettingsSprites sprites = SettingsSprites::Create(ACCENT);
    EXPECT_EQ(At(*sprites.circle, 0.5f, 0.5f), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(*sprites.circle, 0, 0).a, 0);
    // Along a line across the stripes both of the pattern's colors show.
    int dark = 0, light = 0;
    for (int i = 0; i < 40; ++i) {
        Color32 p = At(*sprites.pattern, 0.3f + 0.01f * static_cast<float>(i), 0.5f);
        (p.r < 128 ? dark : light) += 1;
    }
    EXPECT_GT(dark, 5);
    EXPECT_GT(light, 5);
    // The card keeps its rounded corners when stretched.
    EXPECT_TRUE(sprites.card->HasBorder());
    EXPECT_GE(sprites.card->border().left, SettingsSprites::CARD_RADIUS);
}
