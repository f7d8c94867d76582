// Opens URLs with the desktop's default handler (SDL_OpenURL). A headless run only logs and
// records them: tests and scripts must not start browsers and image viewers on the machine.
#pragma once

#include <vector>

#include "engine/platform/UrlOpener.h"

enum class UrlLaunch { Open, RecordOnly };

class SdlUrlOpener : public UrlOpener {
public:
    explicit SdlUrlOpener(UrlLaunch launch = UrlLaunch::Open) : launch(launch) {}

    // Only a URL with a scheme ("https:", "file:", "market:") is handed on, so text that is no URL
    // never reaches the handler as one of its options.
    bool OpenUrl(const std::string& url) override;

    static bool HasScheme(const std::string& url);
    // Every URL handed on (or, RecordOnly, that would have been), oldest first.
    const std::vector<std::string>& GetOpened() const { return opened; }

private:
    UrlLaunch launch;
    std::vector<std::string> opened;
};
