// Every download the app makes after start-up, under every way a network or a server fails: a
// category's picture list, thumbnails, line art, wall maps, region maps, songs, pack lists, bonus
// files and achievement images, each refused, answered 404 and 500, answered with a web page, cut,
// stalled, dripped, flooded, looped through redirects, and (where the body is JSON) answered with
// the wrong types. Each case is one app run that must end in time, show what the app shows for that
// request (its error dialog, a toast, or nothing), keep nothing unreadable in the data folder, and
// succeed through the retry path or the next open once the fault is gone. The table of what was
// seen is printed at the end and written to the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "coloring/WallSet.h"
#include "tests/e2e/MenuServer.h"
#include "view/GlobalConstant.h"

namespace menu_e2e {
namespace {

// Three 2048 px pictures (the coloring scene opens only those), the second with numbered regions;
// a pack of the third at the end of the first category; one downloadable song; one bonus file; the
// achievement images.
constexpr const char* MATRIX_MANIFEST = R"({
 "pictures":[
  {"id":401,"generator":"mandala","seed":5,"kind":"medium"},
  {"id":402,"generator":"stained-glass","seed":6,"kind":"medium","regions":true},
  {"id":403,"generator":"mandala","seed":7,"kind":"medium"}
 ],
 "categories":[
  {"id":1,"title":"First","pictures":[401,402],"packs":[900]},
  {"id":2,"title":"Second","pictures":[403]}
 ],
 "packs":[{"id":900,"title":"Pack","subTitle":"One picture","description":"A pack.","cover":403,"pictures":[403]}],
 "daily":{"firstId":7100,"generators":["mandala"],"pastDays":0,"aheadDays":0},
 "pages":[{"picture":403,"title":"Page","subTitle":"Always","action":"PLAY","fromDays":-40,"toDays":40}],
 "songs":[{"id":"song_test","title":"Test tune","subTitle":"Short","seed":2,"seconds":3}],
 "bonus":[{"name":"gift","pictures":[401]}],
 "achievements":{"unfinished":401,"finished":402}
})";

enum class Fault { Refused, NotFound, Error500, Html, Cut, Stall, Drip, Huge, RedirectLoop, WrongTypes };
const std::vector<std::pair<Fault, const char*>> FAULTS{
    {Fault::Refused, "refused"},
    {Fault::NotFound, "404"},
    {Fault::Error500, "500"},
    {Fault::Html, "html 200"},
    {Fault::Cut, "cut"},
    {Fault::Stall, "stall"},
    {Fault::Drip, "drip"},
    {Fault::Huge, "70 MB"},
    {Fault::RedirectLoop, "redirect loop"},
    {Fault::WrongTypes, "wrong types"},
};

// What the user sees when the request fails: the error dialog with Retry, a toast, or nothing.
enum class Failure { Dialog, Toast, Quiet };

constexpr const char* HTML_PAGE = "<!doctype html><html><head><title>Sign in</title></head><body><h1>Sign in"
                                  "</h1><form><input name=\"user\"></form></body></html>\n";
constexpr const char* MENU_UP = "wait-for Item0\nwait 1\n";
// Script time runs ahead of the clock in headless runs, so what waits for a download in real time is
// the harness: the script waits until it has seen the request's files arrive (or given up).
constexpr const char* ARRIVED = "dump arrive.json\nwait-file arrived\n";

bool DecodesPng(const fs::path& file) {
    auto bytes = File::ReadAllBytes(file.string());
    return ImageCodec::DecodePng(bytes.data(), bytes.size()).ok();
}
bool SameAsServed(const MenuSite& site, const fs::path& file, const std::string& path) {
    return File::ReadAllText(file.string()) == File::ReadAllText((site.Www() / path.substr(1)).string());
}
// The shown object `child` under the first shown `parent`.
bool ShownUnder(const Tree& tree, const std::string& parent, const std::string& child) {
    const Json* node = tree.FindShown(parent);
    if (!node)
        return false;
    Tree under{Json{{"roots", Json::array({*node})}}};
    return under.IsShown(child);
}
std::string ToastText(const Tree& tree) {
    std::string all;
    for (const auto& text : tree.ShownTextsOf("ToastDialog"))
        all += text;
    return all;
}

