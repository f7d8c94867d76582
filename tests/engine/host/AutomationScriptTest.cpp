#include <gtest/gtest.h>

#include "engine/host/AutomationScript.h"

namespace {

using K = AutomationCommandKind;

TEST(AutomationScript, ReadsEveryCommandWithItsArguments) {
    auto script = AutomationScript::Parse("# a comment\n"
                                          "\n"
                                          "wait 0.5\r\n"
                                          "frames 3   # trailing comment\n"
                                          "tap 10 20\n"
                                          "drag 1 2 3 4\n"
                                          "pinch 100 200 50 150 8\n"
                                          "wheel 5 6 -2\n"
                                          "click Canvas/Palette/Swatch 1\n"
                                          "expect-text Status \"Filled # 2\\nareas\"\n"
                                          "expect-text Title Hello world\n"
                                          "screenshot shots/a.png\n"
                                          "pause\n"
                                          "quit\n");
    ASSERT_TRUE(script) << script.error();
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(c[0].numbers[0], 0.5f);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].numbers, std::vector<float>{3});
    EXPECT_EQ(c[2].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(c[3].numbers.size(), 4u);
    EXPECT_EQ(c[4].numbers, (std::vector<float>{100, 200, 50, 150, 8}));
    EXPECT_EQ(c[5].numbers[2], -2);
    EXPECT_EQ(c[6].name, "Canvas/Palette/Swatch 1");
    EXPECT_EQ(c[7].name, "Status");
    EXPECT_EQ(c[7].text, "Filled # 2\nareas");
    EXPECT_EQ(c[8].text, "Hello world");
    EXPECT_EQ(c[9].name, "shots/a.png");
    EXPECT_EQ(c[11].kind, K::Quit);
}

TEST(AutomationScript, TouchCommandsCarryTheFingerAndItsPoint) {
    auto script = AutomationScript::Parse("touch-down 3 10 20\ntouch-move 3 11.5 21\ntouch-up 0 12 22\n");
    ASSERT_TRUE(script) << script.error();
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, K::TouchDown);
    EXPECT_EQ(c[1].kind, K::TouchMove);
    EXPECT_EQ(c[2].kind, K::TouchUp);
    EXPECT_EQ(c[1].numbers, (std::vector<float>{3, 11.5f, 21}));
}

TEST(AutomationScript, RejectsBadLinesNamingTheLine) {
    const char* bad[] = {
        "jump 1 2",           // unknown command
        "tap 10",             // too few numbers
        "tap 10 20 30",       // too many
        "tap ten 20",         // not a number
        "wait -1",            // negative time
        "frames 1.5",         // not whole
        "drag 0 0 1 1 0",     // zero frames
        "pinch 0 0 -5 10",    // negative distance
        "click",              // no name
        "expect-text Status", // no text
        "screenshot shot.jpg",
        "expect-text Status \"unterminated",
        "wait nan",
        "drag 0 0 1 1 1e30", // more gesture frames than the runner can queue
        "pinch 0 0 5 10 100001",
        "wait 1e30", // would never end
        "frames 1e30",
        "touch-down 1 10",      // no Y
        "touch-down 1.5 10 10", // finger ids are whole
        "touch-move -1 10 10",
        "touch-up 256 10 10",
        "click-if",          // no name
        "monkey",            // no time
        "monkey 0",          // no time either
        "monkey 10 1.5",     // seeds are whole
        "monkey 10 1 2 3 4", // too many
    };
    for (const char* line : bad) {
        auto script = AutomationScript::Parse(std::string("frames 1\n") + line + "\n");
        ASSERT_FALSE(script) << line;
        EXPECT_NE(script.error().find("line 2"), std::string::npos) << script.error();
    }
}

} // namespace

TEST(AutomationScript, ReadsKeysAndFrameStatistics) {
    auto script =
        AutomationScript::Parse("key Escape\nkey Z ctrl\nkey Back\nstats perf/frames.json\nstats-reset\n");
    ASSERT_TRUE(script) << script.error();
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, K::Key);
    EXPECT_EQ(c[0].key, KeyCode::Escape);
    EXPECT_FALSE(c[0].control);
    EXPECT_EQ(c[1].key, KeyCode::Z);
    EXPECT_TRUE(c[1].control);
    EXPECT_EQ(c[2].key, KeyCode::Back);
    EXPECT_EQ(c[3].kind, K::Stats);
    EXPECT_EQ(c[3].name, "perf/frames.json");
    EXPECT_EQ(c[4].kind, K::StatsReset);

    for (const char* line :
         {"key", "key Space", "key Z shift", "key Z ctrl ctrl", "stats", "stats-reset now"}) {
        auto bad = AutomationScript::Parse(std::string("frames 1\n") + line + "\n");
        ASSERT_FALSE(bad) << line;
        EXPECT_NE(bad.error().find("line 2"), std::string::npos) << bad.error();
    }
}

TEST(AutomationScript, ReadsTextFieldKeysAndTypedText) {
    auto script = AutomationScript::Parse("key Home shift\nkey Left ctrl shift\nkey V ctrl\nkey Backspace\n"
                                          "type \"/tmp/my pictures\"\ntype a b\n");
    ASSERT_TRUE(script) << script.error();
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].key, KeyCode::Home);
    EXPECT_TRUE(c[0].shift);
    EXPECT_FALSE(c[0].control);
    EXPECT_TRUE(c[1].shift && c[1].control);
    EXPECT_EQ(c[2].key, KeyCode::V);
    EXPECT_TRUE(c[2].control);
    EXPECT_EQ(c[3].key, KeyCode::Backspace);
    EXPECT_EQ(c[4].kind, K::Type);
    EXPECT_EQ(c[4].text, "/tmp/my pictures");
    EXPECT_EQ(c[5].text, "a b");
    for (const char* line : {"type", "key Home shift shift", "key Backspace shift", "key End ctrl ctrl"}) {
        auto bad = AutomationScript::Parse(std::string("frames 1\n") + line + "\n");
        ASSERT_FALSE(bad) << line;
        EXPECT_NE(bad.error().find("line 2"), std::string::npos) << bad.error();
    }
}

// A device or pipe reports size 0 and never ends; the read stops at the cap with a clear error.
TEST(AutomationScript, LoadStopsAtTheSizeCap) {
    auto script = AutomationScript::Load("/dev/zero");
    ASSERT_FALSE(script);
    EXPECT_NE(
        script.error().find("larger than " + std::to_string(AutomationScript::MAX_SCRIPT_BYTES) + " bytes"),
        std::string::npos)
        << script.error();
}
