// Tap and wall-map loading speed on a generated 2048 x 2048 line-art picture, against OpenCV's
// flood fill, the literal hash-set fill, a plain memset of the painted bytes, and a DOM-based load.
#include <cstring>
#include <filesystem>
#include <queue>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/coloring/BenchLineArt.h"
#include "coloring/FillColorUtil.h"
#include "coloring/ScanlineAlgorithm.h"
#include "coloring/WallSet.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tests/coloring/LiteralScanline.h"

namespace {

constexpr int SIZE = 2048;
constexpr uint8_t WALL_INK = 128; // coverage from which a pixel counts as line

struct Region {
    const char* name;
    Point seed;
    int pixels = 0;        // size of the 4-connected open area around the seed
    int paintedPixels = 0; // what one tap writes (spans widened)
};

struct Fixture {
    std::vector<uint8_t> ink;
    WallSet walls{SIZE};
    Literal::WallPixels wallPixels;
    cv::Mat wallImage; // 255 = wall; row i = texture row i
    std::vector<Region> regions;
    std::string wallMapPath;
    size_t wallMapJsonBytes = 0;

    Fixture() {
        ink = BenchLineArt::Generate(SIZE, 7);
        wallImage = cv::Mat(SIZE, SIZE, CV_8UC1, cv::Scalar(0));
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        Walls record;
        for (int row = SIZE - 1; row >= 0; --row) {
            Wall wall{row, {}};
            for (int c = 0; c < SIZE; ++c) {
                if (ink[static_cast<size_t>(row) * SIZE + c] >= WALL_INK) {
                    wall.columns.push_back(c);
                    wallImage.at<uint8_t>(row, c) = 255;
                }
            }
            record.walls.push_back(std::move(wall));
        }
        walls = WallSet::Build(record, WallRows::AddMissing).value();
        wallPixels = Literal::ToWallPixels(walls);

        std::string json = record.ToJson();
        wallMapJsonBytes = json.size();
        wallMapPath =
            (std::filesystem::temp_directory_path() / ("bench_wallmap_" + std::to_string(::getpid())))
                .string();
        Util::WriteCompressFile(wallMapPath, json);

        std::vector<int> label = Label();
        std::vector<int> count;
        for (int l : label) {
            if (l >= 0) {
                if (static_cast<size_t>(l) >= count.size()) {
                    count.resize(l + 1, 0);
                }
                ++count[l];
            }
        }
        int largest = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
        Point large(-1, -1);
        for (int y = SIZE / 2; y < SIZE && large.x < 0; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                if (label[static_cast<size_t>(y) * SIZE + x] == largest) {
                    large = Point(x, y);
                    break;
                }
            }
        }
        int mx, my, sx, sy;
        BenchLineArt::MarkedRings(SIZE, mx, my, sx, sy);
        regions = {{"large", large}, {"medium", Point(mx, my)}, {"small", Point(sx, sy)}};
        for (Region& r : regions) {
            r.pixels = count[label[static_cast<size_t>(r.seed.y) * SIZE + r.seed.x]];
            ScanLineResult spans = ScanlineAlgorithm::ScanLineColorRegion(walls, r.seed, SIZE);
            for (const auto& s : spans.Spans()) {
                r.paintedPixels += std::min(s.maxColumn + 1, SIZE - 1) - std::max(s.minColumn - 1, 0) + 1;
            }
        }
    }
    ~Fixture() { std::filesystem::remove(wallMapPath); }

    // 4-connected areas of open pixels, -1 on walls.
    std::vector<int> Label() const {
        std::vector<int> label(static_cast<size_t>(SIZE) * SIZE, -1);
        std::vector<int> queue;
        int next = 0;
        for (int start = 0; start < SIZE * SIZE; ++start) {
            if (label[start] != -1 || ink[start] >= WALL_INK) {
                continue;
            }
            queue.assign(1, start);
            label[start] = next;
            while (!queue.empty()) {
                int p = queue.back();
                queue.pop_back();
                int x = p % SIZE, y = p / SIZE;
                const int nb[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (auto [nx, ny] : nb) {
                    if (nx < 0 || ny < 0 || nx >= SIZE || ny >= SIZE) {
                        continue;
                    }
                    int q = ny * SIZE + nx;
                    if (label[q] == -1 && ink[q] < WALL_INK) {
                        label[q] = next;
                        queue.push_back(q);
                    }
                }
            }
            ++next;
        }
        return label;
    }
};

Fixture& Get() {
    static Fixture fixture;
    return fixture;
}

void SetRegionCounters(benchmark::State& state, const Region& r) {
    state.counters["region_px"] = r.pixels;
    state.counters["painted_px"] = r.paintedPixels;
}

void BM_Tap(benchmark::State& state, int index) {
    Fixture& f = Get();
    const Region& r = f.regions[index];
    Texture2D canvas(SIZE, SIZE);
    Color colors[2] = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    int i = 0;
    for (auto _ : state) {
        int rows = FillColorUtil::FillColorExpandWidth(f.walls, canvas, colors[i++ & 1], r.seed);
        benchmark::DoNotOptimize(rows);
        canvas.ClearPendingUpload();
    }
    const ScanLineResult& last = FillColorUtil::LastResult();
    SetRegionCounters(state, r);
    state.counters["spans"] = static_cast<double>(last.Spans().size());
    state.counters["rows"] = last.RowCount();
}

// The two halves of a tap, to see where its time goes.
void BM_TapFindOnly(benchmark::State& state, int index) {
    Fixture& f = Get();
    const Region& r = f.regions[index];
    ScanLineResult result;
    for (auto _ : state) {
        ScanlineAlgorithm::ScanLineColorRegion(f.walls, r.seed, SIZE, result);
        benchmark::DoNotOptimize(result.RowCount());
    }
    SetRegionCounters(state, r);
}

void BM_TapPaintOnly(benchmark::State& state, int index) {
    Fixture& f = Get();
    const Region& r = f.regions[index];
    ScanLineResult result;
    ScanlineAlgorithm::ScanLineColorRegion(f.walls, r.seed, SIZE, result);
    Texture2D canvas(SIZE, SIZE);
    Color32 colors[2] = {Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)};
    int i = 0;
    for (auto _ : state) {
        FillColorUtil::PaintSpans(result, canvas, colors[i++ & 1], 1);
        benchmark::ClobberMemory();
    }
    SetRegionCounters(state, r);
}

