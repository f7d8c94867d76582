// The system clipboard through SDL; SDL's video subsystem (either backend) must be up.
#pragma once

#include "engine/platform/Clipboard.h"

class SdlClipboard : public Clipboard {
public:
    std::string GetText() const override;
    bool SetText(const std::string& text) override;
};
