#include "engine/platform/sdl/DesktopShareSheet.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/File.h"

DesktopShareSheet::DesktopShareSheet(std::string folder, Clipboard& clipboard, UrlOpener& opener)
    : folder(std::move(folder)), clipboard(clipboard), opener(opener) {}

std::string DesktopShareSheet::FileUrl(const std::string& absolutePath) {
    return File::FileUrl(absolutePath);
}

Status DesktopShareSheet::ShareImage(const std::string& imagePath, const std::string& subject,
                                     const std::string& text) {
    std::error_code ec;
    std::filesystem::path target = std::filesystem::absolute(std::filesystem::path(folder) / SHARE_FILE, ec);
    if (ec)
        return Error{"cannot share into " + folder + ": " + ec.message()};
    // The app may already have written its picture as that very file.
    if (!std::filesystem::equivalent(imagePath, target, ec)) {
        try {
            std::filesystem::create_directories(target.parent_path());
            File::WriteAllBytes(target.string(), File::ReadAllBytes(imagePath, MAX_IMAGE_BYTES));
        } catch (const std::exception& e) {
            return Error{std::string("cannot share the picture: ") + e.what()};
        }
    }
    std::string words = subject;
    if (!subject.empty() && !text.empty())
        words += "\n";
    words += text;
    if (!words.empty() && !clipboard.SetText(words))
        Log::Error("share: cannot put the text on the clipboard");
    std::string url = FileUrl(target.string());
    if (!opener.OpenUrl(url))
        return Error{"no program opens " + url};
    Log::Info("share: opened " + url);
    return OkStatus();
}
