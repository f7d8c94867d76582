// The pack screen as the main menu builds it, against the test content server: opening a pack
// (its header and list, or the header alone when the list fails), the picture tap, and closing,
// after which nothing of the pack is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/PackScreen.h"
#include "catalog/GlobalGameState.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "menu/PackController.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/OverlayBuilder.h"
#include "services/PanelContinueController.h"
#include "services/ProgressDialog.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/testserver/TestServer.h"

namespace {

// Writes the JSON the server hands out: {{1, 1001}, {2, 1006}} becomes
// {"dataList":[{"itemID":1,"itemKind":1001},{"itemID":2,"itemKind":1006}]}. No records give an
// empty list.
std::string List(std::initializer_list<std::pair<int, int>> records) {
    std::string text = "{\"dataList\":[";
    bool first = true;
    for (auto [id, kind] : records) {
        text += (first ? "" : ",") + std::string("{\"itemID\":") + std::to_string(id) +
                ",\"itemKind\":" + std::to_string(kind) + "}";
        first = false;
    }
    return text + "]}";
}

// Sets up a canvas with the pack screen, the continue panel and the dialogs, and a local server
// that serves the pack's list from a temporary folder. Open and Close drive the screen through
// whole transitions by running frames until its state says it is done, so the tests see settled
// states. A failed ASSERT inside these helpers leaves only the helper, not the test that called
// it.
class PackScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        Application::persistentDataPath = data.path;
        auto created = TestServer::Create(site.path);
        ASSERT_TRUE(created.ok());
        server = std::move(created.value());
        // IDs run from 1 while cells count from 0, so cell 2 shows picture 3.
        File::WriteAllText(site.Path("pack.json"), List({{1, 1001}, {2, 1006}, {3, 1001}, {4, 1002}}));
        root = engine.CreateRoot("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        // Requests make progress when they are pumped, here once a frame ahead of the updates;
        // without this hook Open would wait in vain for the list.
        engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        pack = BuildPackScreen(*root, nullptr);
        BuildPanelContinue(*root, [this] { ++played; });
        dialogs = BuildDialogLayer(*root);
        engine.RunFrame();
        packRecord = std::make_shared<GameData>();
        packRecord->itemID = 9001;
        packRecord->itemKind = GameData::ITEM_KIND_PACK;
        packRecord->title = "Calm Circles";
        packRecord->subTitle = "Six mandalas";
        packRecord->description = "Slow, round patterns.";
        packRecord->childUrl = server->GetUrl("/pack.json");
    }
    // Stops the server while the engine and the served folder still exist.
    void TearDown() override { server.reset(); }

    // Frames (with real time for the server) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, int frames = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // With a sleep of at least 1 ms each, 2000 frames allow two seconds or more.
        for (int i = 0; i < frames; ++i) {
            if (condition())
                return true;
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last frame may have made it true.
        return condition();
    }
    bool ProgressShown() const {
        const auto& open = dialogs->GetOpenDialogs();
        return std::find(open.begin(), open.end(), dialogs->progressDialog->gameObject()) != open.end();
    }
    GameObject* Cell(int index) const {
        return UiFind::FindObject(engine, "PackItem" + std::to_string(index));
    }
    void Open() {
        pack->OpenNewPack(packRecord);
        // Both parts are needed: the pack can be showing while its list is still loading.
        ASSERT_TRUE(RunUntil([this] { return pack->IsPackShow() && !ProgressShown(); }));
        engine.RunFrames(30); // the opening animation
    }
    void Close() {
        pack->OnButtonBackClicked();
        // Going back starts an animation, and the pack counts as closed only once the animator's
        // state is idle again.
        ASSERT_TRUE(RunUntil([this] {
            return pack->animator->GetInteger(PackController::PACK_STATE_KEY) ==
                   PackController::PACK_STATE_IDLE;
        }));
        engine.RunFrame();
    }

    // Members are destroyed in reverse order, so both folders outlive the server and the engine.
    TempFolder data;
    TempFolder site;
    std::unique_ptr<TestServer> server;
    Engine engine;
    GameObject* root = nullptr;
    PackController* pack = nullptr;
    DialogManager* dialogs = nullptr;
    std::shared_ptr<GameData> packRecord;
    int played = 0;
};

} // namespace

