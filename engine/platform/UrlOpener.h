// Opens a URL with the system's handler for it (browser, store, image viewer).
#pragma once

#include <string>

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // false when no handler took the URL.
    virtual bool OpenUrl(const std::string& url) = 0;
};