struct Request {
    const char* name;
    std::string path;       // the request's path on the site
    const char* wrongTypes; // a body of the wrong types; none when the body is not JSON
    Failure failure;
    std::string act;     // script: from the library to the request
    std::string retry;   // script: after the fault is gone, the retry path or the next open
    std::string success; // script: waits for the request's result to show
    // Refused through the deployment config: its key and the value on the late port.
    const char* configKey;
    std::string configPath;
    // The message a failure shows (dialog or toast); empty for silence.
    std::string message;
    // The result shows on a dump, and sits in the data folder.
    std::function<bool(const Tree&)> shown;
    std::function<bool(const MenuSite&)> files;
    // What in the data folder could not be read back, or (while the request has failed) claims
    // that it succeeded; empty when nothing.
    std::function<std::string(const MenuSite&, bool failed)> junk;
    // A fault of the app this row shows and that is mended elsewhere: while it lasts, a case that
    // does not recover is reported in the table and does not fail the suite.
    const char* knownFault = nullptr;
};

std::string JunkFile(const MenuSite& site, const std::string& name, bool ok) {
    return site.HasData(name) && !ok ? name + " unreadable" : "";
}

std::vector<Request> Requests() {
    const std::string picture401 = "/pictures/401/", picture402 = "/pictures/402/";
    const std::string openPicture = "click Item0\n", openRegions = "click Item1\n";
    const std::string dialogRetry = "click btnRetry\n", pictureOpen = "wait-for uiZoomImage\nwait 0.5\n";
    auto pictureShown = [](const Tree& tree) {
        return tree.IsShown("uiZoomImage") && !tree.IsShown("ErrorDialog");
    };
    auto hasData = [](const char* file) {
        return [file](const MenuSite& site) { return site.HasData(file); };
    };
    auto always = [](const auto&) { return true; };
    std::vector<Request> requests;
    requests.push_back({"second list", "/categories/2.json",
                        R"({"dataList":{"itemID":"403","itemKind":[1001]}})", Failure::Quiet,
                        "click Category1\n", "click Category0\nwait-for Item0\nwait 1\nclick Category1\n",
                        "wait-for Item0\nwait 1\n", nullptr, "", "",
                        [](const Tree& tree) { return !tree.ShownItems().empty(); }, hasData("data_2"),
                        [](const MenuSite& site, bool) {
                            std::string junk;
                            for (const std::string& name : site.DataFiles("data_")) {
                                if (name.find('.') != std::string::npos)
                                    continue;
                                try {
                                    auto list = JsonRecord::Parse<GameDataList>(
                                        Util::ReadCompressFile((site.Data() / name).string()));
                                    if (!list || list->dataList.empty())
                                        junk += name + " holds no list ";
                                } catch (const std::exception&) {
                                    junk += name + " is not a gzip list ";
                                }
                            }
                            return junk;
                        }});
    requests.push_back({"thumbnail", picture402 + PictureFiles::THUMB, nullptr, Failure::Quiet, "",
                        "click Category1\nwait 1\nclick Category0\n",
                        "wait-for Item1\n" + std::string(ARRIVED), nullptr, "", "", always,
                        [](const MenuSite& site) {
                            return site.HasData("thumb_402") && DecodesPng(site.Data() / "thumb_402");
                        },
                        [](const MenuSite& site, bool) {
                            return JunkFile(site, "thumb_402",
                                            site.HasData("thumb_402") &&
                                                DecodesPng(site.Data() / "thumb_402"));
                        }});
    requests.push_back(
        {"line art", picture401 + PictureFiles::LINE_ART, nullptr, Failure::Dialog, openPicture, dialogRetry,
         pictureOpen, nullptr, "", GlobalConstant::ERROR_LOAD_GAME_DATA, pictureShown, hasData("image_401"),
         [](const MenuSite& site, bool) {
             return JunkFile(site, "image_401",
                             site.HasData("image_401") && DecodesPng(site.Data() / "image_401"));
         }});
    requests.push_back({"wall map", picture401 + PictureFiles::WALL_MAP, nullptr, Failure::Dialog,
                        openPicture, dialogRetry, pictureOpen, nullptr, "",
                        GlobalConstant::ERROR_LOAD_GAME_DATA, pictureShown, hasData("getgoogle_401"),
                        [](const MenuSite& site, bool) {
                            const std::string file = (site.Data() / "getgoogle_401").string();
                            return JunkFile(site, "getgoogle_401",
                                            site.HasData("getgoogle_401") &&
                                                WallSet::LoadWallMap(file, WallRows::AddMissing).ok());
                        }});
    requests.push_back({"region map", picture402 + PictureFiles::REGION_MAP, nullptr, Failure::Dialog,
                        openRegions, dialogRetry, pictureOpen, nullptr, "",
                        GlobalConstant::ERROR_LOAD_GAME_DATA, pictureShown, hasData("getgoogle_402"),
                        [](const MenuSite& site, bool) {
                            return JunkFile(site, "getgoogle_402",
                                            site.HasData("getgoogle_402") &&
                                                DecodesPng(site.Data() / "getgoogle_402"));
                        }});
    requests.push_back(
        {"song", "/music/song_test.mp3", nullptr, Failure::Toast,
         openPicture + pictureOpen +
             "click btnSetting\nwait-for MusicSelectItem1\nwait 0.5\nclick MusicSelectItem1/buttonDownload\n",
         "wait 3\nclick MusicSelectItem1/buttonDownload\n",
         "wait 1\nwait-for MusicSelectItem1/buttonPlay\nwait 0.3\n", nullptr, "",
         GlobalConstant::ERROR_DOWNLOAD_MUSIC_FAILED,
         [](const Tree& tree) { return ShownUnder(tree, "MusicSelectItem1", "buttonPlay"); },
         hasData("song_test.mp3"),
         [](const MenuSite& site, bool) {
             return JunkFile(site, "song_test.mp3",
                             site.HasData("song_test.mp3") &&
                                 SameAsServed(site, site.Data() / "song_test.mp3", "/music/song_test.mp3"));
         }});
    requests.push_back({"pack list", "/packs/900.json", R"({"dataList":[{"itemID":[403],"imageUrl":7}]})",
                        Failure::Quiet, "click Item2\n", "click btnTopBack\nwait 1\nclick Item2\n",
                        "wait-for PackItem0\nwait 0.5\n", nullptr, "", "",
                        [](const Tree& tree) { return tree.IsShown("PackItem0"); }, always,
                        [](const MenuSite&, bool) { return std::string(); }});
    requests.push_back(
        {"bonus file", "/bonus/gift.json", R"({"dataList":"401"})", Failure::Toast,
         "deeplink tintara://gift?id=5\n", "wait 3.5\ndeeplink tintara://gift?id=6\n",
         "wait-for ToastDialog\nwait 0.3\n", "requestDeepLinkUrl", "/bonus", GlobalConstant::ERROR_NETWORK,
         [](const Tree& tree) { return ToastText(tree).rfind("Congratulation!", 0) == 0; },
         hasData("bonus.json"),
         [](const MenuSite& site, bool failed) {
             std::string junk;
             if (failed && site.HasData("cache_link_id") &&
                 File::ReadAllText((site.Data() / "cache_link_id").string()).find('5') != std::string::npos)
                 junk += "link claimed ";
             if (site.HasData("bonus.json")) {
                 std::string text = File::ReadAllText((site.Data() / "bonus.json").string());
                 if (text.rfind("\xEF\xBB\xBF", 0) == 0)
                     text = text.substr(3);
                 auto list = JsonRecord::Parse<GameDataList>(text);
                 if (!list)
                     junk += "bonus.json unreadable ";
                 else if (failed && !list->dataList.empty())
                     junk += "bonus.json holds pictures ";
             }
             return junk;
         }});
    requests.push_back({"achievement image", "/achievement/003_Eagle.png", nullptr, Failure::Quiet,
                        "click btnMyArts\nwait 0.5\nclick btnAchievement\nwait-for Achievement0\n",
                        "click btnBackAchievement\nwait 1.5\nclick btnAchievement\nwait-for Achievement0\n",
                        ARRIVED, "achievementUrl", "/achievement", "",
                        [](const Tree& tree) { return tree.IsShown("Achievement0"); },
                        [](const MenuSite& site) {
                            auto files = site.DataFiles("Achie_Unfinished_");
                            return !files.empty() && DecodesPng(site.Data() / files.front());
                        },
                        [](const MenuSite& site, bool) {
                            std::string junk;
                            for (const auto& name : site.DataFiles("Achie_"))
                                junk += JunkFile(site, name, DecodesPng(site.Data() / name));
                            return junk;
                        }});
    return requests;
}

