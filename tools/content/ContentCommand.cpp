#include "tools/content/ContentCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "catalog/Clock.h"
#include "engine/storage/File.h"
#include "tools/content/AreaProbe.h"
#include "tools/content/CatalogWriter.h"
#include "tools/content/CheckSummary.h"
#include "tools/content/ClipArtCredits.h"
#include "tools/content/ContactSheet.h"
#include "tools/content/Generators.h"
#include "tools/content/IconRenderer.h"
#include "tools/content/PictureFiles.h"
#include "tools/content/SoundSynth.h"

namespace fs = std::filesystem;

namespace {

// Splits "--name value" options from positional arguments.
struct Options {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> named;
    std::vector<std::string> flags;

    std::string Get(const std::string& name, const std::string& fallback = "") const {
        for (const auto& n : named) {
            if (n.first == name) {
                return n.second;
            }
        }
        return fallback;
    }
    bool Has(const std::string& flag) const {
        for (const auto& f : flags) {
            if (f == flag) {
                return true;
            }
        }
        return false;
    }
};

Options ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& valued) {
    Options o;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) == 0) {
            bool takesValue = std::find(valued.begin(), valued.end(), a) != valued.end();
            if (takesValue && i + 1 < args.size()) {
                o.named.emplace_back(a, args[++i]);
            } else {
                o.flags.push_back(a);
            }
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

int Threads(const Options& o) {
    int fallback = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    try {
        return std::max(1, std::stoi(o.Get("--jobs", std::to_string(fallback))));
    } catch (const std::exception&) {
        return fallback;
    }
}

// Writes a command's output file; a failure is a message and exit code 1, never an escaping exception.
int WriteOutput(const std::string& path, const void* data, size_t size) {
    try {
        File::WriteAllBytes(path, data, size);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return 1;
    }
    return 0;
}

} // namespace

int ContentCommand::Usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  tintara-content picture <drawing.svg|png> <out-folder> [--regions]\n"
                 "  tintara-content check <drawing|manifest.json>... [--jobs N]\n"
                 "  tintara-content catalog --manifest <manifest.json> --out <folder> --base-url <url>\n"
                 "                          [--date yyyyMMdd] [--jobs N] [--bulk N]\n"
                 "      (--bulk: a first category of N records reusing the pictures' files)\n"
                 "  tintara-content sheet <catalog-folder> <out.png> [--columns N] [--category ID]\n"
                 "  tintara-content preview <drawing.svg|png> <out.png>   (every area colored: gaps show)\n"
                 "  tintara-content assets <out-folder>\n"
                 "  tintara-content icons <svg-folder> <out-folder> [--size N] [--colors]\n"
                 "  tintara-content generate <generator> <seed> <out.svg>\n"
                 "  tintara-content import <clip-art.svg>... --out <folder> [--jobs N]\n"
                 "      (colored clip art to line art: picture files per input, and the check)\n"
                 "  tintara-content credits <manifest.json> <out-file>\n"
                 "  tintara-content areas <drawing> [--count N]   (the largest areas, as JSON)\n");
    return 2;
}

int ContentCommand::Run(const std::vector<std::string>& args) {
    if (args.empty()) {
        return Usage();
    }
    const std::string& command = args[0];
    if (command == "picture") return Picture(args);
    if (command == "check") return Check(args);
    if (command == "catalog") return Catalog(args);
    if (command == "sheet") return Sheet(args);
    if (command == "assets") return Assets(args);
    if (command == "generate") return Generate(args);
    if (command == "preview") return Preview(args);
    if (command == "icons") return IconRenderer::Command(args);
    if (command == "import") return Import(args);
    if (command == "areas") return AreaProbe::Command(args);
    if (command == "credits") return Credits(args);
    return Usage();
}

int ContentCommand::Picture(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {});
    if (o.positional.size() != 2) {
        return Usage();
    }
    PictureSource source{o.positional[0], o.positional[0], "", o.Has("--regions")};
    PictureResult result = PictureBuilder::Build(source, o.positional[1]);
    return CheckSummary::Print({result}) == 0 ? 0 : 1;
}

int ContentCommand::Check(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {"--jobs"});
    if (o.positional.empty()) {
        return Usage();
    }
    std::vector<CheckSummary::Job> jobs;
    int failures = 0;
    for (const auto& input : o.positional) {
        if (fs::path(input).extension() == ".json") {
            auto manifest = Manifest::Load(input);
            if (!manifest.ok()) {
                std::fprintf(stderr, "%s\n", manifest.error().c_str());
                ++failures;
                continue;
            }
            for (const auto& p : manifest->pictures) {
                auto source = CatalogWriter::SourceOf(manifest.value(), p);
                if (!source.ok()) {
                    std::fprintf(stderr, "%s: picture %d: %s\n", input.c_str(), p.id, source.error().c_str());
                    ++failures;
                    continue;
                }
                jobs.push_back(CheckSummary::Job{std::move(source.value()), ""});
            }
        } else {
            CheckSummary::Job job;
            job.source.name = fs::path(input).filename().string();
            job.source.path = input;
            jobs.push_back(job);
        }
    }
    auto results = CheckSummary::RunAll(jobs, Threads(o));
    failures += CheckSummary::Print(results);
    return failures == 0 ? 0 : 1;
}

