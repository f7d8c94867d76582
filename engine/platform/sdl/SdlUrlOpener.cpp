#include "engine/platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

bool SdlUrlOpener::HasScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    if (!HasScheme(url)) {
        Log::Error("not a URL: " + url);
        return false;
    }
    if (launch == UrlLaunch::RecordOnly) {
        Log::Info("open " + url + " (headless: not launched)");
        opened.push_back(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    opened.push_back(url);
    return true;
}
