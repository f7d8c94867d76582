// Bad drawings and manifests give one clear message naming the file and what is wrong.
#include <gtest/gtest.h>

#include "engine/core/Color32.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "tests/engine/graphics/ImageBytes.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/content/ContentCommand.h"
#include "tools/content/LineArt.h"
#include "tools/content/Manifest.h"

namespace {

std::vector<uint8_t> Png(int w, int h) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h, Color32{255, 255, 255, 255});
    return ImageCodec::EncodePng(pixels.data(), w, h).value();
}

// Only a header that claims a 20000 x 20000 picture: the reader must refuse it before allocating.
std::vector<uint8_t> HugePngHeader() {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header = ImageBytes::Ihdr(20000, 20000);
    png.insert(png.end(), header.begin(), header.end());
    return png;
}

std::vector<uint8_t> Text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Entities that expand tenfold at each of nine levels: a billion copies if the XML parser let them.
std::string EntityBombSvg() {
    std::string svg = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a0 \"lollollollol\">\n";
    for (int i = 1; i <= 9; ++i) {
        svg += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) {
            svg += "&a" + std::to_string(i - 1) + ";";
        }
        svg += "\">\n";
    }
    return svg + "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" "
                 "height=\"300\"><text>&a9;</text></svg>\n";
}

} // namespace

struct DrawingCase {
    const char* name;
    std::string file;
    std::vector<uint8_t> bytes;
    const char* expected;
};

TEST(LineArtErrors, NameTheFileAndTheFault) {
    const DrawingCase cases[] = {
        {"NotSquareSvg", "wide.svg",
         Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\"></svg>"), "not square"},
        {"BrokenSvg", "broken.svg", Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\""),
         "not a readable SVG"},
        {"NotAnImage", "notes.txt", Text("just words"), "neither an SVG nor a PNG"},
        {"TinyPng", "tiny.png", Png(32, 32), "too small"},
        {"NotSquarePng", "wide.png", Png(400, 300), "not square"},
        {"HugePng", "huge.png", HugePngHeader(), "larger than the limit"},
        {"EntityBomb", "bomb.svg", Text(EntityBombSvg()), "not a readable SVG"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string path = folder.Path(c.file);
        File::WriteAllBytes(path, c.bytes);
        auto art = LineArt::Load(path, 256);
        ASSERT_FALSE(art.ok()) << c.name;
        EXPECT_NE(art.error().find(path), std::string::npos) << c.name << ": " << art.error();
        EXPECT_NE(art.error().find(c.expected), std::string::npos) << c.name << ": " << art.error();
    }
    auto missing = LineArt::Load("/nonexistent/cat.svg");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/cat.svg"), std::string::npos);
}

TEST(LineArt, PngLinesOnWhiteAndOnClearGiveTheSameCoverage) {
    EXPECT_EQ(LineArt::CoverageOf(0, 0, 0, 255, false), 255);
    EXPECT_EQ(LineArt::CoverageOf(255, 255, 255, 255, false), 0);
    EXPECT_EQ(LineArt::CoverageOf(0, 0, 0, 128, false), 128);
    EXPECT_EQ(LineArt::CoverageOf(0, 0, 0, 0, true), 0);
}

struct ManifestCase {
    const char* name;
    const char* json;
    const char* expected;
};

TEST(ManifestErrors, NameTheEntryAndTheFault) {
    const ManifestCase cases[] = {
        {"NotJson", "{\"pictures\": [", "m.json"},
        {"NoCategories", "{\"pictures\":[{\"id\":1,\"generator\":\"mandala\"}]}", "no categories"},
        {"DuplicateId",
         "{\"pictures\":[{\"id\":1,\"generator\":\"mandala\"},{\"id\":1,\"generator\":\"mandala\"}],"
         "\"categories\":[{\"id\":1,\"pictures\":[1]}]}",
         "used twice"},
        {"UnknownPicture", "{\"pictures\":[],\"categories\":[{\"id\":1,\"pictures\":[5]}]}",
         "unknown picture 5"},
        {"EscapingPath",
         "{\"pictures\":[{\"id\":1,\"drawing\":\"../../etc/"
         "passwd\"}],\"categories\":[{\"id\":1,\"pictures\":[1]}]}",
         "inside the manifest's folder"},
        {"BadSongId",
         "{\"pictures\":[{\"id\":1,\"generator\":\"mandala\"}],\"categories\":[{\"id\":1,\"pictures\":[1]}],"
         "\"songs\":[{\"id\":\"../x\",\"title\":\"t\"}]}",
         "plain name"},
        {"WrongType", "{\"pictures\":[{\"id\":\"one\",\"generator\":\"mandala\"}]}", "picture"},
        {"DailyIdsBeyondTheIntRange",
         "{\"pictures\":[{\"id\":1,\"generator\":\"mandala\"}],\"categories\":[{\"id\":1,\"pictures\":[1]}],"
         "\"daily\":{\"firstId\":2147483641,\"pastDays\":5,\"aheadDays\":2}}",
         "largest id"},
        {"UnknownKind",
         "{\"pictures\":[{\"id\":1,\"generator\":\"mandala\",\"kind\":\"huge\"}],\"categories\":[{\"id\":1}]"
         "}",
         "unknown kind"},
    };
    for (const auto& c : cases) {
        auto m = Manifest::Parse(c.json, "m.json", ".");
        ASSERT_FALSE(m.ok()) << c.name;
        EXPECT_NE(m.error().find("m.json"), std::string::npos) << c.name << ": " << m.error();
        EXPECT_NE(m.error().find(c.expected), std::string::npos) << c.name << ": " << m.error();
    }
}

TEST(ContentCommand, CheckOfADeviceFailsAtTheReadCap) {
    ::testing::internal::CaptureStdout();
    int code = ContentCommand::Run({"check", "/dev/zero"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("/dev/zero: cannot be read"), std::string::npos) << out;
    EXPECT_NE(out.find("larger than " + std::to_string(LineArt::MAX_FILE_BYTES) + " bytes"),
              std::string::npos)
        << out;
}