TEST_F(PackScreenTest, OpensWithItsHeaderAndPicturesAndClosesToNothing) {
    Open();
    EXPECT_EQ(PackController::uniqueInstance, pack);
    EXPECT_EQ(pack->lbTitle->text, "Calm Circles");
    EXPECT_EQ(pack->lbTopTitle->text, "Calm Circles");
    EXPECT_EQ(pack->lbSubTitle->text, "Six mandalas");
    EXPECT_EQ(pack->lbDescription->text, "Slow, round patterns.");
    const int header = static_cast<int>(pack->pnlPreview->rect().height);
    // The header grows with its description: a text 100 units high gives 100 + 638 + 64 = 802.
    // Both sides are cut to whole units before they are compared.
    EXPECT_EQ(header, static_cast<int>(pack->lbDescription->preferredHeight() + 638 + 64));
    EXPECT_EQ(pack->paddingTop, header + pack->verticalSpacing);
    ASSERT_EQ(pack->packList->listItemPositions.size(), 4u);
    // Positions go down from zero, so the first cell starts at minus the padding, just below the
    // header.
    EXPECT_EQ(pack->packList->listItemPositions[0].top(), -static_cast<float>(pack->paddingTop));
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(Cell(i), nullptr) << i;

    Close();
    EXPECT_FALSE(pack->IsPackShow());
    EXPECT_TRUE(pack->packList->listItemPositions.empty());
    EXPECT_EQ(Cell(0), nullptr);
    EXPECT_EQ(pack->imgBanner->sprite, nullptr);
    EXPECT_TRUE(pack->pnlPreview->gameObject()->activeInHierarchy()) << "the header stays for the next pack";
}

TEST_F(PackScreenTest, AListThatCannotBeReadLeavesTheHeaderAlone) {
    // The first two fail in the transfer; the third arrives with status 200 and fails only when
    // its text is read as a list.
    const std::vector<std::pair<const char*, TestServer::Fault>> faults{
        {"server error", TestServer::Make(TestServer::FaultKind::Status, 0, 500)},
        {"cut transfer", TestServer::Make(TestServer::FaultKind::Truncate)},
        {"not a list",
         [] {
             auto f = TestServer::Make(TestServer::FaultKind::Body, 0, 200);
             f.body = "<html>maintenance</html>";
             return f;
         }()},
    };
    for (const auto& [what, fault] : faults) {
        SCOPED_TRACE(what);
        server->SetFault("/pack.json", fault);
        // The same wait as for a good list: the pack must still show and the progress dialog must
        // still go away.
        Open();
        EXPECT_FALSE(ProgressShown());
        EXPECT_TRUE(pack->packList->listItemPositions.empty());
        EXPECT_EQ(Cell(0), nullptr);
        // The content is exactly as high as the header, with no space kept for missing cells.
        EXPECT_FLOAT_EQ(pack->content->rect().height, pack->pnlPreview->rect().height);
        // Closed again, so the next fault meets a newly opened pack.
        Close();
    }
}

TEST_F(PackScreenTest, APictureWithSavedWorkOffersToContinue) {
    Open();
    // The content is not a picture: a file at this path is enough for the work to count as saved.
    File::WriteAllText(data.Path(GameData::GetFinishedWork(3)), "saved");
    pack->OnItemSelected(Cell(2));
    engine.RunFrames(2);
    // Fatal, because the next line reads the picked item.
    ASSERT_NE(GlobalGameState::pickedItem, nullptr);
    EXPECT_EQ(GlobalGameState::pickedItem->itemID, 3);
    // Stays 0 here even though the tapped cell is number 2.
    EXPECT_EQ(GlobalGameState::selectedGameItemIndex, 0);
    EXPECT_TRUE(PanelContinueController::instance->IsPanelContinueVisible());
}

TEST_F(PackScreenTest, TheBackKeyClosesAnOpenPack) {
    // With no pack open the key is not taken, and the return value says so.
    EXPECT_FALSE(pack->HandleBack());
    Open();
    EXPECT_TRUE(pack->HandleBack());
    // HandleBack returns before the closing is over, so frames have to run until the animator is
    // idle.
    ASSERT_TRUE(RunUntil([this] {
        return pack->animator->GetInteger(PackController::PACK_STATE_KEY) == PackController::PACK_STATE_IDLE;
    }));
}
