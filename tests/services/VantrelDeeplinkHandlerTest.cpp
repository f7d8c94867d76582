// The deep-link handler against the test content server: claims, the claimed-links file, the bonus
// list, the toasts, and the faults of the network and of the bonus file.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/LinkSource.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "services/VantrelDeeplinkHandler.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/testserver/TestServer.h"
#include "view/GlobalConstant.h"

namespace {

const std::string CLAIMED = GlobalConstant::ERROR_BONUS_HAS_CLAIMED;
const std::string NETWORK = GlobalConstant::ERROR_NETWORK;
const std::string SUCCESS = GlobalConstant::ERROR_CLAIMED_BONUS_SUCCESS;

std::string ListOf(std::initializer_list<int> ids) {
    std::string text = "{\"dataList\":[";
    bool first = true;
    for (int id : ids) {
        text += (first ? "" : ",") + std::string("{\"itemID\":") + std::to_string(id) + ",\"itemKind\":1001}";
        first = false;
    }
    return text + "]}";
}

class FakeLinks : public LinkSource {
public:
    std::deque<std::string> waiting;
    std::optional<std::string> PollLink() override {
        if (waiting.empty())
            return std::nullopt;
        std::string link = waiting.front();
        waiting.pop_front();
        return link;
    }
};

class DeeplinkHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::persistentDataPath = data.path;
        GlobalData::ClearStores();
        GlobalData::localBonusDataList = std::make_shared<GameDataList>();
        auto created = TestServer::Create(site.path);
        ASSERT_TRUE(created.ok());
        server = std::move(created.value());
        File::WriteAllText(site.Path("summer.json"), ListOf({501, 502}));
        engine = std::make_unique<Engine>();
        engine->AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        handler = engine->CreateRoot("Links")->AddComponent<VantrelDeeplinkHandler>();
        handler->scheme = "tintara";
        handler->httpScheme = "https://tintara.example/link";
        handler->requestDeepLinkUrl = server->GetUrl("/");
        handler->showToast = [this](const std::string& message) { toasts.push_back(message); };
        handler->linkSource = &links;
        engine->RunFrame();
    }
    void TearDown() override {
        engine.reset();
        server.reset();
        GlobalData::ClearStores();
    }

    // Frames until no link is being handled (the requests take real time).
    void Settle() {
        engine->RunFrame();
        for (int i = 0; i < 3000 && (handler->GetLinksInFlight() > 0 || !links.waiting.empty()); ++i) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(handler->GetLinksInFlight(), 0);
    }
    void Open(const std::string& link) {
        handler->OnDeepLinkURLOpened(link);
        Settle();
    }
    std::vector<int> BonusIds() const {
        std::vector<int> ids;
        for (const auto& record : GlobalData::localBonusDataList->dataList)
            ids.push_back(record->itemID);
        return ids;
    }
    std::string ClaimedFile() const {
        return File::Exists(data.Path("cache_link_id")) ? File::ReadAllText(data.Path("cache_link_id"))
                                                        : "<none>";
    }

    TempFolder data;
    TempFolder site;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Engine> engine;
    VantrelDeeplinkHandler* handler = nullptr;
    FakeLinks links;
    std::vector<std::string> toasts;
};

} // namespace

TEST_F(DeeplinkHandlerTest, SummerFiveIsClaimedOnceAndTheSecondTimeSendsNoRequest) {
    Open("tintara://summer?id=5");
    EXPECT_EQ(server->GetRequestCount("/summer.json"), 1);
    EXPECT_EQ(toasts, std::vector<std::string>{SUCCESS});
    EXPECT_EQ(BonusIds(), (std::vector<int>{501, 502}));
    EXPECT_EQ(ClaimedFile(), "5");
    // Stored for the next start too.
    auto stored = File::ReadAllText(data.Path(GlobalData::BONUS_FILE));
    EXPECT_NE(stored.find("501"), std::string::npos);

    Open("tintara://summer?id=5");
    EXPECT_EQ(server->GetRequestCount("/summer.json"), 1);
    EXPECT_EQ(toasts.back(), CLAIMED);
    EXPECT_EQ(BonusIds().size(), 2u);
}

TEST_F(DeeplinkHandlerTest, ClaimsThreeThenSevenPutTheNewestFirst) {
    File::WriteAllText(site.Path("autumn.json"), ListOf({701, 702}));
    Open("tintara://summer?id=3");
    Open("https://tintara.example/link/x?id=7&bonus=autumn");
    EXPECT_EQ(ClaimedFile(), "7,3");
    EXPECT_EQ(BonusIds(), (std::vector<int>{701, 702, 501, 502}));
    EXPECT_EQ(toasts, (std::vector<std::string>{SUCCESS, SUCCESS}));
}

