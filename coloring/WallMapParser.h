// A single-pass reader for wall map JSON that builds the wall set while it reads, without a DOM.
// It knows only the usual shape ({"walls":[{"row":N,"columns":[...]},...]}, plain integers); on
// anything else it gives up and the caller takes the general JSON path, which also words the errors.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "coloring/WallSet.h"

class WallMapParser {
public:
    // The set, or none when the text needs the general path.
    static std::optional<WallSet> TryParse(std::string_view json, WallRows mode, int size);

private:
    WallMapParser(std::string_view json) : p(json.data()), end(json.data() + json.size()) {}

    void SkipSpace() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
            ++p;
        }
    }
    bool Expect(char c) {
        SkipSpace();
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    bool ReadKey(std::string_view& key);
    bool ReadInt(int& value);
    bool ReadNull();

    const char* p;
    const char* end;
    std::vector<int> columns;
};
