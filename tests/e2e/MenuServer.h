// Whole-app runs of the main menu against content servers of the test's own. A small catalog (four
// pictures in two categories, a daily list and three top pages around 31 December 2026) is built
// once per test program; each run gets a MenuSite: a folder with its script, output and data, and a
// server on 127.0.0.1 that serves the catalog's documents rebased onto its own address (the
// pictures are shared), so that runs with different faults can go side by side. A run is bounded in
// time, its clock is pinned, and a harness removes the fault while the script waits for it
// ("dump fault.json" ... "wait-file fixed").
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tools/content/CatalogWriter.h"
#include "tools/content/Manifest.h"
#include "tools/content/PictureFiles.h"
#include "tools/testserver/TestServer.h"

namespace menu_e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct AppRun {
    int exitCode = -1;
    std::string output;
};

// The documents of the start-up chain and of the first category, as server paths, with the keys of
// the deployment config that name them.
constexpr const char* AD_CONFIGS = "/ads/ad_configs.json";
constexpr const char* AD_DISPLAY = "/ads/ad_display.json";
constexpr const char* CATEGORIES = "/categories.json";
constexpr const char* DAILY = "/daily.json";
constexpr const char* PAGES = "/pages.json";
constexpr const char* MUSIC = "/music.json";
constexpr const char* FIRST_LIST = "/categories/1.json";
constexpr int FIRST_CATEGORY = 1;
// The first category's pictures in order: two medium cells side by side, a large one, a medium.
constexpr int FIRST_PICTURES[] = {301, 302, 303, 304};

inline std::string ThumbPath(int pictureId) {
    return "/pictures/" + std::to_string(pictureId) + "/" + PictureFiles::THUMB;
}

// The day the catalog is built on, and the clock of a run unless it asks for another.
constexpr int BUILD_YEAR = 2026, BUILD_MONTH = 12, BUILD_DAY = 31;
constexpr const char* NOW = "2026/12/31 12:00:00";
// Longest a whole app run may take before it counts as hung (seconds, wall).
constexpr int RUN_LIMIT_SECONDS = 150;

// Where the built catalog's documents point; each site replaces it with its own address.
constexpr const char* CATALOG_BASE = "http://catalog.invalid";

inline const char* MANIFEST = R"({
 "pictures":[
  {"id":301,"generator":"mandala","seed":1,"kind":"medium"},
  {"id":302,"generator":"stained-glass","seed":2,"kind":"medium"},
  {"id":303,"generator":"tiling-hex","seed":3,"kind":"large"},
  {"id":304,"generator":"mandala","seed":4,"kind":"medium"}
 ],
 "categories":[
  {"id":1,"title":"Mandalas","pictures":[301,302,303,304]},
  {"id":2,"title":"Glass","pictures":[302,304]}
 ],
 "daily":{"firstId":7000,"generators":["mandala"],"pastDays":1,"aheadDays":1},
 "pages":[
  {"picture":303,"title":"Last day","subTitle":"Only on 31 December","action":"PLAY","fromDays":0,"toDays":0},
  {"picture":302,"title":"First day","subTitle":"Only on 1 January","action":"PLAY","fromDays":1,"toDays":1},
  {"picture":301,"title":"Winter","subTitle":"All winter","action":"PLAY","fromDays":-40,"toDays":40}
 ]
})";

inline void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The children of a dumped object (none for a leaf), by reference so pointers into them stay good.
inline const Json& Children(const Json& node) {
    static const Json none = Json::array();
    auto it = node.find("children");
    return it != node.end() && it->is_array() ? *it : none;
}

// Helpers over a "dump" of the widget tree.
struct Tree {
    Json json;

    // Active in the hierarchy and not faded out by its opacity groups ("alpha" is written when
    // below 1), anywhere among the live objects.
    static bool Seen(const Json& node) {
        return node.value("activeInHierarchy", false) && node.value("alpha", 1.0) > 0;
    }
    bool IsShown(const std::string& name) const {
        bool found = false;
        Walk([&](const Json& node) { found = found || (node.value("name", "") == name && Seen(node)); });
        return found;
    }
    // The first active object of that name, depth first; null when there is none.
    const Json* FindShown(const std::string& name) const {
        const Json* found = nullptr;
        Walk([&](const Json& node) {
            if (!found && node.value("name", "") == name && node.value("activeInHierarchy", false))
                found = &node;
        });
        return found;
    }
    // The shown indices of the active "Item<i>" cells of the picture list.
    std::set<int> ShownItems() const {
        std::set<int> items;
        Walk([&](const Json& node) {
            std::string name = node.value("name", "");
            if (node.value("activeInHierarchy", false) && name.size() > 4 && name.rfind("Item", 0) == 0 &&
                name.find_first_not_of("0123456789", 4) == std::string::npos) {
                items.insert(std::stoi(name.substr(4)));
            }
        });
        return items;
    }
    // Every live "Item<i>" cell, pooled (inactive) ones too.
    int LiveCells() const {
        int cells = 0;
        Walk([&](const Json& node) {
            std::string name = node.value("name", "");
            cells += name.size() > 4 && name.rfind("Item", 0) == 0 &&
                     name.find_first_not_of("0123456789", 4) == std::string::npos;
        });
        return cells;
    }
    // The texts of the active objects under a node, depth first.
    static std::vector<std::string> ShownTexts(const Json& node) {
        std::vector<std::string> texts;
        if (!node.value("activeInHierarchy", false))
            return texts;
        if (node.contains("text") && !node["text"].get<std::string>().empty())
            texts.push_back(node["text"]);
        for (const auto& child : Children(node)) {
            for (auto& t : ShownTexts(child))
                texts.push_back(std::move(t));
        }
        return texts;
    }
    // The shown texts under every active object of that name.
    std::vector<std::string> ShownTextsOf(const std::string& name) const {
        std::vector<std::string> texts;
        Walk([&](const Json& node) {
            if (node.value("name", "") == name && node.value("activeInHierarchy", false)) {
                for (auto& t : ShownTexts(node))
                    texts.push_back(std::move(t));
            }
        });
        return texts;
    }

