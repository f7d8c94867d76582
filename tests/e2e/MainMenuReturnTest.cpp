// Whole-app runs of what a user met in the main menu: the featured pager turning by itself right
// after a cold start, a click the moment the list shows, and a list that comes back from a picture
// exactly where it was left.
#include <map>
#include <string>

#include "tests/e2e/MenuServer.h"

namespace menu_e2e {
namespace {

class MainMenuReturn : public MenuServer {};

// Screen rectangles [x, y, width, height] of the shown objects whose names start with `prefix`.
std::map<std::string, std::vector<double>> RectsOf(const Tree& tree, const std::string& prefix) {
    std::map<std::string, std::vector<double>> rects;
    tree.Walk([&](const Json& node) {
        const std::string name = node.value("name", "");
        if (name.rfind(prefix, 0) == 0 && node.value("activeInHierarchy", false) && node.contains("rect"))
            rects[name] = node["rect"].get<std::vector<double>>();
    });
    return rects;
}

// The pager waits its idle time (4 s in the scene) and then brings the next card; before a fix the
// list's first layout at its top paused it until the user scrolled once.
TEST_F(MainMenuReturn, ThePagerAdvancesByItselfAfterAColdStart) {
    auto site = NewSite("Pager");
    ASSERT_TRUE(site->Ok());
    AppRun run = site->Run("wait-for Item0\n"
                           "wait 0.2\n"
                           "dump start.json\n"
                           "wait 6\n"
                           "dump later.json\n",
                           site->Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto start = RectsOf(site->Dump("start.json"), "PageItem");
    const auto later = RectsOf(site->Dump("later.json"), "PageItem");
    ASSERT_GE(start.size(), 2u);
    ASSERT_TRUE(start.count("PageItem0") && start.count("PageItem1") && later.count("PageItem1"));
    // The second card stands where the first one stood.
    EXPECT_NEAR(later.at("PageItem1")[0], start.at("PageItem0")[0], 1.0);
}

// A click the moment the library shows is taken: the opening curtain still fades out (it reveals a
// screen that is ready) and the start-up spinner's backdrop still fades, neither eats it.
TEST_F(MainMenuReturn, AClickTheMomentTheListShowsIsTaken) {
    auto site = NewSite("Curtain");
    ASSERT_TRUE(site->Ok());
    AppRun run = site->Run("wait-for Item0\n"
                           "dump first.json\n"
                           "click btnSettings\n"
                           "wait 0.5\n"
                           "dump after.json\n",
                           site->Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Tree first = site->Dump("first.json");
    const Json* curtain = first.FindShown("PanelBlockTouch");
    ASSERT_NE(curtain, nullptr);
    const double alpha = curtain->value("alpha", 1.0);
    EXPECT_TRUE(alpha > 0 && alpha < 1) << "the click was not made while the curtain faded: " << alpha;
    EXPECT_FALSE(first.IsShown("pnlSettings"));
    EXPECT_TRUE(site->Dump("after.json").IsShown("pnlSettings")) << "the click was lost";
}

// Back from a picture the list shows the same rows at the same places: the daily list with its
// month header above the first row, and a library list scrolled down by hand (its top panel too).
TEST_F(MainMenuReturn, AListComesBackFromAPictureWhereItWasLeft) {
    struct Case {
        const char* name;
        const char* before; // script lines up to the dump "left.json"
        const char* picked; // the cell tapped after the dump
    };
    const Case cases[] = {
        {"Daily", "click btnDaily\nwait 1\n", "Item1"},
        {"ScrolledLibrary", "drag 270 800 270 500 10\nwait 1.5\n", "Item5"},
    };
    std::vector<std::function<void()>> jobs;
    for (const Case& c : cases) {
        jobs.push_back([&, c] {
            SCOPED_TRACE(c.name);
            auto site = NewSite(c.name);
            if (!site->Ok())
                return;
            // A first category long enough to scroll: the four pictures, ten times over.
            Json list = Json::parse(site->Document(FIRST_LIST));
            Json records = Json::array();
            for (int i = 0; i < 40; ++i) {
                Json record = list["dataList"][i % 4];
                record["itemID"] = 200'000 + i;
                records.push_back(record);
            }
            site->Write(FIRST_LIST, Json{{"dataList", records}}.dump());
            AppRun run = site->Run(std::string("wait-for Item0\nwait 1\n") + c.before +
                                       "dump left.json\nclick " + c.picked +
                                       "\n"
                                       // The catalog's pictures are too small to open: the
                                       // coloring scene's error, and its way back.
                                       "wait-for ErrorDialog\n"
                                       "wait 1\n"
                                       "key Back\n"
                                       "wait-for " +
                                       c.picked +
                                       "\n"
                                       "wait 1.5\n"
                                       "dump back.json\n"
                                       "screenshot back.png\n",
                                   site->Args());
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const Tree left = site->Dump("left.json");
            const Tree back = site->Dump("back.json");
            const auto cellsLeft = RectsOf(left, "Item");
            const auto cellsBack = RectsOf(back, "Item");
            ASSERT_TRUE(cellsLeft.count(c.picked));
            ASSERT_TRUE(cellsBack.count(c.picked));
            for (const auto& [name, rect] : cellsLeft) {
                if (name.find('/') != std::string::npos || !cellsBack.count(name))
                    continue;
                EXPECT_NEAR(cellsBack.at(name)[1], rect[1], 1.0) << name;
            }
            const auto panelLeft = RectsOf(left, "topPanel");
            const auto panelBack = RectsOf(back, "topPanel");
            if (panelLeft.count("topPanel") && panelBack.count("topPanel")) {
                EXPECT_NEAR(panelBack.at("topPanel")[1], panelLeft.at("topPanel")[1], 1.0);
            }
        });
    }
    RunAll(jobs, 2);
}

} // namespace
} // namespace menu_e2e
