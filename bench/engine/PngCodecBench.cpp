// Encode and decode of a 2048 x 2048 coloured page with libspng (ImageCodec's decoder for the
// rarer forms), with libpng at several zlib levels, and with ImageCodec itself (bench_scene has
// its writer's options on a picture of the sample kind).
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <png.h>
#include <random>
#include <spng.h>
#include <stdexcept>
#include <vector>

#include "engine/graphics/ImageCodec.h"

namespace {
constexpr int SIZE = 2048;

// A page as the coloring screen saves it: flat regions of a small palette, about half still
// white, with black outlines between them (jittered-grid Voronoi cells).
const std::vector<Color32>& Page() {
    static const std::vector<Color32> page = [] {
        const int CELL = 96;
        const int GRID = SIZE / CELL + 2;
        std::mt19937 rng(11);
        std::vector<std::pair<float, float>> seeds(GRID * GRID);
        std::vector<Color32> fill(GRID * GRID);
        const Color32 palette[] = {{231, 76, 60, 255},  {46, 204, 113, 255}, {52, 152, 219, 255},
                                   {241, 196, 15, 255}, {155, 89, 182, 255}, {230, 126, 34, 255}};
        for (int gy = 0; gy < GRID; ++gy)
            for (int gx = 0; gx < GRID; ++gx) {
                int i = gy * GRID + gx;
                seeds[i] = {(gx - 1 + (rng() % 1000) / 1000.0f) * CELL,
                            (gy - 1 + (rng() % 1000) / 1000.0f) * CELL};
                fill[i] = rng() % 2 ? Color32{255, 255, 255, 255} : palette[rng() % 6];
            }
        std::vector<Color32> out(size_t{SIZE} * SIZE);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                int gx = x / CELL + 1, gy = y / CELL + 1;
                float best = 1e30f, second = 1e30f;
                int bestIndex = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int i = (gy + dy) * GRID + gx + dx;
                        float d = std::hypot(seeds[i].first - x, seeds[i].second - y);
                        if (d < best) {
                            second = best;
                            best = d;
                            bestIndex = i;
                        } else if (d < second) {
                            second = d;
                        }
                    }
                out[size_t{SIZE} * y + x] = second - best < 3.0f ? Color32{0, 0, 0, 255} : fill[bestIndex];
            }
        return out;
    }();
    return page;
}

// Row filters: each library's default (try all five per row, keep the best guess) or "up" only.
enum Filters { ADAPTIVE = 0, UP_ONLY = 1 };

std::vector<uint8_t> SpngEncode(const std::vector<Color32>& pixels, int level, int filters) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    if (filters == UP_ONLY)
        spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr ihdr{};
    ihdr.width = SIZE;
    ihdr.height = SIZE;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    int rc = spng_encode_image(ctx, pixels.data(), pixels.size() * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    int err = 0;
    auto* buf = static_cast<uint8_t*>(spng_get_png_buffer(ctx, &len, &err));
    spng_ctx_free(ctx);
    if (rc || !buf)
        throw std::runtime_error("spng encode failed");
    std::vector<uint8_t> out(buf, buf + len);
    free(buf);
    return out;
}

void LibpngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> LibpngEncode(const std::vector<Color32>& pixels, int level, int filters) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng encode failed");
    }
    png_set_write_fn(png, &out, LibpngWrite, nullptr);
    png_set_compression_level(png, level);
    if (filters == UP_ONLY)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, SIZE, SIZE, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Bottom-up rows, as textures keep them, written top first.
    for (int row = SIZE - 1; row >= 0; --row)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.data() + size_t{SIZE} * row));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<Color32> LibpngDecode(const std::vector<uint8_t>& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw std::runtime_error("libpng header failed");
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> out(size_t{image.width} * image.height);
    // Negative stride: libpng fills rows bottom first, so no flip pass is needed.
    if (!png_image_finish_read(&image, nullptr, out.data(), -static_cast<png_int_32>(image.width * 4),
                               nullptr))
        throw std::runtime_error("libpng decode failed");
    return out;
}

const std::vector<uint8_t>& EncodedAt(int level) {
    static std::vector<uint8_t> files[10];
    if (files[level].empty())
        files[level] = LibpngEncode(Page(), level, ADAPTIVE);
    return files[level];
}

void Report(benchmark::State& state, size_t encodedBytes) {
    state.counters["png_bytes"] = static_cast<double>(encodedBytes);
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * SIZE * SIZE / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void BM_EncodeSpng(benchmark::State& state) {
    const auto& page = Page();
    size_t bytes = 0;
    for (auto _ : state)
        bytes = SpngEncode(page, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).size();
    Report(state, bytes);
}

void BM_EncodeLibpng(benchmark::State& state) {
    const auto& page = Page();
    size_t bytes = 0;
    for (auto _ : state)
        bytes = LibpngEncode(page, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).size();
    Report(state, bytes);
}

// What the game runs: ImageCodec::EncodePng (the up filter and a deflate of runs).
void BM_EncodeImageCodec(benchmark::State& state) {
    const auto& page = Page();
    size_t bytes = 0;
    for (auto _ : state)
        bytes = ImageCodec::EncodePng(page.data(), SIZE, SIZE)->size();
    Report(state, bytes);
}

void BM_DecodeImageCodec(benchmark::State& state) {
    const auto& file = EncodedAt(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto image = ImageCodec::DecodePng(file.data(), file.size());
        if (!image) {
            state.SkipWithError(image.error().c_str());
            break; // SkipWithError ends the loop only at its next turn; there is no image to touch
        }
        benchmark::DoNotOptimize(image->pixels.data());
    }
    Report(state, file.size());
}

void BM_DecodeLibpng(benchmark::State& state) {
    const auto& file = EncodedAt(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LibpngDecode(file).data());
    Report(state, file.size());
}
} // namespace

// Arguments: zlib level, filters (0 adaptive, 1 up only).
BENCHMARK(BM_EncodeSpng)->ArgsProduct({{1, 3, 6}, {ADAPTIVE, UP_ONLY}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibpng)->ArgsProduct({{1, 3, 6}, {ADAPTIVE, UP_ONLY}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeImageCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImageCodec)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpng)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
