// The links that opened the app or were handed to it while it runs (a custom-scheme link given to
// the program, an intent's data on a phone), as the platform receives them. The app takes them one
// at a time on the main thread; what a link means is the app's business, not the platform's.
#pragma once

#include <optional>
#include <string>

class LinkSource {
public:
    virtual ~LinkSource() = default;

    // The oldest link not taken yet, or none. Main thread.
    virtual std::optional<std::string> PollLink() = 0;
};
