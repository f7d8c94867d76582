#include "engine/ui/FontCache.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"

namespace {

struct Fonts {
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> open;
    std::set<std::string> failed;
    // After TTF_Quit the library has freed what its fonts point into, so they are only forgotten.
    void CloseAll() {
        for (auto& [key, face] : open) {
            if (face->font && TTF_WasInit())
                TTF_CloseFont(face->font);
        }
        open.clear();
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
        return it->second.get();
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
    auto& face = cache.open[key];
    face = std::make_unique<FontFace>(FontFace{font});
    return face.get();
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
