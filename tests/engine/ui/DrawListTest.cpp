#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/DrawList.h"

namespace {

// A frame of a few kinds of commands; each case records it again with one thing changed.
struct Frame {
    Rect a{10, 10, 20, 20}; // a texture
    Rect b{10, 60, 20, 20}; // a texture under the clip
    Rect clip{0, 50, 100, 50};
    std::string text = "hi";   // at (50, 10), 10 px type
    Vector2 corner{70, 70};    // a triangle's corner
    bool extraTexture = false; // one more texture before the clip, at (40, 30)
    bool extraClip = false;    // a clip of its own around the extra texture
    bool clipGone = false;     // the clip command replaced by no clip
};

void Record(DrawList& list, const Frame& f, const Texture2D& texture) {
    list.Clear();
    list.FillRect(Rect(0, 0, 100, 100), Color::white());
    list.DrawTexture(texture, Rect(0, 0, 2, 2), f.a, Color::white());
    if (f.extraClip)
        list.PushClip(Rect(40, 30, 10, 10));
    if (f.extraTexture)
        list.DrawTexture(texture, Rect(0, 0, 2, 2), Rect(40, 30, 10, 10), Color::white());
    if (f.extraClip)
        list.PopClip();
    if (!f.clipGone)
        list.PushClip(f.clip);
    list.DrawTexture(texture, Rect(0, 0, 2, 2), f.b, Color::white());
    if (!f.clipGone)
        list.PopClip();
    TextRun run{"font.ttf", 10, {{f.text, Rect(50, 10, 30, 10)}}};
    list.DrawText(run, Rect(50, 10, 30, 10), Color::black());
    list.DrawTriangles(
        nullptr,
        {{{60, 60}, {}, Color::white()}, {{65, 60}, {}, Color::white()}, {f.corner, {}, Color::white()}},
        {0, 1, 2});
}

TEST(DrawListChange, TellsWhichPixelsAChangeCanTouch) {
    Texture2D texture(2, 2);
    Frame base;
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        bool bounded;
        Rect area; // whole pixels, one more on each side of what changed
    };
    const std::vector<Case> cases = {
        {"a texture moved: its old and new place", [](Frame& f) { f.a.x = 40; }, true, {9, 9, 52, 22}},
        {"one under a clip: the part inside the clip",
         [](Frame& f) {
             f.b = {10, 40, 20, 20};
         },
         true,
         {9, 49, 22, 32}},
        {"a text: its box and a type size around it",
         [](Frame& f) { f.text = "ho"; },
         true,
         {39, -1, 52, 32}},
        {"a triangle: around its corners",
         [](Frame& f) {
             f.corner = {75, 90};
         },
         true,
         {59, 59, 17, 32}},
        {"a texture came: only it", [](Frame& f) { f.extraTexture = true; }, true, {39, 29, 12, 12}},
        {"the clip moved: its old and new rectangle",
         [](Frame& f) {
             f.clip = {0, 40, 100, 50};
         },
         true,
         {-1, 39, 102, 62}},
        {"a clip came: anywhere", [](Frame& f) { f.extraTexture = f.extraClip = true; }, false, {}},
        {"a clip went: anywhere", [](Frame& f) { f.clipGone = true; }, false, {}},
    };
    DrawList before, after;
    Record(before, base, texture);
    Record(after, base, texture);
    EXPECT_FALSE(after.ChangeFrom(before).any) << "the same frame";
    for (const Case& c : cases) {
        Frame changed = base;
        c.change(changed);
        Record(after, changed, texture);
        DrawList::Change change = after.ChangeFrom(before);
        EXPECT_TRUE(change.any) << c.what;
        EXPECT_EQ(change.bounded, c.bounded) << c.what;
        if (c.bounded) {
            EXPECT_EQ(change.area, c.area) << c.what;
        }
        // Going back is the same change.
        DrawList::Change back = before.ChangeFrom(after);
        EXPECT_EQ(back.bounded, c.bounded) << c.what;
        if (c.bounded) {
            EXPECT_EQ(back.area, c.area) << c.what;
        }
    }
}

TEST(DrawListChange, NewPixelsOfATextureAreAChangeWhereItIsDrawn) {
    Texture2D texture(2, 2);
    DrawList before, after;
    Record(before, Frame{}, texture);
    texture.Fill({0, 255, 0, 255});
    texture.Apply();
    Record(after, Frame{}, texture);
    DrawList::Change change = after.ChangeFrom(before);
    ASSERT_TRUE(change.bounded);
    // Both textures draw it: the one in the open and the one under the clip.
    EXPECT_EQ(change.area, Rect(9, 9, 22, 72));
}

TEST(DrawListPart, DrawsWhatTouchesThePartFromTheLastOpaqueFillOverIt) {
    Texture2D texture(2, 2);
    DrawList list;
    list.FillRect(Rect(0, 0, 100, 100), Color::white()); // under the next fill there
    list.DrawTexture(texture, Rect(0, 0, 2, 2), Rect(5, 5, 10, 10), Color::white());
    list.FillRect(Rect(0, 0, 100, 50), Color(0, 0, 1, 1));    // opaque over the part
    list.FillRect(Rect(0, 0, 100, 50), Color(1, 0, 0, 0.5f)); // translucent: not a cover
    list.DrawTexture(texture, Rect(0, 0, 2, 2), Rect(20, 20, 10, 10), Color::white());
    list.DrawTexture(texture, Rect(0, 0, 2, 2), Rect(60, 60, 10, 10), Color::white()); // outside
    RecordingRenderer drawn;
    list.ReplayPart(drawn, Rect(0, 0, 40, 40));
    std::vector<std::string> kinds;
    for (const auto& call : drawn.calls)
        kinds.push_back(call.kind + " " + std::to_string(static_cast<int>(call.dest.x)) + "," +
                        std::to_string(static_cast<int>(call.dest.y)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"fill 0,0", "fill 0,0", "texture 20,20"}));
    EXPECT_EQ(drawn.calls[0].color, Color(0, 0, 1, 1));

    RecordingRenderer whole;
    list.Replay(whole);
    EXPECT_EQ(whole.calls.size(), 6u);
}

} // namespace
