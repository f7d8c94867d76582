// The system clipboard, text only.
#pragma once

#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
    virtual bool SetText(const std::string& text) = 0;
};
