// Opens URLs with the desktop's default handler (SDL_OpenURL).
#pragma once

#include "engine/platform/UrlOpener.h"

class SdlUrlOpener : public UrlOpener {
public:
    // Only a URL with a scheme ("https:", "file:", "market:") is handed on, so text that is no URL
    // never reaches the handler as one of its options.
    bool OpenUrl(const std::string& url) override;

    static bool HasScheme(const std::string& url);
};
