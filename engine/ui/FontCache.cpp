#include "engine/ui/FontCache.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"

namespace {

// A window resized through many sizes asks for as many type sizes; the faces of sizes no longer
// drawn are closed once this many are open.
constexpr size_t MAX_OPEN_FACES = 48;

struct Fonts {
    struct Open {
        std::unique_ptr<FontFace> face;
        uint64_t lastUse = 0;
    };
    std::map<std::pair<std::string, int>, Open> open;
    std::set<std::string> failed;
    uint64_t uses = 0;
    // After TTF_Quit the library has freed what its fonts point into, so they are only forgotten.
    using Entry = std::map<std::pair<std::string, int>, Open>::iterator;
    Entry Close(Entry it) {
        if (it->second.face->font && TTF_WasInit())
            TTF_CloseFont(it->second.face->font);
        return open.erase(it);
    }
    void CloseAll() {
        while (!open.empty())
            Close(open.begin());
    }
    // Closes the face used longest ago.
    void CloseOldest() {
        auto oldest = open.begin();
        for (auto it = open.begin(); it != open.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        if (oldest != open.end())
            Close(oldest);
    }
    ~Fonts() { CloseAll(); }
};

Fonts& Cache() {
    static Fonts fonts;
    return fonts;
}

// Counts code points, not bytes, for the estimate without a font.
size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

} // namespace

const FontFace* FontCache::Get(const std::string& path, int pixelSize) {
    if (pixelSize <= 0) {
        return nullptr;
    }
    Fonts& cache = Cache();
    auto key = std::make_pair(path, pixelSize);
    if (auto it = cache.open.find(key); it != cache.open.end()) {
        it->second.lastUse = ++cache.uses;
        return it->second.face.get();
    }
    if (cache.failed.count(path)) {
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text: cannot start the font library: ") + TTF_GetError());
        cache.failed.insert(path);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("Text: cannot open font " + path + ": " + TTF_GetError());
        cache.failed.insert(path);
        return nullptr;
    }
    while (cache.open.size() >= MAX_OPEN_FACES)
        cache.CloseOldest();
    auto& entry = cache.open[key];
    entry.face = std::make_unique<FontFace>(FontFace{font});
    entry.lastUse = ++cache.uses;
    return entry.face.get();
}

float FontCache::MeasureWidth(const std::string& path, int pixelSize, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    if (const FontFace* face = Get(path, pixelSize)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face->font, text.c_str(), &w, &h) == 0) {
            return static_cast<float>(w);
        }
    }
    return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CodePoints(text));
}

float FontCache::LineHeight(const std::string& path, int pixelSize) {
    if (const FontFace* face = Get(path, pixelSize)) {
        return static_cast<float>(TTF_FontLineSkip(face->font));
    }
    return 1.2f * static_cast<float>(pixelSize);
}

uint64_t FontCache::UseMark() {
    return Cache().uses;
}

void FontCache::CloseUnusedSince(uint64_t mark) {
    Fonts& cache = Cache();
    for (auto it = cache.open.begin(); it != cache.open.end();)
        it = it->second.lastUse <= mark ? cache.Close(it) : std::next(it);
}

size_t FontCache::OpenCount() {
    return Cache().open.size();
}

void FontCache::Clear() {
    Fonts& cache = Cache();
    cache.CloseAll();
    cache.failed.clear();
}

namespace {

bool UiFontInstalled() {
    std::error_code ec;
    return std::filesystem::is_regular_file(FontCache::UI_FONT, ec) &&
           std::filesystem::is_regular_file(FontCache::UI_BOLD_FONT, ec);
}

} // namespace

const std::string& FontCache::DefaultFont() {
    static const std::string path = UiFontInstalled() ? UI_FONT : DEFAULT_FONT;
    return path;
}

const std::string& FontCache::DefaultBoldFont() {
    static const std::string path = UiFontInstalled() ? UI_BOLD_FONT : DEFAULT_BOLD_FONT;
    return path;
}
