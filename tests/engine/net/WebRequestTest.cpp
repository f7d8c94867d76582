#include "engine/net/WebRequest.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/File.h"
#include "tools/testserver/TestServer.h"

namespace fs = std::filesystem;

namespace {

const std::string HELLO = "hello world\n";
constexpr int64_t SMALL_CAP = 4096; // bytes; big.bin is well over it

class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = (fs::temp_directory_path() / ("webrequest-" + std::to_string(getpid()))).string();
        fs::create_directories(root + "/sub dir");
        File::WriteAllText(root + "/hello.txt", HELLO);
        File::WriteAllText(root + "/sub dir/spaced.txt", HELLO);
        File::WriteAllBytes(root + "/big.bin", std::vector<uint8_t>(SMALL_CAP * 4, 'x'));
        File::WriteAllBytes(root + "/data.bin", std::vector<uint8_t>(20000, 'd'));
        std::vector<Color32> pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128},
                                       {10, 20, 30, 40}, {0, 0, 0, 0},     {255, 255, 255, 255}};
        File::WriteAllBytes(root + "/image.png", ImageCodec::EncodePng(pixels.data(), 3, 2).value());
        auto created = TestServer::Create(root);
        ASSERT_TRUE(created.ok()) << created.error();
        server = std::move(created.value()).release();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        fs::remove_all(root);
    }

    // A test that changes the deployment's policy must not leak it into the next.
    void TearDown() override { WebRequest::SetUrlPolicy(UrlPolicy::Local()); }

    static std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        EXPECT_TRUE(WebRequest::PumpUntilDone(*request, 10'000)) << request->GetUrl();
        return request;
    }

    static inline std::string root;
    static inline TestServer* server = nullptr;
};

struct OutcomeCase {
    std::string name;
    std::function<std::string()> url; // built once the server runs
    WebRequestOptions options;
    WebRequestResult result;
    long responseCode;
    std::string bodyOrError; // the body on success or HTTP error, a piece of the error text otherwise
};

WebRequestOptions With(const std::function<void(WebRequestOptions&)>& change) {
    WebRequestOptions options;
    change(options);
    return options;
}

} // namespace

