// The file work of the coloring scene on a cached 2048 picture: opening it (line art, saved canvas,
// wall map, wall set) and storing it on leave (canvas PNG, sparkle thumbnail). Each comes twice in
// the same run, with ImageCodec and with libpng in its place, so the codec is judged by ratio.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <png.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "coloring/WallSet.h"
#include "coloring/scene/WorkImages.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/PngFastPath.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "tools/content/Generators.h"
#include "tools/content/LineArt.h"
#include "tools/content/PictureFiles.h"
#include "tools/content/WallChooser.h"
#include "view/Util.h"

namespace {
constexpr int SIZE = WorkImages::DEFAULT_IMAGE_SIZE;

// A generated picture in a scratch folder, as the download leaves it ("line.png",
// "walls.json.gz"), and a saved canvas ("finished.png") with a third of its areas colored.
struct Picture {
    std::string folder, lineArt, wallMap, canvas, thumb;
    std::shared_ptr<Texture2D> canvasTexture, lineArtTexture;

    Picture() {
        folder =
            (std::filesystem::temp_directory_path() / ("tintara-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        lineArt = File::Combine(folder, PictureFiles::LINE_ART);
        wallMap = File::Combine(folder, PictureFiles::WALL_MAP);
        canvas = File::Combine(folder, "finished.png");
        thumb = File::Combine(folder, "thumb.png");
        auto svg = Generators::Make("stained-glass", 4);
        auto art = svg ? LineArt::FromSvgText(*svg, "bench") : Result<LineArt>(Error{svg.error()});
        if (!art)
            throw std::runtime_error(art.error());
        WallChooser walls = WallChooser::Choose(*art);
        if (auto written = PictureFiles::Write(*art, walls, folder); !written.ok())
            throw std::runtime_error(written.error());

        // The canvas starts as the line art; a fill paints an area and the line edges given to it.
        lineArtTexture = Util::LoadLinearTexture(lineArt);
        canvasTexture = std::make_shared<Texture2D>(SIZE, SIZE);
        canvasTexture->SetPixels32(lineArtTexture->GetPixels32());
        const Color32 palette[] = {{239, 111, 108, 255},
                                   {255, 179, 71, 255},
                                   {150, 206, 120, 255},
                                   {104, 160, 222, 255},
                                   {150, 120, 200, 255}};
        AreaLabels areas = walls.Areas();
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                int32_t area = areas.At(x, y);
                if (area != AreaLabels::NONE && area % 3 == 0)
                    canvasTexture->SetPixel32(x, SIZE - 1 - y, palette[area % 5]);
            }
        canvasTexture->Apply();
        WorkImages::WritePng(*canvasTexture, canvas);
        Application::streamingAssetsPath = File::Combine(TINTARA_SOURCE_DIR, "assets");
    }
    ~Picture() { std::filesystem::remove_all(folder); }
};

Picture& Sample() {
    static Picture picture;
    return picture;
}

void AppendTo(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng at its defaults: level 6, every row filter tried.
void LibpngWrite(const Texture2D& texture, const std::string& path) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not encode");
    }
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, texture.width(), texture.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = texture.height() - 1; row >= 0; --row)
        png_write_row(png, reinterpret_cast<png_const_bytep>(texture.Row(row)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    File::WriteAllBytes(path, out);
}

// The file's pixels straight into a texture's rows, bottom first.
std::shared_ptr<Texture2D> LibpngRead(const std::string& path, FilterMode filter) {
    auto bytes = File::ReadAllBytes(path, File::MAX_PICTURE_BYTES);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(path + ": " + image.message);
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, texture->Data(), -static_cast<png_int_32>(image.width * 4),
                               nullptr))
        throw std::runtime_error(path + ": " + image.message);
    texture->filterMode = filter;
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->MarkRowsChanged(0, texture->height() - 1);
    texture->Apply();
    return texture;
}

// What the scene's load routine and its canvas step do on their workers.
void BM_OpenCachedPicture(benchmark::State& state) {
    Picture& picture = Sample();
    for (auto _ : state) {
        auto lineArt = Util::LoadLinearTexture(picture.lineArt);
        auto walls = WallSet::LoadWallMap(picture.wallMap, WallRows::AddMissing);
        auto bytes = File::ReadAllBytes(picture.canvas, File::MAX_PICTURE_BYTES);
        auto canvas = std::make_shared<Texture2D>(SIZE, SIZE);
        if (!walls || !canvas->LoadImage(bytes) || lineArt->width() != SIZE) {
            state.SkipWithError("the picture did not open");
            break;
        }
        benchmark::DoNotOptimize(canvas->Data());
    }
}

