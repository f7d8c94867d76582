// Every PNG form a server may send, written and read back by libpng as the reference: both decode
// roads of ImageCodec must give its pixels exactly, and the fast road must take the forms it is for.
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <stdexcept>
#include <string>

#include "ImageBytes.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/PngFastPath.h"

namespace {
using Bytes = std::vector<uint8_t>;

struct Form {
    int colorType; // PNG_COLOR_TYPE_*
    int depth;
    bool interlaced;
    int filters;   // PNG_FILTER_* mask the writer may choose from
    bool colorKey; // a tRNS chunk: palette alphas, or the transparent gray or RGB value
};

std::string Describe(const Form& f) {
    return "type " + std::to_string(f.colorType) + " depth " + std::to_string(f.depth) +
           (f.interlaced ? " interlaced" : "") + " filters " + std::to_string(f.filters) +
           (f.colorKey ? " tRNS" : "");
}

int Channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

void AppendTo(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Random samples of the form, so every filter meets every byte value; a few repeated runs make
// the color key (sample 0 or pixel 0) appear more than once.
Bytes Write(const Form& f, int width, int height, unsigned seed, size_t idatBytes = 8192) {
    std::mt19937 rng(seed);
    const int channels = Channels(f.colorType);
    const size_t rowBytes = (static_cast<size_t>(width) * channels * f.depth + 7) / 8;
    std::vector<Bytes> rows(height, Bytes(rowBytes));
    for (auto& row : rows)
        for (auto& b : row)
            b = rng() % 4 == 0 ? 0 : static_cast<uint8_t>(rng());
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write " + Describe(f));
    }
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, f.filters);
    png_set_compression_buffer_size(png, idatBytes); // the size of each IDAT chunk
    png_set_IHDR(png, info, width, height, f.depth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(size_t{1} << (f.colorType == PNG_COLOR_TYPE_PALETTE ? f.depth : 0));
    std::vector<png_byte> alphas(palette.size() / 2 + 1);
    if (f.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (auto& c : palette)
            c = {static_cast<png_byte>(rng()), static_cast<png_byte>(rng()), static_cast<png_byte>(rng())};
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        for (auto& a : alphas)
            a = static_cast<png_byte>(rng());
    }
    if (f.colorKey) {
        png_color_16 key{};
        key.gray = 0;
        key.red = key.green = key.blue = 0;
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), &key);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void ReadFrom(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<std::pair<const Bytes*, size_t>*>(png_get_io_ptr(png));
    if (cursor->second + length > cursor->first->size())
        png_error(png, "read past the end");
    std::memcpy(data, cursor->first->data() + cursor->second, length);
    cursor->second += length;
}

// libpng's reading as RGBA8, rows from the bottom like our textures: palettes and color keys
// become alpha, low depths are scaled up, 16-bit samples keep their high byte.
std::vector<Color32> LibpngPixels(const Bytes& file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<Color32> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng could not read the file");
    }
    std::pair<const Bytes*, size_t> cursor{&file, 0};
    png_set_read_fn(png, &cursor, ReadFrom);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != width * 4)
        png_error(png, "not RGBA8 after the transformations");
    pixels.resize(size_t{width} * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t{height - 1 - y} * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

std::vector<Form> EveryForm() {
    const std::pair<int, std::vector<int>> depths[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
                                                       {PNG_COLOR_TYPE_RGB, {8, 16}},
                                                       {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
                                                       {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                                                       {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    std::vector<Form> forms;
    for (const auto& [type, list] : depths)
        for (int depth : list)
            for (bool interlaced : {false, true})
                for (int filter : filters) {
                    bool keyed = type == PNG_COLOR_TYPE_PALETTE;
                    forms.push_back({type, depth, interlaced, filter, keyed});
                    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB)
                        forms.push_back({type, depth, interlaced, filter, true});
                }
    return forms;
}

bool FastForm(const Form& f) {
    return f.depth == 8 && f.colorType != PNG_COLOR_TYPE_PALETTE && !f.interlaced && !f.colorKey;
}
} // namespace

TEST(PngForms, EveryFormDecodesToLibpngsPixelsOnBothRoads) {
    unsigned seed = 1;
    for (const Form& form : EveryForm()) {
        // Odd sizes leave partial bytes at low depths and partial Adam7 blocks; a small IDAT size
        // spreads the data over many chunks.
        for (auto [width, height] : {std::pair{13, 7}, std::pair{1, 1}, std::pair{64, 3}}) {
            const Bytes file = Write(form, width, height, seed++, 100);
            const std::string what =
                Describe(form) + " " + std::to_string(width) + "x" + std::to_string(height);
            const std::vector<Color32> expected = LibpngPixels(file);

            auto decoded = ImageCodec::DecodePng(file.data(), file.size());
            ASSERT_TRUE(decoded) << what << ": " << decoded.error();
            EXPECT_EQ(decoded->width, width) << what;
            EXPECT_EQ(decoded->pixels, expected) << what;

            auto general = ImageCodec::DecodePngAnyForm(file.data(), file.size());
            ASSERT_TRUE(general) << what << ": " << general.error();
            EXPECT_EQ(general->pixels, expected) << what;

            auto fast = PngFastPath::TryDecode(file.data(), file.size(), 4096, 4096 * 4096);
            ASSERT_EQ(fast.has_value(), FastForm(form)) << what;
            if (fast) {
                EXPECT_EQ(fast->pixels, expected) << what;
            }
        }
    }
}

TEST(PngForms, EncodedPngReadsBackInLibpngUnchanged) {
    std::mt19937 rng(5);
    auto noise = [&] {
        return Color32{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                       static_cast<uint8_t>(rng())};
    };
    // Noise between flat runs, as at the edges of a colored page; bands of three colors whose
    // runs cross the longest match (258 bytes) at many offsets; one color throughout.
    enum Pattern { EDGES, BANDS, FLAT };
    // 900 x 900 of the noise compresses to more than a megabyte, past the chunk cap of the
    // general decoder.
    // Heights about the writer's band of rows: runs that cross from one band into the next.
    constexpr int BAND = PngFastPath::FILTER_BAND_ROWS;
    for (auto [width, height] : {std::pair{1, 1}, std::pair{37, 11}, std::pair{300, 2}, std::pair{130, 40},
                                 std::pair{3, BAND}, std::pair{3, BAND + 1}, std::pair{5, 2 * BAND + 3},
                                 std::pair{900, 900}})
        for (Pattern pattern : {EDGES, BANDS, FLAT}) {
            std::vector<Color32> pixels(static_cast<size_t>(width) * height);
            for (size_t i = 0; i < pixels.size(); ++i) {
                const Color32 band[3] = {{10, 200, 30, 255}, {10, 200, 31, 255}, {0, 0, 0, 0}};
                pixels[i] = pattern == FLAT    ? band[0]
                            : pattern == BANDS ? band[(i / 67 + i / 1001) % 3]
                            : i % 5 < 2        ? noise()
                                               : band[0];
            }
            const std::string what =
                std::to_string(width) + "x" + std::to_string(height) + " pattern " + std::to_string(pattern);
            auto png = ImageCodec::EncodePng(pixels.data(), width, height);
            ASSERT_TRUE(png) << what << ": " << png.error();
            if (width == 900 && pattern == EDGES) {
                EXPECT_GT(png->size(), size_t{1} << 20);
            }
            EXPECT_EQ(LibpngPixels(*png), pixels) << what;
            auto fast = PngFastPath::TryDecode(png->data(), png->size(), 4096, 4096 * 4096);
            ASSERT_TRUE(fast) << what << ": our own files take the fast road";
            EXPECT_EQ(fast->pixels, pixels) << what;
            auto general = ImageCodec::DecodePngAnyForm(png->data(), png->size());
            ASSERT_TRUE(general) << what << ": " << general.error();
            EXPECT_EQ(general->pixels, pixels) << what;
        }
}

TEST(PngForms, DamagedFastFormIsRefusedOrUnchangedNeverDifferent) {
    // RGBA over several IDAT chunks: every cut is refused, every flipped byte is refused or (where
    // the general decoder overlooks it, as in the trailing IEND) leaves the pixels as they were.
    const Form rgba{PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_ALL_FILTERS, false};
    const Bytes good = Write(rgba, 9, 6, 77, 64);
    const std::vector<Color32> expected = LibpngPixels(good);
    for (size_t keep = 0; keep < good.size(); ++keep) {
        Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(keep));
        auto image = ImageCodec::DecodePng(cut.data(), cut.size());
        if (image) {
            EXPECT_EQ(image->pixels, expected) << "cut to " << keep;
        }
        EXPECT_FALSE(PngFastPath::TryDecode(cut.data(), cut.size(), 4096, 4096 * 4096)) << "cut to " << keep;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        Bytes flipped = good;
        flipped[at] ^= 0x10;
        auto image = ImageCodec::DecodePng(flipped.data(), flipped.size());
        if (image) {
            EXPECT_EQ(image->pixels, expected) << "byte " << at;
        }
    }
}
