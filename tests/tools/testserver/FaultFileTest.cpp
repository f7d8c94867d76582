/*
 * Turns fault lists written as text into per-path faults and checks them at two levels. The first
 * test looks only at the parsed values and error messages. The second hands parsed faults to a
 * running server and fetches the paths through WebRequest, so it covers the way from a line of
 * text to the bytes a client receives.
 */
#include "tools/testserver/FaultFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/net/WebRequest.h"
#include "engine/storage/File.h"

namespace fs = std::filesystem;
using Kind = TestServer::FaultKind;

TEST(FaultFile, ReadsEveryKindAndNamesTheLineItCannotRead) {
    auto faults = FaultFile::Parse(R"(# faults for a hand run
/categories.json status 503
/list.json html          # a captive portal's page
/a.png cut
/b.png stall
/c.png drip 10 250
/d.png close
/e.json huge 1000
/f.json redirect-loop
/g.json redirect /other.json
/h.json delay 300
/i.json body 200 application/json {"dataList": 7}
)");
    ASSERT_TRUE(faults.ok()) << faults.error();
    const auto& f = faults.value();
    // Twelve lines give eleven faults, since the comment line adds none.
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f.at("/categories.json").status, 503);
    // The html word is short for a body fault with its content type filled in.
    EXPECT_EQ(f.at("/list.json").kind, Kind::Body);
    EXPECT_EQ(f.at("/list.json").contentType, "text/html");
    EXPECT_EQ(f.at("/c.png").dripBytes, 10u);
    EXPECT_EQ(f.at("/c.png").delayMs, 250);
    EXPECT_EQ(f.at("/e.json").hugeBytes, 1000u);
    // The target is the path itself, so following the redirect leads back to the same answer.
    EXPECT_EQ(f.at("/f.json").location, "/f.json");
    // The body runs to the end of the line, with its inner space kept.
    EXPECT_EQ(f.at("/i.json").body, R"({"dataList": 7})");

    // In turn: a missing value, a status below the valid range, a path without its slash, a zero
    // drip, an unknown word, a word too many, a negative delay and a number that is not plain
    // digits.
    for (const char* bad : {"/x status", "/x status 99", "x.png cut", "/x drip 0", "/x explode", "/x cut now",
                            "/x delay -5", "/x huge 1e9"}) {
        auto parsed = FaultFile::Parse(std::string("\n") + bad + "\n");
        ASSERT_FALSE(parsed.ok()) << bad;
        EXPECT_EQ(parsed.error().rfind("line 2:", 0), 0u) << parsed.error();
    }
}

// The two faults the server gained for the command line: a slow drip of the file, and a body far
// over any reader's cap.
TEST(FaultFile, DripAndHugeAnswersArriveAsAnnounced) {
    const fs::path root = fs::temp_directory_path() / ("faultfile-" + std::to_string(getpid()));
    fs::create_directories(root);
    File::WriteAllText((root / "slow.json").string(), R"({"dataList":[1,2,3]})");
    auto server = TestServer::Create(root.string());
    ASSERT_TRUE(server.ok()) << server.error();
    // The 20 bytes of slow.json go out in pieces of 4. No big.json is written, so its body comes
    // from the fault alone.
    auto faults = FaultFile::Parse("/slow.json drip 4 2\n/big.json huge 3000000\n");
    ASSERT_TRUE(faults.ok());
    for (auto& [path, fault] : faults.value()) {
        (*server)->SetFault(path, fault);
    }
    auto slow = WebRequest::Get((*server)->GetUrl("/slow.json"));
    ASSERT_TRUE(WebRequest::PumpUntilDone(*slow, 20'000));
    EXPECT_TRUE(slow->IsSuccess()) << slow->GetError();
    EXPECT_EQ(slow->GetText(), R"({"dataList":[1,2,3]})");

    WebRequestOptions capped;
    capped.maxBodyBytes = 1'000'000;
    auto big = WebRequest::Get((*server)->GetUrl("/big.json"), capped);
    ASSERT_TRUE(WebRequest::PumpUntilDone(*big, 20'000));
    EXPECT_TRUE(big->IsNetworkError());
    // The same path without the cap set above must arrive whole, which pins the earlier failure on
    // the cap and not on the server.
    auto whole = WebRequest::Get((*server)->GetUrl("/big.json"));
    ASSERT_TRUE(WebRequest::PumpUntilDone(*whole, 20'000));
    ASSERT_TRUE(whole->IsSuccess()) << whole->GetError();
    EXPECT_EQ(whole->GetData().size(), 3'000'000u);
    EXPECT_EQ(whole->GetData()[0], '[');
    (*server)->Stop();
    fs::remove_all(root);
}
