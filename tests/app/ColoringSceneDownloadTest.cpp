#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "services/ProgressDialog.h"
#include "tests/app/ColoringSceneFixture.h"
#include "tools/testserver/TestServer.h"

namespace {

using namespace coloring_scene_test;

// A picture that arrives slowly: the progress dialog's line follows it, against the files' sizes.
TEST_F(ColoringScene, ADownloadShowsHowMuchOfThePictureHasArrivedAndOfHowMuch) {
    auto created = TestServer::Create(server.path);
    ASSERT_TRUE(created) << created.error();
    TestServer& http = **created;
    TestServer::Fault drip = TestServer::Make(TestServer::FaultKind::Drip, 4);
    drip.dripBytes = 1024;
    http.SetFault("/line.png", drip);
    auto item = Picture();
    item->imageUrl = http.GetUrl("/line.png");
    const int64_t total =
        File::ReadAllBytes(server.Path("line.png")).size() + File::ReadAllBytes(server.Path("map.gz")).size();
    const std::string whole = " of " + std::to_string((total + 1023) / 1024) + " KB";

    GlobalGameState::pickedItem = item;
    engine.sceneManager.RegisterScene(1, [this](Engine& e) { BuildColoringScene(e, &services); });
    engine.sceneManager.LoadScene(1);
    engine.RunFrame();
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil([&] {
        Text* line = DialogManager::instance->progressDialog->lbProgress;
        if (line->gameObject()->activeInHierarchy() && (shown.empty() || shown.back() != line->text))
            shown.push_back(line->text);
        return Controller()->IsLoaded() || Controller()->IsLoadFailed();
    }));
    ASSERT_TRUE(Controller()->IsLoaded());
    // "12 KB" until the server has said how much comes, then "12 of 40 KB", never going back.
    const std::regex form("([0-9]+)( of [0-9]+)? KB");
    int before = -1, ofWhole = 0;
    for (const std::string& text : shown) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, form)) << text;
        if (m[2].matched) {
            EXPECT_EQ(m[2].str() + " KB", whole) << text;
            ++ofWhole;
        }
        EXPECT_GE(std::stoi(m[1]), before) << text;
        before = std::stoi(m[1]);
    }
    EXPECT_GE(ofWhole, 2) << "the line moves as the picture arrives";
    EXPECT_FALSE(DialogManager::instance->progressDialog->lbProgress->gameObject()->activeInHierarchy());
}

} // namespace