TEST_F(WebRequestTest, ReportsNetworkAndHttpErrorsApart) {
    TestServer& s = *server;
    s.AnswerStatus("/status500", 500);
    s.Truncate("/data.bin");
    s.Close("/closed");
    s.Stall("/stall");
    s.Stall("/stall-slow");
    s.Redirect("/loop", "/loop");
    s.Redirect("/moved", "/hello.txt");
    s.Redirect("/to-file", WebRequest::FileUrl(root + "/hello.txt"));
    auto cap = With([](auto& o) { o.maxBodyBytes = SMALL_CAP; });
    using R = WebRequestResult;
    std::vector<OutcomeCase> cases = {
        {"success", [&] { return s.GetUrl("/hello.txt"); }, {}, R::Success, 200, HELLO},
        {"404", [&] { return s.GetUrl("/missing.txt"); }, {}, R::ProtocolError, 404, ""},
        {"500", [&] { return s.GetUrl("/status500"); }, {}, R::ProtocolError, 500, "status 500\n"},
        {"truncated", [&] { return s.GetUrl("/data.bin"); }, {}, R::ConnectionError, 200, ""},
        {"closed", [&] { return s.GetUrl("/closed"); }, {}, R::ConnectionError, 0, ""},
        {"stalled past timeout", [&] { return s.GetUrl("/stall"); }, With([](auto& o) { o.timeoutMs = 300; }),
         R::ConnectionError, 200, "timed out"},
        {"stalled below low speed", [&] { return s.GetUrl("/stall-slow"); }, With([](auto& o) {
             o.timeoutMs = 0;
             o.lowSpeedTime = 1;
         }),
         R::ConnectionError, 200, ""},
        {"redirect loop", [&] { return s.GetUrl("/loop"); }, {}, R::ConnectionError, 302, "redirect"},
        {"one redirect", [&] { return s.GetUrl("/moved"); }, {}, R::Success, 200, HELLO},
        {"redirect into a local file", [&] { return s.GetUrl("/to-file"); }, {}, R::ConnectionError, 302, ""},
        {"refused port", [] { return std::string("http://127.0.0.1:1/x"); }, {}, R::ConnectionError, 0, ""},
        {"body over cap, announced", [&] { return s.GetUrl("/big.bin"); }, cap, R::ConnectionError, 200,
         "exceeds the limit"},
        {"file success", [] { return WebRequest::FileUrl(root + "/hello.txt"); }, {}, R::Success, 0, HELLO},
        {"file with a space",
         [] { return WebRequest::FileUrl(root + "/sub dir/spaced.txt"); },
         {},
         R::Success,
         0,
         HELLO},
        {"file with a raw space",
         [] { return "file://" + root + "/sub dir/spaced.txt"; },
         {},
         R::Success,
         0,
         HELLO},
        {"file missing",
         [] { return WebRequest::FileUrl(root + "/nope.txt"); },
         {},
         R::ConnectionError,
         0,
         ""},
        {"file over cap", [] { return WebRequest::FileUrl(root + "/big.bin"); }, cap, R::ConnectionError, 0,
         "exceeds the limit"},
        {"unsupported scheme",
         [] { return std::string("ftp://127.0.0.1/x"); },
         {},
         R::ConnectionError,
         0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Run(WebRequest::Get(c.url(), c.options));
        EXPECT_EQ(request->GetResult(), c.result) << request->GetError();
        EXPECT_EQ(request->GetResponseCode(), c.responseCode);
        EXPECT_EQ(request->IsNetworkError(), c.result == R::ConnectionError);
        EXPECT_EQ(request->IsHttpError(), c.result == R::ProtocolError);
        if (c.result == R::Success) {
            EXPECT_EQ(request->GetText(), c.bodyOrError);
            EXPECT_EQ(request->GetError(), "");
        } else {
            EXPECT_FALSE(request->GetError().empty());
            if (c.result == R::ProtocolError && !c.bodyOrError.empty()) {
                EXPECT_EQ(request->GetText(), c.bodyOrError);
            } else if (c.result == R::ConnectionError) {
                EXPECT_NE(request->GetError().find(c.bodyOrError), std::string::npos) << request->GetError();
            }
        }
    }
    // The first request and exactly five redirects.
    EXPECT_EQ(s.GetRequestCount("/loop"), 6);
    EXPECT_EQ(WebRequest::GetActiveCount(), 0);
}

TEST_F(WebRequestTest, TextureRequestsDecodeOnlyGoodImages) {
    auto ok = Run(WebRequest::GetTexture(server->GetUrl("/image.png")));
    ASSERT_TRUE(ok->IsSuccess()) << ok->GetError();
    ASSERT_NE(ok->GetDownloadedTexture(), nullptr);
    EXPECT_EQ(ok->GetDownloadedTexture()->width(), 3);
    EXPECT_EQ(ok->GetDownloadedTexture()->height(), 2);
    EXPECT_EQ(ok->GetDownloadedTexture()->GetPixel32(2, 0), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(ok->GetData(), File::ReadAllBytes(root + "/image.png")); // bytes kept for the cache file

    auto notImage = Run(WebRequest::GetTexture(server->GetUrl("/hello.txt")));
    EXPECT_EQ(notImage->GetResult(), WebRequestResult::DataProcessingError);
    EXPECT_TRUE(notImage->IsNetworkError());
    EXPECT_EQ(notImage->GetDownloadedTexture(), nullptr);

    auto tooLarge = Run(WebRequest::GetTexture(server->GetUrl("/image.png"),
                                               With([](auto& o) { o.maxTextureDimension = 2; })));
    EXPECT_EQ(tooLarge->GetResult(), WebRequestResult::DataProcessingError);

    auto missing = Run(WebRequest::GetTexture(server->GetUrl("/missing.png")));
    EXPECT_EQ(missing->GetResult(), WebRequestResult::ProtocolError);
    EXPECT_EQ(missing->GetDownloadedTexture(), nullptr);
}

TEST_F(WebRequestTest, FileRequestsReplaceTheTargetOnlyOnSuccess) {
    std::string folder = root + "/downloads";
    fs::create_directories(folder);
    std::string target = folder + "/song.mp3";
    File::WriteAllText(target, "old song");
    server->Truncate("/data.bin");
    server->AnswerStatus("/gone.mp3", 410);

    for (const char* path : {"/data.bin", "/gone.mp3"}) {
        SCOPED_TRACE(path);
        auto failed = Run(WebRequest::GetFile(server->GetUrl(path), target));
        EXPECT_FALSE(failed->IsSuccess());
        EXPECT_EQ(File::ReadAllText(target), "old song");
    }
    auto ok = Run(WebRequest::GetFile(server->GetUrl("/hello.txt"), target));
    ASSERT_TRUE(ok->IsSuccess()) << ok->GetError();
    EXPECT_EQ(File::ReadAllText(target), HELLO);
    EXPECT_EQ(ok->GetDownloadedBytes(), static_cast<int64_t>(HELLO.size()));

    auto unwritable = Run(WebRequest::GetFile(server->GetUrl("/hello.txt"), folder + "/no/such/dir/x"));
    EXPECT_EQ(unwritable->GetResult(), WebRequestResult::DataProcessingError);

    // A dropped request leaves no temporary behind either.
    server->Stall("/stall-file");
    auto dropped = WebRequest::GetFile(server->GetUrl("/stall-file"), folder + "/dropped.mp3");
    WebRequest::PumpAll();
    dropped.reset();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    EXPECT_EQ(WebRequest::GetActiveCount(), 0);
}

TEST_F(WebRequestTest, TheAnnouncedSizeIsKnownOnceTheBodyArrives) {
    auto local = WebRequest::Get(WebRequest::FileUrl(root + "/data.bin"));
    EXPECT_EQ(local->GetExpectedBytes(), -1); // nothing has arrived yet
    Run(local);
    EXPECT_EQ(local->GetExpectedBytes(), 20000);
    auto served = Run(WebRequest::Get(server->GetUrl("/hello.txt")));
    EXPECT_EQ(served->GetExpectedBytes(), static_cast<int64_t>(HELLO.size()));
    // What the server announced, even when less arrives.
    server->Truncate("/data.bin");
    auto cut = Run(WebRequest::Get(server->GetUrl("/data.bin")));
    server->ClearFault("/data.bin");
    EXPECT_FALSE(cut->IsSuccess());
    if (cut->GetDownloadedBytes() > 0) {
        EXPECT_GT(cut->GetExpectedBytes(), cut->GetDownloadedBytes());
    }
}

TEST_F(WebRequestTest, PumpingNeverWaitsForTheServer) {
    server->Delay("/slow.txt", 300);
    File::WriteAllText(root + "/slow.txt", HELLO);
    auto request = WebRequest::Get(server->GetUrl("/slow.txt"));
    int frames = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PumpAll();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(request->IsSuccess()) << request->GetError();
    EXPECT_EQ(request->GetText(), HELLO);
    // 300 ms of delay at 5 ms a frame: a blocking pump would have needed only one or two frames.
    EXPECT_GT(frames, 10);
}

TEST_F(WebRequestTest, RoutineAwaitsRequest) {
    RoutineRunner runner;
    std::string received;
    auto body = [&]() -> Routine {
        auto request = WebRequest::Get(server->GetUrl("/hello.txt"));
        co_await request;
        received = request->GetText();
    };
    runner.Start(body());
    for (int frame = 0; frame < 2000 && runner.Count() > 0; ++frame) {
        WebRequest::PumpAll();
        runner.StepAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(received, HELLO);
}

TEST(UrlPolicy, ADeploymentReachesOnlyTheSchemesOfItsOrigin) {
    struct Case {
        std::string origin;
        std::string url;
        bool allowed;
    } cases[] = {
        {"file:///srv/catalog/categories.json", "file:///srv/catalog/pictures/1.png", true},
        {"file:///srv/catalog/categories.json", "http://127.0.0.1/x.png", true},
        {"file:///srv/catalog/categories.json", "https://cdn.example/x.png", true},
        {"https://cdn.example/categories.json", "https://cdn.example/x.png", true},
        {"https://cdn.example/categories.json", "HTTP://cdn.example/x.png", true},
        {"https://cdn.example/categories.json", "file:///dev/zero", false},
        {"https://cdn.example/categories.json", "FILE:///etc/passwd", false},
        {"http://127.0.0.1:8080/categories.json", "file:///home/user/.ssh/id_rsa", false},
        {"FILE:///srv/catalog.json", "file:///srv/x", true},
        {"", "file:///srv/x", false}, // no origin is not a local one
        {"file:///srv/catalog.json", "ftp://127.0.0.1/x", false},
        {"file:///srv/catalog.json", "/srv/x.png", false},
        {"file:///srv/catalog.json", "1http://x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin + " -> " + c.url);
        EXPECT_EQ(UrlPolicy::ForOrigin(c.origin).Allows(c.url), c.allowed);
    }
}

TEST_F(WebRequestTest, ARemoteDeploymentCannotReadLocalFiles) {
    std::string folder = root + "/policy";
    fs::create_directories(folder);
    std::string target = folder + "/copy.txt";
    File::WriteAllText(target, "kept");
    std::string local = WebRequest::FileUrl(root + "/hello.txt");

    WebRequest::SetUrlPolicy(UrlPolicy::ForOrigin(server->GetUrl("/categories.json")));
    for (const auto& request : {Run(WebRequest::Get(local)), Run(WebRequest::GetTexture("file:///dev/zero")),
                                Run(WebRequest::GetFile(local, target))}) {
        SCOPED_TRACE(request->GetUrl());
        EXPECT_EQ(request->GetResult(), WebRequestResult::ConnectionError);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_NE(request->GetError().find("not allowed"), std::string::npos) << request->GetError();
        EXPECT_TRUE(request->GetData().empty());
    }
    EXPECT_EQ(File::ReadAllText(target), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1); // no temporary
    auto remote = Run(WebRequest::Get(server->GetUrl("/hello.txt")));
    EXPECT_EQ(remote->GetText(), HELLO) << remote->GetError();

    WebRequest::SetUrlPolicy(UrlPolicy::ForOrigin(WebRequest::FileUrl(root + "/categories.json")));
    auto allowed = Run(WebRequest::Get(local));
    EXPECT_EQ(allowed->GetText(), HELLO) << allowed->GetError();
    EXPECT_TRUE(WebRequest::GetUrlPolicy().IsLocal());
    EXPECT_EQ(WebRequest::GetActiveCount(), 0);
}

// A download in flight belongs to a live writer: a second app sweeping the folder leaves it alone.
TEST_F(WebRequestTest, DownloadTemporarySurvivesASweepWhileRunning) {
    std::string folder = root + "/sweep";
    fs::create_directories(folder);
    server->Stall("/stall-sweep");
    auto running = WebRequest::GetFile(server->GetUrl("/stall-sweep"), folder + "/song.mp3");
    WebRequest::PumpAll();
    File::RemoveStaleTemporaries(folder);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("song.mp3.", 0), 0u) << names[0];
    EXPECT_TRUE(AtomicFileWriter::IsWriterAlive(names[0])) << names[0];
    running.reset();
    EXPECT_TRUE(fs::is_empty(folder));
}
