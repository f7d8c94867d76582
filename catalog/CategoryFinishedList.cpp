#include "catalog/CategoryFinishedList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/Category.h"
#include "catalog/LocalJsonFile.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

namespace {
std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

int Count(size_t n) {
    return static_cast<int>(std::min<size_t>(n, INT32_MAX));
}
} // namespace

int CategoryFinishedList::Add(int categoryID, int itemID) {
    std::string path = LocalJsonFile::PathOf(Category::GetFinishedFileName(categoryID));
    std::string id = std::to_string(itemID);
    if (!File::Exists(path)) {
        Util::WriteCompressFile(path, id);
        return 1;
    }
    std::string text = Util::ReadCompressFile(path);
    if (text.empty()) {
        // An empty list holds no ids; appending ",id" to it would count a phantom entry.
        Util::WriteCompressFile(path, id);
        return 1;
    }
    auto pieces = SplitAtComma(text);
    if (std::find(pieces.begin(), pieces.end(), id) != pieces.end()) {
        return Count(pieces.size());
    }
    Util::WriteCompressFile(path, text + "," + id);
    return Count(pieces.size() + 1);
}