void BM_OpenCvFloodFill(benchmark::State& state, int index) {
    Fixture& f = Get();
    const Region& r = f.regions[index];
    cv::Mat image = f.wallImage.clone();
    cv::Mat mask(SIZE + 2, SIZE + 2, CV_8UC1, cv::Scalar(0));
    int area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mask.setTo(cv::Scalar(0));
        state.ResumeTiming();
        area = cv::floodFill(image, mask, cv::Point(r.seed.x, r.seed.y), cv::Scalar(255), nullptr,
                             cv::Scalar(0), cv::Scalar(0), 4 | cv::FLOODFILL_MASK_ONLY | (255 << 8));
        benchmark::DoNotOptimize(area);
    }
    SetRegionCounters(state, r);
    state.counters["opencv_px"] = area;
}

void BM_HashSetFill(benchmark::State& state, int index) {
    Fixture& f = Get();
    const Region& r = f.regions[index];
    Texture2D canvas(SIZE, SIZE);
    Color32 color(255, 0, 0, 255);
    for (auto _ : state) {
        auto spans = Literal::ScanlineAlgorithm::ScanLineColorRegion(f.wallPixels, r.seed, SIZE);
        for (const auto& [row, list] : spans) {
            for (const auto& s : list) {
                int first = std::max(0, s.minColumn - 1), last = std::min(s.maxColumn + 1, SIZE - 1);
                std::vector<Color32> block(last - first + 1, color);
                canvas.SetPixels32(first, row, last - first + 1, 1, block.data());
            }
        }
        canvas.Apply();
        canvas.ClearPendingUpload();
    }
    SetRegionCounters(state, r);
}

void BM_Memset(benchmark::State& state, int index) {
    Fixture& f = Get();
    const Region& r = f.regions[index];
    std::vector<uint8_t> canvas(static_cast<size_t>(SIZE) * SIZE * 4);
    int i = 0;
    for (auto _ : state) {
        std::memset(canvas.data(), (i++ & 1) ? 0x55 : 0xaa, static_cast<size_t>(r.paintedPixels) * 4);
        benchmark::ClobberMemory();
    }
    SetRegionCounters(state, r);
}

void BM_LoadWallMap(benchmark::State& state) {
    Fixture& f = Get();
    for (auto _ : state) {
        auto set = WallSet::LoadWallMap(f.wallMapPath, WallRows::AddMissing);
        benchmark::DoNotOptimize(set.ok());
    }
    state.counters["json_bytes"] = static_cast<double>(f.wallMapJsonBytes);
}

// The plain way: zlib, nlohmann's DOM and one hash set per row, missing rows added as the loader does.
void BM_LoadWallMapNaive(benchmark::State& state) {
    Fixture& f = Get();
    for (auto _ : state) {
        std::string text = Util::ReadCompressFile(f.wallMapPath);
        nlohmann::json doc = nlohmann::json::parse(text);
        std::vector<std::pair<int, std::vector<int>>> list;
        for (const auto& wall : doc["walls"]) {
            list.emplace_back(wall["row"].get<int>(), wall["columns"].get<std::vector<int>>());
        }
        std::unordered_map<int, std::unordered_set<int>> walls;
        if (!list.empty()) {
            for (int row = list.front().first + 1; row <= 2047; ++row) {
                list.insert(list.begin(), {row, {}});
            }
            for (int row = list.back().first - 1; row >= 0; --row) {
                list.push_back({row, {}});
            }
        }
        for (const auto& [row, columns] : list) {
            walls.emplace(row, std::unordered_set<int>(columns.begin(), columns.end()));
        }
        benchmark::DoNotOptimize(walls.size());
    }
    state.counters["json_bytes"] = static_cast<double>(f.wallMapJsonBytes);
}

} // namespace

int main(int argc, char** argv) {
    const char* names[] = {"large", "medium", "small"};
    for (int i = 0; i < 3; ++i) {
        std::string size = names[i];
        benchmark::RegisterBenchmark(("BM_Tap/" + size).c_str(), BM_Tap, i)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_TapFindOnly/" + size).c_str(), BM_TapFindOnly, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_TapPaintOnly/" + size).c_str(), BM_TapPaintOnly, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_OpenCvFloodFill/" + size).c_str(), BM_OpenCvFloodFill, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_HashSetFill/" + size).c_str(), BM_HashSetFill, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Memset/" + size).c_str(), BM_Memset, i)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_LoadWallMap", BM_LoadWallMap)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadWallMapNaive", BM_LoadWallMapNaive)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