void BM_OpenCachedPictureLibpng(benchmark::State& state) {
    Picture& picture = Sample();
    for (auto _ : state) {
        auto lineArt = LibpngRead(picture.lineArt, FilterMode::Bilinear);
        auto walls = WallSet::LoadWallMap(picture.wallMap, WallRows::AddMissing);
        auto canvas = LibpngRead(picture.canvas, FilterMode::Point);
        if (!walls) {
            state.SkipWithError("the wall map did not load");
            break;
        }
        benchmark::DoNotOptimize(canvas->Data());
    }
}

// What the scene's store step does on leaving: the canvas, then the thumbnail with the sparkle.
void BM_StoreOnLeave(benchmark::State& state) {
    Picture& picture = Sample();
    auto materials = WorkMaterials::Create();
    for (auto _ : state) {
        WorkImages::WritePng(*picture.canvasTexture, picture.canvas);
        auto background = WorkImages::ColorsWithSparkle(materials, picture.canvasTexture);
        auto thumb = WorkImages::Thumbnail(materials, background, picture.lineArtTexture);
        WorkImages::WritePng(*thumb, picture.thumb);
    }
}

void BM_StoreOnLeaveLibpng(benchmark::State& state) {
    Picture& picture = Sample();
    auto materials = WorkMaterials::Create();
    for (auto _ : state) {
        LibpngWrite(*picture.canvasTexture, picture.canvas);
        auto sparkle = LibpngRead(File::Combine(Application::streamingAssetsPath, WorkImages::SPARKLE_FILE),
                                  FilterMode::Point);
        auto background = WorkImages::SparkleColors(materials, picture.canvasTexture, sparkle);
        auto thumb = WorkImages::Thumbnail(materials, background, picture.lineArtTexture);
        LibpngWrite(*thumb, picture.thumb);
    }
    // The next open reads a canvas of our own writer again.
    WorkImages::WritePng(*picture.canvasTexture, picture.canvas);
}

// The parts on their own, to see where the time of the whole goes.
void BM_PartDecodeCanvas(benchmark::State& state) {
    auto bytes = File::ReadAllBytes(Sample().canvas, File::MAX_PICTURE_BYTES);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageCodec::DecodePng(bytes.data(), bytes.size())->pixels.data());
    state.counters["png_bytes"] = static_cast<double>(bytes.size());
}

void BM_PartLoadLineArt(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Util::LoadLinearTexture(Sample().lineArt)->Data());
}

void BM_PartLoadCanvas(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = File::ReadAllBytes(Sample().canvas, File::MAX_PICTURE_BYTES);
        auto canvas = std::make_shared<Texture2D>(SIZE, SIZE);
        canvas->LoadImage(bytes);
        benchmark::DoNotOptimize(canvas->Data());
    }
}

// Arguments: deflate level (0: runs), row filters (0 up, 1 sub or up); 2: the line art instead of the canvas.
void BM_PartEncode(benchmark::State& state) {
    const Texture2D& image = state.range(2) ? *Sample().lineArtTexture : *Sample().canvasTexture;
    size_t bytes = 0;
    for (auto _ : state)
        bytes = PngFastPath::Encode(
                    image.Data(), SIZE, SIZE,
                    {static_cast<PngFastPath::Filters>(state.range(1)), static_cast<int>(state.range(0))})
                    ->size();
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_PartWallMap(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WallSet::LoadWallMap(Sample().wallMap, WallRows::AddMissing).ok());
}

void BM_PartSparkleComposition(benchmark::State& state) {
    Picture& picture = Sample();
    auto materials = WorkMaterials::Create();
    auto sparkle = WorkImages::LoadSparkle();
    for (auto _ : state) {
        auto background = WorkImages::SparkleColors(materials, picture.canvasTexture, sparkle);
        benchmark::DoNotOptimize(WorkImages::Thumbnail(materials, background, picture.lineArtTexture));
    }
}
} // namespace

BENCHMARK(BM_OpenCachedPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCachedPictureLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOnLeave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOnLeaveLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartDecodeCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartLoadLineArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartLoadCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartEncode)->ArgsProduct({{0, 1, 2, 6}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartWallMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartSparkleComposition)->Unit(benchmark::kMillisecond);
