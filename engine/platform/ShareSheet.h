// The system's share sheet: hands an image file with a subject and a text to whatever the user
// shares with.
#pragma once

#include <string>

#include "engine/core/Result.h"

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // imagePath: a PNG the app has written; it must stay until the sharing is done.
    virtual Status ShareImage(const std::string& imagePath, const std::string& subject,
                              const std::string& text) = 0;
};
