// The main menu against content servers that misbehave: every step of the start-up chain fails in
// turn in each way a network or server fails; the app shows its error dialog where the step must
// succeed and goes on quietly where it may fail, recovers with Retry once the fault is gone, keeps no
// list it could not read, never crashes and never hangs. Then damaged category caches, thumbnails that
// do not decode, the daily filter and the top-page window across month and year ends, and a list of
// 10,000 records flung through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/MenuServer.h"

namespace menu_e2e {
namespace {

enum class Fault {
    Refused,
    NotFound,
    ServerError,
    CutTransfer,
    Html,
    TruncatedJson,
    WrongTypes,
    Empty,
    Junk,
    Stalled, // the headers, then nothing: the request's stall limit must end it
};
enum class Outcome {
    Dialog,    // the error dialog; Retry after the fault is gone brings the library
    Library,   // the step may fail quietly: the library shows, no dialog
    EmptyList, // the category's list stays empty without a message; choosing it again loads it
};

struct Step {
    const char* name;
    const char* path;
    const char* configKey; // the deployment config's key for it; none for the first category's list
    const char* wrongTypes;
    const char* empty;
};

const Step STEPS[] = {
    {"AdConfigs", AD_CONFIGS, "adConfigUrl", R"({"listAdConfig":[{"adProvider":7,"adKind":"video"}]})",
     R"({"listAdConfig":[]})"},
    {"AdDisplay", AD_DISPLAY, "adDisplayConfig", R"({"fullBeforePlay":"yes","fullAfterPlay":[]})", "{}"},
    {"Categories", CATEGORIES, "categoryUrl",
     R"({"dataList":[{"title":5,"categoryID":"one","requestUrl":[]}]})", R"({"dataList":[]})"},
    {"Daily", DAILY, "dailyArtUrl", R"({"dataList":{"itemID":7000}})", R"({"dataList":[]})"},
    {"Pages", PAGES, "topPageUrl", R"({"pages":[{"ActiveFrom":"today","ItemID":[]}]})", R"({"pages":[]})"},
    {"Music", MUSIC, "musicListUrl", R"({"dataList":[{"id":1,"url":false}]})", R"({"dataList":[]})"},
    {"FirstList", FIRST_LIST, nullptr, R"({"dataList":[{"itemID":"301","itemKind":1001}]})",
     R"({"dataList":[]})"},
};

const std::map<Fault, const char*> FAULT_NAMES{
    {Fault::Refused, "Refused"},       {Fault::NotFound, "NotFound"},
    {Fault::ServerError, "Error500"},  {Fault::CutTransfer, "CutTransfer"},
    {Fault::Html, "HtmlPage"},         {Fault::TruncatedJson, "TruncatedJson"},
    {Fault::WrongTypes, "WrongTypes"}, {Fault::Empty, "EmptyList"},
    {Fault::Junk, "Junk10MB"},         {Fault::Stalled, "Stalled"},
};

// A captive portal's answer where JSON belongs.
constexpr const char* HTML_PAGE =
    "<!doctype html><html><head><title>Sign in</title></head><body><h1>Sign in to "
    "the network</h1><form><input name=\"user\"></form></body></html>\n";

std::string Junk(size_t bytes) {
    std::string junk(bytes, '\0');
    uint32_t x = 2463534242u;
    for (char& c : junk) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    return junk;
}

bool IsNetworkFault(Fault f) {
    return f == Fault::Refused || f == Fault::NotFound || f == Fault::ServerError ||
           f == Fault::CutTransfer || f == Fault::Stalled;
}

// What the menu must do when `step` fails so. The ad documents and the music list may fail quietly,
// though a failed download of an ad document is still reported; a daily list with no pictures is a
// valid list; every other failure of the catalog is an error the user can retry.
Outcome Expected(const Step& step, Fault fault) {
    std::string name = step.name;
    if (name == "FirstList")
        return Outcome::EmptyList;
    if (name == "Music")
        return Outcome::Library;
    if (name == "AdConfigs" || name == "AdDisplay")
        return IsNetworkFault(fault) ? Outcome::Dialog : Outcome::Library;
    if (name == "Daily" && fault == Fault::Empty)
        return Outcome::Library;
    return Outcome::Dialog;
}

// Dialogs stay active while hidden: "wait-shown" waits for the error dialog to be seen and take taps.
constexpr const char* DIALOG_SCRIPT = "wait-shown ErrorDialog\n"
                                      "wait 0.5\n"
                                      "dump fault.json\n"
                                      "wait-file fixed\n"
                                      "click btnRetry\n"
                                      "wait-for Item0\n"
                                      "wait 1\n"
                                      "dump end.json\n";
constexpr const char* LIBRARY_SCRIPT = "wait-for Item0\n"
                                       "wait 1\n"
                                       "dump end.json\n";
constexpr const char* EMPTY_LIST_SCRIPT = "wait-shown Category1\n"
                                          "wait 1\n"
                                          "dump fault.json\n"
                                          "wait-file fixed\n"
                                          "click Category1\n"
                                          "wait-for Item0\n"
                                          "wait 0.5\n"
                                          "click Category0\n"
                                          "wait 0.5\n"
                                          "wait-for Item0\n"
                                          "wait 1\n"
                                          "dump end.json\n";

class MainMenuFault : public MenuServer {};

// One app run per step and fault, four at a time.
TEST_F(MainMenuFault, EveryStepOfTheStartUpChainFailsInTurn) {
    const std::string junk = Junk(10u << 20);
    std::vector<std::function<void()>> jobs;
    for (const Step& step : STEPS) {
        for (const auto& [fault, faultName] : FAULT_NAMES) {
            jobs.push_back([&, step, fault = fault, faultName = faultName] {
                std::string name = std::string(step.name) + "_" + faultName;
                SCOPED_TRACE(name);
                auto site = NewSite(name);
                if (!site->Ok())
                    return;
                TestServer& server = site->Server();
                std::string args;
                switch (fault) {
                case Fault::Refused:
                    if (step.configKey) {
                        args = site->Args([&](Json& c) { c[step.configKey] = site->LateUrl(step.path); });
                    } else {
                        std::string categories = site->Document(CATEGORIES);
                        ReplaceAll(categories, site->Url(FIRST_LIST), site->LateUrl(FIRST_LIST));
                        site->Write(CATEGORIES, categories);
                    }
                    break;
                case Fault::NotFound:
                    server.AnswerStatus(step.path, 404);
                    break;
                case Fault::ServerError:
                    server.AnswerStatus(step.path, 500);
                    break;
                case Fault::CutTransfer:
                    server.Truncate(step.path);
                    break;
                case Fault::Html:
                    server.AnswerBody(step.path, HTML_PAGE, 200, "text/html; charset=utf-8");
                    break;
                case Fault::TruncatedJson: {
                    std::string document = site->Document(step.path);
                    server.AnswerBody(step.path, document.substr(0, document.size() / 2));
                    break;
                }
                case Fault::WrongTypes:
                    server.AnswerBody(step.path, step.wrongTypes);
                    break;
                case Fault::Empty:
                    server.AnswerBody(step.path, step.empty);
                    break;
                case Fault::Junk:
                    server.AnswerBody(step.path, junk);
                    break;
                case Fault::Stalled:
                    server.Stall(step.path);
                    break;
                }
                if (args.empty())
                    args = site->Args();
                const Outcome outcome = Expected(step, fault);
                auto removeFault = [&] {
                    if (outcome == Outcome::EmptyList) {
                        // Let the failed list arrive and be dealt with before the fault goes.
                        for (int i = 0;
                             i < 500 && fault != Fault::Refused && server.GetRequestCount(step.path) == 0;
                             ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                        EXPECT_FALSE(site->HasData("data_" + std::to_string(FIRST_CATEGORY)))
                            << "a list that did not load was cached";
                    }
                    site->ExpectCachedListsParse();
                    server.ClearFaults();
                    if (fault == Fault::Refused)
                        site->ListenLate();
                };
                const char* script = outcome == Outcome::Dialog    ? DIALOG_SCRIPT
                                     : outcome == Outcome::Library ? LIBRARY_SCRIPT
                                                                   : EMPTY_LIST_SCRIPT;
                AppRun run = site->Run(script, args, removeFault);
                ASSERT_EQ(run.exitCode, 0) << run.output;
                Tree end = site->Dump("end.json");
                EXPECT_FALSE(end.IsShown("ErrorDialog"));
                EXPECT_TRUE(end.IsShown("Item0"));
                if (outcome != Outcome::Library) {
                    Tree faulty = site->Dump("fault.json");
                    std::string stepName = step.name;
                    if (outcome == Outcome::EmptyList || stepName == "Categories" || stepName == "Daily" ||
                        stepName == "Pages") {
                        EXPECT_TRUE(faulty.ShownItems().empty())
                            << "the library showed though its catalog failed";
                    }
                    if (outcome == Outcome::EmptyList) {
                        EXPECT_FALSE(faulty.IsShown("ErrorDialog")) << "a category's list fails quietly";
                        if (fault != Fault::Stalled) { // a stalled one is still loading then
                            EXPECT_TRUE(faulty.IsShown("btnRetryCategory")) << "an empty list offers a retry";
                        }
                        EXPECT_FALSE(end.IsShown("emptyCategory")) << "the list that loaded is shown alone";
                    }
                    if (fault != Fault::Refused) {
                        EXPECT_GE(server.GetRequestCount(step.path), 2) << "not fetched again";
                    }
                }
                if (fault != Fault::Refused) {
                    EXPECT_GE(server.GetRequestCount(step.path), 1) << "never asked for";
                }
                EXPECT_TRUE(site->HasData("data_" + std::to_string(FIRST_CATEGORY)));
                site->ExpectCachedListsParse();
            });
        }
    }
    RunAll(jobs);
}

// Pages that all ended yesterday, and a daily list without a picture for today to put in front: no
// page is left to show.
TEST_F(MainMenuFault, TopPagesThatAreAllFilteredOutAreAnError) {
    auto site = NewSite("PagesFilteredOut");
    ASSERT_TRUE(site->Ok());
    Json pages = Json::parse(site->Document(PAGES));
    for (auto& page : pages["pages"]) {
        page["ActiveFrom"] = 20261201;
        page["ActiveEnd"] = 20261230;
    }
    Json daily = Json::parse(site->Document(DAILY));
    Json past = Json::array();
    for (const auto& record : daily["dataList"]) {
        bool header = record.value("itemKind", 0) == GameData::ITEM_KIND_MONTH;
        if ((header && record.value("month", 0) == 12) || (!header && record.value("day", 0) == 30))
            past.push_back(record);
    }
    daily["dataList"] = past;
    site->Server().AnswerBody(PAGES, pages.dump());
    site->Server().AnswerBody(DAILY, daily.dump());
    AppRun run = site->Run(DIALOG_SCRIPT, site->Args(), [&] {
        site->ExpectCachedListsParse();
        site->Server().ClearFaults();
    });
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(site->Dump("fault.json").ShownItems().empty());
    EXPECT_FALSE(site->Dump("end.json").IsShown("ErrorDialog"));
    site->ExpectCachedListsParse();
}

// A fresh cache is read, not downloaded; a cache that cannot be read is downloaded again and
// replaced by a good one.
TEST_F(MainMenuFault, ADamagedCategoryCacheIsDownloadedAgain) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply; // none: the cache is left as it is
    };
    const std::vector<Damage> damages = {
        {"Intact", {}},
        {"NotGzip", [](const fs::path& f) { File::WriteAllText(f.string(), R"({"dataList":[]})"); }},
        {"CorruptGzip",
         [](const fs::path& f) {
             auto bytes = File::ReadAllBytes(f.string());
             for (size_t i = 12; i < bytes.size(); i += 3)
                 bytes[i] ^= 0x5A;
             File::WriteAllBytes(f.string(), bytes);
         }},
        {"CutGzip",
         [](const fs::path& f) {
             auto bytes = File::ReadAllBytes(f.string());
             bytes.resize(bytes.size() / 2);
             File::WriteAllBytes(f.string(), bytes);
         }},
        {"GzipOfJunk",
         [](const fs::path& f) { Util::WriteCompressFile(f.string(), std::string(HTML_PAGE)); }},
        {"EmptyFile", [](const fs::path& f) { File::WriteAllText(f.string(), ""); }},
    };
    std::vector<std::function<void()>> jobs;
    for (const Damage& damage : damages) {
        jobs.push_back([&] {
            SCOPED_TRACE(damage.name);
            auto site = NewSite(damage.name);
            if (!site->Ok())
                return;
            std::string args = site->Args();
            AppRun first = site->Run(LIBRARY_SCRIPT, args);
            ASSERT_EQ(first.exitCode, 0) << first.output;
            const fs::path cache = site->Data() / ("data_" + std::to_string(FIRST_CATEGORY));
            ASSERT_TRUE(fs::exists(cache));
            EXPECT_EQ(site->Server().GetRequestCount(FIRST_LIST), 1);
            if (damage.apply)
                damage.apply(cache);
            site->Server().ResetRequestCounts();
            AppRun second = site->Run(LIBRARY_SCRIPT, args);
            ASSERT_EQ(second.exitCode, 0) << second.output;
            EXPECT_EQ(site->Server().GetRequestCount(FIRST_LIST), damage.apply ? 1 : 0);
            EXPECT_TRUE(site->Dump("end.json").IsShown("Item0"));
            site->ExpectCachedListsParse();
        });
    }
    RunAll(jobs);
}

// Whether the part of an object's rectangle that is in sight (below the top panel, above the bottom
// bar) is one flat color in a screenshot: the placeholder, where a picture would show lines.
bool IsFlat(const MenuSite::Shot& shot, const Json& rect, float visibleTop, float visibleBottom) {
    float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    float top = std::max(y, visibleTop) + 4, bottom = std::min(y + h, visibleBottom) - 4;
    EXPECT_GE(bottom - top, 16) << "too little of the cell is in sight";
    Color32 first = shot.At(static_cast<int>(x + w / 2), static_cast<int>((top + bottom) / 2));
    for (int j = 0; j <= 8; ++j) {
        for (int i = 0; i <= 8; ++i) {
            int px = static_cast<int>(x + w * (0.3f + 0.05f * i)),
                py = static_cast<int>(top + (bottom - top) * j / 8);
            if (px < 0 || py < 0 || px >= shot.image.width || py >= shot.image.height)
                continue;
            Color32 c = shot.At(px, py);
            if (std::abs(c.r - first.r) > 3 || std::abs(c.g - first.g) > 3 || std::abs(c.b - first.b) > 3)
                return false;
        }
    }
    return true;
}

const Json* Descendant(const Json& node, const std::string& name) {
    for (const auto& child : Children(node)) {
        if (child.value("name", "") == name)
            return &child;
        if (const Json* found = Descendant(child, name))
            return found;
    }
    return nullptr;
}

// The first cell's thumbnail answers with something that is not an image; the second cell's is
// fine. The first keeps its placeholder and nothing is cached for it.
TEST_F(MainMenuFault, AThumbnailThatDoesNotDecodeKeepsThePlaceholderAndIsNotCached) {
    const int bad = FIRST_PICTURES[0], good = FIRST_PICTURES[1];
    const std::string junk = Junk(10u << 20);
    struct Variant {
        const char* name;
        std::function<void(MenuSite&)> apply;
    };
    const std::vector<Variant> variants = {
        {"HtmlPage",
         [&](MenuSite& s) { s.Server().AnswerBody(ThumbPath(bad), HTML_PAGE, 200, "image/png"); }},
        {"CutPng",
         [&](MenuSite& s) {
             std::string png = File::ReadAllText((s.Www() / ThumbPath(bad).substr(1)).string());
             s.Server().AnswerBody(ThumbPath(bad), png.substr(0, png.size() / 2), 200, "image/png");
         }},
        {"Junk10MB", [&](MenuSite& s) { s.Server().AnswerBody(ThumbPath(bad), junk, 200, "image/png"); }},
    };
    std::vector<std::function<void()>> jobs;
    for (const Variant& variant : variants) {
        jobs.push_back([&] {
            SCOPED_TRACE(variant.name);
            auto site = NewSite(variant.name);
            if (!site->Ok())
                return;
            variant.apply(*site);
            const std::string goodThumb = "thumb_" + std::to_string(good);
            AppRun run = site->Run("wait-for Item1\n"
                                   "dump fault.json\n"
                                   "wait-file fixed\n"
                                   "frames 3\n"
                                   "screenshot thumbs.png\n"
                                   "dump end.json\n",
                                   site->Args(), [&] {
                                       // Both answers have arrived and have been decoded, or failed to.
                                       for (int i = 0;
                                            i < 1500 && (!site->HasData(goodThumb) ||
                                                         site->Server().GetRequestCount(ThumbPath(bad)) == 0);
                                            ++i) {
                                           std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                       }
                                       std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                                   });
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(site->HasData(goodThumb));
            EXPECT_FALSE(site->HasData("thumb_" + std::to_string(bad)))
                << "a thumbnail that does not decode was cached";
            Tree end = site->Dump("end.json");
            const Json* first = end.FindShown("Item0");
            const Json* second = end.FindShown("Item1");
            ASSERT_TRUE(first && second);
            const Json* firstThumb = Descendant(*first, "imgThumb");
            const Json* secondThumb = Descendant(*second, "imgThumb");
            ASSERT_TRUE(firstThumb && secondThumb);
            const Json* topPanel = end.FindShown("topPanel");
            const Json* bottomBar = end.FindShown("pnlBottom");
            ASSERT_TRUE(topPanel && bottomBar);
            const float visibleTop =
                (*topPanel)["rect"][1].get<float>() + (*topPanel)["rect"][3].get<float>();
            const float visibleBottom = (*bottomBar)["rect"][1];
            auto shot = site->Screenshot("thumbs.png");
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(IsFlat(shot, (*firstThumb)["rect"], visibleTop, visibleBottom))
                << "the first cell shows something over its placeholder";
            EXPECT_FALSE(IsFlat(shot, (*secondThumb)["rect"], visibleTop, visibleBottom))
                << "the second cell's thumbnail is not shown";
        });
    }
    RunAll(jobs);
}

// Daily records and month headers of a test's own, reusing the catalog's picture files.
Json DailyRecord(const MenuSite& site, int id, int year, int month, int day) {
    Json record = Json::parse(site.Document(FIRST_LIST))["dataList"][0];
    record["itemID"] = id;
    record["itemKind"] = GameData::ITEM_KIND_FREE_MEDIUM;
    record["year"] = year;
    record["month"] = month;
    record["day"] = day;
    return record;
}
Json MonthHeader(int year, int month, const std::string& title) {
    return Json{{"itemID", -(year * 100 + month)},
                {"itemKind", GameData::ITEM_KIND_MONTH},
                {"year", year},
                {"month", month},
                {"title", title}};
}

// The pictures of the daily list on a given day, and the cards of the pager: today's picture leads
// the pager under its two-digit day and month name, and only the pages of that day are shown.
TEST_F(MainMenuFault, TheDailyFilterAndThePageWindowTurnWithTheMonthAndTheYear) {
    struct Day {
        const char* name;
        const char* now;
        bool november; // the test's own November/December documents rather than the catalog's
        std::vector<std::string> daily; // the daily list's cells, from the top: month titles and days
        std::set<std::string> pages;    // the pager's card titles
    };
    const std::vector<Day> days = {
        {"NewYearsEve",
         "2026/12/31 23:59:00",
         false,
         {"December 2026", "31", "30"},
         {"31\nDecember", "Last day", "Winter"}},
        {"NewYear",
         "2027/01/01 00:00:01",
         false,
         {"January 2027", "1", "December 2026", "31", "30"},
         {"01\nJanuary", "First day", "Winter"}},
        {"EndOfNovember",
         "2026/11/30 12:00:00",
         true,
         {"November 2026", "30", "29"},
         {"30\nNovember", "November"}},
        {"FirstOfDecember",
         "2026/12/01 08:00:00",
         true,
         {"December 2026", "1", "November 2026", "30", "29"},
         {"01\nDecember", "December"}},
    };
    std::vector<std::function<void()>> jobs;
    for (const Day& day : days) {
        jobs.push_back([&] {
            SCOPED_TRACE(day.name);
            auto site = NewSite(day.name);
            if (!site->Ok())
                return;
            if (day.november) {
                Json daily{{"dataList", Json::array({MonthHeader(2026, 12, "December 2026"),
                                                     DailyRecord(*site, 8001, 2026, 12, 1),
                                                     MonthHeader(2026, 11, "November 2026"),
                                                     DailyRecord(*site, 8002, 2026, 11, 30),
                                                     DailyRecord(*site, 8003, 2026, 11, 29)})}};
                site->Write(DAILY, daily.dump());
                Json pages = Json::parse(site->Document(PAGES));
                Json kept = Json::array();
                for (auto [title, from, end] : {std::tuple{"November", 20261101, 20261130},
                                                std::tuple{"December", 20261201, 20261231}}) {
                    Json page = pages["pages"][2];
                    page["Title"] = title;
                    page["ActiveFrom"] = from;
                    page["ActiveEnd"] = end;
                    kept.push_back(page);
                }
                pages["pages"] = kept;
                site->Write(PAGES, pages.dump());
            }
            AppRun run = site->Run("wait-for Item0\n"
                                   "wait 1\n"
                                   "dump library.json\n"
                                   "click btnDaily\n"
                                   "wait 1\n"
                                   "wait-for Item0\n"
                                   "wait 1\n"
                                   "dump daily.json\n",
                                   site->Args({}, day.now));
            ASSERT_EQ(run.exitCode, 0) << run.output;
            Tree library = site->Dump("library.json");
            std::set<std::string> pages;
            if (const Json* pager = library.FindShown("snapPagerController")) {
                Tree cards{Json{{"roots", Json::array({*pager})}}};
                for (const auto& title : cards.ShownTextsOf("lbTitle"))
                    pages.insert(title);
            }
            EXPECT_EQ(pages, day.pages);
            Tree daily = site->Dump("daily.json");
            std::vector<std::string> cells;
            for (int index : daily.ShownItems()) {
                auto texts = daily.ShownTextsOf("Item" + std::to_string(index));
                cells.push_back(texts.empty() ? "" : texts.front());
            }
            EXPECT_EQ(cells, day.daily);
        });
    }
    RunAll(jobs);
}

// A category of 10,000 records flung through from top to bottom: the list keeps a bounded number of
// cells whatever its length, and they follow the fling.
TEST_F(MainMenuFault, AListOfTenThousandRecordsKeepsItsCellsBounded) {
    auto site = NewSite("TenThousand");
    ASSERT_TRUE(site->Ok());
    Json list = Json::parse(site->Document(FIRST_LIST));
    Json records = Json::array();
    for (int i = 0; i < 10'000; ++i) {
        Json record = list["dataList"][i % 4];
        record["itemID"] = 100'000 + i;
        records.push_back(record);
    }
    site->Write(FIRST_LIST, Json{{"dataList", records}}.dump());
    std::string script = "wait-for Item0\nwait 0.5\n";
    for (int i = 0; i < 40; ++i)
        script += "drag 270 820 270 120 4\nframes 2\n";
    script += "wait 0.5\ndump middle.json\n";
    for (int i = 0; i < 40; ++i)
        script += "drag 270 820 270 120 4\nframes 2\n";
    script += "wait 0.5\ndump end.json\n";
    AppRun run = site->Run(script, site->Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int furthest = 0;
    for (const char* dump : {"middle.json", "end.json"}) {
        Tree tree = site->Dump(dump);
        auto shown = tree.ShownItems();
        ASSERT_FALSE(shown.empty()) << dump;
        EXPECT_LE(tree.LiveCells(), 60) << dump;
        EXPECT_GT(*shown.begin(), furthest) << dump << ": the list did not move on";
        furthest = *shown.rbegin();
    }
}

} // namespace
} // namespace menu_e2e

namespace menu_e2e {
namespace {

// A clock that is not a local time "yyyy/MM/dd HH:mm:ss" is a usage error, not a run on some other day.
TEST(MainMenuClock, ATimeThatIsNotOneIsRefused) {
    for (const char* now :
         {"2026-12-31 12:00:00", "2026/02/30 12:00:00", "2026/12/31", "2026/12/31 24:00:00", "",
          "2999/01/01 00:00:00", "1600/06/01 00:00:00"}) {
        std::string command = std::string("'") + TINTARA_APP + "' --headless --now '" + now + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << now;
        EXPECT_NE(output.find("--now"), std::string::npos) << output;
    }
}

} // namespace
} // namespace menu_e2e
