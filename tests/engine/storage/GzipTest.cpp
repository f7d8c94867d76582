#include "engine/storage/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "TempFolder.h"
#include "engine/storage/File.h"

namespace {
std::vector<uint8_t> Gzip(const std::string& text) {
    return Util::CompressBuffer(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string SampleText() {
    std::string text = "{\"dataList\":[";
    for (int i = 0; i < 3000; ++i) {
        text += "{\"id\":" + std::to_string(i) + ",\"title\":\"Bild Nr. " + std::to_string(i * 7919 % 1000) +
                " – ✓\"},";
    }
    text.back() = ']';
    return text + "}";
}

// 1 GiB of zeros as one gzip stream, about 1 MiB. Compressing that much would take seconds, so
// the stream is assembled: after a full flush the encoder forgets all history, so the bytes for
// each further MiB of zeros are the same, and one copy can be repeated.
std::vector<uint8_t> ZerosGzip(int mebibytes) {
    const uInt MIB = 1 << 20;
    const int COPIES = mebibytes;
    std::vector<uint8_t> zeros(MIB, 0), buffer(64 << 10);
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    auto run = [&](uInt inputSize, int flush) {
        zs.next_in = zeros.data();
        zs.avail_in = inputSize;
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        deflate(&zs, flush);
        return std::vector<uint8_t>(buffer.data(), zs.next_out);
    };
    std::vector<uint8_t> out = run(MIB, Z_FULL_FLUSH); // gzip header + first MiB
    std::vector<uint8_t> piece = run(MIB, Z_FULL_FLUSH);
    for (int i = 1; i < COPIES; ++i)
        out.insert(out.end(), piece.begin(), piece.end());
    std::vector<uint8_t> tail = run(0, Z_FINISH); // last block + trailer of 2 MiB
    deflateEnd(&zs);
    out.insert(out.end(), tail.begin(), tail.end() - 8);
    uLong crc1 = crc32(0, zeros.data(), MIB), crc = crc1;
    for (int i = 1; i < COPIES; ++i)
        crc = crc32_combine(crc, crc1, MIB);
    uint32_t size = static_cast<uint32_t>(uint64_t{MIB} * COPIES); // ISIZE is the length mod 2^32
    for (uint32_t v : {static_cast<uint32_t>(crc), size}) {
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
    return out;
}
} // namespace

TEST(Gzip, RoundTripsThroughMemoryAndFiles) {
    TempFolder dir;
    for (const std::string& text :
         {std::string(), std::string("1"), std::string("\0\x01\x7f", 3), SampleText()}) {
        auto packed = Gzip(text);
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(Util::ReadCompressBuffer(packed), text);

        std::string path = dir.Path("data_3");
        Util::WriteCompressFile(path, text);
        EXPECT_EQ(Util::ReadCompressFile(path), text);
        Util::WriteCompressFile(path, std::vector<uint8_t>(text.begin(), text.end()));
        EXPECT_EQ(File::ReadAllBytes(path), packed); // same stream either way
    }
    // Plain zlib can read what we write: it is a standard gzip member.
    std::string text = SampleText();
    auto packed = Gzip(text);
    std::string back(text.size(), '\0');
    z_stream zs{};
    inflateInit2(&zs, 16 + MAX_WBITS);
    zs.next_in = packed.data();
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(back.data());
    zs.avail_out = static_cast<uInt>(back.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    inflateEnd(&zs);
    EXPECT_EQ(back, text);
}

TEST(Gzip, TextIsDecodedAsUtf8) {
    // Malformed bytes become U+FFFD each; valid multi-byte text passes unchanged.
    EXPECT_EQ(Util::ReadCompressBuffer(Gzip("ok \xC3\xBC \xF0\x9F\x8E\xA8")), "ok \xC3\xBC \xF0\x9F\x8E\xA8");
    EXPECT_EQ(Util::ReadCompressBuffer(Gzip("a\xFF"
                                            "b\xC3")),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_EQ(Util::ReadCompressBuffer(Gzip("\xED\xA0\x80")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Gzip, DamagedTruncatedOrForeignInputRaises) {
    const auto good = Gzip(SampleText());
    std::vector<std::vector<uint8_t>> bad;
    // Bit flips in the header, the compressed body, the CRC and the length fields.
    for (size_t at : {size_t{2}, size_t{12}, good.size() / 2, good.size() - 6, good.size() - 2}) {
        auto flipped = good;
        flipped[at] ^= 0x10;
        bad.push_back(flipped);
    }
    for (size_t keep :
         {size_t{1}, size_t{10}, size_t{11}, good.size() / 3, good.size() - 8, good.size() - 1}) {
        bad.emplace_back(good.begin(), good.begin() + static_cast<ptrdiff_t>(keep));
    }
    std::string json = "{\"dataList\":[]}";
    bad.emplace_back(json.begin(), json.end());
    bad.emplace_back();
    bad.push_back({0x1f, 0x8b});
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(Util::ReadCompressBuffer(bad[i]), IOException) << "case " << i;
    }
    TempFolder dir;
    EXPECT_THROW(Util::ReadCompressFile(dir.Path("missing")), IOException);
    File::WriteAllText(dir.Path("plain"), json);
    EXPECT_THROW(Util::ReadCompressFile(dir.Path("plain")), IOException);
    EXPECT_THROW(Util::WriteCompressFile(dir.Path("no/such/folder"), json), IOException);
}

TEST(Gzip, BombStopsAtTheOutputCap) {
    const auto bomb = ZerosGzip(1024);
    ASSERT_LT(bomb.size(), 2u << 20);
    // The assembly is a valid stream: a small one made the same way inflates to all its zeros.
    EXPECT_EQ(Util::ReadCompressBuffer(ZerosGzip(8)), std::string(8 << 20, '\0'));

    try {
        (void)Util::ReadCompressBuffer(bomb);
        FAIL() << "a 1 GiB stream passed the default cap";
    } catch (const IOException& e) {
        EXPECT_NE(std::string(e.what()).find("exceeds"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Util::ReadCompressBuffer(bomb, 1 << 20), IOException);
    // A file far larger than any stream within the cap is refused before it is read in.
    TempFolder dir;
    File::WriteAllBytes(dir.Path("big"), bomb);
    try {
        (void)Util::ReadCompressFile(dir.Path("big"), 64 << 10);
        FAIL() << "read a file 16 times the cap";
    } catch (const IOException& e) {
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
    // Incompressible text just under the cap still reads from a file.
    std::string noise;
    for (int i = 0; i < 60000; ++i)
        noise += static_cast<char>('!' + (i * 7919 + i / 13) % 90);
    Util::WriteCompressFile(dir.Path("noise"), noise);
    EXPECT_EQ(Util::ReadCompressFile(dir.Path("noise"), noise.size()), noise);
    // Exactly at the cap is still fine.
    std::string text(5000, 'x');
    EXPECT_EQ(Util::ReadCompressBuffer(Gzip(text), text.size()), text);
    EXPECT_THROW(Util::ReadCompressBuffer(Gzip(text), text.size() - 1), IOException);
}