// The request's URL on the late port wherever the site's documents name it.
void PointAtLatePort(MenuSite& site, const std::string& path) {
    const std::string from = site.Url(path), to = site.LateUrl(path);
    for (fs::recursive_directory_iterator it(site.Www()), end; it != end; ++it) {
        if (it->is_symlink() || !it->is_regular_file() || it->path().extension() != ".json")
            continue;
        std::string text = File::ReadAllText(it->path().string());
        if (text.find(from) != std::string::npos) {
            ReplaceAll(text, from, to);
            File::WriteAllText(it->path().string(), text);
        }
    }
}

class DownloadFaultMatrix : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        catalog = fs::path(TINTARA_BINARY_DIR) / "e2e" / "matrix_catalog";
        fs::create_directories(catalog);
        auto manifest = Manifest::Parse(MATRIX_MANIFEST, "matrix manifest", catalog.string());
        ASSERT_TRUE(manifest) << manifest.error();
        CatalogWriter::Options options;
        options.outDir = catalog.string();
        options.baseUrl = CATALOG_BASE;
        options.today = std::chrono::year_month_day{
            std::chrono::year{BUILD_YEAR}, std::chrono::month{BUILD_MONTH}, std::chrono::day{BUILD_DAY}};
        options.threads = 4;
        ASSERT_EQ(CatalogWriter::Write(manifest.value(), options), 0);
        built = true;
    }

