#include <gtest/gtest.h>

#include <string>

#include "app/DeploymentConfig.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/JsonReader.h"
#include "menu/MainMenuController.h"
#include "services/DialogMusicSelectionController.h"
#include "services/VantrelDeeplinkHandler.h"

namespace {

TEST(DeploymentConfig, ReadsTheSixUrlsAndThePeriodAndHandsThemToTheMainMenu) {
    auto config =
        DeploymentConfig::Parse(R"({"adConfigUrl":"https://h/a.json","adDisplayConfig":"https://h/d.json",
        "categoryUrl":"https://h/c.json","dailyArtUrl":"https://h/daily.json","topPageUrl":"https://h/p.json",
        "musicListUrl":"https://h/m.json","periodReloadData":1.5,"builtOn":"20261224"})");
    ASSERT_TRUE(config) << config.error();
    MainMenuController controller;
    config->ApplyTo(controller);
    EXPECT_EQ(controller.adConfigUrl, "https://h/a.json");
    EXPECT_EQ(controller.adDisplayConfig, "https://h/d.json");
    EXPECT_EQ(controller.categoryUrl, "https://h/c.json");
    EXPECT_EQ(controller.dailyArtUrl, "https://h/daily.json");
    EXPECT_EQ(controller.topPageUrl, "https://h/p.json");
    EXPECT_EQ(controller.musicListUrl, "https://h/m.json");
    EXPECT_FLOAT_EQ(controller.periodReloadData, 1.5f);
}

TEST(DeploymentConfig, ReadsByTheDocumentRules) {
    auto marked =
        DeploymentConfig::Parse(std::string(JsonReader::UTF8_BOM) + R"({"categoryUrl":"file:///c.json"})");
    ASSERT_TRUE(marked) << marked.error();
    EXPECT_EQ(marked->categoryUrl, "file:///c.json");

    const int levels = JsonReader::MAX_DEPTH + 10;
    auto deep = DeploymentConfig::Parse(R"({"categoryUrl":"file:///c.json","x":)" + std::string(levels, '[') +
                                        std::string(levels, ']') + "}");
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().find("nests too deep"), std::string::npos) << deep.error();
}

TEST(DeploymentConfig, TheLinkValuesGoToTheHandlerWithDefaultsForTheSchemes) {
    auto config = DeploymentConfig::Parse(
        R"({"categoryUrl":"https://h/c.json","requestDeepLinkUrl":"https://h/bonus"})");
    ASSERT_TRUE(config) << config.error();
    VantrelDeeplinkHandler handler;
    config->ApplyTo(handler);
    EXPECT_EQ(handler.scheme, "tintara");
    EXPECT_EQ(handler.httpScheme, "https://tintara.example/link");
    EXPECT_EQ(handler.requestDeepLinkUrl, "https://h/bonus");
    config = DeploymentConfig::Parse(
        R"({"categoryUrl":"https://h/c.json","scheme":"colors","httpScheme":"https://h/open","requestDeepLinkUrl":""})");
    ASSERT_TRUE(config) << config.error();
    config->ApplyTo(handler);
    EXPECT_EQ(handler.scheme, "colors");
    EXPECT_EQ(handler.httpScheme, "https://h/open");
    EXPECT_FALSE(DeploymentConfig::Parse(R"({"categoryUrl":"https://h/c.json","scheme":5})"));
}

TEST(DeploymentConfig, RefusesWhatCannotBeADeployment) {
    struct Case {
        const char* text;
        bool ok;
        float period;
    };
    const Case cases[] = {
        {R"({"categoryUrl":"file:///c.json"})", true, 60}, // the period is optional
        {R"({"categoryUrl":"file:///c.json","periodReloadData":null})", true, 60},
        {R"({"categoryUrl":"file:///c.json","periodReloadData":0})", true, 0},
        {R"({"categoryUrl":"file:///c.json","periodReloadData":-5})", false, 0},
        {R"({"categoryUrl":"file:///c.json","periodReloadData":"60"})", false, 0},
        {R"({"categoryUrl":"file:///c.json","topPageUrl":7})", false, 0},
        {R"({"categoryUrl":""})", false, 0},
        {R"({"topPageUrl":"file:///p.json"})", false, 0},
        {R"(["categoryUrl"])", false, 0},
        {R"({"categoryUrl":"file:///c.json")", false, 0}, // truncated
        {"", false, 0},
    };
    for (const Case& c : cases) {
        auto config = DeploymentConfig::Parse(c.text);
        EXPECT_EQ(config.ok(), c.ok) << c.text;
        if (config && c.ok) {
            EXPECT_FLOAT_EQ(config->periodReloadData, c.period) << c.text;
        }
    }
    EXPECT_FALSE(DeploymentConfig::Load("/nonexistent/deployment.json"));
}

TEST(DeploymentConfig, ARemoteDeploymentMayNameNoLocalFiles) {
    auto remote =
        DeploymentConfig::Parse(R"({"categoryUrl":"https://h/c.json","musicListUrl":"https://h/m.json"})");
    ASSERT_TRUE(remote);
    remote->ApplyServices();
    EXPECT_EQ(DialogMusicSelectionController::musicListUrl, "https://h/m.json");
    EXPECT_FALSE(WebRequest::GetUrlPolicy().Allows("file:///etc/passwd"));
    EXPECT_TRUE(WebRequest::GetUrlPolicy().Allows("https://h/list.json"));

    auto local = DeploymentConfig::Parse(R"({"categoryUrl":"file:///catalog/c.json"})");
    ASSERT_TRUE(local);
    local->ApplyServices();
    EXPECT_TRUE(WebRequest::GetUrlPolicy().Allows("file:///catalog/list.json"));
    WebRequest::SetUrlPolicy(UrlPolicy::Local());
    DialogMusicSelectionController::musicListUrl.clear();
}

} // namespace
