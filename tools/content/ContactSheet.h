// A contact sheet: the thumbnails of a catalog's pictures side by side in one PNG, for a quick look.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

class ContactSheet {
public:
    static constexpr int CELL = 225; // half a thumbnail
    static constexpr int GAP = 8;

    // thumbs: PNG files; columns: cells per row. Unreadable thumbnails leave a gray cell and an error.
    static Status Write(const std::vector<std::string>& thumbs, const std::string& outPath, int columns = 8);
    // The thumbnails of every picture folder under a catalog's "pictures" folder, by id.
    static std::vector<std::string> FindThumbs(const std::string& catalogDir);
    // The thumbnails of one category's pictures, in its list order.
    static std::vector<std::string> CategoryThumbs(const std::string& catalogDir, int categoryId);
};