    void Walk(const std::function<void(const Json&)>& visit) const {
        std::function<void(const Json&)> walk = [&](const Json& node) {
            visit(node);
            for (const auto& child : Children(node))
                walk(child);
        };
        if (auto roots = json.find("roots"); roots != json.end() && roots->is_array()) {
            for (const auto& root : *roots)
                walk(root);
        }
    }
};

// One run's world: its folder (script, out/, data/), a copy of the catalog's documents rebased onto
// its own server, and that server.
class MenuSite {
public:
    // `catalog` is the built catalog; `folder` is emptied.
    MenuSite(const fs::path& catalog, fs::path folder) : folder(std::move(folder)) {
        fs::remove_all(this->folder);
        fs::create_directories(Www());
        auto created = TestServer::Create(Www().string());
        if (!created) {
            ADD_FAILURE() << created.error();
            return;
        }
        server = std::move(created.value());
        // Documents are copied with this server's address; picture files are linked, not copied.
        for (const auto& entry : fs::recursive_directory_iterator(catalog)) {
            fs::path relative = fs::relative(entry.path(), catalog);
            if (*relative.begin() == "pictures")
                continue;
            fs::path target = Www() / relative;
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else if (entry.path().extension() == ".json") {
                std::string text = File::ReadAllText(entry.path().string());
                ReplaceAll(text, CATALOG_BASE, server->GetUrl(""));
                File::WriteAllText(target.string(), text);
            } else {
                fs::create_symlink(entry.path(), target);
            }
        }
        fs::create_directory_symlink(catalog / "pictures", Www() / "pictures");
    }
    ~MenuSite() {
        if (!::testing::Test::HasFailure())
            fs::remove_all(folder); // a failed case keeps its script, dumps and data to look at
    }
    MenuSite(const MenuSite&) = delete;
    MenuSite& operator=(const MenuSite&) = delete;

    TestServer& Server() { return *server; }
    bool Ok() const { return server != nullptr; }
    std::string Url(const std::string& path) const { return server->GetUrl(path); }
    fs::path Www() const { return folder / "www"; }
    fs::path Out() const { return folder / "out"; }
    fs::path Data() const { return folder / "data"; }

    // A served document as the app would receive it without faults; Write replaces it.
    std::string Document(const std::string& path) const {
        return File::ReadAllText((Www() / path.substr(1)).string());
    }
    void Write(const std::string& path, const std::string& text) {
        File::WriteAllText((Www() / path.substr(1)).string(), text);
    }

    // A port on 127.0.0.1 where nothing listens until ListenLate(): a refused connection that a
    // harness can cure.
    int LatePort() {
        if (latePort == 0) {
            auto probe = TestServer::Create(Www().string());
            if (probe)
                latePort = probe.value()->GetPort();
        }
        return latePort;
    }
    std::string LateUrl(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(LatePort()) + path;
    }
    void ListenLate() {
        auto created = TestServer::Create(Www().string(), LatePort());
        if (!created) {
            ADD_FAILURE() << created.error();
            return;
        }
        late = std::move(created.value());
    }

    // Writes the deployment config (the catalog's, changed by `edit`) and returns the program
    // arguments of a run on it at `now`.
    std::string Args(const std::function<void(Json&)>& edit = {}, const std::string& now = NOW) {
        Json config = Json::parse(Document("/" + std::string(CatalogWriter::DEPLOYMENT)));
        if (edit)
            edit(config);
        fs::path path = folder / "deployment.json";
        File::WriteAllText(path.string(), config.dump(2));
        return "--config '" + path.string() + "' --now '" + now + "'";
    }

