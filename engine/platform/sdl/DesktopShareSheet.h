// Sharing on a desktop, which has no share sheet: the image is written as "share.png" in a folder
// and opened with the desktop's handler for it, and the subject and text go on the clipboard for
// whatever the user pastes them into.
#pragma once

#include <string>

#include "engine/platform/ShareSheet.h"

class Clipboard;
class UrlOpener;

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* SHARE_FILE = "share.png";
    // The largest image it copies: far above a 1024 × 1024 PNG.
    static constexpr size_t MAX_IMAGE_BYTES = 64u << 20;

    DesktopShareSheet(std::string folder, Clipboard& clipboard, UrlOpener& opener);

    Status ShareImage(const std::string& imagePath, const std::string& subject,
                      const std::string& text) override;

    // "file://" and the absolute path with every byte outside the unreserved set escaped.
    static std::string FileUrl(const std::string& absolutePath);

private:
    std::string folder;
    Clipboard& clipboard;
    UrlOpener& opener;
};
