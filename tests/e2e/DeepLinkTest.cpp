// Links that open the app, end to end against the test content server: a link on the command line
// once the main menu is up, a link a second copy of the program hands to the running one through
// the link socket, and the automation command, also while a picture is being colored.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "tests/e2e/MenuServer.h"

namespace menu_e2e {
namespace {

const std::string SUCCESS_START = "Congratulation!";
const std::string CLAIMED = "Oops... This bonus has claimed!!!";
constexpr const char* BONUS = "/bonus/summer.json";

class DeepLink : public MenuServer {
protected:
    std::unique_ptr<MenuSite> Site(const std::string& name) {
        auto site = NewSite(name);
        // The bonus file holds the first category's first two pictures.
        Json list = Json::parse(site->Document(FIRST_LIST));
        Json bonus = {{"dataList", Json::array({list["dataList"][0], list["dataList"][1]})}};
        fs::create_directories(site->Www() / "bonus");
        site->Write(BONUS, bonus.dump());
        return site;
    }
    static std::string ToastText(const MenuSite& site, const std::string& dump) {
        std::string all;
        for (const auto& text : site.Dump(dump).ShownTextsOf("ToastDialog"))
            all += text;
        return all;
    }
    static std::string Claimed(const MenuSite& site) {
        fs::path file = site.Data() / "cache_link_id";
        return fs::exists(file) ? File::ReadAllText(file.string()) : "<none>";
    }
    static std::vector<int> BonusIds(const MenuSite& site) {
        std::vector<int> ids;
        Json bonus = Json::parse(File::ReadAllText((site.Data() / "bonus.json").string()));
        for (const auto& record : bonus["dataList"])
            ids.push_back(record.value("itemID", 0));
        return ids;
    }
};

const char* TOAST_SCRIPT = R"(wait-for Item0
wait-for ToastDialog
wait 0.3
dump toast.json
)";

} // namespace

TEST_F(DeepLink, ALinkOnTheCommandLineIsClaimedOnceTheMenuIsUpAndOnlyOnce) {
    auto site = Site("CommandLine");
    ASSERT_TRUE(site->Ok());
    AppRun run = site->Run(TOAST_SCRIPT, site->Args() + " 'tintara://summer?id=5'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ToastText(*site, "toast.json").rfind(SUCCESS_START, 0), 0u) << ToastText(*site, "toast.json");
    EXPECT_EQ(Claimed(*site), "5");
    EXPECT_EQ(BonusIds(*site), (std::vector<int>{FIRST_PICTURES[0], FIRST_PICTURES[1]}));

    // The same link again: refused without asking the server.
    run = site->Run(TOAST_SCRIPT, site->Args() + " 'tintara://summer?id=5'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ToastText(*site, "toast.json"), CLAIMED);
    EXPECT_EQ(site->Server().GetRequestCount(BONUS), 1);
    EXPECT_EQ(BonusIds(*site).size(), 2u);
}

TEST_F(DeepLink, TheAutomationCommandReachesTheHandlerWhileAPictureIsColored) {
    auto site = Site("Automation");
    ASSERT_TRUE(site->Ok());
    // Web links live under the app's own site (the deployment's default prefix).
    const std::string web = "https://tintara.example/link/any?id=8&bonus=summer";
    const std::string script =
        "wait-for Item0\n"
        "deeplink tintara://summer?id=abc\n"
        "deeplink https://tintara.example/link?id=9\n"
        "wait 1\n"
        "click Item0\n"
        // The menu's small test pictures do not open; the coloring scene is up all the same.
        "wait-for buttonUndo\n"
        "deeplink tintara://summer?id=6\n"
        "wait-for ToastDialog\n"
        "wait 0.3\n"
        "dump first.json\n"
        "wait 3\n"
        "deeplink " +
        web +
        "\n"
        "wait-for ToastDialog\n"
        "wait 0.3\n"
        "dump second.json\n";
    AppRun run = site->Run(script, site->Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(site->Dump("first.json").IsShown("buttonUndo"));
    EXPECT_FALSE(site->Dump("first.json").IsShown("MainMenu"));
    EXPECT_EQ(ToastText(*site, "first.json").rfind(SUCCESS_START, 0), 0u);
    EXPECT_EQ(ToastText(*site, "second.json").rfind(SUCCESS_START, 0), 0u);
    // The ignored links asked for nothing; the two claims, newest first.
    EXPECT_EQ(site->Server().GetRequestCount(BONUS), 2);
    EXPECT_EQ(Claimed(*site), "8,6");
    EXPECT_EQ(BonusIds(*site).size(), 4u);
}

TEST_F(DeepLink, ASecondCopyHandsItsLinkToTheRunningAppAndEnds) {
    auto site = Site("HandOver");
    ASSERT_TRUE(site->Ok());
    // A runtime folder of the test's own (short: socket paths are limited to about 100 bytes).
    char runtime[] = "/tmp/tintara-rt-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    site->environment += std::string(" XDG_RUNTIME_DIR='") + runtime + "'";
    const char* script = R"(wait-for Item0
dump fault.json
wait-file fixed
wait-for ToastDialog
wait 0.3
dump toast.json
)";
    int secondExit = -1;
    double secondSeconds = 0;
    AppRun run = site->Run(script, site->Args(), [&] {
        const std::string command = site->environment + " timeout -k 2 30 '" + TINTARA_APP +
                                    "' --headless --data '" + site->Data().string() +
                                    "' 'tintara://summer?id=11' >/dev/null 2>&1";
        auto start = std::chrono::steady_clock::now();
        int status = system(command.c_str());
        secondSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        secondExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    fs::remove_all(runtime);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(secondExit, 0);
    EXPECT_LT(secondSeconds, 10) << "the second copy ran instead of handing over";
    EXPECT_EQ(ToastText(*site, "toast.json").rfind(SUCCESS_START, 0), 0u);
    EXPECT_EQ(Claimed(*site), "11");
}

} // namespace menu_e2e