    // Plays `script` in the app, bounded in time. When the script writes "fault.json" into its
    // output folder, `removeFault` runs and "fixed" is written beside it, which the script's
    // "wait-file fixed" waits for.
    AppRun Run(const std::string& script, const std::string& args,
               const std::function<void()>& removeFault = {}) {
        fs::path scriptPath = folder / "script.txt";
        File::WriteAllText(scriptPath.string(), script);
        fs::remove_all(Out());
        std::string command = environment + " timeout -k 5 " + std::to_string(RUN_LIMIT_SECONDS) + " '" +
                              TINTARA_APP + "' --headless --script '" + scriptPath.string() + "' --out '" +
                              Out().string() + "' --data '" + Data().string() + "' " + args + " 2>&1";
        auto run = std::async(std::launch::async, [command] {
            AppRun result;
            FILE* pipe = popen(command.c_str(), "r");
            if (!pipe)
                return result;
            char buffer[4096];
            size_t n = 0;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                result.output.append(buffer, n);
            int status = pclose(pipe);
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return result;
        });
        bool handled = false;
        while (run.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            if (!handled && fs::exists(Out() / "fault.json")) {
                handled = true;
                if (removeFault)
                    removeFault();
                File::WriteAllText((Out() / "fixed").string(), "");
            }
        }
        AppRun result = run.get();
        EXPECT_NE(result.exitCode, 124) << "the app did not end within " << RUN_LIMIT_SECONDS << " s";
        return result;
    }

    Tree Dump(const std::string& name) const {
        try {
            return Tree{Json::parse(File::ReadAllText((Out() / name).string()))};
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
            return Tree{};
        }
    }
    // A screenshot, rows from the bottom as decoded; read with At(x, y) from the top-left.
    struct Shot {
        DecodedImage image;
        bool Ok() const { return image.width > 0; }
        Color32 At(int x, int y) const {
            return image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width + x];
        }
    };
    Shot Screenshot(const std::string& name) const {
        auto bytes = File::ReadAllBytes((Out() / name).string());
        auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
        EXPECT_TRUE(image) << name << ": " << (image ? "" : image.error());
        return Shot{image ? image.value() : DecodedImage{}};
    }

    bool HasData(const std::string& name) const { return fs::exists(Data() / name); }
    // The data folder's files whose names start with `prefix`.
    std::vector<std::string> DataFiles(const std::string& prefix) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(Data(), ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every cached category list is a gzip file of a list that parses and has records: nothing a
    // server sent that the app could not read stays on the device.
    void ExpectCachedListsParse() const {
        for (const std::string& name : DataFiles("data_")) {
            if (name.find('.') != std::string::npos)
                continue; // "data_cache.json": the cache times, not a list
            try {
                auto list = JsonRecord::Parse<GameDataList>(Util::ReadCompressFile((Data() / name).string()));
                EXPECT_TRUE(list && !list->dataList.empty()) << name << " holds no list";
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << " is not a gzip list: " << e.what();
            }
        }
    }

    fs::path folder;
    // Put before the command: month names in English whatever the machine's language.
    std::string environment = "LC_ALL=C LANG=C";

private:
    std::unique_ptr<TestServer> server;
    std::unique_ptr<TestServer> late;
    int latePort = 0;
};

// Builds the catalog once per program (its pictures are kept between programs in the build tree).
class MenuServer : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        if (built)
            return;
        catalog = fs::path(TINTARA_BINARY_DIR) / "e2e" / "menu_catalog";
        fs::create_directories(catalog);
        auto manifest = Manifest::Parse(MANIFEST, "menu manifest", catalog.string());
        ASSERT_TRUE(manifest) << manifest.error();
        CatalogWriter::Options options;
        options.outDir = catalog.string();
        options.baseUrl = CATALOG_BASE;
        options.today = std::chrono::year_month_day{
            std::chrono::year{BUILD_YEAR}, std::chrono::month{BUILD_MONTH}, std::chrono::day{BUILD_DAY}};
        options.threads = 4;
        options.pictureSize =
            384; // the menu shows thumbnails only; the pictures' own size is tested elsewhere
        ASSERT_EQ(CatalogWriter::Write(manifest.value(), options), 0);
        built = true;
    }

protected:
    void SetUp() override { ASSERT_TRUE(built) << "the catalog was not built"; }

    // A site for one run, in this test's folder.
    std::unique_ptr<MenuSite> NewSite(const std::string& name) {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        auto site =
            std::make_unique<MenuSite>(catalog, fs::path(TINTARA_BINARY_DIR) / "e2e" / "menu" / test / name);
        EXPECT_TRUE(site->Ok());
        return site;
    }

    // Runs the jobs, `parallel` at a time; each job names its case with SCOPED_TRACE itself.
    static void RunAll(const std::vector<std::function<void()>>& jobs, int parallel = 4) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < parallel; ++w) {
            workers.emplace_back([&] {
                for (size_t i = next++; i < jobs.size(); i = next++)
                    jobs[i]();
            });
        }
        for (auto& worker : workers)
            worker.join();
    }

    static inline fs::path catalog;
    static inline bool built = false;
};

} // namespace menu_e2e
