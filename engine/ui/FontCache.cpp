#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace {

struct Fonts {
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::set<std::string> failed;
    // After TTF_Quit the library has freed what its fonts point into, so they are only forgotten.
    void CloseAll() {
        for (auto& [key, font] : open) {
            if (font && TTF_WasInit())
                TTF_CloseFont(font);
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

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
    if (pixelSize <= 0) {
        return nullptr;
    }
    Fonts& cache = Cache();
    auto key = std::make_pair(path, pixelSize);
    if (auto it = cache.open.find(key); it != cache.open.end()) {
        return it->second;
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
    cache.open[key] = font;
    return font;
}

float FontCache::MeasureWidth(const std::string& path, int pixelSize, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    if (TTF_Font* font = Get(path, pixelSize)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
            return static_cast<float>(w);
        }
    }
    return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CodePoints(text));
}

float FontCache::LineHeight(const std::string& path, int pixelSize) {
    if (TTF_Font* font = Get(path, pixelSize)) {
        return static_cast<float>(TTF_FontLineSkip(font));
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