int ContentCommand::Catalog(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {"--manifest", "--out", "--base-url", "--date", "--jobs", "--bulk"});
    std::string manifestPath = o.Get("--manifest"), out = o.Get("--out"), base = o.Get("--base-url");
    if (manifestPath.empty() || out.empty() || base.empty()) {
        return Usage();
    }
    auto manifest = Manifest::Load(manifestPath);
    if (!manifest.ok()) {
        std::fprintf(stderr, "%s\n", manifest.error().c_str());
        return 1;
    }
    auto url = CatalogWriter::NormalizeBaseUrl(base);
    if (!url.ok()) {
        std::fprintf(stderr, "%s\n", url.error().c_str());
        return 1;
    }
    CatalogWriter::Options options;
    options.outDir = out;
    options.baseUrl = url.value();
    options.threads = Threads(o);
    std::string date = o.Get("--date");
    if (!date.empty()) {
        auto day = Clock::ParseDayKey(date);
        if (!day.ok()) {
            std::fprintf(stderr, "--date %s: not a day in the form yyyyMMdd\n", date.c_str());
            return 1;
        }
        options.today = day.value();
    } else {
        // Local date, as the app compares daily pictures against the device's local day.
        options.today = Clock::Today();
    }
    if (std::string bulk = o.Get("--bulk"); !bulk.empty()) {
        int n = 0;
        auto [end, ec] = std::from_chars(bulk.data(), bulk.data() + bulk.size(), n);
        if (ec != std::errc() || end != bulk.data() + bulk.size() || n < 1 ||
            n > CatalogWriter::MAX_BULK_RECORDS) {
            std::fprintf(stderr, "--bulk %s: not a count from 1 to %d\n", bulk.c_str(),
                         CatalogWriter::MAX_BULK_RECORDS);
            return 1;
        }
        options.bulkRecords = n;
    }
    int failures = CatalogWriter::Write(manifest.value(), options);
    if (failures > 0) {
        std::fprintf(stderr, "catalog %s: %d failures\n", out.c_str(), failures);
        return 1;
    }
    return 0;
}

int ContentCommand::Sheet(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {"--columns", "--category"});
    if (o.positional.size() != 2) {
        return Usage();
    }
    int columns = 8, category = 0;
    try {
        columns = std::stoi(o.Get("--columns", "8"));
        category = std::stoi(o.Get("--category", "0"));
    } catch (const std::exception&) {
    }
    auto thumbs = category > 0 ? ContactSheet::CategoryThumbs(o.positional[0], category)
                               : ContactSheet::FindThumbs(o.positional[0]);
    auto written = ContactSheet::Write(thumbs, o.positional[1], columns);
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", written.error().c_str());
        return 1;
    }
    std::printf("%zu thumbnails on %s\n", thumbs.size(), o.positional[1].c_str());
    return 0;
}

int ContentCommand::Assets(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {});
    if (o.positional.size() != 1) {
        return Usage();
    }
    const fs::path out = o.positional[0];
    try {
        fs::create_directories(out / "sounds");
        fs::create_directories(out / "music");
        File::WriteAllBytes((out / "sparkle.png").string(), SoundSynth::SparklePng());
        for (const auto& name : SoundSynth::EffectNames()) {
            auto samples = SoundSynth::Effect(name);
            File::WriteAllBytes((out / "sounds" / (name + ".wav")).string(), SoundSynth::Wav(samples.value()));
        }
        auto encoded =
            SoundSynth::WriteMp3(SoundSynth::Tune(7, 48), (out / "music" / "default_bg.mp3").string());
        if (!encoded.ok()) {
            std::fprintf(stderr, "%s\n", encoded.error().c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", out.c_str(), e.what());
        return 1;
    }
    return 0;
}

int ContentCommand::Preview(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {});
    if (o.positional.size() != 2) {
        return Usage();
    }
    auto art = LineArt::Load(o.positional[0]);
    if (!art.ok()) {
        std::fprintf(stderr, "%s\n", art.error().c_str());
        return 1;
    }
    auto png = PictureFiles::ColoredThumbnailPng(art.value(), WallChooser::Choose(art.value()));
    return WriteOutput(o.positional[1], png.data(), png.size());
}

int ContentCommand::Generate(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {});
    if (o.positional.size() != 3) {
        return Usage();
    }
    int seed = 0;
    try {
        seed = std::stoi(o.positional[1]);
    } catch (const std::exception&) {
        return Usage();
    }
    auto svg = Generators::Make(o.positional[0], seed);
    if (!svg.ok()) {
        std::fprintf(stderr, "%s\n", svg.error().c_str());
        return 1;
    }
    return WriteOutput(o.positional[2], svg->data(), svg->size());
}

int ContentCommand::Import(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {"--out", "--jobs"});
    std::string out = o.Get("--out");
    if (o.positional.empty() || out.empty()) {
        return Usage();
    }
    std::vector<CheckSummary::Job> jobs;
    for (const auto& input : o.positional) {
        CheckSummary::Job job;
        job.source.name = fs::path(input).stem().string();
        job.source.path = input;
        job.source.clipArt = true;
        job.folder = (fs::path(out) / job.source.name).string();
        jobs.push_back(job);
    }
    auto results = CheckSummary::RunAll(jobs, Threads(o));
    return CheckSummary::Print(results) == 0 ? 0 : 1;
}

int ContentCommand::Credits(const std::vector<std::string>& args) {
    Options o = ParseOptions(args, {});
    if (o.positional.size() != 2) {
        return Usage();
    }
    auto manifest = Manifest::Load(o.positional[0]);
    if (!manifest.ok()) {
        std::fprintf(stderr, "%s\n", manifest.error().c_str());
        return 1;
    }
    std::string text = ClipArtCredits::Text(manifest.value());
    return WriteOutput(o.positional[1], text.data(), text.size());
}
