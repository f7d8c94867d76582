/*
 * Builds the credits as one string: a fixed heading, then a line for each manifest picture that
 * has a clip-art path, with title and author read through ClipArt::ReadMeta.
 */
#include "tools/content/ClipArtCredits.h"

#include <filesystem>

#include "engine/storage/File.h"
#include "tools/content/ClipArt.h"

std::string ClipArtCredits::Text(const Manifest& manifest) {
    std::string text =
        "Tintara credits\n"
        "===============\n\n"
        "The drawings, patterns, mandalas, stained glass, icons and music of the sample catalog were made\n"
        "for this app, by hand or by its own content tools.\n\n"
        "Clip art\n"
        "--------\n\n"
        "These pictures were made from clip art of the Open Clip Art Library (Debian package\n" +
        manifest.clipArtPackage +
        "), dedicated to the public domain by their authors. The importer turned their shapes into\n"
        "line art; the titles and authors below come from each file's own metadata.\n\n";
    const std::string root = manifest.clipArtRoot;
    for (const auto& p : manifest.pictures) {
        if (p.clipArt.empty()) {
            continue;
        }
        // Works on the path text alone, so it also succeeds for a file that is not on disk.
        std::string relative = std::filesystem::path(p.clipArt).lexically_relative(root).string();
        ClipArt::Meta meta;
        try {
            meta = ClipArt::ReadMeta(File::ReadAllText(p.clipArt, LineArt::MAX_FILE_BYTES));
        } catch (const std::exception&) {
            // Not installed here: the list's own title still credits the file.
        }
        // The file's own title leads and a differing list title follows: "Cat 1" in the file and
        // "Cat" in the list give - "Cat 1" (animals/cat.svg), shown as "Cat".
        std::string title = meta.title.empty() ? p.title : meta.title;
        text +=
            "- \"" + title + "\"" + (meta.author.empty() ? "" : " by " + meta.author) + " (" + relative + ")";
        if (!p.title.empty() && p.title != title) {
            text += ", shown as \"" + p.title + "\"";
        }
        text += "\n";
    }
    return text;
}