TEST_F(DeeplinkHandlerTest, IgnoredLinksShowNothingAndAskForNothing) {
    for (const char* link :
         {"https://tintara.example/link?id=5", "tintara://summer?id=abc", "tintara://summer",
          "mailto:someone", "tintara://../summer?id=5", "tintara://summer%2F..?id=5"}) {
        Open(link);
    }
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(server->GetRequestCount("/summer.json"), 0);
    EXPECT_EQ(ClaimedFile(), "<none>");
}

TEST_F(DeeplinkHandlerTest, BonusFilesWithoutPicturesAreNotClaimed) {
    const std::vector<std::pair<const char*, std::string>> bodies{
        {"empty list", R"({"dataList":[]})"},
        {"empty file", ""},
        {"not a list", R"({"dataList":5})"},
        {"an array", "[1,2]"},
        {"an HTML error page", "<html><body>Service unavailable</body></html>"},
    };
    for (const auto& [what, body] : bodies) {
        SCOPED_TRACE(what);
        toasts.clear();
        server->AnswerBody("/summer.json", body, 200, "text/html");
        Open("tintara://summer?id=5");
        EXPECT_EQ(toasts, std::vector<std::string>{NETWORK});
        EXPECT_EQ(ClaimedFile(), "<none>");
        EXPECT_TRUE(BonusIds().empty());
    }
    // The link still works once the file is right.
    server->ClearFaults();
    Open("tintara://summer?id=5");
    EXPECT_EQ(toasts.back(), SUCCESS);
}

TEST_F(DeeplinkHandlerTest, NetworkFaultsToastAndLeaveTheLinkClaimable) {
    const std::vector<std::pair<const char*, TestServer::Fault>> faults{
        {"HTTP error page", TestServer::Make(TestServer::FaultKind::Status, 0, 503)},
        {"connection closed mid-answer", TestServer::Make(TestServer::FaultKind::Truncate)},
        {"connection closed", TestServer::Make(TestServer::FaultKind::Close)},
    };
    for (const auto& [what, fault] : faults) {
        SCOPED_TRACE(what);
        toasts.clear();
        server->SetFault("/summer.json", fault);
        Open("tintara://summer?id=5");
        EXPECT_EQ(toasts, std::vector<std::string>{NETWORK});
        EXPECT_EQ(ClaimedFile(), "<none>");
    }
    toasts.clear();
    server->ClearFaults();
    handler->isNetworkReachable = [] { return false; };
    Open("tintara://summer?id=5");
    EXPECT_EQ(toasts, std::vector<std::string>{NETWORK});
    EXPECT_EQ(server->GetRequestCount("/summer.json"), 3);
}

TEST_F(DeeplinkHandlerTest, AHugeBonusFileIsNotRead) {
    std::string huge = "{\"dataList\":[" + std::string(VantrelDeeplinkHandler::MAX_BONUS_BYTES, ' ') + "]}";
    File::WriteAllText(site.Path("summer.json"), huge);
    Open("tintara://summer?id=5");
    EXPECT_EQ(toasts, std::vector<std::string>{NETWORK});
    EXPECT_EQ(ClaimedFile(), "<none>");
}

TEST_F(DeeplinkHandlerTest, TwoLinksWithTheSameIdAtOnceClaimItOnce) {
    server->Delay("/summer.json", 200);
    handler->OnDeepLinkURLOpened("tintara://summer?id=5");
    handler->OnDeepLinkURLOpened("https://tintara.example/link?bonus=summer&id=5");
    Settle();
    EXPECT_EQ(server->GetRequestCount("/summer.json"), 1);
    EXPECT_EQ(BonusIds(), (std::vector<int>{501, 502}));
    EXPECT_EQ(ClaimedFile(), "5");
    EXPECT_EQ(toasts, (std::vector<std::string>{SUCCESS, CLAIMED}));
}

TEST_F(DeeplinkHandlerTest, LinksFromTheSourceWaitForTheStoresAndAFloodIsTakenFewAtATime) {
    GlobalData::localBonusDataList.reset();
    File::WriteAllText(data.Path(GlobalData::BONUS_FILE), ListOf({900}));
    links.waiting.push_back("tintara://summer?id=5");
    for (int i = 0; i < 20; ++i)
        links.waiting.push_back("tintara://nothing?id=" + std::to_string(100 + i));
    engine->RunFrames(3);
    EXPECT_EQ(links.waiting.size(), 21u) << "no link before the stores are loaded";

    GlobalData::InitGlobalData();
    engine->RunFrame();
    EXPECT_EQ(handler->GetLinksInFlight(), VantrelDeeplinkHandler::MAX_LINKS_IN_FLIGHT);
    EXPECT_EQ(links.waiting.size(), 21u - VantrelDeeplinkHandler::MAX_LINKS_IN_FLIGHT);
    Settle();
    // The claim went in front of the stored bonus pictures, which were kept.
    EXPECT_EQ(BonusIds(), (std::vector<int>{501, 502, 900}));
    EXPECT_EQ(ClaimedFile(), "5");
}