protected:
    static inline fs::path catalog;
    static inline bool built = false;
};

struct Cell {
    std::string seen;
    bool ok = false;
};

// One run: the fault is set, the script drives the app to the request and waits for its failure to
// show, the harness checks the data folder and removes the fault, the script takes the retry path.
Cell RunCase(const fs::path& catalog, const Request& request, Fault fault, const std::string& folder) {
    MenuSite site(catalog, folder);
    if (!site.Ok())
        return {"no server", false};
    TestServer& server = site.Server();
    std::string args;
    switch (fault) {
    case Fault::Refused:
        if (request.configKey) {
            args = site.Args([&](Json& c) { c[request.configKey] = site.LateUrl(request.configPath); });
        } else {
            PointAtLatePort(site, request.path);
        }
        break;
    case Fault::NotFound:
        server.AnswerStatus(request.path, 404);
        break;
    case Fault::Error500:
        server.AnswerStatus(request.path, 500);
        break;
    case Fault::Html:
        server.AnswerBody(request.path, HTML_PAGE, 200, "text/html; charset=utf-8");
        break;
    case Fault::Cut:
        server.Truncate(request.path);
        break;
    case Fault::Stall:
        server.Stall(request.path);
        break;
    case Fault::Drip: {
        // About thirty pieces a tenth of a second apart: done in a few seconds.
        TestServer::Fault drip = TestServer::Make(TestServer::FaultKind::Drip, 100);
        drip.dripBytes = std::max<size_t>(512, fs::file_size(site.Www() / request.path.substr(1)) / 30);
        server.SetFault(request.path, drip);
        break;
    }
    case Fault::Huge:
        server.SetFault(request.path, TestServer::Make(TestServer::FaultKind::Huge));
        break;
    case Fault::RedirectLoop:
        server.Redirect(request.path, request.path);
        break;
    case Fault::WrongTypes:
        server.AnswerBody(request.path, request.wrongTypes);
        break;
    }
    if (args.empty())
        args = site.Args();

    const bool fails = fault != Fault::Drip;
    // The harness lets a failure run its course before the fault goes; "seen.json" is the app's state
    // after that, before the retry. A drip is waited for as a success is.
    const std::string handOver = "dump fault.json\nwait-file fixed\nframes 2\ndump seen.json\n";
    std::string script = MENU_UP + request.act;
    if (!fails)
        script += request.success + handOver;
    else if (request.failure == Failure::Dialog)
        script += "wait-shown ErrorDialog\nwait 0.5\n" + handOver + request.retry + request.success;
    else if (request.failure == Failure::Toast)
        script += "wait-for ToastDialog\nwait 0.3\n" + handOver + request.retry + request.success;
    else
        script += handOver + request.retry + request.success;
    script += "dump end.json\n";

    // Answers "arrive.json" with "arrived" once the request's files are in the data folder, or after
    // a while without them.
    std::atomic<bool> running{true};
    std::thread arrivals([&] {
        while (running && !fs::exists(site.Out() / "arrive.json"))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; running && i < 600 && !request.files(site); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            File::WriteAllText((site.Out() / "arrived").string(), "");
        }
    });
    std::string junkAtFault;
    bool filesAtFault = false;
    AppRun run = site.Run(script, args, [&] {
        // Asked for, then given the time a stall takes to be given up on or a drip to arrive.
        for (int i = 0; i < 600 && fault != Fault::Refused && server.GetRequestCount(request.path) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const bool shownAlready = !fails || request.failure != Failure::Quiet;
        std::this_thread::sleep_for(std::chrono::milliseconds(shownAlready            ? 300
                                                              : fault == Fault::Stall ? 26000
                                                                                      : 2500));
        junkAtFault = request.junk(site, fails);
        filesAtFault = request.files(site);
        server.ClearFaults();
        if (fault == Fault::Refused)
            site.ListenLate();
    });
    running = false;
    arrivals.join();
    Cell cell;
    if (run.exitCode != 0) {
        std::string last = run.output.substr(run.output.size() > 160 ? run.output.size() - 160 : 0);
        std::replace(last.begin(), last.end(), '\n', ' ');
        cell.seen = run.exitCode == 124 ? "HUNG" : "exit " + std::to_string(run.exitCode) + ": " + last;
        ADD_FAILURE() << cell.seen << "\n" << run.output;
        return cell;
    }
    Tree faulty = site.Dump("fault.json"), settled = site.Dump("seen.json"), end = site.Dump("end.json");
    const std::string toast = ToastText(faulty);
    std::string seen;
    if (faulty.IsShown("ErrorDialog") || settled.IsShown("ErrorDialog")) {
        seen = "dialog";
        std::string texts;
        for (const auto& t : (faulty.IsShown("ErrorDialog") ? faulty : settled).ShownTextsOf("ErrorDialog"))
            texts += t + " ";
        if (!request.message.empty() && texts.find(request.message) == std::string::npos)
            seen += " (other text)";
    } else if (!toast.empty() && toast.rfind("Congratulation!", 0) != 0) {
        seen = toast == request.message ? "toast" : "toast '" + toast + "'";
    } else if ((request.shown(faulty) || request.shown(settled)) && filesAtFault) {
        seen = "loaded";
    } else {
        seen = "quiet";
    }
    const std::string expected = !fails                               ? "loaded"
                                 : request.failure == Failure::Dialog ? "dialog"
                                 : request.failure == Failure::Toast  ? "toast"
                                                                      : "quiet";
    const bool strict = !request.knownFault;
    if (strict) {
        EXPECT_EQ(seen, expected) << request.path << " was asked for " << server.GetRequestCount(request.path)
                                  << " times\n"
                                  << run.output;
    }
    if (!junkAtFault.empty()) {
        seen += ", CACHED: " + junkAtFault;
        ADD_FAILURE() << junkAtFault;
    }
    if (std::string junk = request.junk(site, false); !junk.empty()) {
        seen += ", CACHED at end: " + junk;
        ADD_FAILURE() << junk;
    }
    if (fails) {
        const bool recovered = request.shown(end) && request.files(site);
        seen += recovered ? ", then ok" : ", NOT RECOVERED";
        if (strict) {
            EXPECT_TRUE(recovered) << "no success after the fault was removed; " << request.path
                                   << " was asked for " << server.GetRequestCount(request.path) << " times\n"
                                   << run.output;
        }
    }
    cell.ok = seen.rfind(expected, 0) == 0 && seen.find("CACHED") == std::string::npos &&
              seen.find("NOT") == std::string::npos;
    if (!cell.ok && !strict)
        seen += " (known fault)";
    cell.seen = seen;
    return cell;
}

TEST_F(DownloadFaultMatrix, EveryRequestUnderEveryFault) {
    ASSERT_TRUE(built);
    const std::vector<Request> requests = Requests();
    std::map<std::pair<size_t, size_t>, Cell> cells;
    std::mutex cellsMutex;
    // MATRIX_ONLY="TEXT|TEXT..." runs only the cases whose "request / fault" name holds one of the
    // texts, to look at a few by hand.
    std::vector<std::string> only;
    if (const char* texts = std::getenv("MATRIX_ONLY")) {
        std::stringstream stream(texts);
        for (std::string text; std::getline(stream, text, '|');)
            only.push_back(text);
    }
    std::vector<std::function<void()>> jobs;
    // The stalls first: they take longest.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t r = 0; r < requests.size(); ++r) {
            for (size_t f = 0; f < FAULTS.size(); ++f) {
                const Fault fault = FAULTS[f].first;
                if ((fault == Fault::Stall) != (pass == 0) ||
                    (fault == Fault::WrongTypes && !requests[r].wrongTypes))
                    continue;
                std::string name = std::string(requests[r].name) + " / " + FAULTS[f].second;
                if (!only.empty() && std::none_of(only.begin(), only.end(), [&](const std::string& text) {
                        return name.find(text) != std::string::npos;
                    }))
                    continue;
                jobs.push_back([&, r, f, fault, name] {
                    SCOPED_TRACE(name);
                    std::string folderName = name;
                    for (char& c : folderName)
                        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                    Cell cell =
                        RunCase(catalog, requests[r], fault,
                                (fs::path(TINTARA_BINARY_DIR) / "e2e" / "matrix" / folderName).string());
                    std::lock_guard lock(cellsMutex);
                    cells[{r, f}] = cell;
                });
            }
        }
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++)
                jobs[i]();
        });
    }
    for (auto& worker : workers)
        worker.join();

    std::ostringstream table;
    table << "Download fault matrix (request x fault -> what the app did; 'then ok': the retry path or the "
             "next open succeeded once the fault was gone)\n";
    for (size_t r = 0; r < requests.size(); ++r) {
        if (std::none_of(FAULTS.begin(), FAULTS.end(), [&](const auto& f) {
                return cells.count({r, static_cast<size_t>(&f - FAULTS.data())}) > 0;
            }))
            continue;
        table << requests[r].name << "\n";
        for (size_t f = 0; f < FAULTS.size(); ++f) {
            auto it = cells.find({r, f});
            if (it == cells.end())
                continue;
            char line[64];
            std::snprintf(line, sizeof line, "  %-14s %s ", FAULTS[f].second, it->second.ok ? "  " : "!!");
            table << line << it->second.seen << "\n";
        }
    }
    for (const Request& request : requests) {
        if (request.knownFault)
            table << "known fault (" << request.name << "): " << request.knownFault << "\n";
    }
    std::cout << table.str() << std::flush;
    File::WriteAllText((fs::path(TINTARA_BINARY_DIR) / "e2e" / "download_fault_matrix.txt").string(),
                       table.str());
}

} // namespace
} // namespace menu_e2e
